#pragma once
// The blocking requests that an add and a refresh send to the store (the lookup and the artwork):
// the classic HTTP client, through the proxy of the preferences when it is on, with the program busy
// while it waits; and the log row of each answer.

#include <QByteArray>
#include <QString>

#include "platform/http.h"

namespace ZQ {

// The largest answers taken, decoded: well above the largest the store sends.
inline constexpr qint64 lookupAnswerCap = 8 * 1024 * 1024;
inline constexpr qint64 artworkAnswerCap = 16 * 1024 * 1024;

struct StoreAnswer {
    int status = 0;    // 0 when no answer came
    QByteArray body;   // empty when no answer came
    platform::HttpFailure failure = platform::HttpFailure::None;

    bool answered() const { return failure == platform::HttpFailure::None; }
    // Ended by Quit (or another abort): the command stops without a word.
    bool aborted() const { return failure == platform::HttpFailure::Aborted; }
};

// GET of `address` with `headers` (in their order), taking at most `sizeCap` bytes of answer; returns
// once the answer is complete or the request has failed (time limits and the cap included). Other
// events are handled meanwhile.
StoreAnswer storeGet(const QString &address, qint64 sizeCap, const platform::HttpHeaders &headers = {});

// What the user is told of a request that got no answer: its cause when it has a text of its own,
// `unreadable` for a body that did not decode, else `noAnswer`.
QString storeFailureText(platform::HttpFailure failure, const QString &noAnswer, const QString &unreadable);


// The log row of an answer: `name`, the status as decimal text, and `proxyAction` when the proxy is
// on (ZQ::b1), else `action`.
void logStoreAnswer(const QString &name, int status, const QString &action, const QString &proxyAction);

} // namespace ZQ
