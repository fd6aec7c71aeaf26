/*
 * Runs file downloads against a scripted fake store and checks what is left on disk, in the
 * completion log and in the store's own counts. Each test sets the store's answers first, then
 * starts requests on the classic or the newer client, and waits with the QTRY macros, which keep
 * the event loop turning so that transfers can move. The fixture is started and stopped around
 * each data row, so rules, files and counts do not carry over in the tests' expectations.
 */
#include "support/harness.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "httptesting.h"

using namespace httptesting;
using platform::FolderItem;
using platform::HttpFailure;
using testsupport::FakeStore;

namespace {

// The file is closed when `file` goes out of scope, so the bytes are on disk before a download
// starts. A failed open returns from this helper only: the calling test goes on, already marked as
// failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Downloads into files: "<name>.part" while the body comes, the file once it is complete.
class HttpDownloadTest : public QObject {
    Q_OBJECT
    Fixture fx;

private slots:
    void init() { fx.start(); }
    void cleanup() { QVERIFY(fx.stop()); }

    void bodyBecomesTheFileWhateverTheStatus_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<int>("status");
        for (bool newer : {false, true})
            for (int status : {200, 404, 503})
                QTest::addRow("%s %d", newer ? "newer" : "classic", status) << newer << status;
    }
    void bodyBecomesTheFileWhateverTheStatus()
    {
        QFETCH(bool, newer);
        QFETCH(int, status);
        // The status is part of the body, so each row expects different bytes: for 404, 8 + 3 +
        // 100000 = 100011 of them.
        const QByteArray body = "body of " + QByteArray::number(status) + QByteArray(100000, '.');
        fx.answer("/page", status, body);
        const FolderItem target = fx.file("42_fr_1.json");
        writeFile(target.path(), "old page");

        const Completion done = fetch(newer ? Newer : ClassicAsync, fx.address("page"), target);

        QCOMPARE(done.status, status);
        QCOMPARE(done.file.path(), target.path());
        QCOMPARE(contentOf(target.path()), body);
        QVERIFY(!QFile::exists(target.path() + ".part"));
    }

    // The old file goes when the download starts; the body waits in "<name>.part", made once the
    // request is sent.
    void oldFileGoesAtTheStart()
    {
        FakeStore::Rule rule;
        // The request is left unanswered, which holds the download at the point between its start
        // and its first byte.
        rule.hang = true;
        fx.store->addRule("/page", rule);
        const FolderItem target = fx.file("42_fr_1.json");
        writeFile(target.path(), "old page");
        writeFile(target.path() + ".part", "stale part");
        const Completions log = newLog();

        startOn(true, fx.address("page"), target, log);

        // No wait stands between the start and these two checks: both the old file and the stale
        // part must be gone by the time startOn returns.
        QVERIFY(!QFile::exists(target.path()));
        QVERIFY(!QFile::exists(target.path() + ".part"));
        QTRY_COMPARE(fx.store->requests().size(), 1);
        // The bytes of the stale part must not show up again under the same name.
        QCOMPARE(contentOf(target.path() + ".part"), QByteArray());
    }

    // Downloads waiting for one of the six connections of their host hold no file.
    void queuedDownloadsHoldNoFile_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void queuedDownloadsHoldNoFile()
    {
        QFETCH(bool, newer);
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addPrefixRule("/page", rule);
        const Completions log = newLog();
        QStringList parts;
        // Nine downloads for six connections: three have to queue.
        for (int page = 1; page <= 9; ++page) {
            const FolderItem target = fx.file("42_fr_" + QString::number(page) + ".json");
            parts << target.path() + ".part";
            startOn(newer, fx.address("page" + QString::number(page)), target, log);
        }
        const auto partsOnDisk = [&] {
            return int(std::count_if(parts.cbegin(), parts.cend(), [](const QString &part) { return QFile::exists(part); }));
        };
        QTRY_COMPARE(fx.store->requests().size(), 6);
        QTRY_COMPARE(partsOnDisk(), 6);
        // QTRY_COMPARE stops as soon as it sees six, so a seventh could still come just after.
        // Events run on for 100 ms before the counts are compared again.
        QTest::qWait(100);
        QCOMPARE(fx.store->requests().size(), 6);
        QCOMPARE(partsOnDisk(), 6);
    }

    void failedTransferLeavesNoFile_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("how");
        for (bool newer : {false, true})
            for (const char *how : {"truncated", "aborted", "timed out"})
                QTest::addRow("%s %s", newer ? "newer" : "classic", how) << newer << QString(how);
    }
    void failedTransferLeavesNoFile()
    {
        QFETCH(bool, newer);
        QFETCH(QString, how);
        FakeStore::Rule rule;
        rule.status = 200;
        rule.body = QByteArray(4000, 'p');
        if (how == "truncated") {
            // Half of the 4000 bytes come, so the transfer breaks off with data already received.
            rule.truncateAt = 2000;
        } else {
            rule.trickleBytes = 100;
            rule.trickleMs = 100; // 4 s in all: far longer than the abort takes to come
        }
        fx.store->addRule("/page", rule);
        // Sending the body takes 4 s, so the limit of 5000 would let it finish; the one of 300 is
        // what cuts it.
        if (how == "timed out")
            platform::testing::setHttpTimeLimits(5000, 300);
        const FolderItem target = fx.file("42_fr_1.json");
        writeFile(target.path(), "old page");
        const Completions log = newLog();

        startOn(newer, fx.address("page"), target, log);
        if (how == "aborted") {
            // The abort waits until bytes are on disk, so that there is a partly written file to
            // remove. A missing file has size 0, so polling may begin before it exists.
            QTRY_VERIFY(QFileInfo(target.path() + ".part").size() > 0);
            platform::abortAllHttpRequests();
        }

        QTRY_COMPARE(log->size(), 1);
        // The store's rule says 200, yet a broken transfer reports 0: a status stands only for a
        // complete answer.
        QCOMPARE(log->first().status, 0);
        QCOMPARE(log->first().failure, how == "truncated" ? HttpFailure::Network
                                       : how == "aborted" ? HttpFailure::Aborted
                                                          : HttpFailure::TimedOut);
        // The old page is not brought back after a failure.
        QVERIFY(!QFile::exists(target.path()));
        QVERIFY(!QFile::exists(target.path() + ".part"));
    }

    void unwritableTargetIsNotAsked_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("path");
        for (bool newer : {false, true}) {
            const char *client = newer ? "newer" : "classic";
            QTest::addRow("%s missing folder", client) << newer << "missing/page.json";
            QTest::addRow("%s no file", client) << newer << "";
        }
    }
    void unwritableTargetIsNotAsked()
    {
        QFETCH(bool, newer);
        QFETCH(QString, path);
        const FolderItem target = path.isEmpty() ? FolderItem() : fx.file(path);
        const Completions log = newLog();
        startOn(newer, fx.address("page"), target, log);
        QTRY_COMPARE(log->size(), 1);
        const Completion &done = log->first();
        QCOMPARE(done.status, 0);
        // The failure is told apart from a network one, and the store's empty request list below
        // shows that the target is checked before anything is sent.
        QCOMPARE(done.failure, HttpFailure::File);
        QCOMPARE(done.file.path(), target.path());
        QCOMPARE(fx.store->requests().size(), 0);
    }

    // A whole fetch's worth of pages at once: every one arrives, over at most six connections.
    void manyParallelDownloads_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("classic") << false;
        QTest::newRow("newer") << true;
    }
    void manyParallelDownloads()
    {
        QFETCH(bool, newer);
        const int pages = 200;
        fx.store->setLatency(2);
        const Completions log = newLog();
        for (int page = 1; page <= pages; ++page) {
            const QString path = QStringLiteral("/page/%1").arg(page);
            // Every tenth page is a 404, 20 of the 200, and must still become a file. Number and
            // length differ from page to page, so swapped or cut bodies show: page 200 has 5 + 3 +
            // 20000 bytes.
            fx.answer(path, page % 10 ? 200 : 404, "page " + QByteArray::number(page) + QByteArray(page * 100, '.'));
            startOn(newer, fx.address(path.mid(1)), fx.file(QStringLiteral("page_%1.json").arg(page)), log);
        }

        QTRY_COMPARE_WITH_TIMEOUT(log->size(), pages, testsupport::patientWaitMs);
        for (const Completion &done : *log) {
            // Downloads may finish in any order, so the page number is read from the end of the
            // URL: ".../page/37" gives 37.
            const int page = done.url.section('/', -1).toInt();
            QCOMPARE(done.status, page % 10 ? 200 : 404);
            QCOMPARE(contentOf(done.file.path()), "page " + QByteArray::number(page) + QByteArray(page * 100, '.'));
        }
        QCOMPARE(fx.store->requests().size(), pages);
        QVERIFY(fx.store->peakOpenConnections() <= 6);
        // Nothing may be pending once the last completion is logged, whereas the reply objects may
        // take some further turns of the event loop to go, hence the wait on the next line.
        QCOMPARE(platform::testing::pendingHttpRequests(), 0);
        QTRY_COMPARE(platform::testing::liveNetworkReplies(), 0);
    }

    // A group of its own never waits behind the six connections another group holds.
    void connectionGroupDoesNotQueueBehindAnother()
    {
        FakeStore::Rule rule;
        rule.hang = true;
        fx.store->addPrefixRule("/slow/", rule);
        fx.answer("/count", 200, "count");
        const Completions downloads = newLog();
        for (int page = 1; page <= 7; ++page)
            startOn(true, fx.address(QStringLiteral("slow/%1").arg(page)), fx.file(QString::number(page)), downloads);
        // The count request must start only when all six connections are taken; earlier, it could
        // get through without proving anything.
        QTRY_COMPARE(fx.store->requests().size(), 6);

        const Completions counts = newLog();
        // The last argument puts this request in a group of its own. With no target file, the body
        // comes back in the completion.
        startOn(true, fx.address("count"), std::nullopt, counts, "page counts");

        QTRY_COMPARE(counts->size(), 1);
        QCOMPARE(counts->first().status, 200);
        QCOMPARE(counts->first().body, QByteArray("count"));
        QCOMPARE(fx.store->countRequests("/slow/"), 6); // the seventh download still waits
        QVERIFY(downloads->isEmpty());
        platform::abortAllHttpRequests();
        // Aborting ends the queued download as well: six on the wire and one waiting make seven
        // completions.
        QTRY_COMPARE(downloads->size(), 7);
    }
};
ZQ_TEST(HttpDownloadTest)

#include "httpdownload_test.moc"
