#pragma once
// The sockets of a review fetch: H00 (page-count request) and H01 (page download) on the HTTP 1.1
// path, H10 and H11 on the HTTP 1.0 path. Each carries the generation of the fetch that made it, and
// a page download the store of its page.
// The page-count requests go over connections of their own, so that they never wait behind the
// page downloads.

#include <QByteArray>
#include <QString>
#include <memory>
#include <type_traits>
#include <utility>

#include "fetch/fetchstate.h"
#include "platform/asynchttpclient.h"
#include "platform/httpclient.h"

namespace ZQ {

// The largest answers taken, decoded: well above the largest page the store sends.
inline constexpr qint64 pageCountAnswerCap = 8 * 1024 * 1024;
inline constexpr qint64 pageDownloadCap = 8 * 1024 * 1024;

class H00 : public platform::AsyncHttpClient {
public:
    explicit H00(FetchGeneration generation);
    void Event_PageReceived(const QString &url, int status, const QByteArray &body);

protected:
    void pageReceived(const QString &url, int status, const QByteArray &body) override;

private:
    FetchGeneration generation_;
};

class H01 : public platform::AsyncHttpClient {
public:
    H01(FetchGeneration generation, QString store);
    void Event_FileReceived(const QString &url, int status, const platform::FolderItem &file);

protected:
    void fileReceived(const QString &url, int status, const platform::FolderItem &file) override;

private:
    FetchGeneration generation_;
    QString store_;
};

class H10 : public platform::HttpClient {
public:
    explicit H10(FetchGeneration generation);
    void Event_PageReceived(const QString &url, int status, const platform::HttpHeaders &headers,
                            const QByteArray &body);

protected:
    void pageReceived(const QString &url, int status, const platform::HttpHeaders &headers,
                      const QByteArray &body) override;

private:
    FetchGeneration generation_;
};

class H11 : public platform::HttpClient {
public:
    H11(FetchGeneration generation, QString store);
    void Event_DownloadComplete(const QString &url, int status, const platform::HttpHeaders &headers,
                                const platform::FolderItem &file);

protected:
    void downloadComplete(const QString &url, int status, const platform::HttpHeaders &headers,
                          const platform::FolderItem &file) override;

private:
    FetchGeneration generation_;
    QString store_;
};

// A new socket for the current fetch, tracked by it; the HTTP 1.0 sockets take the proxy when the
// fetch's proxy setting is on.
template <class Socket, class... Arguments>
std::shared_ptr<Socket> newFetchSocket(Arguments &&...arguments)
{
    auto socket = std::make_shared<Socket>(fetchGeneration(), std::forward<Arguments>(arguments)...);
    if constexpr (std::is_base_of_v<platform::HttpClient, Socket>) {
        const FetchSettings &settings = fetchSettings();
        if (settings.proxy) {
            socket->setProxyAddress(settings.proxyAddress);
            socket->setProxyPort(settings.proxyPort);
        }
    }
    trackFetchRequest(socket);
    return socket;
}

} // namespace ZQ
