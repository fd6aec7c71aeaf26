/*
 * Builds each GET as a self-contained request from the stored headers and proxy, hands it to the
 * base class to run blocking or asynchronously, and sorts finished answers into the memory event
 * or the file event. The settings are read when a request is built, so they must be set before the
 * GET they are meant for.
 */
#include "platform/httpclient.h"

namespace platform {

void HttpClient::setRequestHeader(const QString &name, const QString &value)
{
    const QByteArray key = name.toLatin1();
    for (auto &header : headers_) {
        // Names match whatever their case, and a match keeps its place and first spelling:
        // "accept" after "Accept" changes only the value.
        if (header.first.compare(key, Qt::CaseInsensitive) == 0) {
            header.second = value.toUtf8();
            return;
        }
    }
    headers_.append({key, value.toUtf8()});
}

HttpClientBase::Request HttpClient::request(const QString &url) const
{
    Request request;
    request.url = url;
    request.headers = headers_;
    request.closeConnection = true;
    request.proxyAddress = proxyAddress_;
    request.proxyPort = proxyPort_;
    return request;
}

HttpAnswer HttpClient::get(const QString &url) { return startBlocking(request(url)); }

void HttpClient::getAsync(const QString &url) { startAsync(request(url)); }

void HttpClient::getAsync(const QString &url, const FolderItem &file)
{
    Request fileRequest = request(url);
    fileRequest.intoFile = true;
    fileRequest.file = file;
    startAsync(std::move(fileRequest));
}

void HttpClient::pageReceived(const QString &, int, const HttpHeaders &, const QByteArray &) {}

void HttpClient::downloadComplete(const QString &, int, const HttpHeaders &, const FolderItem &) {}

void HttpClient::completed(const HttpAnswer &answer)
{
    if (!answer.intoFile)
        pageReceived(answer.url, answer.status, answer.headers, answer.body);
    else
        downloadComplete(answer.url, answer.status, answer.headers, answer.file);
}

} // namespace platform
