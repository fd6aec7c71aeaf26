/*
 * Feeds raw request heads to readProxyRequestHead and checks what it makes of them: the kind, the
 * target host and port, the head rewritten for the server and the number of body bytes to pass on.
 * Each data row holds one request with its expected result. Refused and incomplete requests are
 * compared by kind alone, since the test returns before the other fields.
 */
#include "support/harness.h"

#include <QTest>

#include "platform/proxyrequest.h"

using platform::ProxyRequestHead;
using Kind = ProxyRequestHead::Kind;

// What the relay makes of a request sent to it as to a proxy: where it goes and what the server gets.
class ProxyRequestTest : public QObject {
    Q_OBJECT
private slots:
    void requestHeads_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("forServer");
        QTest::addColumn<qint64>("bodyBytes");
        const QByteArray host = "Host: store.example\r\n";
        // The address is split up: host and port go into their own fields, and the server's
        // request line keeps only the path and query. The Host line passes unchanged.
        QTest::newRow("absolute address") << "GET http://store.example:8080/rss/x?a=1 HTTP/1.1\r\n" + host + "\r\n"
                                          << int(Kind::Plain) << "store.example" << 8080
                                          << "GET /rss/x?a=1 HTTP/1.1\r\n" + host + "\r\n" << qint64(0);
        // An address without a path still needs one for the server, so "?q" becomes "/?q". The
        // lower-case header shows that names are matched without regard to case.
        QTest::newRow("default port, no path, the proxy's own headers dropped")
            << "GET http://store.example?q HTTP/1.1\r\nProxy-Connection: keep-alive\r\n" + host
                   + "proxy-authorization: Basic eA==\r\n\r\n"
            << int(Kind::Plain) << "store.example" << 80 << "GET /?q HTTP/1.1\r\n" + host + "\r\n" << qint64(0);
        // forServer ends at the blank line. The four bytes already received after it are not in
        // it, and bodyBytes is the whole declared length, 12, not the 8 still to come.
        QTest::newRow("a body of known length") << QByteArray("PUT http://127.0.0.1/p HTTP/1.1\r\nContent-Length: 12\r\n\r\nbody")
                                                << int(Kind::Plain) << "127.0.0.1" << 80
                                                << QByteArray("PUT /p HTTP/1.1\r\nContent-Length: 12\r\n\r\n")
                                                << qint64(12);
        QTest::newRow("a tunnel") << QByteArray("CONNECT store.example:443 HTTP/1.1\r\n\r\n") << int(Kind::Connect)
                                  << "store.example" << 443 << QByteArray() << qint64(0);
        // The brackets only separate the address from the port, so the host is given without them.
        QTest::newRow("a tunnel to IPv6") << QByteArray("CONNECT [::1]:443 HTTP/1.1\r\n\r\n") << int(Kind::Connect)
                                          << "::1" << 443 << QByteArray() << qint64(0);
        // The last header line is complete but the blank line is missing, so the answer is to wait
        // for more and not to refuse.
        QTest::newRow("not all there yet") << QByteArray("GET http://a/ HTTP/1.1\r\nHost: a\r\n") << int(Kind::Incomplete)
                                           << "" << 0 << QByteArray() << qint64(0);
        // QtTest needs a value for each column, so the remaining ones are filled with empty values
        // that are not compared.
        const auto refused = [](const char *name, const QByteArray &sent) {
            QTest::newRow(name) << sent << int(Kind::Refused) << "" << 0 << QByteArray() << qint64(0);
        };
        refused("origin form", "GET /p HTTP/1.1\r\n\r\n");
        refused("https address", "GET https://a/ HTTP/1.1\r\n\r\n");
        refused("user in the address", "GET http://u@a/ HTTP/1.1\r\n\r\n");
        // Port 80 is assumed for an http address, but a tunnel has no default port.
        refused("tunnel without a port", "CONNECT a HTTP/1.1\r\n\r\n");
        refused("a body of unknown length", "POST http://a/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");
        refused("a length that is no number", "POST http://a/ HTTP/1.1\r\nContent-Length: -3\r\n\r\n");
        refused("not HTTP", "\x05\x01\x02\r\n\r\n");
        // This head has no blank line either. It is refused instead of incomplete because it is
        // already longer than the limit, so waiting for more must stop.
        refused("a head past the limit", "GET http://a/ HTTP/1.1\r\nX: " + QByteArray(platform::proxyRequestHeadLimit, 'x'));
    }
    void requestHeads()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, kind);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QByteArray, forServer);
        QFETCH(qint64, bodyBytes);

        const ProxyRequestHead head = platform::readProxyRequestHead(sent);

        QCOMPARE(int(head.kind), kind);
        if (head.kind == Kind::Refused || head.kind == Kind::Incomplete)
            return;
        QCOMPARE(head.host, host);
        QCOMPARE(int(head.port), port);
        QCOMPARE(head.forServer, forServer);
        QCOMPARE(head.bodyBytes, bodyBytes);
        // The length counts the closing blank line, and the next check makes sure that it is the
        // first one in the request.
        QCOMPARE(sent.left(head.length).endsWith("\r\n\r\n"), true);
        QVERIFY(!sent.left(head.length - 4).contains("\r\n\r\n"));
    }
};
ZQ_TEST(ProxyRequestTest)

#include "proxyrequest_test.moc"
