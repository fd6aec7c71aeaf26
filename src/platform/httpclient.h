#pragma once
// The classic HTTP client: request headers, an HTTP proxy, a blocking GET that keeps the event
// loop running, and asynchronous GETs answered in memory or into a file. See http.h for what
// both clients share (completions, time limits, lifetime, connection groups).
//
// HTTP/1.0 as far as Qt allows: Qt always writes "HTTP/1.1" on the request line, so this client
// keeps to what 1.0 means in practice: one request per connection ("Connection: close", unless a
// Connection header of the program's own says otherwise), no HTTP/2, no pipelining, no
// redirection followed, no cache.

#include <QByteArray>
#include <QString>

#include "platform/http.h"

namespace platform {

class HttpClient : public HttpClientBase {
public:
    HttpClient() = default;

    // Sent with every later request, in the order first set; setting a name again replaces its value.
    void setRequestHeader(const QString &name, const QString &value);
    const HttpHeaders &requestHeaders() const { return headers_; }

    // An HTTP proxy for this client's requests; an empty address, or a port outside 1..65535,
    // means no proxy. Set on the client's own network manager, never for the whole application.
    void setProxyAddress(const QString &address) { proxyAddress_ = address; }
    const QString &proxyAddress() const { return proxyAddress_; }
    void setProxyPort(int port) { proxyPort_ = port; }
    int proxyPort() const { return proxyPort_; }

    // Blocking GET: runs a nested event loop (other events go on being handled) until the
    // answer is complete or the request has failed. abort() or abortAllHttpRequests() from an
    // event handled meanwhile, or the application quitting, makes it return status 0 at once.
    HttpAnswer get(const QString &url);
    // Asynchronous GET answered in memory: pageReceived() follows.
    void getAsync(const QString &url);
    // Asynchronous GET into a file: the file is deleted at once, the body written to
    // "<name>.part", which becomes the file when the transfer completes, whatever its status;
    // a failed transfer leaves neither. downloadComplete() follows.
    void getAsync(const QString &url, const FolderItem &file);

protected:
    // The page-received event (status 0 and an empty body when no answer came).
    virtual void pageReceived(const QString &url, int status, const HttpHeaders &headers, const QByteArray &body);
    // The download-complete event (status 0 when no answer came: the file is then absent).
    virtual void downloadComplete(const QString &url, int status, const HttpHeaders &headers, const FolderItem &file);

private:
    void completed(const HttpAnswer &answer) final;
    Request request(const QString &url) const;

    HttpHeaders headers_;
    QString proxyAddress_;
    int proxyPort_ = 0;
};

} // namespace platform
