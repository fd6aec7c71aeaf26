#include "platform/relay.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/guard.h"
#include "platform/http.h"
#include "platform/ownconnection.h"
#include "platform/proxyrequest.h"

namespace platform {
namespace {

std::atomic<qint64> answerWireCap = httpAnswerWireCap;

const QString relayHost = QStringLiteral("127.0.0.1");

// The most bytes a relayed connection holds for each direction: past it, it reads no more from the
// sending side, which then waits.
constexpr qint64 relayWindow = 64 * 1024;

constexpr int defaultFirstRequestWaitMs = 10'000;

bool isClosed(const QTcpSocket *socket) { return socket->state() == QAbstractSocket::UnconnectedState; }

// One connection from a network manager and its connection onward. Straight to the server, the relay
// is an HTTP proxy: a CONNECT opens a tunnel (TLS runs through it from end to end), and a request for
// an http:// address goes to that server in origin form, as the manager would send it without a
// proxy. To the proxy in force, the bytes go on as they come.
class RelayedConnection : public QObject {
public:
    // `ended` is called once both connections have closed, their descriptors free.
    RelayedConnection(QTcpSocket *client, const QNetworkProxy &upstream, QObject *parent,
                      std::function<void()> ended)
        : QObject(parent), client_(client), server_(new QTcpSocket(this)), ended_(std::move(ended))
    {
        client_->setParent(this);
        server_->setProxy(QNetworkProxy::NoProxy);
        for (QTcpSocket *socket : {client_, server_}) {
            socket->setReadBufferSize(relayWindow);
            connect(socket, &QTcpSocket::disconnected, this, guardedSlot(this, &RelayedConnection::closed));
        }
        connect(client_, &QTcpSocket::errorOccurred, this, guardedSlot(this, &RelayedConnection::closed));
        connect(server_, &QTcpSocket::errorOccurred, this, guardedSlot(this, &RelayedConnection::serverFailed));
        connect(client_, &QTcpSocket::readyRead, this, guardedSlot(this, &RelayedConnection::clientSent));
        connect(server_, &QTcpSocket::readyRead, this, guardedSlot(this, &RelayedConnection::passAnswer));
        connect(client_, &QTcpSocket::bytesWritten, this, guardedSlot(this, &RelayedConnection::passAnswer));
        connect(server_, &QTcpSocket::bytesWritten, this, guardedSlot(this, &RelayedConnection::passRequests));
        connect(server_, &QTcpSocket::connected, this, guardedSlot(this, &RelayedConnection::opened));
        if (upstream.type() != QNetworkProxy::NoProxy) {
            tunnel_ = true;
            connectTo(upstream.hostName(), upstream.port());
        } else {
            // A manager sends its request as soon as it has connected; one it opened and then did
            // not need goes, as a server lets an idle connection go.
            QTimer::singleShot(firstRequestWaitMs.load(), this,
                               guardedSlot(this, &RelayedConnection::closeIfNoRequest));
        }
    }
    ~RelayedConnection() override
    {
        if (carrying_)
            --carried;
    }

    static inline std::atomic<int> carried = 0;
    static inline std::atomic<int> firstRequestWaitMs = defaultFirstRequestWaitMs;

private:
    enum class Stage { FirstHead, Connecting, Open, Ended };

    void clientSent()
    {
        if (stage_ == Stage::FirstHead)
            return readFirstHead();
        passRequests();
    }

    // The first request says where the connection goes.
    void readFirstHead()
    {
        fromClient_ += client_->read(proxyRequestHeadLimit + 1 - fromClient_.size());
        const ProxyRequestHead head = readProxyRequestHead(fromClient_);
        switch (head.kind) {
        case ProxyRequestHead::Kind::Incomplete: return;
        case ProxyRequestHead::Kind::Refused: return closeIfNoRequest();
        case ProxyRequestHead::Kind::Connect:
            tunnel_ = true;
            answerConnect_ = true;
            fromClient_.remove(0, head.length);
            break;
        case ProxyRequestHead::Kind::Plain: break; // passed on, with those after it, once connected
        }
        host_ = head.host;
        port_ = head.port;
        connectTo(host_, port_);
    }

    void closeIfNoRequest()
    {
        if (stage_ != Stage::FirstHead)
            return;
        stage_ = Stage::Ended;
        closeAfterWriting(client_);
        server_->abort();
        endIfClosed();
    }

    void connectTo(const QString &host, quint16 port)
    {
        if (!std::exchange(carrying_, true))
            ++carried;
        stage_ = Stage::Connecting;
        server_->connectToHost(host, port);
    }

    void opened()
    {
        if (stage_ != Stage::Connecting)
            return;
        stage_ = Stage::Open;
        // What comes goes on at once, its last piece too, as it would without the relay.
        for (QTcpSocket *socket : {client_, server_})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (answerConnect_)
            client_->write("HTTP/1.1 200 Connection established\r\n\r\n");
        passRequests();
        passAnswer();
    }

    static qint64 roomIn(const QTcpSocket *to) { return relayWindow - to->bytesToWrite(); }

    // Client to server: as they come through a tunnel, else request by request in origin form.
    void passRequests()
    {
        if (stage_ != Stage::Open)
            return;
        if (server_->state() != QAbstractSocket::ConnectedState) {
            client_->readAll(); // nowhere to go; the client's connection closes below
        } else if (const qint64 room = roomIn(server_); room > 0) {
            fromClient_ += client_->read(room);
            if (!fromClient_.isEmpty())
                answerBytes_ = 0; // what the server sends next answers this
            if (!(tunnel_ ? passAsTheyCome() : passRequestHeads()))
                return cut();
        }
        // What is left once the client has gone is a head that can never end: it goes nowhere.
        if (isClosed(client_) && client_->bytesAvailable() == 0) {
            fromClient_.clear();
            closeAfterWriting(server_);
        }
        endIfClosed();
    }

    bool passAsTheyCome()
    {
        server_->write(std::exchange(fromClient_, {}));
        return true;
    }

    // Every request of the connection goes to the server it began with.
    bool passRequestHeads()
    {
        while (!fromClient_.isEmpty()) {
            if (bodyLeft_ > 0) {
                const QByteArray body = fromClient_.left(bodyLeft_);
                server_->write(body);
                fromClient_.remove(0, body.size());
                bodyLeft_ -= body.size();
                continue;
            }
            const ProxyRequestHead head = readProxyRequestHead(fromClient_);
            if (head.kind == ProxyRequestHead::Kind::Incomplete)
                return true;
            if (head.kind != ProxyRequestHead::Kind::Plain || head.host != host_ || head.port != port_)
                return false;
            server_->write(head.forServer);
            fromClient_.remove(0, head.length);
            bodyLeft_ = head.bodyBytes;
        }
        return true;
    }

    // Server to client, as they come, up to the cap on one answer.
    void passAnswer()
    {
        if (stage_ != Stage::Open)
            return;
        if (client_->state() != QAbstractSocket::ConnectedState) {
            server_->readAll();
        } else if (const qint64 room = roomIn(client_); room > 0 && server_->bytesAvailable() > 0) {
            const QByteArray bytes = server_->read(room);
            answerBytes_ += bytes.size();
            if (answerBytes_ > answerWireCap)
                return cut();
            client_->write(bytes);
        }
        if (isClosed(server_) && server_->bytesAvailable() == 0)
            closeAfterWriting(client_);
        endIfClosed();
    }

    static void closeAfterWriting(QTcpSocket *socket)
    {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();
        else if (socket->state() != QAbstractSocket::ClosingState)
            socket->abort();
    }

    // The server cannot be reached: the manager sees its connection end, as when a server refuses.
    void serverFailed()
    {
        if (stage_ == Stage::Connecting)
            return cut();
        closed();
    }

    void closed()
    {
        if (stage_ == Stage::Open) {
            passRequests();
            passAnswer();
        } else if (stage_ != Stage::Ended && isClosed(client_)) {
            stage_ = Stage::Ended;
            server_->abort();
        }
        endIfClosed();
    }

    // Ends both connections at once, without writing what waits.
    void cut()
    {
        stage_ = Stage::Ended;
        client_->abort();
        server_->abort();
        endIfClosed();
    }

    void endIfClosed()
    {
        if (isClosed(client_) && isClosed(server_) && !std::exchange(ending_, true)) {
            stage_ = Stage::Ended;
            ended_();
            deleteLater();
        }
    }

    QTcpSocket *client_;
    QTcpSocket *server_;
    const std::function<void()> ended_;
    bool ending_ = false;
    Stage stage_ = Stage::FirstHead;
    bool carrying_ = false;      // a connection onward was asked for
    bool tunnel_ = false;        // bytes go on as they come
    bool answerConnect_ = false; // the client asked for a tunnel and waits for its answer
    QString host_;
    quint16 port_ = 0;
    QByteArray fromClient_; // read from the client, not yet passed on
    qint64 bodyLeft_ = 0;   // of the request body being passed on
    qint64 answerBytes_ = 0;
};

// A listening address on 127.0.0.1 that takes only the program's own connections: any other is
// closed at once, before a byte is read from it or goes on. A connection the process has no
// descriptor left for is closed too, so that its request fails as a request instead of waiting
// unseen. (Qt's own server reports the first failed accept once and then accepts nothing more, even
// once descriptors come free.)
class OwnListener : public QObject {
public:
    // Listens on a port of the system's choice; isListening() tells whether it could.
    OwnListener(const QNetworkProxy &upstream, QObject *parent) : QObject(parent), upstream_(upstream)
    {
        keepSpare();
        descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto *name = reinterpret_cast<sockaddr *>(&address);
        if (descriptor_ < 0 || ::bind(descriptor_, name, length) != 0 || ::listen(descriptor_, SOMAXCONN) != 0
            || ::getsockname(descriptor_, name, &length) != 0) {
            qWarning("HTTP relay: cannot listen on 127.0.0.1: %s", strerror(errno));
            return;
        }
        port_ = ntohs(address.sin_port);
        notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, guardedSlot(this, &OwnListener::acceptWaiting));
        // Set once while descriptors are free: the sanitizer build checks the notifier's type at
        // its first call, with a pipe, and would find none in a shortage.
        notifier_->setEnabled(true);
    }
    ~OwnListener() override
    {
        for (const int descriptor : {descriptor_, spare_}) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }

    bool isListening() const { return port_ != 0; }
    quint16 port() const { return port_; }

private:
    // Long enough not to spin while the process has no descriptor, short beside a request's time.
    static constexpr int descriptorRetryMs = 20;

    void acceptWaiting()
    {
        for (;;) {
            keepSpare();
            const int accepted = ::accept4(descriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted >= 0) {
                take(accepted);
                continue;
            }
            const int error = errno;
            if (error == EINTR || error == ECONNABORTED)
                continue;
            if ((error == EMFILE || error == ENFILE) && !closeOneWaiting())
                waitForADescriptor();
            return;
        }
    }

    void take(int accepted)
    {
        auto *client = new QTcpSocket;
        if (!isOpenedByThisProcess(accepted) || !client->setSocketDescriptor(accepted)) {
            delete client;
            ::close(accepted);
            return;
        }
        new RelayedConnection(client, upstream_, this, [this] { keepSpare(); });
    }

    // Holds a descriptor in reserve whenever one is free, so that a shortage can always close a
    // waiting connection. Another thread may take the number closeOneWaiting() freed: the spare is
    // then opened again as soon as a descriptor comes free.
    void keepSpare()
    {
        if (spare_ < 0)
            spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }

    // Frees the spare descriptor to take one waiting connection and close it.
    bool closeOneWaiting()
    {
        if (spare_ < 0)
            return false;
        ::close(std::exchange(spare_, -1));
        const int waiting = ::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
        if (waiting >= 0)
            ::close(waiting);
        keepSpare();
        return waiting >= 0;
    }

    // Without even a spare descriptor, the next try waits a little instead of spinning.
    void waitForADescriptor()
    {
        notifier_->setEnabled(false);
        QTimer::singleShot(descriptorRetryMs, this, guardedSlot([this] {
            notifier_->setEnabled(true);
            acceptWaiting();
        }));
    }

    const QNetworkProxy upstream_;
    int descriptor_ = -1;
    int spare_ = -1;
    quint16 port_ = 0;
    QSocketNotifier *notifier_ = nullptr;
};

// The listening addresses, one per proxy in force (and one for none). Lives in the relay's thread.
class Relay : public QObject {
public:
    // The port that relays to `upstream`; 0 when none can listen.
    quint16 portFor(const QNetworkProxy &upstream, const QString &key)
    {
        QPointer<OwnListener> &entry = entries_[key];
        if (!entry) {
            entry = new OwnListener(upstream, this);
            if (!entry->isListening())
                delete entry;
        }
        return entry ? entry->port() : 0;
    }

private:
    QHash<QString, QPointer<OwnListener>> entries_;
};

// The relay runs in a thread of its own, as the managers do, so that what the GUI thread does never
// holds a transfer back. Alive as long as the application object.
class RelayThread : public QObject {
public:
    static RelayThread &instance()
    {
        if (!running) {
            running = new RelayThread(QCoreApplication::instance());
            qAddPostRoutine(&RelayThread::stop);
        }
        return *running;
    }

    // Ends the thread while the application is still whole, before its children go.
    static void stop() { delete running; }

    ~RelayThread() override
    {
        QMetaObject::invokeMethod(relay_, [this] { delete relay_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    quint16 portFor(const QNetworkProxy &upstream)
    {
        const QString key = QString::number(int(upstream.type())) + ' ' + upstream.hostName() + ':'
                          + QString::number(upstream.port());
        quint16 &port = ports_[key];
        if (!port)
            QMetaObject::invokeMethod(
                relay_, [&] { port = relay_->portFor(upstream, key); }, Qt::BlockingQueuedConnection);
        return port;
    }

private:
    explicit RelayThread(QObject *parent) : QObject(parent), relay_(new Relay)
    {
        thread_.setObjectName(QStringLiteral("HTTP relay"));
        relay_->moveToThread(&thread_);
        thread_.start();
    }

    static inline QPointer<RelayThread> running;
    QThread thread_;
    Relay *relay_;
    QHash<QString, quint16> ports_;
};

} // namespace

QNetworkProxy relayedProxy(const QNetworkProxy &upstream)
{
    if (upstream.type() == QNetworkProxy::DefaultProxy)
        return upstream;
    const quint16 port = RelayThread::instance().portFor(upstream);
    if (!port)
        return upstream;
    if (upstream.type() == QNetworkProxy::NoProxy)
        return QNetworkProxy(QNetworkProxy::HttpProxy, relayHost, port);
    QNetworkProxy relayed = upstream;
    relayed.setHostName(relayHost);
    relayed.setPort(port);
    return relayed;
}

namespace testing {

void setHttpAnswerWireCap(qint64 bytes) { answerWireCap = bytes; }

void restoreHttpAnswerWireCap() { answerWireCap = httpAnswerWireCap; }

int relayedConnections() { return RelayedConnection::carried; }

void setRelayFirstRequestWait(int ms) { RelayedConnection::firstRequestWaitMs = ms; }

void restoreRelayFirstRequestWait() { setRelayFirstRequestWait(defaultFirstRequestWaitMs); }

} // namespace testing

} // namespace platform
