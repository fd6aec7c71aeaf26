#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/contentdecoder.h"
#include "platform/guard.h"
#include "platform/relay.h"

namespace platform {
namespace {

int idleLimitMs = httpIdleLimitMs;
int totalLimitMs = httpTotalLimitMs;

std::vector<HttpTransfer *> &liveTransfers()
{
    static std::vector<HttpTransfer *> transfers;
    return transfers;
}

// The system's proxy settings, asked for every request: on Linux the proxy environment
// (http_proxy, https_proxy, no_proxy). Loopback addresses are not left out.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        QList<QNetworkProxy> proxies = systemProxyForQuery(query);
        for (QNetworkProxy &proxy : proxies)
            proxy = relayedProxy(proxy);
        return proxies;
    }
};

// One network manager per connection group and proxy, alive as long as the application object.
class NetworkManagers : public QObject {
public:
    static NetworkManagers &instance()
    {
        static QPointer<NetworkManagers> managers;
        if (!managers)
            managers = new NetworkManagers(QCoreApplication::instance());
        return *managers;
    }
    ~NetworkManagers() override;

    QNetworkAccessManager *manager(const QString &group, const QString &proxyAddress, int proxyPort, bool systemProxy)
    {
        const bool proxied = !systemProxy && !proxyAddress.isEmpty() && proxyPort >= 1 && proxyPort <= 65535;
        const QString proxyKey = systemProxy ? QStringLiteral("system")
                               : proxied     ? proxyAddress + ':' + QString::number(proxyPort)
                                             : QString();
        QNetworkAccessManager *&manager = byKey_[group + '\n' + proxyKey];
        if (!manager) {
            manager = new QNetworkAccessManager(this);
            // The manager's own proxy, never the application's: that one skips loopback addresses.
            if (systemProxy)
                manager->setProxyFactory(new SystemProxies);
            else
                manager->setProxy(relayedProxy(proxied ? QNetworkProxy(QNetworkProxy::HttpProxy, proxyAddress, quint16(proxyPort))
                                                       : QNetworkProxy(QNetworkProxy::NoProxy)));
            manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        }
        return manager;
    }

    int liveReplies() const { return int(findChildren<QNetworkReply *>().size()); }

private:
    using QObject::QObject;
    QHash<QString, QNetworkAccessManager *> byKey_;
};

bool isAllowedScheme(const QUrl &url) { return url.scheme() == "http" || url.scheme() == "https"; }

// Whether the reply's error is only the one Qt derives from its HTTP status (a 404 is an answer);
// any other error (transport, proxy, TLS, content) means no answer.
bool isExplainedByStatus(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return true;
    if (status < 400)
        return false;
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError)
        || error == QNetworkReply::ProtocolInvalidOperationError;
}

bool hasHeader(const HttpHeaders &headers, const QByteArray &name)
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// The connections Qt opens to one host for one network manager.
constexpr int connectionsPerHost = 6;
int requestsPerHost = connectionsPerHost;

// Requests go to a network manager only while it has a connection to their host for each: Qt fails
// every request left waiting in its own queue when one connection to that host fails, although no
// server ever had them. The others wait here, in the order sent, and go on as requests end.
class HostConnections : public QObject {
public:
    static HostConnections &instance()
    {
        if (!running)
            running = new HostConnections(QCoreApplication::instance());
        return *running;
    }
    static HostConnections *existing() { return running; }

    // The requests of one manager to one host share a key.
    static QString keyOf(const QNetworkAccessManager *manager, const QUrl &url)
    {
        return QString::number(quintptr(manager), 16) + ' ' + url.scheme() + "://" + url.host() + ':'
             + QString::number(url.port(url.scheme() == "https" ? 443 : 80));
    }

    // Sends the request now when a connection is left for it, else once one is.
    void enter(const QString &key, HttpTransfer *transfer);
    // The request has ended, or is going: its connection serves the next one waiting.
    void leave(const QString &key, HttpTransfer *transfer);

private:
    using QObject::QObject;
    struct Host {
        std::vector<HttpTransfer *> sending;
        std::deque<HttpTransfer *> waiting;
    };
    void sendWaiting(const QString &key);

    static inline QPointer<HostConnections> running;
    QHash<QString, Host> hosts_;
};

} // namespace

// One request: its reply, its time limits, its target file, and the one completion it delivers.
class HttpTransfer : public QObject {
public:
    HttpTransfer(HttpClientBase *client, HttpClientBase::Request request, bool blocking)
        : client_(client), keepAlive_(client->weak_from_this().lock()), request_(std::move(request)),
          blocking_(blocking), sizeCap_(client->sizeCap())
    {
        liveTransfers().push_back(this);
        answer_.url = request_.url;
        answer_.intoFile = request_.intoFile;
        answer_.file = request_.file;
        idle_.setSingleShot(true);
        total_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, [this] { abort(HttpFailure::TimedOut); });
        connect(&total_, &QTimer::timeout, this, [this] { abort(HttpFailure::TimedOut); });
    }

    ~HttpTransfer() override
    {
        std::erase(liveTransfers(), this);
        dropReply();
        leaveHost();
        discardPart();
        if (client_)
            client_->forget(this);
    }

    std::function<void(const HttpAnswer &)> onCompleted;

    bool isBlocking() const { return blocking_; }
    bool isCompleted() const { return state_ == State::Delivered; }

    void start()
    {
        const QUrl url(request_.url);
        if (!url.isValid() || !isAllowedScheme(url))
            return endWithoutAnswer(HttpFailure::Network);
        if (request_.intoFile && !removeOldFiles())
            return endWithoutAnswer(HttpFailure::File);
        manager_ = NetworkManagers::instance().manager(client_->connectionGroup(), request_.proxyAddress,
                                                       request_.proxyPort, request_.systemProxy);
        hostKey_ = HostConnections::keyOf(manager_, url);
        HostConnections::instance().enter(hostKey_, this);
    }

    // Hands the request to its network manager.
    void send()
    {
        const QNetworkRequest networkRequest = makeNetworkRequest(QUrl(request_.url));
        reply_ = request_.method == "GET" ? manager_->get(networkRequest)
                                          : manager_->sendCustomRequest(networkRequest, request_.method);
        // The limits run from the moment the request leaves the queue of its connections (a connection
        // starts for it, or it is sent on one already open): a request waiting for a free connection
        // behind many others has not started yet.
        connect(reply_, &QNetworkReply::socketStartedConnecting, this, &HttpTransfer::sent);
        connect(reply_, &QNetworkReply::requestSent, this, &HttpTransfer::sent);
        connect(reply_, &QNetworkReply::requestSent, this, [this] { written_ = true; });
        connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpTransfer::restartIdleLimit);
        connect(reply_, &QNetworkReply::readyRead, this, &HttpTransfer::received);
        connect(reply_, &QNetworkReply::sslErrors, this, [this] { certificateRefused_ = true; });
        connect(reply_, &QNetworkReply::finished, this, &HttpTransfer::ended);
    }

    // Ends the request if it is still in flight; its completion follows with status 0.
    void abort(HttpFailure why)
    {
        if (state_ != State::InFlight)
            return;
        failure_ = why;
        if (reply_)
            reply_->abort(); // emits finished at once
        if (state_ == State::InFlight)
            ended();
    }

    // Runs the completion now when the answer is there; the queued run then does nothing.
    void deliver()
    {
        if (state_ != State::Answered)
            return;
        state_ = State::Delivered;
        const std::shared_ptr<HttpClientBase> keep = std::move(keepAlive_);
        const auto completion = std::move(onCompleted);
        const HttpAnswer answer = std::move(answer_);
        if (client_) {
            client_->lastFailure_ = answer.failure;
            client_->forget(this);
            client_ = nullptr;
        }
        deleteLater();
        if (completion)
            guarded([&] { completion(answer); });
    }

    // The client is going: no completion will run.
    void detach()
    {
        client_ = nullptr;
        onCompleted = nullptr;
        keepAlive_.reset();
    }

private:
    enum class State { InFlight, Answered, Delivered };

    QNetworkRequest makeNetworkRequest(const QUrl &url) const
    {
        QNetworkRequest networkRequest(url);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        networkRequest.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        networkRequest.setSslConfiguration(tls);
        for (const auto &[name, value] : request_.headers)
            networkRequest.setRawHeader(name, value);
        // Asked for here, so that the body is decoded here: Qt's own decoding lets a cut-off body pass.
        if (!hasHeader(request_.headers, "Accept-Encoding"))
            networkRequest.setRawHeader("Accept-Encoding", "gzip, deflate");
        if (request_.closeConnection && !hasHeader(request_.headers, "Connection"))
            networkRequest.setRawHeader("Connection", "close");
        return networkRequest;
    }

    // A request that Qt failed as closed before it wrote it (one still waiting for its connection when
    // another connection to the host was closed) reached no server: it goes once more. A refusal (of
    // the connection, a tunnel or a certificate) would only come again.
    bool closedUnwritten() const
    {
        return reply_ && failure_ == HttpFailure::None && !written_
            && reply_->error() == QNetworkReply::RemoteHostClosedError
            && !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }

    void sendAgain()
    {
        resent_ = true;
        dropReply();
        discardPart();
        send();
    }

    QString partPath() const { return request_.file.path() + ".part"; }

    // The old file goes when the download starts. A target whose folder is missing is not asked.
    bool removeOldFiles()
    {
        if (request_.file.isNull() || !QFileInfo(partPath()).dir().exists())
            return false;
        QFile::remove(request_.file.path());
        QFile::remove(partPath());
        return true;
    }

    // The body grows in "<name>.part", opened once the request is sent: a download waiting for a
    // connection holds no file.
    bool openPart()
    {
        if (part_.isOpen())
            return true;
        part_.setFileName(partPath());
        return part_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    }

    // The request has left the queue of its connections.
    void sent()
    {
        startLimits();
        if (request_.intoFile && state_ == State::InFlight && !openPart())
            abort(HttpFailure::File);
    }

    void discardPart()
    {
        if (part_.fileName().isEmpty())
            return;
        part_.close();
        QFile::remove(part_.fileName());
        part_.setFileName({});
    }

    bool putPartInPlace()
    {
        const bool flushed = part_.flush();
        part_.close();
        std::error_code error;
        if (flushed)
            std::filesystem::rename(partPath().toStdString(), request_.file.path().toStdString(), error);
        if (!flushed || error) {
            discardPart();
            return false;
        }
        part_.setFileName({});
        return true;
    }

    void startLimits()
    {
        if (state_ != State::InFlight || limitsStarted_)
            return;
        limitsStarted_ = true;
        idle_.start(idleLimitMs);
        total_.start(totalLimitMs);
    }

    void restartIdleLimit()
    {
        startLimits();
        if (state_ == State::InFlight)
            idle_.start(idleLimitMs);
    }

    void received()
    {
        restartIdleLimit();
        if (state_ != State::InFlight)
            return;
        if (request_.intoFile && !openPart())
            return abort(HttpFailure::File);
        if (const HttpFailure failure = takeArrivedBytes(); failure != HttpFailure::None)
            abort(failure);
    }

    // Decodes the bytes that have arrived into the body, or into the ".part" file.
    HttpFailure takeArrivedBytes()
    {
        const QByteArray raw = reply_->readAll();
        if (raw.isEmpty())
            return HttpFailure::None;
        if (!decoder_)
            decoder_.emplace(reply_->rawHeader("Content-Encoding"));
        QByteArray decoded;
        QByteArray &target = part_.isOpen() ? decoded : answer_.body;
        const qsizetype before = target.size();
        const ContentDecoder::Result result = decoder_->decode(raw, target, sizeCap_ - decodedBytes_);
        if (result == ContentDecoder::Result::TooLarge)
            return HttpFailure::TooLarge;
        if (result == ContentDecoder::Result::Corrupt)
            return HttpFailure::Decoding;
        decodedBytes_ += target.size() - before;
        if (part_.isOpen() && part_.write(decoded) != decoded.size())
            return HttpFailure::File;
        return HttpFailure::None;
    }

    void ended()
    {
        if (state_ != State::InFlight)
            return;
        if (!resent_ && closedUnwritten())
            return sendAgain();
        idle_.stop();
        total_.stop();
        if (reply_ && failure_ == HttpFailure::None)
            takeAnswer();
        if (failure_ != HttpFailure::None) {
            answer_.status = 0;
            answer_.headers.clear();
            answer_.body.clear();
            discardPart();
        }
        answer_.failure = failure_;
        dropReply();
        leaveHost();
        state_ = State::Answered;
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }

    void takeAnswer()
    {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || !isExplainedByStatus(reply_->error(), status.toInt())) {
            const bool refused = certificateRefused_ && reply_->error() == QNetworkReply::SslHandshakeFailedError;
            failure_ = refused ? HttpFailure::Certificate : HttpFailure::Network;
            return;
        }
        if (request_.intoFile && !openPart()) {
            failure_ = HttpFailure::File;
            return;
        }
        failure_ = takeArrivedBytes();
        if (failure_ == HttpFailure::None && decoder_ && !decoder_->isComplete())
            failure_ = HttpFailure::Decoding;
        if (failure_ == HttpFailure::None && part_.isOpen() && !putPartInPlace())
            failure_ = HttpFailure::File;
        if (failure_ != HttpFailure::None)
            return;
        answer_.status = status.toInt();
        answer_.headers = reply_->rawHeaderPairs();
    }

    void endWithoutAnswer(HttpFailure why)
    {
        failure_ = why;
        ended();
    }

    void leaveHost()
    {
        if (HostConnections *hosts = HostConnections::existing(); hosts && !hostKey_.isEmpty())
            hosts->leave(std::exchange(hostKey_, {}), this);
    }

    void dropReply()
    {
        if (!reply_)
            return;
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }

    HttpClientBase *client_;
    std::shared_ptr<HttpClientBase> keepAlive_; // a shared client lives until its completion
    HttpClientBase::Request request_;
    const bool blocking_;
    HttpAnswer answer_;
    QNetworkAccessManager *manager_ = nullptr;
    QString hostKey_; // while the request waits for a connection to its host, or has one
    QPointer<QNetworkReply> reply_; // the manager deletes its replies when the application ends
    QFile part_;
    const qint64 sizeCap_;
    std::optional<ContentDecoder> decoder_; // made when the first bytes of the body arrive
    qint64 decodedBytes_ = 0;
    bool certificateRefused_ = false;
    QTimer idle_;
    QTimer total_;
    HttpFailure failure_ = HttpFailure::None;
    State state_ = State::InFlight;
    bool limitsStarted_ = false;
    bool written_ = false; // Qt wrote the request on a connection
    bool resent_ = false;
};

namespace {

void HostConnections::enter(const QString &key, HttpTransfer *transfer)
{
    hosts_[key].waiting.push_back(transfer);
    sendWaiting(key);
}

void HostConnections::leave(const QString &key, HttpTransfer *transfer)
{
    const auto found = hosts_.find(key);
    if (found == hosts_.end())
        return;
    std::erase(found->waiting, transfer);
    if (std::erase(found->sending, transfer) > 0 && !found->waiting.empty())
        // From the event loop: requests that end together (an abort of all) do not send those behind them.
        QMetaObject::invokeMethod(this, guardedSlot([this, key] { sendWaiting(key); }), Qt::QueuedConnection);
    if (found->sending.empty() && found->waiting.empty())
        hosts_.erase(found);
}

void HostConnections::sendWaiting(const QString &key)
{
    // Looked up again for each: a request that ends as it is sent changes the table.
    for (;;) {
        const auto found = hosts_.find(key);
        if (found == hosts_.end() || found->waiting.empty() || found->sending.size() >= std::size_t(requestsPerHost))
            return;
        HttpTransfer *next = found->waiting.front();
        found->waiting.pop_front();
        found->sending.push_back(next);
        next->send();
    }
}

NetworkManagers::~NetworkManagers()
{
    // The application is ending: requests still open end without an event.
    // A transfer may take others with it (those of a client it kept alive): delete one at a time.
    while (!liveTransfers().empty())
        delete liveTransfers().back();
}

} // namespace

HttpClientBase::~HttpClientBase()
{
    const std::vector<HttpTransfer *> transfers = std::move(transfers_);
    for (HttpTransfer *transfer : transfers) {
        transfer->detach();
        delete transfer;
    }
}

void HttpClientBase::abort()
{
    const std::vector<HttpTransfer *> transfers = transfers_;
    for (HttpTransfer *transfer : transfers)
        transfer->abort(HttpFailure::Aborted);
}

HttpTransfer *HttpClientBase::launch(Request request, bool blocking)
{
    auto *transfer = new HttpTransfer(this, std::move(request), blocking);
    transfers_.push_back(transfer);
    return transfer;
}

void HttpClientBase::forget(HttpTransfer *transfer) { std::erase(transfers_, transfer); }

void HttpClientBase::startAsync(Request request)
{
    HttpTransfer *transfer = launch(std::move(request), false);
    transfer->onCompleted = [this](const HttpAnswer &answer) { completed(answer); };
    transfer->start();
}

HttpAnswer HttpClientBase::startBlocking(Request request)
{
    HttpAnswer answer;
    answer.url = request.url;
    answer.intoFile = request.intoFile;
    answer.file = request.file;
    answer.failure = HttpFailure::Aborted;
    bool done = false;
    QEventLoop loop;
    QPointer<HttpTransfer> transfer = launch(std::move(request), true);
    transfer->onCompleted = [&](const HttpAnswer &completed) {
        answer = completed;
        done = true;
        loop.quit();
    };
    transfer->start();
    loop.exec();
    // The loop can also end because the application is quitting (it then returns at once).
    if (!done && transfer) {
        transfer->abort(HttpFailure::Aborted);
        transfer->deliver();
    }
    return answer;
}

int httpTotalLimit() { return totalLimitMs; }

void abortAllHttpRequests()
{
    const std::vector<HttpTransfer *> transfers = liveTransfers();
    for (HttpTransfer *transfer : transfers)
        transfer->abort(HttpFailure::Aborted);
}

bool isBlockingHttpRequestWaiting()
{
    return std::any_of(liveTransfers().cbegin(), liveTransfers().cend(), [](const HttpTransfer *transfer) {
        return transfer->isBlocking() && !transfer->isCompleted();
    });
}

namespace testing {

void setHttpTimeLimits(int idleMs, int totalMs)
{
    idleLimitMs = idleMs;
    totalLimitMs = totalMs;
}

void restoreHttpTimeLimits() { setHttpTimeLimits(httpIdleLimitMs, httpTotalLimitMs); }

int pendingHttpRequests()
{
    return int(std::count_if(liveTransfers().cbegin(), liveTransfers().cend(),
                             [](const HttpTransfer *transfer) { return !transfer->isCompleted(); }));
}

int liveNetworkReplies() { return NetworkManagers::instance().liveReplies(); }

void setRequestsPerHost(int requests) { requestsPerHost = requests; }

void restoreRequestsPerHost() { setRequestsPerHost(connectionsPerHost); }

} // namespace testing

} // namespace platform
