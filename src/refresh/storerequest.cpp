/*
 * Sends one blocking GET to the store and turns failures into user texts and answers into log
 * rows. The proxy settings are read from the shared preference variables at each call, so a change
 * applies from the next request.
 */
#include "refresh/storerequest.h"

#include "activitylog/logentries.h"
#include "platform/httpclient.h"
#include "shell/busy.h"
#include "shell/preferences.h"
#include "shell/proxycheck.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {

StoreAnswer storeGet(const QString &address, qint64 sizeCap, const platform::HttpHeaders &headers)
{
    platform::HttpClient client;
    client.setSizeCap(sizeCap);
    for (const auto &[name, value] : headers)
        client.setRequestHeader(QString::fromLatin1(name), QString::fromUtf8(value));
    if (b1) {
        client.setProxyAddress(str6);
        client.setProxyPort(proxyPortFromText(str5));
    }
    // Declared just before the request, so the hold covers the wait and is dropped on return.
    const BusyScope waiting;
    const platform::HttpAnswer answer = client.get(address);
    return {answer.status, answer.body, answer.failure};
}

QString storeFailureText(platform::HttpFailure failure, const QString &noAnswer, const QString &unreadable)
{
    // An aborted request also falls to the default and gets noAnswer, so a caller that must stay
    // silent tests aborted() first.
    switch (failure) {
    case platform::HttpFailure::TimedOut:
        return error_time_limit();
    case platform::HttpFailure::Certificate:
        return error_certificate();
    case platform::HttpFailure::TooLarge:
        return error_too_large();
    case platform::HttpFailure::Decoding:
        return unreadable;
    default:
        return noAnswer;
    }
}

void logStoreAnswer(const QString &name, int status, const QString &action, const QString &proxyAction)
{
    m_logs(name, QString::number(status).trimmed(), b1 ? proxyAction : action);
}

} // namespace ZQ
