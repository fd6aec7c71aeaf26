#include "support/harness.h"

#include <QTest>

#include "httptesting.h"
#include "platform/relay.h"

using namespace httptesting;
using platform::HttpFailure;
using testsupport::FakeStore;

namespace {

FakeStore::Rule headWithoutEnd()
{
    FakeStore::Rule rule;
    rule.status = 200;
    rule.endlessHead = true;
    return rule;
}

// How a request reaches the store.
enum class Route { Direct, OwnProxy, ProxyEnvironment };

} // namespace

// Every connection goes through the relay (platform/relay.h): an answer without end is cut on the
// wire, and a request that ends lets go of its connection however long the store goes on sending.
class HttpRelayTest : public QObject {
    Q_OBJECT
    Fixture fx;
    static constexpr qint64 wireCap = 1024 * 1024;

private slots:
    void init() { fx.start(); }
    void cleanup()
    {
        qunsetenv("http_proxy");
        platform::testing::restoreHttpAnswerWireCap();
        QVERIFY(fx.stop());
        QTRY_COMPARE(platform::testing::relayedConnections(), 0);
    }

    // A head without end is cut at the cap, long before any time limit, and the store sees its
    // client go.
    void aHeadWithoutEndIsCut_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("routeNumber");
        QTest::newRow("classic") << int(ClassicAsync) << int(Route::Direct);
        QTest::newRow("blocking") << int(ClassicBlocking) << int(Route::Direct);
        QTest::newRow("newer") << int(Newer) << int(Route::Direct);
        QTest::newRow("classic through its proxy") << int(ClassicAsync) << int(Route::OwnProxy);
        QTest::newRow("newer through the proxy environment") << int(Newer) << int(Route::ProxyEnvironment);
    }
    void aHeadWithoutEndIsCut()
    {
        QFETCH(int, way);
        QFETCH(int, routeNumber);
        const auto route = Route(routeNumber);
        platform::testing::setHttpTimeLimits(60000, 120000);
        platform::testing::setHttpAnswerWireCap(wireCap);
        fx.store->setProxyMode(route != Route::Direct);
        fx.store->addRule("/page", headWithoutEnd());
        const quint16 port = fx.store->port();
        if (route == Route::ProxyEnvironment)
            qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(port));
        const ClientSetUp ownProxy = [port](platform::HttpClient &client) {
            client.setProxyAddress("127.0.0.1");
            client.setProxyPort(port);
        };

        const Completion done =
            fetch(Way(way), fx.address("page"), {}, route == Route::OwnProxy ? ownProxy : ClientSetUp());

        QCOMPARE(done.status, 0);
        QCOMPARE(done.failure, HttpFailure::Network);
        QTRY_COMPARE(fx.store->endlessConnections(), 0);
        // Qt asks again, a few times at most, when a connection ends within a head.
        const int asked = fx.store->countRequests("/page");
        QVERIFY2(asked >= 1 && asked <= 4, qPrintable(QString::number(asked)));
        QCOMPARE(fx.store->requests().first().absoluteForm, route != Route::Direct);
    }

    // The cap counts each answer alone, not all that a connection kept alive carries.
    void theCapCountsEachAnswerAlone_data()
    {
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("status");
        QTest::newRow("three answers under the cap") << int(wireCap * 6 / 10) << 3 << 200;
        QTest::newRow("an answer past it") << int(wireCap * 12 / 10) << 1 << 0;
    }
    void theCapCountsEachAnswerAlone()
    {
        QFETCH(int, bodyBytes);
        QFETCH(int, answers);
        QFETCH(int, status);
        platform::testing::setHttpAnswerWireCap(wireCap);
        const QByteArray body(bodyBytes, 'p');
        fx.answer("/page", 200, body);
        for (int i = 0; i < answers; ++i) {
            const Completion done = fetch(Newer, fx.address("page"));
            QCOMPARE(done.status, status);
            QCOMPARE(done.body.size(), status ? body.size() : 0);
        }
        QCOMPARE(fx.store->connectionsAccepted(), 1);
    }

    // An aborted request lets go of its connection at once, even in the middle of a head without
    // end.
    void anAbortedRequestLetsGoOfItsConnection_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void anAbortedRequestLetsGoOfItsConnection()
    {
        QFETCH(bool, newer);
        fx.store->addRule("/page", headWithoutEnd());
        const Completions log = newLog();
        const auto client = startOn(newer, fx.address("page"), std::nullopt, log);
        QTRY_VERIFY(fx.store->endlessBytesSent() > 0);
        client->abort();
        QTRY_COMPARE(log->size(), 1);
        QCOMPARE(log->first().failure, HttpFailure::Aborted);
        QTRY_COMPARE_WITH_TIMEOUT(fx.store->endlessConnections(), 0, 20000);
    }

    // What the quit does: every request ends, and no connection stays open behind it, even with
    // four heads without end on four network managers.
    void abortingAllLetsGoOfEveryConnection()
    {
        fx.store->addRule("/page", headWithoutEnd());
        const Completions log = newLog();
        for (int i = 0; i < 4; ++i)
            startOn(i % 2 == 1, fx.address("page"), std::nullopt, log, "group " + QString::number(i));
        QTRY_VERIFY_WITH_TIMEOUT(fx.store->requests().size() >= 4, 20000);
        platform::abortAllHttpRequests();
        QTRY_COMPARE(log->size(), 4);
        for (const Completion &done : *log)
            QCOMPARE(done.failure, HttpFailure::Aborted);
        QTRY_COMPARE_WITH_TIMEOUT(fx.store->endlessConnections(), 0, 20000);
    }
};
ZQ_TEST(HttpRelayTest)

#include "httprelay_test.moc"
