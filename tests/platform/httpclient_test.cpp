/*
 * Checks the HTTP clients against a fake store on the local machine, asking in up to three ways:
 * classic asynchronous, classic blocking and newer. Each of the five test classes starts its
 * fixture before a test and stops it afterwards, so rules and recorded requests belong to one
 * test. A test first gives the store its rules, then asks through fetch, which hands back one
 * completion, or through startOn, which returns at once and leaves completions in a shared log. It
 * then compares what the client reported with what the store saw arrive. Proxy variables, time
 * limits and the number of requests per host are set for the process, so they must be in place
 * before the request starts.
 */
#include "support/harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "httptesting.h"
#include "platform/relay.h"
#include "support/tlsserver.h"

using namespace httptesting;
using platform::FolderItem;
using platform::HttpClient;
using platform::HttpFailure;
using testsupport::FakeStore;
using testsupport::TlsServer;

namespace {

// The callback runs during the call, once per way and in a fixed order, so callers may add several
// rows for each way inside it.
void forEachWay(const std::function<void(Way, const char *)> &addRow)
{
    for (Way way : {ClassicAsync, ClassicBlocking, Newer})
        addRow(way, nameOf(way));
}

// A "way" column with one row per way of asking.
void addWayRows()
{
    QTest::addColumn<int>("way");
    // The way travels through the table as an int, so QFETCH needs no metatype for the enum; the
    // tests turn it back with Way(way).
    forEachWay([](Way way, const char *name) { QTest::newRow(name) << int(way); });
}

// Starts a request on a new client of the kind asked for (the classic or the newer one), to `path` of
// the fake store, answered in memory or, with `intoFile`, into a file named after the path.
std::shared_ptr<platform::HttpClientBase> startRequest(const Fixture &fx, bool newer, bool intoFile,
                                                       const QString &path, const Completions &log)
{
    // An empty optional, not a null file, is what asks for an answer in memory here.
    return startOn(newer, fx.address(path), intoFile ? std::optional(fx.file(path)) : std::nullopt, log);
}

// The store closes without answering on the paths that start with "/closed", and answers those that
// start with "/page" with "page", `delayMs` late.
void closeOnSomeAndAnswerPagesLate(Fixture &fx, int delayMs)
{
    FakeStore::Rule closing;
    closing.closeUnanswered = true;
    // A prefix rule lets one entry serve numbered paths: "/closed" also covers "/closed1" and
    // "/closed2", and "/page" covers "/page0" to "/page20".
    fx.store->addPrefixRule("/closed", closing);
    FakeStore::Rule page;
    page.status = 200;
    page.body = QByteArray("page");
    page.delayMs = delayMs;
    fx.store->addPrefixRule("/page", page);
}

// What a completion holds: the body in memory, or the file it names ("<absent>" when there is none).
QByteArray bodyOf(const Completion &done)
{
    // A null file marks an answer held in memory, so the same comparison serves the rows with and
    // without a target file.
    return done.file.isNull() ? done.body : contentOf(done.file.path());
}

// A port nothing listens on.
quint16 closedPort()
{
    // Listening without naming a port makes the system pick a free one. The server is destroyed on
    // return, which closes the port again, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// What comes back: statuses, bodies, headers sent, proxies.
class HttpAnswersTest : public QObject {
    Q_OBJECT
    Fixture fx;

private slots:
    // QtTest calls init before and cleanup after every row, not just every method, so no row sees
    // the requests counted in another.
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void statusAndBodyReachTheCaller_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("status");
        forEachWay([](Way way, const char *name) {
            // Seven statuses for each of three ways give 21 rows. The redirections 301 and 302 and
            // the errors from 403 up must all arrive just as 200 does.
            for (int status : {200, 301, 302, 403, 404, 500, 503})
                QTest::addRow("%s %d", name, status) << int(way) << status;
        });
    }
    void statusAndBodyReachTheCaller()
    {
        QFETCH(int, way);
        QFETCH(int, status);
        FakeStore::Rule rule;
        rule.status = status;
        rule.body = "body of " + QByteArray::number(status);
        // Location goes out with every status, but only 301 and 302 could lead a client on. One
        // that followed it would report 200 and "redirected" and leave a request at "/elsewhere",
        // so three of the checks below would notice.
        rule.headers = {{"Location", fx.address("elsewhere").toUtf8()}, {"X-Store", "fake"}};
        fx.store->addRule("/page", rule);
        fx.answer("/elsewhere", 200, "redirected");

        const Completion done = fetch(Way(way), fx.address("page"));

        QCOMPARE(done.status, status);
        QCOMPARE(done.body, rule.body.value());
        // A failure means that no proper answer came. A 404 or 500 with its body is an answer, so
        // the failure stays None and the status alone tells the error.
        QCOMPARE(done.failure, HttpFailure::None);
        QCOMPARE(done.url, fx.address("page"));
        QCOMPARE(fx.store->countRequests("/elsewhere"), 0); // no redirection followed
        // The header list is compared for the two classic ways only; for the newer way the test
        // claims nothing about it.
        if (way != Newer)
            QVERIFY(done.headers.contains({"X-Store", "fake"}));
    }

    void headersSetByTheProgramAreSentInOrder_data()
    {
        QTest::addColumn<bool>("blocking");
        QTest::newRow("asynchronous") << false;
        QTest::newRow("blocking") << true;
    }
    void headersSetByTheProgramAreSentInOrder()
    {
        QFETCH(bool, blocking);
        // The callback sets the client up before the request is sent. The third call names the
        // first header in other letter case, so it also shows that names are matched without
        // regard to case.
        fetch(blocking ? ClassicBlocking : ClassicAsync, fx.address("us/lookup?id=1"), {}, [](HttpClient &client) {
            client.setRequestHeader("Content-Type", "text/plain");
            client.setRequestHeader("Connection", "keep-alive");
            client.setRequestHeader("content-type", "text/javascript; charset=UTF-8"); // replaces, keeps its place
        });

        QCOMPARE(fx.store->requests().size(), 1);
        const FakeStore::Request &sent = fx.store->requests().first();
        QCOMPARE(sent.header("Content-Type"), QByteArray("text/javascript; charset=UTF-8"));
        QCOMPARE(sent.header("Connection"), QByteArray("keep-alive"));
        // Both start at -1 for "not found". The final check wants contentType to be at least 0 and
        // connection to be greater still, so it also proves that both headers were sent.
        qsizetype contentType = -1, connection = -1;
        for (qsizetype i = 0; i < sent.headers.size(); ++i) {
            // The loop keeps the last match. Had the third call added a second Content-Type behind
            // Connection instead of replacing the first, contentType would end up larger than
            // connection and the check would fail.
            if (sent.headers[i].first.compare("Content-Type", Qt::CaseInsensitive) == 0)
                contentType = i;
            if (sent.headers[i].first.compare("Connection", Qt::CaseInsensitive) == 0)
                connection = i;
        }
        QVERIFY(contentType >= 0 && contentType < connection);
    }

    // The classic client keeps to one request per connection; the newer one reuses its connections.
    void connectionsPerRequest_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("oneRequestPerConnection");
        QTest::newRow("classic") << int(ClassicAsync) << true;
        QTest::newRow("blocking") << int(ClassicBlocking) << true;
        QTest::newRow("newer") << int(Newer) << false;
    }
    void connectionsPerRequest()
    {
        QFETCH(int, way);
        QFETCH(bool, oneRequestPerConnection);
        fx.answer("/page", 200, "page");
        // Each fetch ends before the next begins, so the requests never overlap and the number of
        // connections measures reuse alone: three for one request each, one when the first is used
        // again.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fetch(Way(way), fx.address("page")).status, 200);
        QCOMPARE(fx.store->connectionsAccepted(), oneRequestPerConnection ? 3 : 1);
        // The header must agree with the count: "close" is sent exactly by those clients that give
        // up the connection after one request.
        for (const FakeStore::Request &request : fx.store->requests())
            QCOMPARE(request.header("Connection") == "close", oneRequestPerConnection);
    }

    // The proxy is the client's own: the request reaches the proxy in absolute form, for a host
    // that does not exist, while the application's proxy stays as it was.
    void proxyOnTheClientsOwnManager_data()
    {
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<bool>("intoFile");
        QTest::newRow("asynchronous") << false << false;
        QTest::newRow("blocking") << true << false;
        QTest::newRow("into a file") << false << true;
    }
    void proxyOnTheClientsOwnManager()
    {
        QFETCH(bool, blocking);
        QFETCH(bool, intoFile);
        // Taken before the request, to show afterwards that the client's proxy did not leak into
        // the setting shared by the whole application.
        const QNetworkProxy applicationProxy = QNetworkProxy::applicationProxy();
        fx.store->setProxyMode(true);
        const QString url = "http://store.example/us/lookup?id=42";
        // For fetch a null FolderItem stands for an answer in memory, unlike startOn, which takes
        // an optional.
        const FolderItem target = intoFile ? fx.file("lookup.json") : FolderItem();
        const quint16 port = fx.store->port();

        const Completion done = fetch(blocking ? ClassicBlocking : ClassicAsync, url, target, [port](HttpClient &client) {
            client.setProxyAddress("127.0.0.1");
            client.setProxyPort(port);
        });

        QCOMPARE(done.status, 200);
        QCOMPARE(fx.store->requests().size(), 1);
        QVERIFY(fx.store->requests().first().absoluteForm);
        QCOMPARE(fx.store->requests().first().target, url.toUtf8());
        QCOMPARE(QNetworkProxy::applicationProxy(), applicationProxy);
        if (intoFile)
            QVERIFY(contentOf(target.path()).contains("\"results\""));
    }

    void badProxySettingsMeanNoProxy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        // Valid ports run from 1 to 65535, and the rows lie just outside or far below. Cut down to
        // 16 bits, 65536 would become 0 and -8080 would become 57456, so the range must be checked
        // on the int before any narrowing.
        QTest::newRow("port 0") << "127.0.0.1" << 0;
        QTest::newRow("negative port") << "127.0.0.1" << -8080;
        QTest::newRow("port 65536") << "127.0.0.1" << 65536;
        // Here the port is good and the address is missing: both are needed before a proxy counts
        // as set.
        QTest::newRow("empty address") << "" << 3128;
    }
    void badProxySettingsMeanNoProxy()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        const Completion done = fetch(ClassicAsync, fx.address("us/lookup?id=42"), {}, [&](HttpClient &client) {
            client.setProxyAddress(address);
            client.setProxyPort(port);
        });
        // The bad setting is passed over rather than reported: the request goes straight to the
        // store and is answered, in the short form without the host.
        QCOMPARE(done.status, 200);
        QCOMPARE(fx.store->requests().size(), 1);
        QVERIFY(!fx.store->requests().first().absoluteForm);
    }
};
ZQ_TEST(HttpAnswersTest)

// The newer client follows the system's proxy settings (the proxy environment); the classic client
// only its own proxy.
class HttpSystemProxyTest : public QObject {
    Q_OBJECT
    Fixture fx;

    static void clearProxyEnvironment()
    {
        // These variables belong to the process, not to the fixture. Left set, they would send the
        // newer client's requests in later tests to a proxy that has gone.
        for (const char *name : {"http_proxy", "https_proxy", "no_proxy"})
            qunsetenv(name);
    }

private slots:
    void init() { fx.start(); }
    void cleanup()
    {
        // Comes before the check, because a failing QVERIFY returns from the function at once and
        // would leave the variables set.
        clearProxyEnvironment();
        QVERIFY(fx.stop());
    }

    void proxyEnvironment_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("host");   // the host asked for; "store" is the fake store itself
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("newer, a host that only the proxy knows") << int(Newer) << "store.invalid" << "" << true;
        // A loopback address gets no exemption of its own; only no_proxy, as in the next row,
        // takes it off the proxy.
        QTest::newRow("newer, loopback too") << int(Newer) << "store" << "" << true;
        QTest::newRow("newer, host in no_proxy") << int(Newer) << "store" << "localhost,127.0.0.1" << false;
        QTest::newRow("newer, other hosts in no_proxy") << int(Newer) << "store.invalid" << "example.com" << true;
        // Both classic rows run with http_proxy set like the others, and must reach the store
        // directly all the same.
        QTest::newRow("classic asynchronous") << int(ClassicAsync) << "store" << "" << false;
        QTest::newRow("classic blocking") << int(ClassicBlocking) << "store" << "" << false;
    }
    void proxyEnvironment()
    {
        QFETCH(int, way);
        QFETCH(QString, host);
        QFETCH(QString, noProxy);
        QFETCH(bool, throughProxy);
        fx.store->setProxyMode(throughProxy);
        // The store plays both parts, proxy and destination, on one port. Whether the request was
        // meant for a proxy therefore shows only in its form, which the last comparison looks at.
        qputenv("http_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(fx.store->port()));
        // With nothing to exempt, the variable stays unset instead of being set to an empty text.
        if (!noProxy.isEmpty())
            qputenv("no_proxy", noProxy.toUtf8());
        // Names under ".invalid" are reserved and never resolve, so a 200 for such a host can only
        // have come through the proxy.
        const QString url = host == "store" ? fx.address("us/lookup?id=42") : "http://" + host + "/us/lookup?id=42";

        const Completion done = fetch(Way(way), url);

        QCOMPARE(done.status, 200);
        QCOMPARE(fx.store->requests().size(), 1);
        QCOMPARE(fx.store->requests().first().absoluteForm, throughProxy);
    }

    // An https address goes through https_proxy, which is asked for a tunnel.
    void httpsThroughTheHttpsProxy()
    {
        qputenv("https_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(fx.store->port()));
        const Completion done = fetch(Newer, "https://store.invalid/us/lookup?id=42");
        // The CONNECT request is what matters here; the GET behind it gets no answer. The address
        // names no port, so the tunnel is asked for at 443, the default for https.
        QCOMPARE(done.status, 0);
        QCOMPARE(fx.store->requests().size(), 1);
        QCOMPARE(fx.store->requests().first().method, QByteArray("CONNECT"));
        QCOMPARE(fx.store->requests().first().target, QByteArray("store.invalid:443"));
    }

    // The classic client's own proxy holds whatever the environment says.
    void classicProxyOverTheEnvironment()
    {
        // The environment names a port other than the store's and the host cannot be resolved, so
        // only the proxy set on the client itself can bring a 200.
        qputenv("http_proxy", "http://127.0.0.1:1");
        fx.store->setProxyMode(true);
        const quint16 port = fx.store->port();
        const Completion done = fetch(ClassicAsync, "http://store.invalid/us/lookup?id=42", {}, [port](HttpClient &client) {
            client.setProxyAddress("127.0.0.1");
            client.setProxyPort(port);
        });
        QCOMPARE(done.status, 200);
        QVERIFY(fx.store->requests().first().absoluteForm);
    }
};
ZQ_TEST(HttpSystemProxyTest)

// Requests that get no answer: each still completes once, with status 0.
class HttpFailuresTest : public QObject {
    Q_OBJECT
    Fixture fx;

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void refusedConnectionGivesStatusZero_data() { addWayRows(); }
    void refusedConnectionGivesStatusZero()
    {
        QFETCH(int, way);
        // The port is looked up anew for each row, at the moment the address is built, so it was
        // free just before the request.
        const Completion done = fetch(Way(way), QStringLiteral("http://127.0.0.1:%1/page").arg(closedPort()));
        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::Network);
        QVERIFY(done.body.isEmpty());
    }

    void addressesOtherThanHttpAreNotAsked_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("url");
        forEachWay([](Way way, const char *name) {
            QTest::addRow("%s local file", name) << int(way) << QCoreApplication::applicationFilePath().prepend("file://");
            QTest::addRow("%s resource", name) << int(way) << "qrc:/pictures/test_strip.png";
            QTest::addRow("%s empty", name) << int(way) << "";
            // Without a scheme QUrl reads the whole text as a relative path and finds no host in
            // it, so this is not a short way of writing an http address.
            QTest::addRow("%s no scheme", name) << int(way) << "127.0.0.1/page";
        });
    }
    void addressesOtherThanHttpAreNotAsked()
    {
        QFETCH(int, way);
        QFETCH(QString, url);
        const Completion done = fetch(Way(way), url);
        // The refusal comes as an ordinary completion with status 0, so a caller needs no separate
        // path for addresses that were never asked.
        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::Network);
        QVERIFY(done.body.isEmpty());
    }

    void truncatedAnswerGivesStatusZero_data() { addWayRows(); }
    void truncatedAnswerGivesStatusZero()
    {
        QFETCH(int, way);
        FakeStore::Rule rule;
        rule.status = 200;
        rule.body = QByteArray(4000, 'x');
        // The body breaks off after 1000 of its 4000 bytes. Although the head said 200, the status
        // must become 0 and the part that did arrive must not be handed over, or a caller could
        // take it for the whole.
        rule.truncateAt = 1000;
        fx.store->addRule("/page", rule);
        const Completion done = fetch(Way(way), fx.address("page"));
        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::Network);
        QVERIFY(done.body.isEmpty());
    }

    // The store takes one request and closes its connection without answering, while twelve more
    // wait for a connection to the same host: either because the client holds them until one is
    // free, or (more requests per host than connections) in Qt's own queue, which Qt empties with the
    // failure. Each of the twelve is answered, the store having had each once, and no ".part" file
    // stays.
    void requestsWaitingBehindAConnectionThatFailsAreAnswered_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("intoFile");
        QTest::addColumn<int>("requestsPerHost");
        for (const bool newer : {false, true}) {
            for (const bool intoFile : {false, true}) {
                const char *client = newer ? "newer" : "classic";
                const char *target = intoFile ? "into a file" : "in memory";
                // Qt opens up to six connections to a host over HTTP/1.1. Of the 13 requests, a
                // limit of 6 lets the closing one and five pages go and makes the client hold
                // seven; a limit of 100 hands all 13 to Qt, whose own queue then holds the seven.
                QTest::addRow("%s, %s, held by the client", client, target) << newer << intoFile << 6;
                QTest::addRow("%s, %s, in Qt's queue", client, target) << newer << intoFile << 100;
            }
        }
    }
    void requestsWaitingBehindAConnectionThatFailsAreAnswered()
    {
        QFETCH(bool, newer);
        QFETCH(bool, intoFile);
        QFETCH(int, requestsPerHost);
        // Set before the first client starts, since the limit decides who holds the waiting
        // requests.
        platform::testing::setRequestsPerHost(requestsPerHost);
        // The pages still wait when the store closes on the first request.
        closeOnSomeAndAnswerPagesLate(fx, testsupport::scaled(200));
        const Completions log = newLog();
        // The closing request must go first, so that the pages are already queued behind it when
        // its connection fails. The vector keeps every client for the whole wait, so this test
        // does not depend on clients keeping themselves alive.
        std::vector<std::shared_ptr<platform::HttpClientBase>> clients{startRequest(fx, newer, false, "closed", log)};
        const int waiting = 12;
        for (int number = 0; number < waiting; ++number)
            clients.push_back(startRequest(fx, newer, intoFile, "page" + QString::number(number), log));
        // Thirteen completions are due: the closed one and the twelve pages. A request lost in a
        // queue would make this wait run out.
        QVERIFY(QTest::qWaitFor([&] { return log->size() == waiting + 1; }, testsupport::patientWaitMs));

        int answered = 0;
        for (const Completion &done : std::as_const(*log)) {
            if (done.url.endsWith("/closed")) {
                QCOMPARE(done.status, 0);
                QCOMPARE(done.failure, HttpFailure::Network);
                continue;
            }
            // The message names the address and the status, because the loop alone would not tell
            // which of the twelve pages failed.
            QVERIFY2(done.status == 200, qPrintable(done.url + " " + QString::number(done.status)));
            QCOMPARE(bodyOf(done), QByteArray("page"));
            // A download is written under the target's name with ".part" added, and only the
            // finished file bears the real name.
            QVERIFY(!QFile::exists(done.file.path() + ".part"));
            ++answered;
        }
        QCOMPARE(answered, waiting);
        // The count takes in "/page0" to "/page11". Twelve means that no page was lost and that
        // none was sent a second time after the failure.
        QCOMPARE(fx.store->countRequests("/page"), waiting);
    }

    // The store closes on two requests without answering, the second asked after five pages that take
    // long to answer and before fifteen more. Held by the client, every page is answered once its turn
    // comes. Left in Qt's queue, how many of the fifteen fail with the closings depends on the
    // machine's pace; each page still ends once, answered or failed, and none reaches the store twice.
    void aSecondFailureOnTheHost_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<int>("requestsPerHost");
        QTest::addColumn<int>("answered");
        for (const bool newer : {false, true}) {
            const char *client = newer ? "newer" : "classic";
            // Six are let out at a time and all 20 pages must be answered. With 100 the outcome
            // varies, so -1 switches off the exact comparison and leaves only the rules that hold
            // at any pace.
            QTest::addRow("%s, held by the client", client) << newer << 6 << 20;
            QTest::addRow("%s, in Qt's queue", client) << newer << 100 << -1; // -1: any number
        }
    }
    void aSecondFailureOnTheHost()
    {
        QFETCH(bool, newer);
        QFETCH(int, requestsPerHost);
        QFETCH(int, answered);
        platform::testing::setRequestsPerHost(requestsPerHost);
        closeOnSomeAndAnswerPagesLate(fx, testsupport::scaled(300));
        const Completions log = newLog();
        std::vector<std::shared_ptr<platform::HttpClientBase>> clients{startRequest(fx, newer, false, "closed1", log)};
        const int pages = 20;
        for (int number = 1; number <= pages; ++number) {
            // The order of asking becomes closed1, page1 to page5, closed2, page6 to page20. With
            // a limit of 6 the first six fill every place, so closed2 itself has to wait for one
            // to come free.
            if (number == 6)
                clients.push_back(startRequest(fx, newer, false, "closed2", log));
            clients.push_back(startRequest(fx, newer, false, "page" + QString::number(number), log));
        }
        QVERIFY(QTest::qWaitFor([&] { return log->size() == pages + 2; }, testsupport::patientWaitMs));

        QStringList answeredPages;
        for (const Completion &done : std::as_const(*log)) {
            if (done.status == 200)
                answeredPages << done.url.section('/', -1);
            else
                QCOMPARE(done.failure, HttpFailure::Network);
        }
        QStringList reached;
        for (const FakeStore::Request &request : fx.store->requests())
            reached << request.path;
        // The closed paths are left out, because Qt may itself repeat a request whose connection
        // closed without any answer. The rule of one arrival is for the pages.
        reached.removeAll("/closed1");
        reached.removeAll("/closed2");
        // A set drops duplicates, so equal sizes mean that no path came twice: page1, page2, page2
        // would give 3 against 2.
        QCOMPARE(reached.size(), QSet<QString>(reached.cbegin(), reached.cend()).size());
        if (answered < 0)
            return;
        QStringList expected;
        for (int number = 1; number <= answered; ++number)
            expected << "page" + QString::number(number);
        // Completions may come in any order, so both lists are sorted. The order is that of text,
        // "page10" before "page2", which does no harm as both sides share it.
        answeredPages.sort();
        expected.sort();
        QCOMPARE(answeredPages, expected);
        QCOMPARE(fx.store->countRequests("/page"), answered);
    }

    // The store took the request, then closed without answering or after the head of its answer: the
    // request fails, and the client sends it no more often than Qt alone does through the relay (Qt
    // sends a request again itself when a connection closes before any answer).
    void aRequestTheStoreTookIsNotSentAgain_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("headSent");
        forEachWay([](Way way, const char *name) {
            QTest::addRow("%s, closed unanswered", name) << int(way) << false;
            QTest::addRow("%s, closed after the head", name) << int(way) << true;
        });
    }
    void aRequestTheStoreTookIsNotSentAgain()
    {
        QFETCH(int, way);
        QFETCH(bool, headSent);
        FakeStore::Rule closing;
        if (headSent) {
            closing.status = 200;
            closing.body = QByteArray(4000, 'x');
            // Cutting at 0 sends the head with its 200 and none of the 4000 bytes of the body, so
            // the client has seen an answer begin.
            closing.truncateAt = 0;
        } else {
            closing.closeUnanswered = true;
        }
        // The prefix "/" covers "/qt" and "/page" alike, so plain Qt and the client under test
        // meet the same behaviour.
        fx.store->addPrefixRule("/", closing);
        QNetworkAccessManager qtAlone;
        // The plain manager goes through the same relay as the clients, otherwise the two counts
        // would not be comparable.
        qtAlone.setProxy(platform::relayedProxy(QNetworkProxy(QNetworkProxy::NoProxy)));
        // Declared after the manager, so it is destroyed first. The manager is the reply's parent
        // and would otherwise delete it a second time.
        const std::unique_ptr<QNetworkReply> reply(qtAlone.get(QNetworkRequest(QUrl(fx.address("qt")))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(testsupport::patientWaitMs));
        QVERIFY(reply->error() != QNetworkReply::NoError);

        const Completion done = fetch(Way(way), fx.address("page"));
        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::Network);
        // The number Qt sends is measured, not written down. If Qt asks for "/qt" twice before it
        // gives up, "/page" may arrive twice as well; one more would mean that the client repeated
        // the request on its own.
        QCOMPARE(fx.store->countRequests("/page"), fx.store->countRequests("/qt"));
    }

    void hangEndsByTheIdleLimit_data() { addWayRows(); }
    void hangEndsByTheIdleLimit()
    {
        QFETCH(int, way);
        // The first limit is for silence, the second for the whole request. The second is a
        // hundred times longer, so it is the silence that ends this one.
        platform::testing::setHttpTimeLimits(200, 20000);
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addRule("/page", rule);
        const Completion done = fetch(Way(way), fx.address("page"));
        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::TimedOut);
    }

    // Bytes that keep coming hold off the idle limit, never the limit in all.
    void trickleIsEndedOnlyByTheTotalLimit_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<int>("status");
        forEachWay([](Way way, const char *name) {
            QTest::addRow("%s within", name) << int(way) << testsupport::beyondAnyTestMs << 200;
            // The limit in all is well below the idle limit of 2500 (before scaling), so a timeout
            // in this row cannot come from the idle one.
            QTest::addRow("%s beyond", name) << int(way) << testsupport::scaled(1000) << 0;
        });
    }
    void trickleIsEndedOnlyByTheTotalLimit()
    {
        QFETCH(int, way);
        QFETCH(int, totalMs);
        QFETCH(int, status);
        const int idleMs = testsupport::scaled(2500);
        platform::testing::setHttpTimeLimits(idleMs, totalMs);
        // A piece every 40 ms for twice the idle limit.
        const int pieces = 2 * idleMs / 40;
        FakeStore::Rule rule;
        rule.status = 200;
        // With a scale of 1 there are 2 * 2500 / 40 = 125 pieces, so 2500 bytes arriving over five
        // seconds. That is twice the idle limit, which would end the "within" row if incoming
        // bytes did not reset it, and five times the total limit of the "beyond" row.
        rule.body = QByteArray(20 * pieces, 't');
        rule.trickleBytes = 20;
        rule.trickleMs = 40;
        fx.store->addRule("/page", rule);
        const Completion done = fetch(Way(way), fx.address("page"));
        QCOMPARE(done.status, status);
        // After a timeout the pieces already received are dropped, as with a truncated answer.
        QCOMPARE(done.body, status ? rule.body.value() : QByteArray());
        QCOMPARE(done.failure, status ? HttpFailure::None : HttpFailure::TimedOut);
    }

    // Requests over six connections answered in 100 ms each, in rounds enough that the last wait for a
    // free connection longer than the time limits, far above what one answer takes: they are answered
    // all the same.
    void waitingForAFreeConnectionIsNotCounted_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void waitingForAFreeConnectionIsNotCounted()
    {
        QFETCH(bool, newer);
        const int latencyMs = 100;
        const int limitMs = testsupport::scaled(1000);
        // With a scale of 1 this is 6 * (1000 / 100 + 3) = 78 requests, or 13 rounds of six. The
        // last round starts after about 1200 ms, past the limit of 1000, so it would fail if the
        // clock ran from the moment of asking.
        const int requests = 6 * (limitMs / latencyMs + 3);
        // Both limits are equally short, so neither of them may count the time spent waiting.
        platform::testing::setHttpTimeLimits(limitMs, limitMs);
        fx.store->setLatency(latencyMs);
        const Completions log = newLog();
        std::vector<std::shared_ptr<platform::HttpClientBase>> clients;
        for (int i = 0; i < requests; ++i)
            clients.push_back(startOn(newer, fx.address("page" + QString::number(i)), std::nullopt, log));
        QVERIFY(QTest::qWaitFor([&] { return log->size() == requests; }, testsupport::patientWaitMs));
        for (const Completion &done : *log)
            QCOMPARE(done.failure, HttpFailure::None);
        QCOMPARE(fx.store->requests().size(), requests);
    }

    // Self-signed certificate: the server works for a client that trusts it, ours refuses it.
    void untrustedCertificateGivesStatusZero_data() { addWayRows(); }
    void untrustedCertificateGivesStatusZero()
    {
        QFETCH(int, way);
        TlsServer server;
        QVERIFY(!server.certificate().isNull());

        // A control comes first: a client that trusts the certificate reads the page. Without it,
        // a server that did not work at all would look like a refusal.
        QNetworkAccessManager trusting;
        trusting.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request{QUrl(server.address())};
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The certificate is added to a copy of the default configuration and used for this one
        // request, so the clients under test do not come to trust it.
        tls.addCaCertificate(server.certificate());
        request.setSslConfiguration(tls);
        std::unique_ptr<QNetworkReply> reply(trusting.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(testsupport::patientWaitMs));
        QCOMPARE(reply->readAll(), QByteArray("secret"));

        const Completion done = fetch(Way(way), server.address());
        QCOMPARE(done.status, 0);
        // Told apart from Network, so a caller can see that the server was reached but not
        // accepted.
        QCOMPARE(done.failure, HttpFailure::Certificate);
        QVERIFY(done.body.isEmpty());
    }
};
ZQ_TEST(HttpFailuresTest)

// Abort, and how long a client lives.
class HttpLifetimeTest : public QObject {
    Q_OBJECT
    Fixture fx;

    void hangOn(const QString &path)
    {
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addRule(path, rule);
    }
    // Every completion due has run once another request, started later, has completed.
    void settle() { QCOMPARE(fetch(Newer, fx.address("settle")).status, 404); }

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void abortGivesExactlyOneCompletion_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("waitForTheStore");
        // "In flight" aborts when the store already has the request; "at once" aborts before the
        // event loop has had a turn, when nothing may have been sent yet. Both must end alike.
        QTest::newRow("classic in flight") << false << true;
        QTest::newRow("classic at once") << false << false;
        QTest::newRow("newer in flight") << true << true;
        QTest::newRow("newer at once") << true << false;
    }
    void abortGivesExactlyOneCompletion()
    {
        QFETCH(bool, newer);
        QFETCH(bool, waitForTheStore);
        hangOn("/page");
        const Completions log = newLog();
        const std::shared_ptr<platform::HttpClientBase> client = startOn(newer, fx.address("page"), std::nullopt, log);
        if (waitForTheStore)
            QTRY_COMPARE(fx.store->requests().size(), 1);
        QVERIFY(client->isBusy());
        // The second call finds the request already aborted but its completion still due, and must
        // not add another.
        client->abort();
        client->abort();
        QVERIFY(log->isEmpty()); // the completion runs from the event loop, never inside abort()
        QTRY_COMPARE(log->size(), 1);
        QCOMPARE(log->first().status, 0);
        QCOMPARE(log->first().failure, HttpFailure::Aborted);
        QCOMPARE(client->lastFailure(), HttpFailure::Aborted);
        QVERIFY(!client->isBusy());
        // Now the client is idle, so this abort has nothing to end. Settling then gives any stray
        // completion time to arrive before the log is counted again.
        client->abort();
        settle();
        QCOMPARE(log->size(), 1);
    }

    void abortAllEndsEveryRequest()
    {
        hangOn("/page");
        const Completions log = newLog();
        for (int i = 0; i < 3; ++i) {
            // The returned handles are dropped at once, so abortAllHttpRequests must find the
            // requests without any help from the caller.
            startOn(false, fx.address("page"), std::nullopt, log);
            startOn(true, fx.address("page"), fx.file(QString::number(i)), log);
        }
        // Three rounds of two make six. Waiting until the store has them all makes sure that it is
        // requests under way that are aborted.
        QTRY_COMPARE(fx.store->requests().size(), 6);
        platform::abortAllHttpRequests();
        QTRY_COMPARE(log->size(), 6);
        for (const Completion &done : *log)
            QCOMPARE(done.status, 0);
        settle();
        QCOMPARE(log->size(), 6);
    }

    void droppedClientStillCompletesAndThenGoes_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("intoFile");
        QTest::newRow("classic") << false << false;
        QTest::newRow("classic into a file") << false << true;
        QTest::newRow("newer") << true << false;
        QTest::newRow("newer into a file") << true << true;
    }
    void droppedClientStillCompletesAndThenGoes()
    {
        QFETCH(bool, newer);
        QFETCH(bool, intoFile);
        FakeStore::Rule rule;
        rule.status = 200;
        rule.body = "late page";
        rule.delayMs = 100;
        fx.store->addRule("/page", rule);
        const Completions log = newLog();
        const FolderItem target = fx.file("page.json");
        // The only shared handle is a temporary that dies with this statement. That the client is
        // still there on the next line shows that it holds on to itself while a request runs; the
        // 100 ms delay keeps the answer from coming sooner.
        const std::weak_ptr<platform::HttpClientBase> watched =
            startOn(newer, fx.address("page"), intoFile ? std::optional(target) : std::nullopt, log);
        QVERIFY(!watched.expired());
        QTRY_COMPARE(log->size(), 1);
        QCOMPARE(log->first().status, 200);
        QCOMPARE(intoFile ? contentOf(target.path()) : log->first().body, QByteArray("late page"));
        // Checked without waiting: by the time the completion has been seen, the client must have
        // let go of itself.
        QVERIFY(watched.expired());
        // Replies are given time to go, as they may be deleted later than the client. One that
        // stayed would be a leak.
        QTRY_COMPARE(platform::testing::liveNetworkReplies(), 0);
    }

    // A client that is not shared ends its requests, without an event, when it is destroyed.
    void destroyedClientEndsItsRequestsQuietly()
    {
        hangOn("/page");
        const Completions log = newLog();
        const FolderItem target = fx.file("page.json");
        {
            // An object on the stack has no shared owner that could prolong its life, so the
            // closing brace ends it in the middle of the request.
            RecordingAsyncClient client(log);
            client.send("GET", fx.address("page"), target);
            QTRY_COMPARE(fx.store->requests().size(), 1);
            // Shows that the partial file was there, so that its absence further down proves it
            // was removed.
            QVERIFY(QFile::exists(target.path() + ".part"));
        }
        // No waiting here either: the destructor itself must have withdrawn the request and
        // deleted the partial file by the time it returns.
        QCOMPARE(platform::testing::pendingHttpRequests(), 0);
        QVERIFY(!QFile::exists(target.path() + ".part"));
        settle();
        QVERIFY(log->isEmpty());
    }

    void eventMayStartTheNextRequest()
    {
        fx.answer("/page", 200, "page");
        const Completions log = newLog();
        class Chaining : public RecordingAsyncClient {
        public:
            using RecordingAsyncClient::RecordingAsyncClient;
            QString next;

        protected:
            void pageReceived(const QString &url, int status, const QByteArray &content) override
            {
                RecordingAsyncClient::pageReceived(url, status, content);
                // The base class has recorded the completion before the next request starts.
                // std::exchange empties the field before send runs, so the second completion finds
                // nothing to ask and the chain ends at two.
                if (!next.isEmpty())
                    send("GET", std::exchange(next, {}));
            }
        };
        auto client = std::make_shared<Chaining>(log);
        client->next = fx.address("page");
        client->send("GET", fx.address("page"));
        // Drops the last outside handle. The client must then live through the first completion
        // and also through the second request, which is started from inside that event.
        client.reset();
        QTRY_COMPARE(log->size(), 2);
        QCOMPARE(log->at(1).status, 200);
    }
};
ZQ_TEST(HttpLifetimeTest)

// The blocking GET: a nested event loop, and ways out of it.
class HttpBlockingTest : public QObject {
    Q_OBJECT
    Fixture fx;

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void eventsGoOnWhileItWaits()
    {
        FakeStore::Rule rule;
        rule.status = 200;
        rule.body = "answer";
        rule.delayMs = 100;
        fx.store->addRule("/page", rule);
        bool timerFired = false;
        // A timer of 0 ms fires only when an event loop turns. None runs between here and the end
        // of get, so a fired timer proves that get ran one.
        QTimer::singleShot(0, [&] { timerFired = true; });
        HttpClient client;
        const platform::HttpAnswer answer = client.get(fx.address("page"));
        QVERIFY(timerFired);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("answer"));
        // The mark must be gone once get has returned, or the program would believe that a request
        // is still waiting.
        QVERIFY(!platform::isBlockingHttpRequestWaiting());
    }

    void abortAllEndsIt()
    {
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addRule("/page", rule);
        bool waitingSeen = false;
        connect(fx.store.get(), &FakeStore::requestReceived, this, [&] {
            // Runs from the loop inside get, as the test itself is held up there. The state has to
            // be read before the abort, which ends the waiting.
            waitingSeen = platform::isBlockingHttpRequestWaiting();
            platform::abortAllHttpRequests();
        });
        HttpClient client;
        const platform::HttpAnswer answer = client.get(fx.address("page"));
        QVERIFY(waitingSeen);
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.failure, HttpFailure::Aborted);
        QVERIFY(answer.body.isEmpty());
    }

    void nestedBlockingRequestsEachGetTheirAnswer()
    {
        fx.answer("/outer", 200, "outer");
        fx.answer("/inner", 404, "inner");
        platform::HttpAnswer inner;
        connect(fx.store.get(), &FakeStore::requestReceived, this, [&](int index) {
            // Only the first request, the outer one with index 0, starts another. The inner
            // request also raises this signal, with index 1, and without the condition would start
            // a further one each time.
            if (index == 0)
                inner = HttpClient().get(fx.address("inner"));
        });
        const platform::HttpAnswer outer = HttpClient().get(fx.address("outer"));
        // The inner get runs within the outer one's loop and returns first. Different statuses and
        // bodies show that neither took the other's answer.
        QCOMPARE(outer.status, 200);
        QCOMPARE(outer.body, QByteArray("outer"));
        QCOMPARE(inner.status, 404);
        QCOMPARE(inner.body, QByteArray("inner"));
    }

    // Quit while it waits: the application's loops end, and the GET returns at once.
    void quittingTheApplicationEndsIt()
    {
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addRule("/page", rule);
        // Exit reaches get's nested loop too. The store never answers this path, so the GET can
        // come back only by being ended.
        connect(fx.store.get(), &FakeStore::requestReceived, this, [] { QCoreApplication::exit(0); });
        const platform::HttpAnswer answer = HttpClient().get(fx.address("page"));
        const platform::HttpAnswer afterwards = HttpClient().get(fx.address("page")); // still quitting
        // The harness runs no event loop of its own: one run of exec() clears the quitting state.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();

        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.failure, HttpFailure::Aborted);
        // Asked while the application is quitting, when a new loop returns at once. The GET must
        // give status 0 rather than wait for an answer that no loop would deliver.
        QCOMPARE(afterwards.status, 0);
        // Neither GET may leave its request running behind it, although both ended without an
        // answer.
        QCOMPARE(platform::testing::pendingHttpRequests(), 0);
    }
};
ZQ_TEST(HttpBlockingTest)

#include "httpclient_test.moc"
