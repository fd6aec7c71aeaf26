#pragma once
// An HTTPS server on 127.0.0.1 with a self-signed certificate for "localhost": a client that trusts
// the certificate gets "secret" for any request; the program, which verifies its peers, refuses it.

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <memory>

namespace testsupport {

class TlsServer : public QTcpServer {
public:
    TlsServer() : certificate_(fixture("tls/localhost.crt")), key_(fixture("tls/localhost.key"), QSsl::Rsa)
    {
        listen(QHostAddress::LocalHost);
    }
    const QSslCertificate &certificate() const { return certificate_; }
    // The store's base address on this server.
    QString baseAddress() const { return QStringLiteral("https://localhost:%1/").arg(serverPort()); }
    QString address() const { return baseAddress() + QStringLiteral("page"); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecret");
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    static QByteArray fixture(const char *name)
    {
        QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QSslCertificate certificate_;
    QSslKey key_;
};

} // namespace testsupport
