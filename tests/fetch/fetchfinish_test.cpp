/*
 * Runs whole fetches against a fake store and checks what they leave behind: the notification, the
 * badge, the listed rows, the reviews file, the page files and the global fetch state. A test
 * builds a FetchFixture, cuts the store list down with keepStores, and sets up feeds, rules and
 * the message boxes it expects before the command starts. It then either lets fetch() run until
 * the phase is idle, or starts the command itself and uses waitFor to stop at a chosen moment in
 * mid-fetch. The fixture owns the program and the fake store, while the ZQ state and the windows
 * are global, so they are read while the fixture is alive.
 */
#include "support/harness.h"

#include <QTest>
#include <algorithm>

#include "fetch/sockets.h"
#include "platform/thread.h"
#include "fetchfixture.h"
#include "records/reviewsfile.h"
#include "support/filesizelimit.h"
#include "support/toolbarclicks.h"
#include "shell/texts.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;

namespace {

// One review of "fr", the store that the test using it fetches without result: the row has to go
// because "fr" completed, not because it was never loaded.
const QByteArray earlierReviews = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reviews>\n"
                                  "\t<vurova num=\"0\" country=\"fr\" id=\"1\" rating=\"5\"/>\n</reviews>\n";

// Where the main window's tool buttons are, in the toolbar's order.
QList<QRect> toolbarPlaces()
{
    // A layout that has been invalidated is redone through a posted event. Delivering these events
    // first makes the geometry reflect the current button names; otherwise a shift caused by a new
    // name could go unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QRect> places;
    for (const ZQ::ToolButtonRef &button : {ZQ::tb1, ZQ::tb3, ZQ::tb2, ZQ::tb4, ZQ::tb5, ZQ::tb17})
        places << button->widget()->geometry();
    return places;
}

} // namespace

// The end of a fetch (its notification, reviews file and released state) and the request threads that
// serve the walk on the HTTP 1.1 path.
class FetchFinishTest : public QObject {
    Q_OBJECT
private slots:
    void theNotificationCountsTheReviews_data()
    {
        QTest::addColumn<int>("reviews");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("none") << 0 << "No reviews obtained for the application " + testsupport::fetchedAppName;
        QTest::newRow("one") << 1 << "1 review extracted for application " + testsupport::fetchedAppName;
        QTest::newRow("37") << 37 << "37 reviews extracted for application " + testsupport::fetchedAppName;
    }
    void theNotificationCountsTheReviews()
    {
        QFETCH(int, reviews);
        QFETCH(QString, subtitle);
        FetchFixture fixture;
        // One page holds all the reviews, so the page size is the total: 37 gives 1 page of 37.
        // For 0 the feed has no page at all. "de" is not named in the feed and so has no pages in
        // any row, which adds a store that completes empty.
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", reviews ? 1 : 0}}, reviews));
        FetchFixture::keepStores({"de", "fr"});
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        const platform::Notification &delivered = fixture.notifications.delivered.first();
        QCOMPARE(delivered.title, ZQ::str17);
        QCOMPARE(delivered.subtitle, subtitle);
        QCOMPARE(delivered.informativeText, QString()); // every store completed
        // With no review the badge label is expected to be empty, not "0". Only the last label
        // counts here, whatever was set before it.
        QCOMPARE(fixture.badges.labels.last(), reviews ? QString::number(reviews) : QString());
        QCOMPARE(W1::get().GB(5).caption(), reviews ? "Ratings : " + QString::number(reviews) : QString("Ratings"));
        QCOMPARE(ZQ::in11, reviews);
    }

    // Stores that failed are counted in the notification, which says where they are listed; those
    // that completed give their reviews, and the failed ones keep theirs. Stores that Stop cut short
    // are not counted, and the log lists the failures only when it was open for the whole fetch.
    void theNotificationCountsTheStoresThatFailed_data()
    {
        QTest::addColumn<QString>("language");
        // The comment's three ways of failing strike at different points: "de" and "gb" at the
        // page count, before any download, and "us" at its second page, when the first may already
        // be there.
        QTest::addColumn<QStringList>("failing"); // of "de" (no answer), "gb" (500), "us" (a page cut off)
        QTest::addColumn<bool>("logOpen");
        QTest::addColumn<QString>("whileFrsLastPageComes"); // "": nothing; else "open the log" or "stop"
        QTest::addColumn<QString>("informative");
        const QStringList three{"de", "gb", "us"};
        QTest::newRow("three, log open") << QString() << three << true << QString()
                                         << "3 stores did not complete: their reviews listed before are kept. "
                                            "The activity log lists them.";
        QTest::newRow("three, log closed") << QString() << three << false << QString()
                                           << "3 stores did not complete: their reviews listed before are kept. "
                                              "Open Tools > Logs before a fetch to have them listed.";
        QTest::newRow("three, log opened during the fetch")
            << QString() << three << false << "open the log"
            << "3 stores did not complete: their reviews listed before are kept. "
               "Open Tools > Logs before a fetch to have them listed.";
        QTest::newRow("one: a page cut off") << QString() << QStringList{"us"} << true << QString()
                                             << "1 store did not complete: its reviews listed before are kept. "
                                                "The activity log lists them.";
        // "fr" is the store cut short. The expected count stays at 1, for "gb" alone, which shows
        // that a stopped store is not taken for a failed one.
        QTest::newRow("one, and one that Stop cut short")
            << QString() << QStringList{"gb"} << true << "stop"
            << "1 store did not complete: its reviews listed before are kept. The activity log lists them.";
        QTest::newRow("three, French") << "fr" << three << true << QString()
                                       << "3 magasins n'ont pas abouti : leurs avis listés auparavant sont "
                                          "conservés. Le journal d'activité les liste.";
    }
    void theNotificationCountsTheStoresThatFailed()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, failing);
        QFETCH(bool, logOpen);
        QFETCH(QString, whileFrsLastPageComes);
        QFETCH(QString, informative);
        // Only "de" and "us" have an earlier review, one each. "gb" has none, so its failure
        // leaves nothing to keep.
        FetchFixture fixture(testsupport::reviewsFileOf({{"de", "d1"}, {"us", "u1"}}), language,
                             logOpen ? FetchFixture::LogWindow::Open : FetchFixture::LogWindow::Closed);
        FetchFixture::keepStores({"de", "fr", "gb", "us"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 2}, {"fr", 2}, {"gb", 2}, {"us", 2}}));
        FakeStore::Rule closed = testsupport::answered(200);
        closed.truncateAt = 0;
        FakeStore::Rule cutOff = testsupport::answered(200);
        cutOff.truncateAt = 40;
        if (failing.contains("de"))
            fixture.store.addRule(testsupport::pageCountPath("de"), closed);
        if (failing.contains("gb"))
            fixture.store.addRule(testsupport::pageCountPath("gb"), testsupport::answered(500));
        // The page count of "us" is answered normally and only page 2 breaks off. The row counts
        // below expect none of its page 1 reviews: a store's new reviews are taken whole or not at
        // all.
        if (failing.contains("us"))
            fixture.store.addRule(testsupport::feedPath("us", 2, "json"), cutOff);
        const bool stop = whileFrsLastPageComes == "stop";
        const QString frsLastPage = testsupport::feedPath("fr", 2, "json");
        // For "stop" the page must never arrive, so that "fr" is certain to be incomplete. For
        // "open the log" it is merely late, which leaves time to open the log before the fetch
        // ends by itself.
        if (!whileFrsLastPageComes.isEmpty())
            fixture.store.addRule(frsLastPage, stop ? testsupport::hanging() : testsupport::delayed(testsupport::scaled(500)));
        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        if (whileFrsLastPageComes.isEmpty()) {
            QVERIFY(FetchFixture::fetch());
        } else {
            // fetch() would return only after the end, so the command is started directly to leave
            // room for an action in between.
            ZQ::action_refresh_reviews();
            // Every other page has arrived (the downloads of "gb" never start) when the log is opened,
            // or once it has logged them.
            const auto otherPagesArrived = [&] {
                // Without "stop" the log is still closed here, and logRows() goes through
                // W7::get(), the call that opens it. Counting rows would open the log too early.
                if (!stop)
                    return true;
                const QList<QStringList> rows = FetchFixture::logRows();
                // Downloads logged with status 200 in the "stop" row: two pages of "de", two of
                // "us" and page 1 of "fr", which makes 5. Page 2 of "fr" hangs, and "gb" fails at
                // its page count. Stopping before all five are in could cut short "de" or "us" as
                // well.
                return std::count_if(rows.cbegin(), rows.cend(), [](const QStringList &row) {
                           return row.at(4) == ZQ::logs_download_h11() && row.at(3) == "200";
                       }) == 5;
            };
            QVERIFY(FetchFixture::waitFor([&] {
                return ZQ::fetchPhase() == ZQ::FetchPhase::Draining && fixture.store.countRequests(frsLastPage) == 1
                    && otherPagesArrived();
            }));
            if (stop)
                testsupport::clickIcon(*ZQ::tb3, testsupport::closeMenu);
            else
                W7::get();
            QVERIFY(FetchFixture::waitForIdle());
        }

        // A store that completes gives 2 pages of 2 reviews, so 4. With three failures that is 4 *
        // (4 - 3 - 0) = 4, plus 2 kept, so 6 rows. With "gb" failing and "fr" stopped it is 4 * (4
        // - 1 - 1) = 8, and nothing is kept.
        const int fetched = 4 * (4 - int(failing.size()) - int(stop));
        const int kept = int(failing.contains("de")) + int(failing.contains("us"));
        QCOMPARE(FetchFixture::reviewRows().size(), fetched + kept);
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        const platform::Notification &delivered = fixture.notifications.delivered.first();
        QCOMPARE(delivered.subtitle, QString::number(fetched + kept) + ZQ::vurova_extracted_1() + testsupport::fetchedAppName);
        QCOMPARE(delivered.informativeText, informative);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    void theToolButtonsKeepTheirPlacesThroughAFetch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("French") << "fr";
    }
    // The button tb3 changes its name when a fetch starts and again when it ends, and names differ
    // in length between languages. The places must be the same before, during and after, and still
    // after a second full fetch.
    void theToolButtonsKeepTheirPlacesThroughAFetch()
    {
        QFETCH(QString, language);
        FetchFixture fixture(QByteArray(), language);
        FetchFixture::keepStores({"fr"});
        const QList<QRect> before = toolbarPlaces();
        ZQ::action_refresh_reviews();
        // Checked before the event loop runs again, so the command itself has to rename the button
        // before it returns.
        QCOMPARE(ZQ::tb3->name(), ZQ::stop_());
        QCOMPARE(toolbarPlaces(), before);
        QVERIFY(FetchFixture::waitForIdle());
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        QCOMPARE(toolbarPlaces(), before);
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(toolbarPlaces(), before);
    }

    // Every store completed without a review: no reviews file is left to bring the old reviews back.
    void aFetchWithoutReviewsLeavesNoReviewsFile()
    {
        FetchFixture fixture(earlierReviews);
        FetchFixture::keepStores({"fr"});
        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(W1::get().L(0).listCount(), 0);
        QVERIFY(!QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_R.xml")));
        // Reading the file again is the real check: an old file left on disk would put the earlier
        // review back in the list here.
        ZQ::xml_load_reviews();
        QCOMPARE(W1::get().L(0).listCount(), 0);
        QCOMPARE(W1::get().LX1(6).text(), ZQ::vurova_process_() + ZQ::id_());
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        QCOMPARE(fixture.notifications.delivered.first().subtitle,
                 "No reviews obtained for the application " + testsupport::fetchedAppName);
        QVERIFY(!ZQ::c0);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // The reviews file cannot be written: the failure is told, and no result is announced after it.
    void aReviewsFileThatCannotBeWrittenIsNotFollowedByAResult()
    {
        // The review d1 is the first of the file and so has rating 1, which is the text replaced.
        // Its comment of 64 KiB makes any file that still holds this review larger than the limit
        // set below.
        const QByteArray before = testsupport::reviewsFileOf({{"de", "d1"}})
                                      .replace("rating=\"1\"", "rating=\"1\" comment=\"" + QByteArray(64 * 1024, 'x') + "\"");
        FetchFixture fixture(before);
        FetchFixture::keepStores({"de", "fr"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}}));
        // "de" has to fail so that its long review is kept and must be written again. Had it
        // completed without reviews, the new file would be small enough to be saved.
        fixture.store.addRule(testsupport::pageCountPath("de"), testsupport::answered(403));
        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        ProgramFixture::expectMessageBox(); // the failed save
        {
            // The limit of 16 KiB lies well under the 64 KiB comment, so the save fails during the
            // fetch. Its scope ends before the checks.
            const testsupport::FileSizeLimit limit(16 * 1024);
            // True means only that the phase came back to idle; a failed save does not keep the
            // fetch from ending.
            QVERIFY(FetchFixture::fetch());
        }
        // Two new reviews of "fr" (1 page of 2) and the one kept for "de": the list shows the
        // result although it could not be saved.
        QCOMPARE(FetchFixture::reviewRows().size(), 3);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.last().message, ZQ::message_save_title());
        QVERIFY2(boxes.last().explanation.contains(testsupport::fetchedAppId + "_R.xml"), qPrintable(boxes.last().explanation));
        QVERIFY(fixture.notifications.delivered.isEmpty());
        // The failed save must leave the earlier file intact byte for byte, neither cut at the
        // limit nor removed.
        QCOMPARE(fixture.program->readDataFile(testsupport::fetchedAppId + "_R.xml"), before);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // A confirmed quit while pages are downloaded leaves none of them in the data folder.
    void aQuitDuringAFetchLeavesNoPageFile()
    {
        // The fixture's constructor sets its own time limits, so the longer ones have to come
        // after it. Its destructor restores them.
        FetchFixture fixture;
        // The requests that hang stay open until the quit.
        platform::testing::setHttpTimeLimits(60000, 120000);
        FetchFixture::keepStores({"de", "fr"});
        FetchFixture::useXml();
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 3}}));
        // With page 3 of "de" and the page count of "fr" both hanging, the fetch cannot end, and
        // pages 1 and 2 are on disk when the quit comes.
        fixture.store.addRule(testsupport::feedPath("de", 3, "xml"), testsupport::hanging());
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] {
            return QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_de_1.xml"))
                && QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_de_2.xml"));
        }));
        ProgramFixture::expectMessageBox(); // quit during the fetch?
        QVERIFY(W1::get().close());
        // Exactly one quit was asked for, with exit code 0.
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QCOMPARE(fixture.pageFiles(), QStringList());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    void theFetchStateIsReleasedButForTheLastPageCount()
    {
        FetchFixture fixture;
        // The page counts differ from store to store (3 for "de", 0 for "fr", 2 for "us"), so the
        // value left at the end tells which store it came from.
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 3}, {"us", 2}}, 1));
        FetchFixture::keepStores({"de", "fr", "us"});
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(ZQ::in7, 2); // the count of "us", the last store
        QVERIFY(!ZQ::c0);
        QVERIFY(!ZQ::c1);
        QVERIFY(!ZQ::c2);
        QVERIFY(!ZQ::c3);
        QVERIFY(!ZQ::c7);
        QVERIFY(!ZQ::c8);
        QVERIFY(!ZQ::c9);
        QVERIFY(!ZQ::c10);
        QVERIFY(!ZQ::c11);
        QVERIFY(ZQ::ff1.isNull() && ZQ::ff2.isNull());
        // in7 is absent from this list because it keeps the last page count, checked above.
        for (const qint64 counter : {ZQ::in1, ZQ::in2, ZQ::in3, ZQ::in4, ZQ::in5, ZQ::in8})
            QCOMPARE(counter, 0);
        QVERIFY(ZQ::str2.isEmpty() && ZQ::str3.isEmpty() && ZQ::str4.isEmpty());
        QVERIFY(ZQ::te1.isEmpty() && ZQ::te2.isEmpty());
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn);
    }

    // The page-count answer of "de" starts three downloads through the second thread, one per page, each
    // with its own address and file; the first thread has sent the request of "fr".
    void theThreadsSendEachRequestOnce()
    {
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 3}}, 1));
        FetchFixture::keepStores({"de", "fr"});
        FetchFixture::useXml();
        // This hanging answer keeps the fetch running while its state is looked at; otherwise the
        // fetch could end and release what is checked below.
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        // Five requests: the page counts of "de" and "fr", and the three pages of "de".
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.requests().size() == 5; }));
        QVERIFY(ZQ::te1.isEmpty());
        QVERIFY(ZQ::te2.isEmpty());
        QVERIFY(ZQ::c0 && ZQ::c0->isBusy());
        QVERIFY(ZQ::c3);
        QCOMPARE(ZQ::ff1.path(), fixture.dataPath(testsupport::fetchedAppId + "_de_3.xml"));
        // A request seen by the store does not mean that its answer is on disk yet, so the files
        // are waited for separately.
        QVERIFY(FetchFixture::waitFor([&] {
            return QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_de_3.xml"))
                && QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_de_2.xml"))
                && QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_de_1.xml"));
        }));
        // The page count of "de" and its three downloads, each ended.
        QVERIFY(FetchFixture::waitFor([] { return FetchFixture::logRows().size() == 4; }));
        QStringList asked;
        // Splitting "/de/rss/customerreviews/page=1/id=424242424/json" at the slashes leaves an
        // empty part 0, then "de" as part 1, "page=1" as part 4 and "json" as part 6, which gives
        // "de page=1 json". With downloads in XML, a page count cannot be mistaken for a download
        // of page 1.
        for (const FakeStore::Request &request : fixture.store.requests())
            asked << request.path.section('/', 1, 1) + " " + request.path.section('/', 4, 4) + " "
                         + request.path.section('/', 6, 6);
        // The order in which requests arrive is not fixed, so it is taken out of the comparison.
        // Duplicates stay in the list, so a request sent twice would still fail the test.
        asked.sort();
        QCOMPARE(asked, QStringList({"de page=1 json", "de page=1 xml", "de page=2 xml", "de page=3 xml",
                                     "fr page=1 json"}));
        // "fr" would hang on, so the fetch is stopped by hand. The rows are checked without
        // waiting: the three reviews of "de", one per page, must be listed when the press returns.
        ZQ::tb3->press();
        QCOMPARE(FetchFixture::reviewRows().size(), 3);
    }

    // The threads are started outside a fetch, when no address has been handed to them. They must
    // end their turn without sending a request or creating the objects that a request needs.
    void aThreadWithoutAnAddressSendsNothing()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        W1::get().TH0.start();
        W1::get().TH1.start();
        // Without this yield the checks could pass merely because neither thread had run yet.
        platform::yield();
        QVERIFY(fixture.store.requests().isEmpty());
        QVERIFY(!ZQ::c0);
        QVERIFY(!ZQ::c3);
    }
};

// The test class is declared in a .cpp file, so the meta-object code that moc makes for its slots
// has to be included at the end of this same file.
ZQ_TEST(FetchFinishTest)
#include "fetchfinish_test.moc"
