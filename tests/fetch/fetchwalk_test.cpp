/*
 * Runs a complete fetch against a local fake store and compares the result from several sides: the
 * requests received, the rows listed, the log, the saved reviews file and the window afterwards.
 * One table of page counts per store drives both ends, shaping the served feed and the loops that
 * build the expectations. The data rows choose transport, format, feed layout and the place of the
 * application's entry. Preferences are global, so they are set after the fixture is built and
 * before the fetch starts. The store order comes from the window's own list and is the order
 * expected of page counts, rows and log.
 */
#include "support/harness.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include "fetchfixture.h"
#include "shell/texts.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;

namespace {

// Http11Environment: the HTTP 1.1 path with a proxy in the environment, and a proxy preference that
// leads nowhere.
enum class Path { Http11, Http10, Http10Proxy, Http11Environment };

// Decides what the test expects of a request's form and of the base of the extracted links;
// Http11Environment counts here and as HTTP 1.1 too.
bool throughProxy(Path path) { return path == Path::Http10Proxy || path == Path::Http11Environment; }

// The table adds up to 1 + 2 + 3 + 1 = 7 pages, so 21 reviews at three a page. A store that is not
// in it gets 0 from value(), hence no download and no row in the expectations.
const QHash<QString, int> pagesByStore = {{"ae", 1}, {"fr", 2}, {"us", 3}, {"zw", 1}};
constexpr int reviewsPerPage = 3;

FakeStore::Feed feedOfFewStores(FakeStore::Layout layout, FakeStore::AppEntry appEntry)
{
    FakeStore::Feed feed;
    // No pages by default: just the stores named in storePages have some, which matches what
    // pagesByStore.value() gives for the others.
    feed.pages = 0;
    feed.storePages = pagesByStore;
    feed.reviewsPerPage = reviewsPerPage;
    feed.layout = layout;
    feed.appEntry = appEntry;
    return feed;
}

// Store codes from column 0 of the list, top to bottom. The row order matters, as the walk is
// expected to follow it.
QStringList storeCodes()
{
    QStringList codes;
    const platform::ListBox &stores = W1::get().L(2);
    for (int row = 0; row < stores.listCount(); ++row)
        codes << stores.cell(row, 0);
    return codes;
}

} // namespace

// The metatypes let the test table carry these types in its columns; the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(FakeStore::Layout)
Q_DECLARE_METATYPE(FakeStore::AppEntry)

// A whole fetch against the fake store, over the 155 stores, on each transport and in each format.
class FetchWalkTest : public QObject {
    Q_OBJECT
private slots:
    void everyStoreIsAskedAndItsPagesExtracted_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<FakeStore::Layout>("layout");
        QTest::addColumn<FakeStore::AppEntry>("appEntry");
        const struct {
            const char *name;
            Path path;
        } paths[] = {{"HTTP 1.1", Path::Http11}, {"HTTP 1.0", Path::Http10}, {"HTTP 1.0 proxy", Path::Http10Proxy}};
        // Three transports, two formats and two layouts give twelve rows; the three rows after the
        // loop add the cases outside that grid.
        for (const auto &[name, path] : paths) {
            for (const bool xml : {false, true}) {
                const QByteArray format = xml ? " xml" : " json";
                QTest::newRow(QByteArray(name + format + " classic")) << path << xml << FakeStore::Layout::Classic
                                                                      << FakeStore::AppEntry::First;
                QTest::newRow(QByteArray(name + format + " today")) << path << xml << FakeStore::Layout::Today
                                                                    << FakeStore::AppEntry::None;
            }
        }
        QTest::newRow("HTTP 1.1 json today, the application in the middle")
            << Path::Http11 << false << FakeStore::Layout::Today << FakeStore::AppEntry::Middle;
        QTest::newRow("HTTP 1.0 xml today, the application in the middle")
            << Path::Http10 << true << FakeStore::Layout::Today << FakeStore::AppEntry::Middle;
        QTest::newRow("HTTP 1.1 proxy environment json classic")
            << Path::Http11Environment << false << FakeStore::Layout::Classic << FakeStore::AppEntry::First;
    }
    void everyStoreIsAskedAndItsPagesExtracted()
    {
        QFETCH(Path, path);
        QFETCH(bool, xml);
        QFETCH(FakeStore::Layout, layout);
        QFETCH(FakeStore::AppEntry, appEntry);
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, feedOfFewStores(layout, appEntry));
        // Both HTTP 1.1 paths need b2 set; the two HTTP 1.0 paths differ only in useProxy().
        ZQ::b2 = path == Path::Http11 || path == Path::Http11Environment;
        if (throughProxy(path))
            fixture.useProxy();
        // Runs on each way out, including the early return of a failed check, so the variable
        // cannot leak into the next row and send its requests through a proxy.
        const auto environment = qScopeGuard([] { qunsetenv("http_proxy"); });
        if (path == Path::Http11Environment) {
            // The fake store itself plays the proxy. The check of absoluteForm below then shows
            // that the requests really took this way.
            qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(fixture.store.port()));
            ZQ::str5 = QStringLiteral("1");
        }
        if (xml)
            FetchFixture::useXml();
        const QString format = xml ? "xml" : "json";
        const QStringList stores = storeCodes();
        QCOMPARE(stores.size(), 155);

        QVERIFY(FetchFixture::fetch());

        // One page-count request per store, in the store order, and the pages of the stores that have any.
        QStringList paths;
        for (const FakeStore::Request &request : fixture.store.requests()) {
            // A proxy is sent the whole URL in the request line, a server reached directly just
            // the path.
            QCOMPARE(request.absoluteForm, throughProxy(path));
            paths << request.path;
        }
        // The page count is asked as page 1 in JSON, even when the pages themselves are fetched as
        // XML.
        QStringList pageCounts;
        for (const QString &store : stores)
            pageCounts << testsupport::feedPath(store, 1, "json");
        // Keeps the first request of each page-count path. In JSON the download of page 1 has the
        // same path as the page count, so "fr" page 1 is asked twice and the second must not
        // disturb the order.
        QStringList firstAsked;
        for (const QString &asked : paths) {
            if (pageCounts.contains(asked) && !firstAsked.contains(asked))
                firstAsked << asked;
        }
        QCOMPARE(firstAsked, pageCounts);
        QStringList expectedPaths = pageCounts;
        for (const QString &store : stores) {
            // Repeated paths stay in the list on purpose. In JSON, "fr" adds page 1 a second time
            // and page 2 once; over the whole walk that makes 155 + 7 = 162 requests.
            for (int page = 1; page <= pagesByStore.value(store); ++page)
                expectedPaths << testsupport::feedPath(store, page, format);
        }
        // Sorting leaves the order of the downloads open but still compares how often each path
        // was asked.
        paths.sort();
        expectedPaths.sort();
        QCOMPARE(paths, expectedPaths);

        // The reviews of every page, in store order, page order and page order of the entries.
        QList<QStringList> expected;
        const QString base = throughProxy(path) ? QStringLiteral("http://store.example/") : QString();
        for (const QString &store : stores) {
            for (int page = 1; page <= pagesByStore.value(store); ++page) {
                for (int index = 0; index < reviewsPerPage; ++index)
                    expected << fixture.expectedRow(store, page, index, base);
            }
        }
        QCOMPARE(FetchFixture::reviewRows(), expected);
        // The downloaded pages are temporary: none may be left in the data folder once their
        // reviews are listed.
        QVERIFY(fixture.pageFiles().isEmpty());

        // The log: the page count of every store, and every page downloaded.
        const bool http11 = path == Path::Http11 || path == Path::Http11Environment;
        const QString fetchAction = http11                      ? ZQ::logs_fetch_h11()
                                    : path == Path::Http10Proxy ? ZQ::logs_fetch_h10_proxy()
                                                                : ZQ::logs_fetch_h10();
        const QString downloadAction = http11                      ? ZQ::logs_download_h11()
                                       : path == Path::Http10Proxy ? ZQ::logs_download_h10_proxy()
                                                                   : ZQ::logs_download_h10();
        QStringList loggedStores;
        int loggedDownloads = 0;
        // A log row holds the application in column 0, the store in column 1, the status in column
        // 3 and the action in column 4. An action of another transport fails the test.
        for (const QStringList &row : FetchFixture::logRows()) {
            QCOMPARE(row.at(0), testsupport::fetchedAppName);
            QCOMPARE(row.at(3), QStringLiteral("200"));
            if (row.at(4) == fetchAction)
                loggedStores << row.at(1);
            else if (row.at(4) == downloadAction)
                ++loggedDownloads;
            else
                QFAIL(qPrintable("unexpected log action " + row.at(4)));
        }
        QCOMPARE(loggedStores, stores);
        // The sum of pagesByStore, 1 + 2 + 3 + 1; it has to change together with that table.
        QCOMPARE(loggedDownloads, 7);

        // The finish.
        const int reviews = int(expected.size());
        // The counter, the badge, the notification and the saved file must agree on the same
        // number, 7 pages of 3 reviews.
        QCOMPARE(ZQ::in11, reviews);
        QCOMPARE(fixture.badges.labels.last(), QString::number(reviews));
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        QCOMPARE(fixture.notifications.delivered.first().subtitle,
                 QString::number(reviews) + " reviews extracted for application " + testsupport::fetchedAppName);
        const QByteArray reviewsFile = fixture.program->readDataFile(testsupport::fetchedAppId + "_R.xml");
        // The blank after the name keeps an element whose name merely begins the same way out of
        // the count.
        QCOMPARE(reviewsFile.count("<vurova "), reviews);
        // From here on the window must be idle again: the button offers a refresh, no store is
        // selected and both status lines are back to their resting text.
        QVERIFY(!ZQ::b4);
        QVERIFY(!ZQ::busy());
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        QCOMPARE(ZQ::tb3->style(), platform::ToolButton::Style::DropDown);
        QCOMPARE(W1::get().L(2).listIndex(), -1);
        QCOMPARE(W1::get().LX1(6).text(), ZQ::vurova_process_() + ZQ::id_());
        QCOMPARE(W1::get().LX1(7).text(), ZQ::vurova_fetching_() + ZQ::id_());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }
};

ZQ_TEST(FetchWalkTest)
#include "fetchwalk_test.moc"
