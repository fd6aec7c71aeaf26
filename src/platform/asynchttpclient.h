#pragma once
// The newer asynchronous HTTP client: requests answered in memory (pageReceived) or into a file
// (fileReceived), through the system's proxy settings (on Linux the proxy environment: http_proxy,
// https_proxy, no_proxy). No request header of the program's own. See http.h for what both
// clients share (completions, time limits, lifetime, connection groups).

#include <QByteArray>
#include <QString>

#include "platform/http.h"

namespace platform {

class AsyncHttpClient : public HttpClientBase {
public:
    AsyncHttpClient() = default;

    // Sends the request and returns at once; pageReceived() follows.
    void send(const QString &method, const QString &url);
    // Sends the request and returns at once. The file is deleted at once and the body written to
    // "<name>.part", which becomes the file when the transfer completes, whatever its status; a
    // failed transfer leaves neither. fileReceived() follows.
    void send(const QString &method, const QString &url, const FolderItem &file);

protected:
    // The page-received event (status 0 and empty content when no answer came).
    virtual void pageReceived(const QString &url, int status, const QByteArray &content);
    // The file-received event (status 0 when no answer came: the file is then absent).
    virtual void fileReceived(const QString &url, int status, const FolderItem &file);

private:
    void completed(const HttpAnswer &answer) final;
};

} // namespace platform
