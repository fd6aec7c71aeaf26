#include "platform/relay.h"

#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <optional>
#include <utility>

#include "platform/http.h"

namespace platform {
namespace {

std::atomic<qint64> answerWireCap = httpAnswerWireCap;

const QString relayHost = QStringLiteral("127.0.0.1");

// The most bytes a relayed connection holds for each direction: past it, it reads no more from the
// sending side, which then waits.
constexpr qint64 relayWindow = 64 * 1024;

// SOCKS5 (RFC 1928): what the relay takes and answers. A handshake longer than this is not SOCKS5.
constexpr qsizetype socksHandshakeLimit = 1024;
constexpr char socksVersion = 5;
constexpr char socksNoAuthentication = 0;
constexpr char socksNoAcceptableMethod = char(0xFF);
constexpr char socksConnect = 1;
enum class AddressType : char { IPv4 = 1, Domain = 3, IPv6 = 4 };
enum class SocksReply : char {
    Succeeded = 0,
    GeneralFailure = 1,
    NetworkUnreachable = 3,
    HostUnreachable = 4,
    ConnectionRefused = 5,
    CommandNotSupported = 7,
    AddressTypeNotSupported = 8,
};

QByteArray socksMethodChoice(char method)
{
    QByteArray bytes(2, socksVersion);
    bytes[1] = method;
    return bytes;
}

QByteArray socksReply(SocksReply reply)
{
    // The bound address is of no use to the manager: 0.0.0.0, port 0.
    QByteArray bytes(10, '\0');
    bytes[0] = socksVersion;
    bytes[1] = char(reply);
    bytes[3] = char(AddressType::IPv4);
    return bytes;
}

SocksReply socksReplyFor(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return SocksReply::ConnectionRefused;
    case QAbstractSocket::HostNotFoundError: return SocksReply::HostUnreachable;
    case QAbstractSocket::NetworkError: return SocksReply::NetworkUnreachable;
    default: return SocksReply::GeneralFailure;
    }
}

enum class Parsed { Incomplete, Done, Refused };

bool isClosed(const QTcpSocket *socket) { return socket->state() == QAbstractSocket::UnconnectedState; }

// One connection from a network manager and its connection onward, to the server (SOCKS5) or to the
// proxy in force (forwarded as it comes).
class RelayedConnection : public QObject {
public:
    RelayedConnection(QTcpSocket *client, const QNetworkProxy &upstream, QObject *parent)
        : QObject(parent), client_(client), server_(new QTcpSocket(this)), upstream_(upstream)
    {
        ++live;
        client_->setParent(this);
        server_->setProxy(QNetworkProxy::NoProxy);
        for (QTcpSocket *socket : {client_, server_}) {
            socket->setReadBufferSize(relayWindow);
            connect(socket, &QTcpSocket::disconnected, this, &RelayedConnection::closed);
        }
        connect(client_, &QTcpSocket::errorOccurred, this, &RelayedConnection::closed);
        connect(server_, &QTcpSocket::errorOccurred, this, &RelayedConnection::serverFailed);
        connect(client_, &QTcpSocket::readyRead, this, &RelayedConnection::clientSent);
        connect(server_, &QTcpSocket::readyRead, this, [this] { pump(server_, client_); });
        connect(client_, &QTcpSocket::bytesWritten, this, [this] { pump(server_, client_); });
        connect(server_, &QTcpSocket::bytesWritten, this, [this] { pump(client_, server_); });
        connect(server_, &QTcpSocket::connected, this, &RelayedConnection::opened);
        if (!isSocks()) {
            stage_ = Stage::Connecting;
            server_->connectToHost(upstream_.hostName(), upstream_.port());
        }
    }
    ~RelayedConnection() override { --live; }

    static inline std::atomic<int> live = 0;

private:
    enum class Stage { Greeting, Request, Connecting, Open, Ended };

    bool isSocks() const { return upstream_.type() == QNetworkProxy::NoProxy; }

    void clientSent()
    {
        if (stage_ == Stage::Greeting || stage_ == Stage::Request)
            return readHandshake();
        pump(client_, server_);
    }

    void readHandshake()
    {
        handshake_ += client_->readAll();
        if (handshake_.size() > socksHandshakeLimit)
            return refuse({});
        Parsed parsed = Parsed::Done;
        if (stage_ == Stage::Greeting)
            parsed = readGreeting();
        if (parsed == Parsed::Done && stage_ == Stage::Request)
            parsed = readConnectRequest();
        if (parsed == Parsed::Refused)
            refuse({});
    }

    Parsed readGreeting()
    {
        if (handshake_.size() < 2)
            return Parsed::Incomplete;
        const qsizetype length = 2 + uchar(handshake_[1]);
        if (handshake_.size() < length)
            return Parsed::Incomplete;
        if (handshake_[0] != socksVersion || !handshake_.mid(2, length - 2).contains(socksNoAuthentication)) {
            client_->write(socksMethodChoice(socksNoAcceptableMethod));
            return Parsed::Refused;
        }
        client_->write(socksMethodChoice(socksNoAuthentication));
        handshake_.remove(0, length);
        stage_ = Stage::Request;
        return Parsed::Done;
    }

    Parsed readConnectRequest()
    {
        if (handshake_.size() < 5)
            return Parsed::Incomplete;
        if (handshake_[0] != socksVersion)
            return Parsed::Refused;
        if (handshake_[1] != socksConnect) {
            client_->write(socksReply(SocksReply::CommandNotSupported));
            return Parsed::Refused;
        }
        const auto type = AddressType(handshake_[3]);
        qsizetype length = 0;
        switch (type) {
        case AddressType::IPv4: length = 4 + 4 + 2; break;
        case AddressType::IPv6: length = 4 + 16 + 2; break;
        case AddressType::Domain: length = 4 + 1 + uchar(handshake_[4]) + 2; break;
        default: client_->write(socksReply(SocksReply::AddressTypeNotSupported)); return Parsed::Refused;
        }
        if (handshake_.size() < length)
            return Parsed::Incomplete;
        const auto *bytes = reinterpret_cast<const uchar *>(handshake_.constData());
        QString host;
        if (type == AddressType::IPv4)
            host = QHostAddress(qFromBigEndian<quint32>(bytes + 4)).toString();
        else if (type == AddressType::IPv6)
            host = QHostAddress(bytes + 4).toString();
        else
            host = QString::fromLatin1(handshake_.mid(5, length - 7));
        const quint16 port = qFromBigEndian<quint16>(bytes + length - 2);
        handshake_.remove(0, length); // whatever followed goes to the server once connected
        stage_ = Stage::Connecting;
        server_->connectToHost(host, port);
        return Parsed::Done;
    }

    void opened()
    {
        if (stage_ != Stage::Connecting)
            return;
        stage_ = Stage::Open;
        // What comes goes on at once, its last piece too, as it would without the relay.
        for (QTcpSocket *socket : {client_, server_})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (isSocks())
            client_->write(socksReply(SocksReply::Succeeded));
        if (!handshake_.isEmpty())
            server_->write(std::exchange(handshake_, {}));
        pump(client_, server_);
        pump(server_, client_);
    }

    // Moves what `from` has read to `to`, as much as `to` has room for (what comes once `to` has
    // closed goes nowhere). Once `from` has closed and all it sent has gone, `to` closes too.
    void pump(QTcpSocket *from, QTcpSocket *to)
    {
        if (stage_ != Stage::Open)
            return;
        if (to->state() != QAbstractSocket::ConnectedState) {
            if (from->bytesAvailable() > 0)
                from->readAll();
        } else if (const qint64 room = relayWindow - to->bytesToWrite();
                   room > 0 && from->bytesAvailable() > 0) {
            const QByteArray bytes = from->read(room);
            if (!countAnswer(from, bytes.size()))
                return cut();
            to->write(bytes);
        }
        if (isClosed(from) && from->bytesAvailable() == 0)
            closeAfterWriting(to);
        endIfClosed();
    }

    // An answer is all that the server sends after the manager last sent something (a request, or a
    // part of the TLS handshake).
    bool countAnswer(const QTcpSocket *from, qint64 bytes)
    {
        if (from == client_) {
            answerBytes_ = 0;
            return true;
        }
        answerBytes_ += bytes;
        return answerBytes_ <= answerWireCap;
    }

    static void closeAfterWriting(QTcpSocket *socket)
    {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();
        else if (socket->state() != QAbstractSocket::ClosingState)
            socket->abort();
    }

    // The handshake is refused, or the server cannot be reached: the manager gets the reply, if
    // any, and then the end of the connection.
    void refuse(std::optional<SocksReply> reply)
    {
        stage_ = Stage::Ended;
        if (reply)
            client_->write(socksReply(*reply));
        server_->abort();
        closeAfterWriting(client_);
        endIfClosed();
    }

    void serverFailed(QAbstractSocket::SocketError error)
    {
        if (stage_ != Stage::Connecting)
            return closed();
        if (isSocks())
            return refuse(socksReplyFor(error));
        cut();
    }

    void closed()
    {
        if (stage_ == Stage::Open) {
            pump(client_, server_);
            pump(server_, client_);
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
        if (isClosed(client_) && isClosed(server_)) {
            stage_ = Stage::Ended;
            deleteLater();
        }
    }

    QTcpSocket *client_;
    QTcpSocket *server_;
    const QNetworkProxy upstream_;
    Stage stage_ = Stage::Greeting;
    QByteArray handshake_;
    qint64 answerBytes_ = 0;
};

// The listening addresses, one per proxy in force (and one for none). Lives in the relay's thread.
class Relay : public QObject {
public:
    // The port that relays to `upstream`; 0 when none can listen.
    quint16 portFor(const QNetworkProxy &upstream, const QString &key)
    {
        QPointer<QTcpServer> &entry = entries_[key];
        if (!entry)
            entry = listen(upstream);
        return entry ? entry->serverPort() : 0;
    }

private:
    QTcpServer *listen(const QNetworkProxy &upstream)
    {
        auto *server = new QTcpServer(this);
        if (!server->listen(QHostAddress::LocalHost)) {
            qWarning("HTTP relay: cannot listen on 127.0.0.1: %s",
                     qPrintable(server->errorString()));
            delete server;
            return nullptr;
        }
        connect(server, &QTcpServer::newConnection, this, [this, server, upstream] {
            while (QTcpSocket *client = server->nextPendingConnection())
                new RelayedConnection(client, upstream, this);
        });
        return server;
    }

    QHash<QString, QPointer<QTcpServer>> entries_;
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
        return QNetworkProxy(QNetworkProxy::Socks5Proxy, relayHost, port);
    QNetworkProxy relayed = upstream;
    relayed.setHostName(relayHost);
    relayed.setPort(port);
    return relayed;
}

namespace testing {

void setHttpAnswerWireCap(qint64 bytes) { answerWireCap = bytes; }

void restoreHttpAnswerWireCap() { answerWireCap = httpAnswerWireCap; }

int relayedConnections() { return RelayedConnection::live; }

} // namespace testing

} // namespace platform
