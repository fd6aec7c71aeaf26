#include "support/harness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "httptesting.h"
#include "platform/relay.h"
#include "support/openfilelimit.h"
#include "support/testcopy.h"

using namespace httptesting;
using platform::HttpFailure;
using testsupport::FakeStore;
using testsupport::OpenFileLimit;

namespace {

FakeStore::Rule headWithoutEnd()
{
    FakeStore::Rule rule;
    rule.status = 200;
    rule.endlessHead = true;
    return rule;
}

// The highest number among the process's open descriptors.
int highestOpenDescriptor()
{
    int highest = 0;
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        highest = std::max(highest, name.toInt());
    return highest;
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The process's open descriptors that stand for /dev/null.
std::vector<int> devNullDescriptors()
{
    std::vector<int> found;
    const QDir folder(QStringLiteral("/proc/self/fd"));
    for (const QString &name : folder.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(folder.filePath(name)) == QLatin1String("/dev/null"))
            found.push_back(name.toInt());
    }
    return found;
}

bool isOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// Waits for another thread to close `descriptor`, running no event of this thread meanwhile.
bool closedWithoutEvents(int descriptor, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    while (isOpen(descriptor) && !deadline.hasExpired())
        QThread::msleep(1);
    return !isOpen(descriptor);
}

// While it lives, no number under `end` is free: each free one is taken by a copy of `model`.
class HolesFilled {
public:
    HolesFilled(int model, int end)
    {
        for (int filler; (filler = dup(model)) >= 0;) {
            if (filler >= end) {
                close(filler);
                break;
            }
            fillers_.push_back(filler);
        }
    }
    ~HolesFilled()
    {
        for (const int filler : fillers_)
            close(filler);
    }
    HolesFilled(const HolesFilled &) = delete;
    HolesFilled &operator=(const HolesFilled &) = delete;

private:
    std::vector<int> fillers_;
};

// While it lives, the process has no descriptor to open: its limit is lowered to `limit`, and every
// free number under it is taken by a copy of `model`.
class NoDescriptorLeft {
public:
    NoDescriptorLeft(int limit, int model) : limit_(rlim_t(limit)), holes_(model, limit) {}

private:
    OpenFileLimit limit_;
    HolesFilled holes_;
};

// The descriptor for /dev/null that is not among `before`, or -1.
int newDevNullDescriptor(const std::vector<int> &before)
{
    for (const int descriptor : devNullDescriptors()) {
        if (std::find(before.cbegin(), before.cend(), descriptor) == before.cend())
            return descriptor;
    }
    return -1;
}

// A socket connected to the relay at `port`, or -1.
int connectedTo(quint16 port)
{
    const int own = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (own >= 0 && ::connect(own, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(own);
        return -1;
    }
    return own;
}

// Whether the other end closes `own` within `waitMs`, with nothing sent on it.
bool closedFromTheOtherEnd(int own, int waitMs)
{
    pollfd end{own, POLLIN, 0};
    if (!QTest::qWaitFor([&] { return poll(&end, 1, 0) == 1; }, waitMs))
        return false;
    char byte = 0;
    return recv(own, &byte, 1, MSG_DONTWAIT) <= 0;
}

// The bytes that come on `own` until they hold `expected` or `waitMs` passes.
QByteArray receivedOn(int own, const QByteArray &expected, int waitMs)
{
    QByteArray received;
    // What came is the answer, whole or not.
    static_cast<void>(QTest::qWaitFor([&] {
        char piece[512];
        for (ssize_t n; (n = recv(own, piece, sizeof piece, MSG_DONTWAIT)) > 0;)
            received.append(piece, n);
        return received.contains(expected);
    }, waitMs));
    return received;
}

// How a request reaches the store.
enum class Route { Direct, OwnProxy, ProxyEnvironment };

// Makes requests reach `store` by `route`: the store then answers as a proxy, unless the route is
// direct. The set-up a classic client takes for it.
ClientSetUp takeRoute(Route route, FakeStore &store)
{
    store.setProxyMode(route != Route::Direct);
    const quint16 port = store.port();
    if (route == Route::ProxyEnvironment)
        qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(port));
    if (route != Route::OwnProxy)
        return {};
    return [port](platform::HttpClient &client) {
        client.setProxyAddress("127.0.0.1");
        client.setProxyPort(port);
    };
}

void addRouteRows()
{
    QTest::addColumn<int>("routeNumber");
    QTest::newRow("direct") << int(Route::Direct);
    QTest::newRow("through the client's proxy") << int(Route::OwnProxy);
    QTest::newRow("through the proxy environment") << int(Route::ProxyEnvironment);
}

// What another process of the machine got from a port: how many of its connections the other side
// closed, and the bytes that came back on them.
struct ForeignOutcome {
    int connections = 0;
    int closed = 0;
    QByteArray received;
};

long millisecondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// In the child: opens the connections, sends `bytes` on each, and waits up to `waitMs` for the other
// side to close them. Only system calls, no allocation: the parent has threads.
[[noreturn]] void runForeignClient(int report, quint16 port, const char *bytes, size_t length, int connections,
                                   int waitMs)
{
    constexpr int most = 64;
    pollfd ends[most];
    const sockaddr_in address = loopback(port);
    int opened = 0;
    for (int i = 0; i < connections && i < most; ++i) {
        const int end = socket(AF_INET, SOCK_STREAM, 0);
        if (end < 0 || ::connect(end, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            _exit(2);
        if (length > 0)
            send(end, bytes, length, MSG_NOSIGNAL);
        ends[opened++] = {end, POLLIN, 0};
    }
    char received[4096];
    size_t got = 0;
    int closed = 0;
    const long deadline = millisecondsNow() + waitMs;
    while (closed < opened && millisecondsNow() < deadline) {
        if (poll(ends, nfds_t(opened), int(deadline - millisecondsNow())) <= 0)
            continue;
        for (pollfd &end : ends) {
            if (&end - ends >= opened || end.fd < 0 || end.revents == 0)
                continue;
            char piece[512];
            const ssize_t n = recv(end.fd, piece, sizeof piece, 0);
            if (n > 0) {
                const size_t taken = std::min(size_t(n), sizeof received - got);
                memcpy(received + got, piece, taken);
                got += taken;
                continue;
            }
            close(end.fd);
            end.fd = -1;
            ++closed;
        }
    }
    const int counts[2] = {opened, closed};
    if (write(report, counts, sizeof counts) != sizeof counts || write(report, received, got) != ssize_t(got))
        _exit(3);
    _exit(0);
}

// Another process of the machine asks `port`, while this one goes on with its events.
ForeignOutcome askFromAnotherProcess(quint16 port, const QByteArray &bytes, int connections, int waitMs)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
        runForeignClient(pipeEnds[1], port, bytes.constData(), size_t(bytes.size()), connections, waitMs);
    close(pipeEnds[1]);
    int status = 0;
    ForeignOutcome outcome;
    if (!QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, waitMs + testsupport::patientWaitMs)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    int counts[2] = {0, 0};
    if (read(pipeEnds[0], counts, sizeof counts) == sizeof counts) {
        outcome.connections = counts[0];
        outcome.closed = counts[1];
        char piece[512];
        for (ssize_t n; (n = read(pipeEnds[0], piece, sizeof piece)) > 0;)
            outcome.received.append(piece, n);
    }
    close(pipeEnds[0]);
    return outcome;
}

// A request for the store at `storePort`, as another process would send it to a proxy.
QByteArray requestThroughAProxy(quint16 storePort)
{
    return "GET http://127.0.0.1:" + QByteArray::number(storePort) + "/page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// The IPv4 address `query` (getsockname, getpeername) gives of `descriptor`, if any.
std::optional<sockaddr_in> addressOf(int descriptor, int (*query)(int, sockaddr *, socklen_t *))
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (query(descriptor, reinterpret_cast<sockaddr *>(&address), &length) != 0 || address.sin_family != AF_INET)
        return std::nullopt;
    return address;
}

// Whether one of the process's descriptors is either end of a connection to 127.0.0.1:`port`.
bool anyConnectionTo(quint16 port)
{
    const sockaddr_in wanted = loopback(port);
    const auto isWanted = [&](const std::optional<sockaddr_in> &address) {
        return address && address->sin_port == wanted.sin_port && address->sin_addr.s_addr == wanted.sin_addr.s_addr;
    };
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int descriptor = name.toInt();
        const std::optional<sockaddr_in> peer = addressOf(descriptor, getpeername);
        if (peer && (isWanted(peer) || isWanted(addressOf(descriptor, getsockname))))
            return true;
    }
    return false;
}

// Whether a connection of this process's own, made to the relay at `port` while the process has no
// descriptor left, is closed at once. Connections to the relay still closing in other threads go
// first, so that none frees a descriptor in the meantime.
bool isClosedForWantOfDescriptors(quint16 port)
{
    if (!QTest::qWaitFor([&] { return !anyConnectionTo(port); }, testsupport::patientWaitMs))
        return false;
    const int own = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (own < 0)
        return false;
    const auto closeOwn = qScopeGuard([&] { close(own); });
    // Every number under the limit is then taken: those the process had, and the fillers.
    const NoDescriptorLeft none(highestOpenDescriptor() + 1, own);
    const sockaddr_in relay = loopback(port);
    return ::connect(own, reinterpret_cast<const sockaddr *>(&relay), sizeof relay) == 0
        && closedFromTheOtherEnd(own, testsupport::scaled(10000));
}

// The relay's port: straight to the server, or a forwarder to the store as the proxy in force.
quint16 relayPortFor(bool straight, quint16 storePort)
{
    const QNetworkProxy upstream = straight ? QNetworkProxy(QNetworkProxy::NoProxy)
                                         : QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", storePort);
    const QNetworkProxy relayed = platform::relayedProxy(upstream);
    return relayed.hostName() == "127.0.0.1" && relayed.port() != storePort ? relayed.port() : 0;
}

void addModeRows()
{
    QTest::addColumn<bool>("straight");
    QTest::newRow("straight to the server") << true;
    QTest::newRow("forwarded to the proxy in force") << false;
}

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
        platform::testing::restoreRelayFirstRequestWait();
        QVERIFY(fx.stop());
        QTRY_COMPARE(platform::testing::relayedConnections(), 0);
    }

    // The relay serves the program alone: another process's connection is closed before a byte
    // goes on, in both modes, and the store never hears of it.
    void aConnectionFromAnotherProcessIsClosedAtOnce_data() { addModeRows(); }
    void aConnectionFromAnotherProcessIsClosedAtOnce()
    {
        QFETCH(bool, straight);
        fx.store->setProxyMode(!straight);
        const quint16 port = relayPortFor(straight, fx.store->port());
        QVERIFY(port != 0);

        const ForeignOutcome outcome =
            askFromAnotherProcess(port, requestThroughAProxy(fx.store->port()), 1, testsupport::scaled(10000));

        QCOMPARE(outcome.connections, 1);
        QCOMPARE(outcome.closed, 1);
        QCOMPARE(outcome.received, QByteArray());
        QTest::qWait(100);
        QCOMPARE(fx.store->connectionsAccepted(), 0);
        QVERIFY(fx.store->requests().isEmpty());
    }

    // Silent connections of another process hold none of the program's descriptors: each is closed.
    void silentConnectionsOfAnotherProcessAreClosed_data() { addModeRows(); }
    void silentConnectionsOfAnotherProcessAreClosed()
    {
        QFETCH(bool, straight);
        const quint16 port = relayPortFor(straight, fx.store->port());
        QVERIFY(port != 0);

        const ForeignOutcome outcome = askFromAnotherProcess(port, {}, 40, testsupport::scaled(10000));

        QCOMPARE(outcome.connections, 40);
        QCOMPARE(outcome.closed, 40);
        QCOMPARE(platform::testing::relayedConnections(), 0);
        QCOMPARE(fx.store->connectionsAccepted(), 0);
    }

    // A shortage of descriptors holds every thread of the process short, and a descriptor that
    // another thread frees meanwhile ends it. Each test of one runs in a copy of this program, where
    // nothing that the tests before it left running can open or close a descriptor.

    // A connection the relay has no descriptor for is closed at once, so that its request fails
    // instead of waiting unseen, and the relay goes on taking connections afterwards.
    void aConnectionWithoutADescriptorIsClosedAndTheRelayGoesOn()
    {
        if (!testsupport::isACopy())
            return testsupport::checkInACopy("HttpRelayTest");
        fx.answer("/page", 200, "answered");
        const quint16 port = relayPortFor(true, fx.store->port());
        QVERIFY(port != 0);
        QVERIFY(isClosedForWantOfDescriptors(port));

        const Completion after = fetch(Newer, fx.address("page"));
        QCOMPARE(after.status, 200);
        QCOMPARE(after.body, QByteArray("answered"));
    }

    // The number of the relay's spare descriptor, once closed to take a waiting connection, may be
    // unusable before the relay takes it back (another thread took it; here: it lies above the
    // limit). The spare is opened again as soon as a descriptor comes free, so that the next
    // shortage still closes its connection.
    void theSpareDescriptorComesBackOnceOneIsFree()
    {
        if (!testsupport::isACopy())
            return testsupport::checkInACopy("HttpRelayTest");
        fx.store->setProxyMode(true);
        const int waiting = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(waiting >= 0);
        const auto closeWaiting = qScopeGuard([&] { close(waiting); });
        // A new listener of the relay opens its spare above the process's descriptors and above as
        // many as an event loop polls, so that a limit at the spare's number still lets them poll.
        const std::vector<int> devNullsBefore = devNullDescriptors();
        quint16 port = 0;
        {
            const HolesFilled filled(waiting, std::max(highestOpenDescriptor() + 1, 64));
            port = relayPortFor(false, fx.store->port());
        }
        QVERIFY(port != 0);
        const int spare = newDevNullDescriptor(devNullsBefore);
        QVERIFY(spare > 0);
        {
            const NoDescriptorLeft none(spare, waiting);
            const sockaddr_in relay = loopback(port);
            QCOMPARE(::connect(waiting, reinterpret_cast<const sockaddr *>(&relay), sizeof relay), 0);
            // Without running this thread's events: a socket they delete would free a number, and
            // the relay would take the waiting connection with it and close it, as in any shortage.
            QVERIFY(closedWithoutEvents(spare, testsupport::scaled(10000)));
        }
        // The connection waited, unseen: it goes through once descriptors are free.
        const QByteArray request = requestThroughAProxy(fx.store->port());
        QCOMPARE(send(waiting, request.constData(), size_t(request.size()), MSG_NOSIGNAL), ssize_t(request.size()));
        QVERIFY(receivedOn(waiting, "HTTP/1.1 ", testsupport::scaled(10000)).startsWith("HTTP/1.1 "));
        shutdown(waiting, SHUT_RDWR);
        QTRY_COMPARE_WITH_TIMEOUT(fx.store->openConnections(), 0, testsupport::patientWaitMs);

        QVERIFY(isClosedForWantOfDescriptors(port));
    }

    // A client that goes with a part of a request head sent lets go of the server's connection too.
    void aClientGoneWithinAHeadLetsGoOfTheServer()
    {
        fx.answer("/page", 200, "answered");
        const int own = connectedTo(relayPortFor(true, fx.store->port()));
        QVERIFY(own >= 0);
        const auto closeOwn = qScopeGuard([&] { close(own); });
        const QByteArray request = requestThroughAProxy(fx.store->port());
        const QByteArray sent = request + request.left(request.size() / 2);
        QCOMPARE(send(own, sent.constData(), size_t(sent.size()), MSG_NOSIGNAL), ssize_t(sent.size()));
        QVERIFY(receivedOn(own, "answered", testsupport::patientWaitMs).endsWith("answered"));
        QCOMPARE(fx.store->openConnections(), 1);

        shutdown(own, SHUT_RDWR);

        QTRY_COMPARE_WITH_TIMEOUT(fx.store->openConnections(), 0, testsupport::scaled(10000));
        QTRY_COMPARE_WITH_TIMEOUT(platform::testing::relayedConnections(), 0, testsupport::scaled(10000));
    }

    // A connection of the program's own that sends no request is let go, as a server lets an idle
    // connection go.
    void anOwnConnectionWithoutARequestIsLetGo()
    {
        platform::testing::setRelayFirstRequestWait(200);
        QTcpSocket own;
        own.connectToHost("127.0.0.1", relayPortFor(true, fx.store->port()));
        QVERIFY(own.waitForConnected(testsupport::patientWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(own.state(), QAbstractSocket::UnconnectedState, testsupport::patientWaitMs);
    }

    // The program's own requests go through the relay whichever proxy is in force.
    void theProgramsOwnRequestsGoThrough_data() { addRouteRows(); }
    void theProgramsOwnRequestsGoThrough()
    {
        QFETCH(int, routeNumber);
        const auto route = Route(routeNumber);
        fx.answer("/page", 200, "answered");
        const ClientSetUp setUp = takeRoute(route, *fx.store);
        const Way way = route == Route::ProxyEnvironment ? Newer : ClassicAsync;

        const Completion done = fetch(way, fx.address("page"), {}, setUp);

        QCOMPARE(done.status, 200);
        QCOMPARE(done.body, QByteArray("answered"));
        QCOMPARE(fx.store->requests().size(), 1);
        QCOMPARE(fx.store->requests().first().absoluteForm, route != Route::Direct);
    }

    // A server that closes after each answer without saying so gets every request a direct
    // connection gets: many at once on one client, so that connections are reused as they close.
    // It catches a request lost when the server closes on it unanswered: a relay that answers it
    // with an error there, where closing lets the client send it again. That race is rare and its
    // odds depend on the load: rounds of fresh connections show it more often for the time than
    // one larger batch.
    void everyRequestReachesAStoreThatClosesAfterEachAnswer_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void everyRequestReachesAStoreThatClosesAfterEachAnswer()
    {
        QFETCH(bool, newer);
        constexpr int batch = 50;
        constexpr int rounds = 12;
        fx.store->setClosesSilently(true);
        fx.answer("/page", 200, QByteArray(2000, 'p'));
        for (int round = 1; round <= rounds; ++round) {
            const Completions log = newLog();
            std::vector<std::shared_ptr<platform::HttpClientBase>> clients;
            for (int i = 0; i < batch; ++i)
                clients.push_back(startOn(newer, fx.address("page"), std::nullopt, log));

            QTRY_COMPARE_WITH_TIMEOUT(log->size(), batch, testsupport::patientWaitMs);
            const auto answered = std::count_if(log->cbegin(), log->cend(), [](const Completion &done) {
                return done.status == 200 && done.body.size() == 2000;
            });
            QCOMPARE(answered, batch);
            QCOMPARE(fx.store->countRequests("/page"), round * batch);
        }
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
        fx.store->addRule("/page", headWithoutEnd());
        const ClientSetUp setUp = takeRoute(route, *fx.store);

        const Completion done =
            fetch(Way(way), fx.address("page"), {}, setUp);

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
