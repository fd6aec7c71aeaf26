#include "support/harness.h"

#include <QFile>
#include <QTest>

#include "fetch/sockets.h"
#include "fetchfixture.h"
#include "support/fakestore_feed.h"
#include "platform/thread.h"
#include "platform/dialogscript.h"
#include "records/reviewsfile.h"
#include "shell/texts.h"
#include "support/timescale.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;
using testsupport::scaled;

namespace {

// The stores of the review rows, in order, each once.
QStringList storesOfRows()
{
    QStringList stores;
    for (const QStringList &row : FetchFixture::reviewRows()) {
        if (!stores.contains(row.at(0)))
            stores << row.at(0);
    }
    return stores;
}

void answerNextBox(platform::MessageDialog::Button button)
{
    platform::testing::ScriptedAnswer answer;
    answer.kind = platform::testing::ShownBox::Kind::Message;
    answer.button = button;
    platform::testing::queueAnswer(answer);
}

const QByteArray threeReviews = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reviews>\n"
                                "\t<vurova num=\"0\" country=\"fr\" id=\"1\" rating=\"5\"/>\n"
                                "\t<vurova num=\"1\" country=\"fr\" id=\"2\" rating=\"4\"/>\n"
                                "\t<vurova num=\"2\" country=\"fr\" id=\"3\" rating=\"1\"/>\n</reviews>\n";

} // namespace

// What keeps a fetch whole: one fetch at a time, its own answers only, every request ending, one
// extraction, nothing half-written left behind.
class FetchIntegrityTest : public QObject {
    Q_OBJECT
private slots:
    void theCommandIsRefusedWithoutAnApplication()
    {
        ProgramFixture program;
        ProgramFixture::expectMessageBox();
        ZQ::action_refresh_reviews();
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().message, ZQ::message_ref_title());
        QCOMPARE(boxes.first().explanation, ZQ::message_ref_app());
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QVERIFY(!ZQ::b4);
        QCOMPARE(ZQ::tb3->style(), platform::ToolButton::Style::DropDown);
        QVERIFY(program.dialogFailures.isEmpty());
    }

    void listedReviewsAreConfirmedFirst()
    {
        FetchFixture fixture(threeReviews);
        FetchFixture::keepStores({"fr"});
        QCOMPARE(W1::get().L(0).listCount(), 3);
        answerNextBox(platform::MessageDialog::Button::Cancel);
        ZQ::action_refresh_reviews();
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QCOMPARE(W1::get().L(0).listCount(), 3);
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        const platform::testing::ShownBox question = platform::testing::shownBoxes().last();
        QCOMPARE(question.message, ZQ::refresh_reviews_() + " ?");
        QCOMPARE(question.explanation, ZQ::refresh_again_());

        answerNextBox(platform::MessageDialog::Button::Action);
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(fixture.store.countRequests("/fr/"), 1);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    void theFetchingStateWhileItWalks()
    {
        FetchFixture fixture;
        fixture.store.addRule(testsupport::pageCountPath("ae"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.requests().size() == 1; }));
        W1 &window = W1::get();
        QVERIFY(ZQ::b4);
        QVERIFY(ZQ::busy());
        QCOMPARE(window.L(2).listIndex(), 0);
        QCOMPARE(window.PB->value(), 1);
        QCOMPARE(window.PB->maximum(), 155);
        QCOMPARE(window.LX1(7).text(), ZQ::vurova_fetching_() + " ae");
        QCOMPARE(window.LX1(6).text(), ZQ::vurova_process_() + ZQ::id_fetching1());
        QCOMPARE(ZQ::tb3->name(), ZQ::stop_());
        QCOMPARE(ZQ::tb3->caption(), ZQ::stop_());
        QCOMPARE(ZQ::tb3->style(), platform::ToolButton::Style::Push);
        QVERIFY(ZQ::tb3->enabled());
        QVERIFY(!ZQ::tb1->enabled() && !ZQ::tb2->enabled() && !ZQ::tb4->enabled());
        QVERIFY(!window.L(0).enabled() && !window.L(1).enabled());
        QVERIFY(ZQ::te1.isEmpty());
        QCOMPARE(fixture.store.requests().first().path, testsupport::pageCountPath("ae"));
        ProgramFixture::expectMessageBox(); // stopped before any store answered
        ZQ::tb3->press();
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QVERIFY(!ZQ::busy());
    }

    void theCachesAreEmptiedOfTheListedItemsOnly()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        const QDir caches(platform::FolderItem::cachesFolder().path());
        QVERIFY(caches.mkpath("."));
        for (const char *name : {"Cache.db", "Cache.db-shm", "Cache.db-wal", "other.db"})
            QFile(caches.filePath(name)).open(QIODevice::WriteOnly);
        QVERIFY(caches.mkdir("fsCachedData"));
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(caches.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"other.db"}));
    }

    void aCommandIsRefusedWhileTheFetchRuns()
    {
        FetchFixture fixture;
        fixture.store.addRule(testsupport::pageCountPath("ae"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.requests().size() == 1; }));
        ProgramFixture::expectMessageBox();
        ZQ::action_refresh_reviews();
        QCOMPARE(platform::testing::shownBoxes().last().message, ZQ::message_busy_title());
        QCOMPARE(W1::get().L(2).listIndex(), 0);
        QCOMPARE(fixture.store.requests().size(), 1);
        ProgramFixture::expectMessageBox(); // stopped before any store answered
        ZQ::tb3->press();
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    void anAnswerOfAnEarlierFetchIsIgnored()
    {
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"ae", 1}}));
        fixture.store.addRule(testsupport::pageCountPath("ag"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        // The page count of "ae" and its page 1 (the same address) answered and logged, "ag" asked.
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.requests().size() == 3; }));
        QVERIFY(FetchFixture::waitFor([&] { return FetchFixture::logRows().size() == 2; }));
        const ZQ::FetchGeneration earlier = ZQ::fetchGeneration();
        ZQ::tb3->press();
        // A new fetch at once: the aborted requests of the first complete while it walks.
        fixture.store.clearRules();
        fixture.store.addRule(testsupport::pageCountPath("ai"), testsupport::hanging());
        fixture.store.clearRequests();
        QCOMPARE(W1::get().L(0).listCount(), 2);
        answerNextBox(platform::MessageDialog::Button::Action);
        ZQ::action_refresh_reviews();
        // The page 1 of "ae" may reach the store after the page count of "ai": its download waits for a
        // connection of its own.
        QVERIFY(FetchFixture::waitFor([&] {
            return fixture.store.countRequests(testsupport::pageCountPath("ai")) == 1
                && fixture.store.countRequests(testsupport::pageCountPath("ae")) == 2;
        }));
        QCOMPARE(W1::get().L(2).listIndex(), 2);
        const int logged = W7::get().L->listCount();
        // An answer of the first fetch arriving now changes nothing.
        ZQ::H00 late(earlier);
        late.Event_PageReceived(QString(), 200, "{\"feed\":{}}");
        ZQ::H10 lateClassic(earlier);
        lateClassic.Event_PageReceived(QString(), 404, {}, {});
        ZQ::H01 lateDownload(earlier, QStringLiteral("ae"));
        lateDownload.Event_FileReceived(QString(), 200, {});
        QCOMPARE(W1::get().L(2).listIndex(), 2);
        QCOMPARE(W7::get().L->listCount(), logged);
        // The page count of "ae" and its page 1 (the same address), "ag" and "ai": one step per store.
        QCOMPARE(fixture.store.requests().size(), 4);
        QCOMPARE(fixture.store.countRequests(testsupport::pageCountPath("ae")), 2);
        QCOMPARE(fixture.store.countRequests(testsupport::pageCountPath("ag")), 1);
        ZQ::tb3->press();
        QCOMPARE(fixture.notifications.delivered.size(), 2);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    void aHangingStoreIsPassedByTheTimeLimit()
    {
        FetchFixture fixture;
        platform::testing::setHttpTimeLimits(scaled(1000), scaled(3000));
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}, {"us", 2}}));
        FetchFixture::keepStores({"de", "fr", "gb", "us"});
        FetchFixture::useXml();
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::hanging());
        fixture.store.addRule(testsupport::feedPath("us", 1, "xml"), testsupport::hanging());
        QVERIFY(FetchFixture::fetch());
        QStringList asked;
        for (const FakeStore::Request &request : fixture.store.requests()) {
            if (request.path.endsWith("/json"))
                asked << request.path;
        }
        QCOMPARE(asked, QStringList({testsupport::pageCountPath("de"), testsupport::pageCountPath("fr"), testsupport::pageCountPath("gb"), testsupport::pageCountPath("us")}));
        // The store that never answered is logged without an answer (0), the others with theirs.
        QStringList loggedStores;
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4) == ZQ::logs_fetch_h11())
                loggedStores << row.at(1) + " " + row.at(3);
        }
        QCOMPARE(loggedStores, QStringList({"de 200", "fr 0", "gb 200", "us 200"}));
        // The download that never answered left no file and is logged with status 0 for its store;
        // the store that never answered had no page downloaded. Neither store completed, so neither
        // gives a review.
        QStringList downloads;
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4) == ZQ::logs_download_h11())
                downloads << row.at(1) + " " + row.at(3);
        }
        QCOMPARE(downloads, QStringList({"us 200", "us 0"}));
        QVERIFY(FetchFixture::reviewRows().isEmpty());
        QVERIFY(fixture.pageFiles().isEmpty());
    }

    // A page-count answer or a page without end is cut at its size cap; the walk goes on.
    void answersPastTheirCapArePassedBy_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::newRow("HTTP 1.1") << true;
        QTest::newRow("HTTP 1.0") << false;
    }
    void answersPastTheirCapArePassedBy()
    {
        QFETCH(bool, http11);
        FetchFixture fixture;
        ZQ::b2 = http11;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}, {"us", 2}}));
        FetchFixture::keepStores({"de", "fr", "gb", "us"});
        FetchFixture::useXml();
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::endless());
        fixture.store.addRule(testsupport::feedPath("us", 1, "xml"), testsupport::endless());
        QVERIFY(FetchFixture::fetch());
        QStringList loggedStores;
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4) == (http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10()))
                loggedStores << row.at(1) + " " + row.at(3);
        }
        // The page count cut at its cap is logged without an answer.
        QCOMPARE(loggedStores, QStringList({"de 200", "fr 0", "gb 200", "us 200"}));
        // The page cut at its cap is logged without an answer, and its store, which did not complete,
        // gives no review.
        QStringList downloads;
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4) == (http11 ? ZQ::logs_download_h11() : ZQ::logs_download_h10()))
                downloads << row.at(1) + " " + row.at(3);
        }
        downloads.sort();
        QCOMPARE(downloads, QStringList({"us 0", "us 200"}));
        QVERIFY(FetchFixture::reviewRows().isEmpty());
        QVERIFY(fixture.pageFiles().isEmpty());
        QVERIFY(!QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_us_1.xml.part")));
        QCOMPARE(fixture.notifications.delivered.size(), 1);
    }

    // A store whose answer head never ends is given up, at the time limit at the latest, logged without
    // an answer, and the next store is asked at once; once the fetch has ended, no connection stays open
    // to the store that sends without end.
    void aHeadWithoutEndIsPassedAtOnce_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::newRow("HTTP 1.1") << true;
        QTest::newRow("HTTP 1.0") << false;
    }
    void aHeadWithoutEndIsPassedAtOnce()
    {
        QFETCH(bool, http11);
        FetchFixture fixture;
        ZQ::b2 = http11;
        const int idleLimitMs = scaled(1000);
        platform::testing::setHttpTimeLimits(idleLimitMs, scaled(30000));
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 1}, {"gb", 1}}));
        FetchFixture::keepStores({"de", "fr", "gb"});
        FakeStore::Rule headWithoutEnd;
        headWithoutEnd.status = 200;
        headWithoutEnd.endlessHead = true;
        fixture.store.addRule(testsupport::pageCountPath("fr"), headWithoutEnd);
        QVERIFY(FetchFixture::fetch());

        QHash<QString, qint64> askedAt;
        for (const FakeStore::Request &request : fixture.store.requests())
            askedAt.insert(request.path, request.receivedMs);
        const qint64 waited = askedAt.value(testsupport::pageCountPath("gb"), -1) - askedAt.value(testsupport::pageCountPath("fr"));
        QVERIFY2(waited >= 0 && waited < idleLimitMs + scaled(5000), qPrintable(QString::number(waited)));
        QStringList loggedStores;
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4) == (http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10()))
                loggedStores << row.at(1) + " " + row.at(3);
        }
        QCOMPARE(loggedStores, QStringList({"de 200", "fr 0", "gb 200"}));
        QCOMPARE(storesOfRows(), QStringList({"de", "gb"}));
        QTRY_COMPARE_WITH_TIMEOUT(platform::testing::liveNetworkReplies(), 0, testsupport::patientWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.store.endlessConnections(), 0, testsupport::patientWaitMs);
    }

    // A character that the text cannot hold, in the page-count answer and in a page, voids nothing: in
    // JSON an unpaired surrogate escape becomes U+FFFD, in XML a reference to U+0000 goes; the rest of
    // each review stays, and the store, complete, replaces its stored reviews.
    void aBadCharacterInAnAnswerVoidsNothing_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addColumn<QByteArray>("pageText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("JSON") << true << QByteArray("fast \\ud800<3") << QString::fromUtf16(u"fast \uFFFD<3");
        QTest::newRow("XML") << false << QByteArray("fast &#0;&lt;3") << QString("fast <3");
    }
    void aBadCharacterInAnAnswerVoidsNothing()
    {
        QFETCH(bool, json);
        QFETCH(QByteArray, pageText);
        QFETCH(QString, shown);
        FetchFixture fixture(testsupport::reviewsFileOf({{"fr", "1"}, {"fr", "2"}}));
        FetchFixture::keepStores({"fr"});
        if (!json)
            FetchFixture::useXml();
        const FakeStore::Feed feed = testsupport::feedOf({{"fr", 2}});
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        const testsupport::feed::Page firstPage{testsupport::fetchedAppId, "fr", fixture.store.baseAddress(), 1, feed};
        QByteArray countAnswer = testsupport::feed::jsonPage(firstPage);
        QVERIFY(countAnswer.contains("fast <3"));
        countAnswer.replace("fast <3", json ? pageText : QByteArray("fast \\ud800<3"));
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::answered(200, countAnswer));
        if (!json) {
            QByteArray page = testsupport::feed::xmlPage(firstPage);
            QVERIFY(page.contains("fast &lt;3"));
            page.replace("fast &lt;3", pageText);
            fixture.store.addRule(testsupport::feedPath("fr", 1, "xml"), testsupport::answered(200, page));
        }
        ProgramFixture::expectMessageBox(); // the confirmation
        QVERIFY(FetchFixture::fetch());

        QList<QStringList> expected;
        for (int index = 0; index < 4; ++index) {
            const int page = index / 2 + 1;
            expected << fixture.expectedRow("fr", page, index % 2);
            if (page == 1)
                expected.last()[6].replace("fast <3", shown);
        }
        QVERIFY(expected.first().at(6).contains(shown));
        QCOMPARE(FetchFixture::reviewRows(), expected);
        ZQ::xml_load_reviews();
        QCOMPARE(FetchFixture::reviewRows(), expected);
    }

    void aTricklingDownloadIsPassedByTheTimeLimit()
    {
        FetchFixture fixture;
        platform::testing::setHttpTimeLimits(scaled(1000), scaled(1500));
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 2}, {"us", 2}}));
        FetchFixture::keepStores({"fr", "us"});
        FetchFixture::useXml();
        fixture.store.addRule(testsupport::feedPath("us", 2, "xml"), testsupport::trickledWithoutEnd());
        QVERIFY(FetchFixture::fetch());
        // "us" did not complete: it gives none of its pages.
        QCOMPARE(FetchFixture::reviewRows().size(), 4);
        QCOMPARE(storesOfRows(), QStringList({"fr"}));
        QVERIFY(fixture.pageFiles().isEmpty());
        QCOMPARE(fixture.notifications.delivered.size(), 1);
    }

    // Pages over six connections answered in 100 ms each, the page counts at once: in rounds enough that
    // the last pages wait for a free connection longer than the time limits and the drain's deadline, far
    // above what one answer takes. They come all the same.
    void downloadsWaitingForAConnectionAreAllFetched()
    {
        FetchFixture fixture;
        const int latencyMs = 100;
        const int limitMs = scaled(1000);
        const int rounds = limitMs / latencyMs + 6;
        const int pagesPerStore = 10; // the most a store gives
        const int storeCount = (6 * rounds + pagesPerStore - 1) / pagesPerStore;
        platform::testing::setHttpTimeLimits(limitMs, limitMs);
        ZQ::testing::setDrainDeadline(limitMs);
        FetchFixture::useXml();
        fixture.store.addRegexRule("/xml$", testsupport::delayed(latencyMs));
        QStringList stores;
        QHash<QString, int> pages;
        for (int row = 0; row < storeCount; ++row) {
            stores << W1::get().L(2).cell(row, 0);
            pages.insert(stores.last(), pagesPerStore);
        }
        FetchFixture::keepStores(stores);
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf(pages, 1));
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(FetchFixture::reviewRows().size(), storeCount * pagesPerStore);
        QCOMPARE(FetchFixture::reviewRows().last(), fixture.expectedRow(stores.last(), pagesPerStore, 0));
    }

    void theDrainEndsByItsDeadline()
    {
        FetchFixture fixture;
        // Only the deadline can end the drain: the trickled page meets the idle limit and never ends.
        platform::testing::setHttpTimeLimits(scaled(5000), testsupport::beyondAnyTestMs);
        ZQ::testing::setDrainDeadline(400);
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}, {"us", 2}}));
        FetchFixture::keepStores({"fr", "us"});
        fixture.store.addRule(testsupport::feedPath("us", 2, "json"), testsupport::trickledWithoutEnd());
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitForPhase(ZQ::FetchPhase::Draining));
        QVERIFY(FetchFixture::waitForIdle());
        // The trickled page is gone whole: neither a part of it nor its file is left, and its store,
        // which did not complete, gives no review.
        QCOMPARE(storesOfRows(), QStringList({"fr"}));
        QCOMPARE(FetchFixture::reviewRows().size(), 2);
        QVERIFY(fixture.pageFiles().isEmpty());
        QVERIFY(!QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_us_2.json.part")));
        QCOMPARE(fixture.notifications.delivered.size(), 1);
    }

    void theLastStoresReviewsArePresent()
    {
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"ae", 1}, {"zw", 3}}));
        for (int page = 1; page <= 3; ++page)
            fixture.store.addRule(testsupport::feedPath("zw", page, "json"), testsupport::delayed(300));
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(storesOfRows(), QStringList({"ae", "zw"}));
        QCOMPARE(FetchFixture::reviewRows().size(), 8);
        QCOMPARE(FetchFixture::reviewRows().last(), fixture.expectedRow("zw", 3, 1));
    }

    void stopDuringTheDrainExtractsOnce()
    {
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}, {"us", 2}}));
        FetchFixture::keepStores({"fr", "us"});
        // Only Stop ends the hanging download.
        platform::testing::setHttpTimeLimits(testsupport::beyondAnyTestMs, testsupport::beyondAnyTestMs);
        fixture.store.addRule(testsupport::feedPath("us", 2, "json"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitForPhase(ZQ::FetchPhase::Draining));
        QVERIFY(FetchFixture::waitFor([&] { return FetchFixture::logRows().size() == 4; }));
        ZQ::tb3->press();
        ZQ::tb3->press();
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        // "us" did not complete.
        QCOMPARE(storesOfRows(), QStringList({"fr"}));
        // Nothing more comes of the aborted download once its completion has run.
        QVERIFY(FetchFixture::waitFor([] { return platform::testing::pendingHttpRequests() == 0; }));
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        QCOMPARE(FetchFixture::reviewRows().size(), 2);
        QVERIFY(fixture.pageFiles().isEmpty());
    }

    // A quit confirmed during the walk ends the program without saving; the answers that still come
    // find no fetch to serve.
    void aQuitDuringTheFetchLeavesItsAnswersUnserved()
    {
        FetchFixture fixture;
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"ae", 3}}));
        // An answer to the page count of "ag" would come, within the time limits, long after the quit.
        fixture.store.addPrefixRule("/ae/", testsupport::delayed(200));
        fixture.store.addRule(testsupport::pageCountPath("ag"), testsupport::delayed(scaled(2000)));
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.countRequests(testsupport::pageCountPath("ag")) == 1; }));
        answerNextBox(platform::MessageDialog::Button::Action);
        QVERIFY(W1::get().close());
        QVERIFY(!W1::exists());
        QVERIFY(FetchFixture::waitFor([] { return platform::testing::pendingHttpRequests() == 0; }));
        // At most the page counts of "ae" and "ag" and the three pages of "ae": the quit aborts the
        // downloads, so one not yet on the wire never arrives; no store after "ag" is asked.
        QVERIFY(fixture.store.requests().size() <= 5);
        QCOMPARE(fixture.store.countRequests(testsupport::pageCountPath("ai")), 0);
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QVERIFY(!QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_R.xml")));
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Stop replaces the stores that completed; every other store keeps its listed reviews, in the order
    // of the store list, and a review of a store outside the list stays last.
    void stopInTheMiddleOfTheWalk()
    {
        FetchFixture fixture(testsupport::reviewsFileOf(
            {{"us", "u1"}, {"de", "d1"}, {"xx", "x1"}, {"ae", "a1"}, {"de", "d2"}, {"fr", "f1"}, {"ag", "g1"}}));
        const QList<QStringList> listed = FetchFixture::reviewRows();
        const auto listedOf = [&](const QString &store) {
            QList<QStringList> rows;
            for (const QStringList &row : listed) {
                if (row.at(0) == store)
                    rows << row;
            }
            return rows;
        };
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"ae", 1}, {"de", 2}, {"fr", 1}, {"us", 1}}));
        // Only Stop ends the hanging requests.
        platform::testing::setHttpTimeLimits(testsupport::beyondAnyTestMs, testsupport::beyondAnyTestMs);
        fixture.store.addRule(testsupport::feedPath("de", 2, "json"), testsupport::hanging());
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::hanging());
        answerNextBox(platform::MessageDialog::Button::Action);
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.countRequests(testsupport::pageCountPath("fr")) == 1; }));
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.countRequests(testsupport::feedPath("de", 2, "json")) == 1; }));
        // The download of "ae" and the first of "de" have ended.
        QVERIFY(FetchFixture::waitFor([] {
            int downloads = 0;
            for (const QStringList &row : FetchFixture::logRows())
                downloads += row.at(4) == ZQ::logs_download_h11() ? 1 : 0;
            return downloads == 2;
        }));
        ZQ::tb3->press();
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        // "ae" completed, and "ag" (no page) too; "de" lost a page to Stop, "fr" was being asked,
        // "us" was not reached.
        const QList<QStringList> expected = QList<QStringList>{fixture.expectedRow("ae", 1, 0), fixture.expectedRow("ae", 1, 1)}
                                          + listedOf("de") + listedOf("fr") + listedOf("us") + listedOf("xx");
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QVERIFY(fixture.pageFiles().isEmpty());
        const int asked = int(fixture.store.requests().size());
        QVERIFY(FetchFixture::waitFor([] { return platform::testing::pendingHttpRequests() == 0; }));
        platform::yield();
        QCOMPARE(fixture.store.requests().size(), asked);
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        QCOMPARE(fixture.notifications.delivered.first().subtitle,
                 "7 reviews extracted for application " + testsupport::fetchedAppName);
        QCOMPARE(fixture.badges.labels.last(), "7");
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        QVERIFY(!ZQ::busy());
        // The reviews file holds the table as it stands.
        ZQ::xml_load_reviews();
        QCOMPARE(FetchFixture::reviewRows(), expected);
    }
};

ZQ_TEST(FetchIntegrityTest)
#include "fetchintegrity_test.moc"
