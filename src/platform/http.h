#pragma once
// What the program's two HTTP clients (httpclient.h, asynchttpclient.h) share.
//
// Every request runs on the GUI thread over QNetworkAccessManager and ends with exactly one
// completion: the client's event, or the return of a blocking GET. Completion events run from
// the event loop, never inside a call to the client. No redirection is followed (a 3xx answer
// reaches the caller as its status); TLS peers are verified. Status 0 means no answer: a
// network error, a refused certificate, a time limit, an abort, an answer larger than the
// client's size cap, a body that does not decode, or a target file that could not be written.
//
// Bodies are decoded here (gzip, deflate) and read out of Qt's buffer whenever the GUI thread is
// free. While it is busy, Qt's network thread goes on reading: what one answer holds in memory is
// then bounded only by httpAnswerWireCap, past which the relay cuts the connection (Qt's own
// read-buffer limit cannot serve: through a proxy, Qt 6.4 stops reading for good once it is met).
// Every connection goes through that relay of our own on 127.0.0.1 (relay.h), which keeps Qt's
// network threads free to end a request and cuts an answer that has no end.
//
// A network manager is given at most six requests to one host at a time, the connections Qt opens
// to a host; the others wait here, in the order sent. Qt fails every request still waiting in its
// own queue when one connection to the host fails: such a request, never written on a connection,
// is sent once more. A request that was written is never sent again here (Qt itself sends it again,
// a few times, when its connection closes before any byte of the answer).
//
// A client owned by a std::shared_ptr keeps itself alive while it has a request, so it may be
// dropped at once: its event still runs. A client owned otherwise (on the stack, in a
// unique_ptr) ends its requests without an event when it is destroyed.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/folderitem.h"

namespace platform {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Why a request got status 0.
enum class HttpFailure {
    None,     // answered
    Network,     // no connection, refused, broken or cut-off transfer, TLS failure, bad address, an
                 // answer past httpAnswerWireCap
    Certificate, // the server's TLS certificate was refused
    TimedOut,    // a time limit ended it
    Aborted,     // abort() or abortAllHttpRequests()
    File,        // the target file could not be written or put in place
    TooLarge,    // the decoded body grew past the client's size cap
    Decoding,    // the body did not decode (corrupt or cut short, or in an encoding not asked for)
};

// Time limits of every request, blocking ones included. They run from the moment the request leaves the
// queue of its connections: a request waiting for a free connection (at most six per host) has not
// started yet.
inline constexpr int httpIdleLimitMs = 30'000;   // without a byte received
inline constexpr int httpTotalLimitMs = 120'000; // from the start to the last byte

// The size cap of a client that sets none, in decoded bytes.
inline constexpr qint64 httpDefaultSizeCap = 8 * 1024 * 1024;
// The largest size cap a client takes; a larger one is lowered to it.
inline constexpr qint64 httpLargestSizeCap = 16 * 1024 * 1024;
// The most bytes of one answer, head and body as they come over the wire, that a connection takes
// before it is cut (status 0, HttpFailure::Network). The head has no cap of its own; a body meets
// its size cap long before.
inline constexpr qint64 httpAnswerWireCap = 2 * httpLargestSizeCap;

// One completed request.
struct HttpAnswer {
    QString url;
    int status = 0;     // the HTTP status; 0 when no answer came
    HttpHeaders headers; // the answer's headers; empty when no answer came
    QByteArray body;    // requests answered in memory; empty when no answer came
    bool intoFile = false; // the body was asked for in `file`
    FolderItem file;
    HttpFailure failure = HttpFailure::None;
};

// The total time limit in force for requests started now (shorter under test).
int httpTotalLimit();

// Ends every request in flight, of both clients, blocking GETs included: each completes with
// status 0 (HttpFailure::Aborted). For Quit.
void abortAllHttpRequests();
// Whether a blocking GET is waiting for its answer now.
bool isBlockingHttpRequestWaiting();

namespace testing {
// Shorter time limits for tests; applies to requests started afterwards.
void setHttpTimeLimits(int idleMs, int totalMs);
void restoreHttpTimeLimits();
// Requests not yet completed (in flight, or answered with their event still to run).
int pendingHttpRequests();
// Network replies still alive.
int liveNetworkReplies();
// How many requests to one host each network manager is given at a time (6, the connections Qt
// opens to a host); applies to requests started afterwards. A larger number leaves requests waiting
// in Qt's own queue.
void setRequestsPerHost(int requests);
void restoreRequestsPerHost();
} // namespace testing

class HttpTransfer;

// The part both clients share: the requests of one client and how they end.
class HttpClientBase : public std::enable_shared_from_this<HttpClientBase> {
public:
    virtual ~HttpClientBase();
    HttpClientBase(const HttpClientBase &) = delete;
    HttpClientBase &operator=(const HttpClientBase &) = delete;

    // Ends this client's requests in flight; each still gets its completion, with status 0.
    // An answer already complete keeps its status.
    void abort();
    // Requests not yet completed.
    bool isBusy() const { return !transfers_.empty(); }

    // Requests go over the connections of their group: one network manager per group (and proxy),
    // so that a group's requests never wait behind another's (Qt opens at most six connections per
    // host and manager). The default group is the empty name.
    void setConnectionGroup(const QString &name) { group_ = name; }
    const QString &connectionGroup() const { return group_; }

    // Why the request whose completion runs now (or ran last) got status 0.
    HttpFailure lastFailure() const { return lastFailure_; }

    // The largest body, decoded, that requests started afterwards take; a longer one ends the
    // request with status 0 (HttpFailure::TooLarge). At most httpLargestSizeCap.
    void setSizeCap(qint64 bytes) { sizeCap_ = std::min(bytes, httpLargestSizeCap); }
    qint64 sizeCap() const { return sizeCap_; }

protected:
    HttpClientBase() = default;

    struct Request {
        QByteArray method = "GET";
        QString url;
        bool intoFile = false; // else the answer in memory
        FolderItem file;
        HttpHeaders headers;
        bool closeConnection = false; // one request per connection unless the headers say otherwise
        QString proxyAddress;
        int proxyPort = 0; // a port outside 1..65535 or an empty address: no proxy
        bool systemProxy = false; // the system's proxy settings instead (the proxy environment)
    };

    // Starts a request whose completion calls `completed` from the event loop.
    void startAsync(Request request);
    // Sends the request and waits for its answer in a nested event loop.
    HttpAnswer startBlocking(Request request);

    // The completion event of a request started with startAsync().
    virtual void completed(const HttpAnswer &answer) = 0;

private:
    friend class HttpTransfer;
    HttpTransfer *launch(Request request, bool blocking);
    void forget(HttpTransfer *transfer);

    QString group_;
    qint64 sizeCap_ = httpDefaultSizeCap;
    HttpFailure lastFailure_ = HttpFailure::None;
    std::vector<HttpTransfer *> transfers_;
};

} // namespace platform
