#include "support/harness.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include "httptesting.h"

using namespace httptesting;
using platform::FolderItem;
using platform::HttpFailure;
using testsupport::FakeStore;

namespace {

// Rows for every way of asking, answered in memory and into a file (a blocking GET has no file).
void forEachWayAndTarget(const std::function<void(Way, bool, const QString &)> &addRow)
{
    for (Way way : {ClassicAsync, ClassicBlocking, Newer})
        for (bool intoFile : {false, true})
            if (!(intoFile && way == ClassicBlocking))
                addRow(way, intoFile, QStringLiteral("%1 %2").arg(nameOf(way), intoFile ? "file" : "memory"));
}

// A zlib stream of `data` (the "deflate" content encoding), and the same without its zlib wrapping.
QByteArray zlibStream(const QByteArray &data) { return qCompress(data).mid(4); }
QByteArray rawDeflate(const QByteArray &data) { return zlibStream(data).mid(2).chopped(4); }

// Text that compresses a little, like a feed page.
QByteArray pageText(qsizetype size)
{
    QByteArray text;
    for (int line = 0; text.size() < size; ++line)
        text += "{\"review\":" + QByteArray::number(line * 7919 % 100003) + ",\"title\":\"line " + QByteArray::number(line) + "\"}\n";
    return text.left(size);
}

// What a completed request left: the body in memory, or the file (and no ".part" beside it).
QByteArray resultOf(const Completion &done, bool intoFile, const FolderItem &target)
{
    if (!intoFile)
        return done.body;
    if (QFile::exists(target.path() + ".part"))
        return "<.part left>";
    return contentOf(target.path());
}

} // namespace

// Every answer has a size cap, counted in decoded bytes; past it the request ends with status 0.
class HttpSizeCapTest : public QObject {
    Q_OBJECT
    Fixture fx;
    static constexpr qint64 cap = 64 * 1024;

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void answersPastTheCapEndTheRequest_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("intoFile");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        forEachWayAndTarget([](Way way, bool intoFile, const QString &name) {
            const auto row = [&](const char *kind, bool taken) {
                QTest::addRow("%s %s", qPrintable(name), kind) << int(way) << intoFile << QString(kind) << taken;
            };
            row("at the cap", true);
            row("one byte past", false);
            row("endless", false);
            row("gzip at the cap", true);
            row("gzip bomb", false);
        });
    }
    void answersPastTheCapEndTheRequest()
    {
        QFETCH(int, way);
        QFETCH(bool, intoFile);
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        FakeStore::Rule rule;
        rule.status = 200;
        QByteArray decoded = pageText(kind == "one byte past" ? cap + 1 : cap);
        if (kind == "endless") {
            rule.endless = true;
        } else if (kind == "gzip bomb") {
            decoded = QByteArray(64 * cap, '\0');
            rule.gzip = true;
        } else {
            rule.gzip = kind.startsWith("gzip");
        }
        rule.body = decoded;
        fx.store->addRule("/page", rule);
        const FolderItem target = fx.file("42_fr_1.json");

        const Completion done = fetch(Way(way), fx.address("page"), intoFile ? target : FolderItem(), {},
                                      [](platform::HttpClientBase &client) { client.setSizeCap(cap); });

        QCOMPARE(done.status, taken ? 200 : 0);
        QCOMPARE(done.failure, taken ? HttpFailure::None : HttpFailure::TooLarge);
        QCOMPARE(resultOf(done, intoFile, target), taken ? decoded : intoFile ? QByteArray("<absent>") : QByteArray());
    }

    // Without a cap of its own, a client takes 8 MiB and no more.
    void theDefaultCapIsEightMebibytes_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<qint64>("size");
        for (bool newer : {false, true}) {
            QTest::addRow("%s 8 MiB", newer ? "newer" : "classic") << newer << qint64(8 << 20);
            QTest::addRow("%s 8 MiB and a byte", newer ? "newer" : "classic") << newer << qint64((8 << 20) + 1);
        }
    }
    void theDefaultCapIsEightMebibytes()
    {
        QFETCH(bool, newer);
        QFETCH(qint64, size);
        fx.answer("/page", 200, QByteArray(size, 'd'));
        const Completion done = fetch(newer ? Newer : ClassicAsync, fx.address("page"));
        const bool taken = size <= platform::httpDefaultSizeCap;
        QCOMPARE(done.status, taken ? 200 : 0);
        QCOMPARE(done.body.size(), taken ? size : 0);
    }
};
ZQ_TEST(HttpSizeCapTest)

// Bodies are decoded as they arrive; one that does not decode whole is no answer.
class HttpDecodingTest : public QObject {
    Q_OBJECT
    Fixture fx;

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void bodiesAreDecodedWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("intoFile");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("decoded"); // "<none>": no answer
        const QByteArray page = pageText(200000);
        const QByteArray gzipped = FakeStore::gzip(page);
        const QByteArray none = "<none>";
        forEachWayAndTarget([&](Way way, bool intoFile, const QString &name) {
            const auto row = [&](const char *what, int status, const QByteArray &encoding, const QByteArray &sent,
                                 const QByteArray &decoded) {
                QTest::addRow("%s %s", qPrintable(name), what)
                    << int(way) << intoFile << status << encoding << sent << decoded;
            };
            row("gzip", 200, "gzip", gzipped, page);
            row("x-gzip", 200, "x-gzip", gzipped, page);
            row("two gzip members", 200, "gzip", gzipped + FakeStore::gzip("tail"), page + "tail");
            row("deflate", 200, "deflate", zlibStream(page), page);
            row("raw deflate", 200, "deflate", rawDeflate(page), page);
            row("identity", 200, "identity", page, page);
            row("empty gzip body", 200, "gzip", "", "");
            row("gzip error page", 404, "gzip", FakeStore::gzip("<h1>Not Found</h1>"), "<h1>Not Found</h1>");
            row("gzip cut short", 200, "gzip", gzipped.left(gzipped.size() * 9 / 10), none);
            row("gzip cut short by junk", 200, "gzip", gzipped.left(gzipped.size() / 2) + QByteArray(50, '\0'), none);
            row("gzip without its last byte", 200, "gzip", gzipped.chopped(1), none);
            row("gzip with a wrong checksum", 200, "gzip", gzipped.chopped(8) + QByteArray(8, '\x55'), none);
            row("junk after gzip", 200, "gzip", gzipped + "junk", none);
            row("not gzip", 200, "gzip", page, none);
            row("deflate cut short", 200, "deflate", zlibStream(page).chopped(100), none);
            row("encoding not asked for", 200, "br", page, none);
            row("not gzip with 404", 404, "gzip", "<h1>Not Found</h1>", none);
        });
    }
    void bodiesAreDecodedWholeOrNotAtAll()
    {
        QFETCH(int, way);
        QFETCH(bool, intoFile);
        QFETCH(int, status);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, decoded);
        FakeStore::Rule rule;
        rule.status = status;
        rule.body = sent;
        rule.headers = {{"Content-Encoding", encoding}};
        fx.store->addRule("/page", rule);
        const FolderItem target = fx.file("42_fr_1.json");

        const Completion done = fetch(Way(way), fx.address("page"), intoFile ? target : FolderItem());

        const bool answered = decoded != "<none>";
        QCOMPARE(done.status, answered ? status : 0);
        QCOMPARE(done.failure, answered ? HttpFailure::None : HttpFailure::Decoding);
        QCOMPARE(resultOf(done, intoFile, target),
                 answered ? decoded : intoFile ? QByteArray("<absent>") : QByteArray());
    }

    // The program asks for the encodings it decodes, unless it sets the header itself.
    void theEncodingsDecodedAreAskedFor()
    {
        fx.answer("/page", 200, "plain");
        QCOMPARE(fetch(Newer, fx.address("page")).status, 200);
        QCOMPARE(fetch(ClassicAsync, fx.address("page")).status, 200);
        const auto own = [](platform::HttpClient &client) { client.setRequestHeader("Accept-Encoding", "identity"); };
        QCOMPARE(fetch(ClassicBlocking, fx.address("page"), {}, own).status, 200);
        const QList<FakeStore::Request> &requests = fx.store->requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].header("Accept-Encoding"), QByteArray("gzip, deflate"));
        QCOMPARE(requests[1].header("Accept-Encoding"), QByteArray("gzip, deflate"));
        QCOMPARE(requests[2].header("Accept-Encoding"), QByteArray("identity"));
    }
};
ZQ_TEST(HttpDecodingTest)

namespace {

// The largest buffer TCP gives a socket on this system for receiving or sending: the third value of
// net.ipv4.tcp_rmem or tcp_wmem; 0 when it cannot be read.
qint64 largestTcpBuffer(const char *direction)
{
    QFile setting(QStringLiteral("/proc/sys/net/ipv4/tcp_%1mem").arg(direction));
    if (!setting.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> values = setting.readAll().simplified().split(' ');
    return values.size() == 3 ? values.last().toLongLong() : 0;
}

// A fake store serving from a thread of its own, so that it goes on sending while the test's thread
// is busy.
class StoreThread {
public:
    explicit StoreThread(const FakeStore::Rule &rule)
    {
        context_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &context_, [this, rule] {
                store_ = new FakeStore;
                store_->addRule("/page", rule);
            },
            Qt::BlockingQueuedConnection);
    }
    ~StoreThread()
    {
        QMetaObject::invokeMethod(&context_, [this] { delete store_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    QString address() const { return store_->baseAddress() + "page"; }
    qint64 bytesSent() const { return store_->endlessBytesSent(); }

private:
    QThread thread_;
    QObject context_;
    FakeStore *store_ = nullptr;
};

} // namespace

// While the program is busy, Qt goes on reading an answer it has not been asked for yet: what it
// holds is bounded by the cap on one answer on the wire (and the sockets' buffers), never the whole
// answer.
class HttpAnswerInMemoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryDataFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<testsupport::TemporaryDataFolder>(); }
    void cleanup()
    {
        platform::abortAllHttpRequests();
        QVERIFY(QTest::qWaitFor([] { return platform::testing::pendingHttpRequests() == 0; }, testsupport::patientWaitMs));
        folder_.reset();
    }

    void aBusyProgramHoldsNoMoreThanTheWireCap_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void aBusyProgramHoldsNoMoreThanTheWireCap()
    {
        QFETCH(bool, newer);
        FakeStore::Rule rule;
        rule.status = 200;
        rule.endless = true;
        const StoreThread store(rule);
        const FolderItem target(folder_->filePath("42_fr_1.json"));
        const Completions log = newLog();
        startOn(newer, store.address(), target, log);
        QVERIFY(QTest::qWaitFor([&] { return store.bytesSent() > 0; }, testsupport::patientWaitMs));

        // What the store can get rid of while nothing takes the body out of the reply: the cap on one
        // answer, what the relay and the store hold in their own buffers, and what the kernel holds
        // between them, where TCP may grow the relay's receive buffer and the store's send buffer to
        // the largest this system allows while the relay waits to be scheduled.
        const qint64 receiveBuffer = largestTcpBuffer("r");
        const qint64 sendBuffer = largestTcpBuffer("w");
        QVERIFY2(receiveBuffer > 0 && sendBuffer > 0, "the system's TCP buffer sizes cannot be read");
        const qint64 ownBuffers = 1 << 20;
        const qint64 bound = platform::httpAnswerWireCap + ownBuffers + receiveBuffer + sendBuffer;
        // The program stays busy until the store stops sending, or has sent past the bound.
        qint64 sentWhileBusy = store.bytesSent();
        for (int still = 0; still < 5 && sentWhileBusy <= bound;) {
            QThread::msleep(200);
            const qint64 sent = store.bytesSent();
            still = sent == sentWhileBusy ? still + 1 : 0;
            sentWhileBusy = sent;
        }
        QVERIFY2(sentWhileBusy <= bound, qPrintable(QString::number(sentWhileBusy)));

        QVERIFY(QTest::qWaitFor([&] { return !log->isEmpty(); }, testsupport::patientWaitMs));
        QCOMPARE(log->first().status, 0);
        QCOMPARE(log->first().failure, HttpFailure::TooLarge);
        QVERIFY(!QFile::exists(target.path()));
        QVERIFY(!QFile::exists(target.path() + ".part"));
    }
};
ZQ_TEST(HttpAnswerInMemoryTest)

#include "httpbodies_test.moc"
