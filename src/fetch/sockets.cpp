/*
 * Passes the outcome of each fetch request on to the fetch's handlers. Construction fixes the size
 * cap and, for page-count requests, the connection group; the client base later calls a protected
 * override, which forwards to its public Event_ method, and that calls pageCountAnswer or
 * pageDownloadEnded inside runFetchHandler. The generation stored at construction goes with each
 * result, so an answer stays tied to the fetch that asked for it.
 */
#include "fetch/sockets.h"

#include "fetch/fetchguard.h"
#include "fetch/pagecount.h"

namespace ZQ {
namespace {

const QString pageCountConnections = QStringLiteral("page-count");

} // namespace

H00::H00(FetchGeneration generation) : generation_(generation)
{
    setConnectionGroup(pageCountConnections);
    setSizeCap(pageCountAnswerCap);
}

void H00::pageReceived(const QString &url, int status, const QByteArray &body) { Event_PageReceived(url, status, body); }

void H00::Event_PageReceived(const QString &, int status, const QByteArray &body)
{
    // The lambda captures the parameters by reference, so runFetchHandler must call it before this
    // method returns.
    runFetchHandler([&] { pageCountAnswer(generation_, Transport::Http11, status, lastFailure(), body); });
}

H01::H01(FetchGeneration generation, QString store) : generation_(generation), store_(std::move(store))
{
    setSizeCap(pageDownloadCap);
}

void H01::fileReceived(const QString &url, int status, const platform::FolderItem &file)
{
    Event_FileReceived(url, status, file);
}

void H01::Event_FileReceived(const QString &, int status, const platform::FolderItem &file)
{
    runFetchHandler([&] { pageDownloadEnded(generation_, store_, status, file); });
}

H10::H10(FetchGeneration generation) : generation_(generation)
{
    setConnectionGroup(pageCountConnections);
    setSizeCap(pageCountAnswerCap);
}

void H10::pageReceived(const QString &url, int status, const platform::HttpHeaders &headers, const QByteArray &body)
{
    Event_PageReceived(url, status, headers, body);
}

void H10::Event_PageReceived(const QString &, int status, const platform::HttpHeaders &, const QByteArray &body)
{
    // The Transport value is what tells this answer from one by H00; the headers are dropped here.
    runFetchHandler([&] { pageCountAnswer(generation_, Transport::Http10, status, lastFailure(), body); });
}

H11::H11(FetchGeneration generation, QString store) : generation_(generation), store_(std::move(store))
{
    setSizeCap(pageDownloadCap);
}

void H11::downloadComplete(const QString &url, int status, const platform::HttpHeaders &headers,
                           const platform::FolderItem &file)
{
    Event_DownloadComplete(url, status, headers, file);
}

void H11::Event_DownloadComplete(const QString &, int status, const platform::HttpHeaders &,
                                 const platform::FolderItem &file)
{
    // Makes the same call as H01, with no argument that tells the transport.
    runFetchHandler([&] { pageDownloadEnded(generation_, store_, status, file); });
}

} // namespace ZQ
