/*
 * Turns both forms of send() into a Request for startAsync(), and passes the finished answer to
 * the matching event.
 */
#include "platform/asynchttpclient.h"

namespace platform {

void AsyncHttpClient::send(const QString &method, const QString &url)
{
    Request request;
    request.method = method.toLatin1();
    request.url = url;
    request.systemProxy = true;
    startAsync(std::move(request));
}

void AsyncHttpClient::send(const QString &method, const QString &url, const FolderItem &file)
{
    Request request;
    request.method = method.toLatin1();
    request.url = url;
    request.intoFile = true;
    request.file = file;
    request.systemProxy = true;
    startAsync(std::move(request));
}

// The events do nothing by default, so a derived class overrides just the one it needs.
void AsyncHttpClient::pageReceived(const QString &, int, const QByteArray &) {}

void AsyncHttpClient::fileReceived(const QString &, int, const FolderItem &) {}

void AsyncHttpClient::completed(const HttpAnswer &answer)
{
    // The status is not examined here: an error page arrives through the same event as a success.
    if (answer.intoFile)
        fileReceived(answer.url, answer.status, answer.file);
    else
        pageReceived(answer.url, answer.status, answer.body);
}

} // namespace platform
