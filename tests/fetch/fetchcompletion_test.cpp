#include "support/harness.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "addapp/addapp.h"
#include "addapp/addsheet.h"
#include "fetchfixture.h"
#include "platform/documents.h"
#include "records/reviewsfile.h"
#include "refresh/refreshapplication.h"
#include "shell/menubar.h"
#include "shell/texts.h"
#include "support/fakestore_feed.h"
#include "support/focuschain.h"
#include "support/openfilelimit.h"
#include "support/tlsserver.h"
#include "support/toolbarclicks.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;
using testsupport::OpenFileLimit;
using testsupport::scaled;

namespace {

// The country and status of the log rows whose action is `action`, in order.
QStringList loggedWith(const QString &action)
{
    QStringList rows;
    for (const QStringList &row : FetchFixture::logRows()) {
        if (row.at(4) == action)
            rows << row.at(1) + " " + row.at(3);
    }
    return rows;
}

QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString downloadAction(bool http11)
{
    return http11 ? ZQ::logs_download_h11() : ZQ::logs_download_h10();
}

// One row per transport: "http11" true for the HTTP 1.1 path, false for the HTTP 1.0 one.
void addTransportRows()
{
    QTest::addColumn<bool>("http11");
    QTest::newRow("HTTP 1.1") << true;
    QTest::newRow("HTTP 1.0") << false;
}

// The message and the explanation of the last box shown.
// Every store gives two pages of ten reviews, a little late, on the HTTP 1.0 path: a walk long enough
// to act on while it runs.
void serveTwoPagesOfTenEverywhere(FetchFixture &fixture)
{
    FakeStore::Feed feed;
    feed.pages = 2;
    feed.reviewsPerPage = 10;
    fixture.store.setFeed(testsupport::fetchedAppId, feed);
    fixture.store.setLatency(10);
    ZQ::b2 = false;
}

// Every accessible interface an assistive tool reaches from `root`, walking the children.
QList<QAccessibleInterface *> accessibleTree(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> found{root};
    for (qsizetype next = 0; next < found.size(); ++next) {
        QAccessibleInterface *part = found.at(next);
        for (int child = 0; child < part->childCount(); ++child) {
            if (QAccessibleInterface *reached = part->child(child))
                found << reached;
        }
    }
    return found;
}

// What an assistive tool can call to change a selection in `part`: every table row and column
// selected and unselected, and every action.
void callEverySelection(QAccessibleInterface *part)
{
    if (QAccessibleTableInterface *table = part->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            table->unselectRow(row);
            table->selectRow(row);
            table->unselectRow(row);
        }
        for (int column = 0; column < table->columnCount(); ++column) {
            table->unselectColumn(column);
            table->selectColumn(column);
            table->unselectColumn(column);
        }
    }
    if (QAccessibleActionInterface *actions = part->actionInterface()) {
        for (const QString &action : actions->actionNames())
            actions->doAction(action);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (QAccessibleSelectionInterface *selection = part->selectionInterface()) {
        selection->selectAll();
        selection->clear();
    }
#endif
}

QStringList lastBox()
{
    const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
    return boxes.isEmpty() ? QStringList() : QStringList({boxes.last().message, boxes.last().explanation});
}

// Refresh reviews chosen from the File menu, as the user does; true when the fetch ended.
bool fetchFromTheMenu()
{
    MB_main::get().named("FileMenuRefreshVurovas").choose();
    return ZQ::fetchPhase() != ZQ::FetchPhase::Idle && FetchFixture::waitForIdle();
}

// The listed review rows of these stores, store after store.
QList<QStringList> listedRowsOf(const QStringList &stores)
{
    QList<QStringList> rows;
    for (const QString &store : stores)
        rows << FetchFixture::reviewRowsOf(store);
    return rows;
}

// `object` without the member at `path` ("author", "author/uri").
QJsonObject withoutMember(QJsonObject object, QStringList path)
{
    const QString name = path.takeFirst();
    if (path.isEmpty())
        object.remove(name);
    else
        object[name] = withoutMember(object[name].toObject(), path);
    return object;
}

// A generated JSON page with `member` (a path such as "author/uri") taken out of its first review.
QByteArray jsonPageWithout(const QByteArray &page, const QString &member)
{
    QJsonObject root = QJsonDocument::fromJson(page).object();
    QJsonObject feed = root["feed"].toObject();
    QJsonArray entries = feed["entry"].toArray();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].toObject().contains("im:rating")) {
            entries[index] = withoutMember(entries[index].toObject(), member.split('/'));
            break;
        }
    }
    feed["entry"] = entries;
    root["feed"] = feed;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The same for a generated XML page; of several elements of that name, the first goes.
QByteArray xmlPageWithout(const QByteArray &page, const QString &member)
{
    pugi::xml_document document;
    document.load_buffer(page.constData(), size_t(page.size()));
    pugi::xml_node parent = document.document_element().find_child([](pugi::xml_node node) {
        return std::strcmp(node.name(), "entry") == 0 && node.child("im:rating");
    });
    const QStringList path = member.split('/');
    for (qsizetype step = 0; step + 1 < path.size(); ++step)
        parent = parent.child(path[step].toUtf8().constData());
    parent.remove_child(path.last().toUtf8().constData());
    std::ostringstream text;
    document.save(text);
    return QByteArray::fromStdString(text.str());
}

const QList<QPair<QString, QString>> listedBefore = {{"us", "u1"}, {"de", "d1"}, {"xx", "x1"}, {"fr", "f1"},
                                                     {"ae", "a1"}, {"de", "d2"}, {"fr", "f2"}};

} // namespace

// What a fetch keeps and tells when stores fail: every page of a long walk arrives, a store that did
// not complete keeps its listed reviews, a store that cannot be reached is said, a refused certificate
// is named, every failed page count is logged, download rows name the store of their page, a proxy port that cannot be used refuses the request.
class FetchCompletionTest : public QObject {
    Q_OBJECT
private slots:
    // 1,550 pages queued behind six connections while the walk goes on: none of them holds a file
    // before it is sent, so the limit of open files costs no page.
    void aWholeWalkUnderTheOpenFileLimitLosesNoPage_data() { addTransportRows(); }
    void aWholeWalkUnderTheOpenFileLimitLosesNoPage()
    {
        QFETCH(bool, http11);
        FetchFixture fixture;
        FakeStore::Feed feed;
        feed.pages = 10;
        feed.reviewsPerPage = 1;
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        FetchFixture::useXml();
        ZQ::b2 = http11;
        // The downloads are slower than the page counts, so they pile up.
        fixture.store.addRegexRule("/xml$", testsupport::delayed(40));
        const int stores = W1::get().L(2).listCount();
        QCOMPARE(stores, 155);
        {
            const OpenFileLimit limit(1024);
            QVERIFY(FetchFixture::fetch(4 * testsupport::patientWaitMs));
        }
        QCOMPARE(FetchFixture::reviewRows().size(), stores * 10);
        const QStringList downloads = loggedWith(downloadAction(http11));
        QCOMPARE(downloads.size(), stores * 10);
        QCOMPARE(downloads.count("ae 200"), 10);
        QCOMPARE(downloads.count("zw 200"), 10);
        QVERIFY(fixture.pageFiles().isEmpty());
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 "1550 reviews extracted for application " + testsupport::fetchedAppName);
    }

    // A store whose server closes the connection after each answer without saying so loses no page
    // on either path: a request sent as its connection closes is asked again, as over a direct
    // connection.
    void aServerThatClosesAfterEachAnswerLosesNoPage_data() { addTransportRows(); }
    void aServerThatClosesAfterEachAnswerLosesNoPage()
    {
        QFETCH(bool, http11);
        FetchFixture fixture;
        FakeStore::Feed feed;
        feed.pages = 2;
        feed.reviewsPerPage = 10;
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        fixture.store.setClosesSilently(true);
        FetchFixture::useXml();
        ZQ::b2 = http11;
        const int stores = W1::get().L(2).listCount();

        QVERIFY(FetchFixture::fetch(4 * testsupport::patientWaitMs));

        QCOMPARE(FetchFixture::reviewRows().size(), stores * 2 * 10);
        const QStringList downloads = loggedWith(downloadAction(http11));
        QCOMPARE(downloads.size(), stores * 2);
        QCOMPARE(downloads.count("de 200"), 2);
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 QString::number(stores * 20) + " reviews extracted for application " + testsupport::fetchedAppName);
    }

    // Keys a user presses in the main window while the walk runs (Tab to move on, then End or Down) go
    // only to controls the user sees: the store cursor is never among them, and every store's reviews
    // are kept.
    void keysPressedDuringAFetchLeaveEveryStoreComplete()
    {
        FetchFixture fixture;
        serveTwoPagesOfTenEverywhere(fixture);
        W1 &window = W1::get();
        QWidget &shown = *window.widget();
        const int stores = window.L(2).listCount();
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        window.T->setFocus();

        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return window.L(2).listIndex() >= 20; }));
        QVERIFY(ZQ::fetchPhase() == ZQ::FetchPhase::Walking);
        bool cursorFocused = false;
        for (int round = 0; round < 4; ++round) {
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_End, Qt::Key_Tab, Qt::Key_Down}) {
                testsupport::pressKey(shown, key);
                cursorFocused |= window.L(2).hasFocus();
            }
        }
        QVERIFY(FetchFixture::waitForIdle(4 * testsupport::patientWaitMs));

        QCOMPARE(FetchFixture::reviewRows().size(), stores * 2 * 10);
        QVERIFY(!cursorFocused);
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 QString::number(stores * 20) + " reviews extracted for application " + testsupport::fetchedAppName);
    }

    // An assistive tool reaches the store cursor only as an unseen object: after every call it can make
    // there to select or unselect during a walk, nothing of the cursor shows, and the walk still asks
    // every store, each of which completes.
    void theStoreCursorStaysUnseenByAssistiveToolsThroughAWalk()
    {
        FetchFixture fixture;
        serveTwoPagesOfTenEverywhere(fixture);
        W1 &window = W1::get();
        QWidget &cursor = *window.L(2).view();
        const int stores = window.L(2).listCount();

        ZQ::action_refresh_reviews();
        for (const int reached : {10, 40, 80}) {
            QVERIFY(FetchFixture::waitFor([&] { return window.L(2).listIndex() >= reached; }));
            QList<QWidget *> parts = cursor.findChildren<QWidget *>();
            parts.prepend(&cursor);
            for (QWidget *part : std::as_const(parts)) {
                for (QAccessibleInterface *reachedPart : accessibleTree(QAccessible::queryAccessibleInterface(part)))
                    callEverySelection(reachedPart);
            }
        }
        QVERIFY(FetchFixture::waitForIdle(4 * testsupport::patientWaitMs));

        QCOMPARE(FetchFixture::reviewRows().size(), stores * 2 * 10);
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 QString::number(stores * 20) + " reviews extracted for application " + testsupport::fetchedAppName);
        QCOMPARE(fixture.notifications.delivered.last().informativeText, QString());
        for (QAccessibleInterface *part : accessibleTree(QAccessible::queryAccessibleInterface(window.widget()))) {
            QWidget *widget = qobject_cast<QWidget *>(part->object());
            if (!widget || (widget != &cursor && !cursor.isAncestorOf(widget)))
                continue;
            const QAccessible::State state = part->state();
            QVERIFY(state.invisible && state.offscreen && !state.focused && !state.focusable);
            QCOMPARE(part->childCount(), 0);
        }
    }

    // A handler that fails inside a network answer (here, the store cursor taken away under the walk)
    // ends its fetch: the user is told, the reviews listed and stored before are kept, nothing is
    // written, and the program goes on: the next fetch completes.
    void aHandlerThatFailsInANetworkAnswerEndsItsFetch_data() { addTransportRows(); }
    void aHandlerThatFailsInANetworkAnswerEndsItsFetch()
    {
        QFETCH(bool, http11);
        const QByteArray before = testsupport::reviewsFileOf({{"de", "d1"}, {"fr", "f1"}});
        FetchFixture fixture(before);
        FetchFixture::keepStores({"de", "fr", "gb", "us"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 1}, {"fr", 1}, {"gb", 1}, {"us", 1}}));
        fixture.store.setLatency(50);
        ZQ::b2 = http11;
        W1 &window = W1::get();
        const QList<QStringList> listed = FetchFixture::reviewRows();
        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        ProgramFixture::expectMessageBox(); // the error
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor([&] { return window.L(2).listIndex() == 1; }));
        window.L(2).setListIndex(-1); // the answer of "fr" finds no store under the cursor
        QVERIFY(FetchFixture::waitForIdle());

        QCOMPARE(lastBox().value(0), ZQ::message_fetch_error_title());
        QVERIFY2(lastBox().value(1).startsWith(ZQ::message_no_reviews_kept()), qPrintable(lastBox().value(1)));
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QCOMPARE(fixture.program->readDataFile(testsupport::fetchedAppId + "_R.xml"), before);
        QVERIFY(!ZQ::busy());
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        QVERIFY(window.L(0).enabled() && window.L(1).enabled());
        const QStringList left = QDir(fixture.dataPath(QString())).entryList({testsupport::fetchedAppId + "_*_*"});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));

        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(FetchFixture::reviewRows().size(), 4 * 2);
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // An error once the finish has saved the reviews ends the fetch with what it saved listed, as the box
    // says: the list and the reviews file hold the same, new reviews, and the program is idle.
    void anErrorAfterTheSaveKeepsWhatWasSaved()
    {
        FetchFixture fixture(testsupport::reviewsFileOf({{"de", "d1"}, {"fr", "f1"}}));
        FetchFixture::keepStores({"de", "fr"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 1}, {"fr", 1}}));
        ZQ::testing::setFetchProbe([](ZQ::FetchMoment moment) {
            if (moment == ZQ::FetchMoment::ReviewsSaved)
                throw std::runtime_error("failed after the save");
        });
        const auto noProbe = qScopeGuard([] { ZQ::testing::setFetchProbe({}); });
        ProgramFixture::expectMessageBox(); // the reviews listed: fetch again?
        ProgramFixture::expectMessageBox(); // the error
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitForIdle());

        const QList<QStringList> expected = {fixture.expectedRow("de", 1, 0), fixture.expectedRow("de", 1, 1),
                                             fixture.expectedRow("fr", 1, 0), fixture.expectedRow("fr", 1, 1)};
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QCOMPARE(lastBox().value(0), ZQ::message_fetch_error_title());
        QCOMPARE(lastBox().value(1), ZQ::message_fetched_reviews_kept() + "\n\nfailed after the save");
        QVERIFY(!ZQ::busy());
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        W1::get().L(0).deleteAllRows();
        ZQ::xml_load_reviews();
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // "de" fails in each way (or completes), the other stores complete: "de" keeps its listed reviews
    // unless it completed, and every store stands in the order of the store list.
    void aStoreThatDidNotCompleteKeepsItsReviews_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeStore::Rule>("rule");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("fetched"); // reviews "de" gives when it completes
        QTest::addColumn<bool>("xml");
        const QString count = testsupport::pageCountPath("de");
        const QString page2 = testsupport::feedPath("de", 2, "json");
        FakeStore::Rule truncated = testsupport::answered(200);
        truncated.truncateAt = 40;
        QTest::newRow("completed") << QString() << FakeStore::Rule() << false << 4 << false;
        QTest::newRow("completed without reviews")
            << count << testsupport::answered(200, testsupport::storeFixture("page_no_reviews.json")) << false << 0
            << false;
        QTest::newRow("throttled: 403") << count << testsupport::answered(403) << true << 0 << false;
        QTest::newRow("500") << count << testsupport::answered(500) << true << 0 << false;
        QTest::newRow("503") << count << testsupport::answered(503) << true << 0 << false;
        QTest::newRow("no answer in time") << count << testsupport::hanging() << true << 0 << false;
        QTest::newRow("a page count that is not JSON")
            << count << testsupport::answered(200, QByteArray("<html>busy</html>")) << true << 0 << false;
        QTest::newRow("a page cut off") << page2 << truncated << true << 0 << false;
        QTest::newRow("a page answered 503") << page2 << testsupport::answered(503) << true << 0 << false;
        // Answered 200 but not read: what "de" sent does not stand for its reviews.
        const QString xmlPage2 = testsupport::feedPath("de", 2, "xml");
        const QByteArray html = testsupport::storeFixture("error_503.html");
        QTest::newRow("a JSON page cut short, answered 200")
            << page2 << testsupport::answered(200, testsupport::storeFixture("page_truncated.json")) << true << 0
            << false;
        QTest::newRow("a JSON page answered 200 in HTML")
            << page2 << testsupport::answered(200, html) << true << 0 << false;
        QTest::newRow("an XML page cut short, answered 200")
            << xmlPage2 << testsupport::answered(200, testsupport::storeFixture("page_truncated.xml")) << true << 0
            << true;
        QTest::newRow("an XML page answered 200 in HTML")
            << xmlPage2 << testsupport::answered(200, html) << true << 0 << true;
        QTest::newRow("a page count that is an error message")
            << count << testsupport::answered(200, QByteArray("{\"errorMessage\":\"Rate limit exceeded\"}")) << true
            << 0 << false;
        // A page read whole that holds no review still completes its store.
        QTest::newRow("a page without reviews")
            << page2 << testsupport::answered(200, testsupport::storeFixture("page_no_reviews.json")) << false << 2
            << false;
        QTest::newRow("an XML page without entries")
            << xmlPage2 << testsupport::answered(200, QByteArray("<?xml version=\"1.0\"?><feed><id>x</id></feed>"))
            << false << 2 << true;
    }

    void aStoreThatDidNotCompleteKeepsItsReviews()
    {
        QFETCH(QString, path);
        QFETCH(FakeStore::Rule, rule);
        QFETCH(bool, kept);
        QFETCH(int, fetched);
        QFETCH(bool, xml);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        platform::testing::setHttpTimeLimits(scaled(1000), scaled(3000));
        if (xml)
            FetchFixture::useXml();
        FetchFixture::keepStores({"ae", "de", "fr", "us"});
        const QList<QStringList> listedDe = FetchFixture::reviewRowsOf("de");
        const QList<QStringList> listedXx = FetchFixture::reviewRowsOf("xx");
        QCOMPARE(listedDe.size(), 2);
        fixture.store.setFeed(testsupport::fetchedAppId,
                              testsupport::feedOf({{"ae", 1}, {"de", 2}, {"fr", 1}, {"us", 1}}));
        if (!path.isEmpty())
            fixture.store.addRule(path, rule);
        ProgramFixture::expectMessageBox(); // the confirmation
        QVERIFY(FetchFixture::fetch());

        QList<QStringList> expected;
        expected << fixture.expectedRow("ae", 1, 0) << fixture.expectedRow("ae", 1, 1);
        if (kept) {
            expected << listedDe;
        } else {
            for (int index = 0; index < fetched; ++index)
                expected << fixture.expectedRow("de", index / 2 + 1, index % 2);
        }
        expected << fixture.expectedRow("fr", 1, 0) << fixture.expectedRow("fr", 1, 1)
                 << fixture.expectedRow("us", 1, 0) << fixture.expectedRow("us", 1, 1) << listedXx;
        QCOMPARE(FetchFixture::reviewRows(), expected);
        const QString total = QString::number(expected.size());
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 total + " reviews extracted for application " + testsupport::fetchedAppName);
        QCOMPARE(fixture.badges.labels.last(), total);
        QCOMPARE(W1::get().GB(5).caption(), ZQ::ratings_() + " : " + total);
        ZQ::xml_load_reviews();
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // A review on a page of "fr" lacks a member the page parser needs: the page is not read whole, so
    // "fr" keeps the reviews listed before, counted in the notification, while "de" and "us" give
    // theirs; the page file its log row names stays, and a double-click on that row opens it. What the
    // finish kept is what a new start shows.
    void aMalformedReviewKeepsItsStoresReviews_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("member"); // taken out of the page's first review
        QTest::newRow("JSON, page 1: no author") << false << 1 << "author";
        QTest::newRow("XML, page 1: no author") << true << 1 << "author";
        QTest::newRow("JSON, page 1: no id") << false << 1 << "id";
        QTest::newRow("XML, page 1: no text content") << true << 1 << "content";
        QTest::newRow("JSON, page 2: no version") << false << 2 << "im:version";
        QTest::newRow("XML, page 2: no version") << true << 2 << "im:version";
        QTest::newRow("JSON, page 2: no author's address") << false << 2 << "author/uri";
        QTest::newRow("XML, page 2: no author's name") << true << 2 << "author/name";
    }
    void aMalformedReviewKeepsItsStoresReviews()
    {
        QFETCH(bool, xml);
        QFETCH(int, page);
        QFETCH(QString, member);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        if (xml)
            FetchFixture::useXml();
        const QString format = xml ? "xml" : "json";
        FetchFixture::keepStores({"de", "fr", "us"});
        const FakeStore::Feed feed = testsupport::feedOf({{"de", 2}, {"fr", 2}, {"us", 2}});
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        const testsupport::feed::Page served{testsupport::fetchedAppId, "fr", fixture.store.baseAddress(), page, feed};
        const QByteArray whole = xml ? testsupport::feed::xmlPage(served) : testsupport::feed::jsonPage(served);
        const QByteArray malformed = xml ? xmlPageWithout(whole, member) : jsonPageWithout(whole, member);
        QVERIFY(!malformed.isEmpty() && malformed.size() < whole.size());
        fixture.store.addRule(testsupport::feedPath("fr", page, format), testsupport::answered(200, malformed));
        const QList<QStringList> storedFr = FetchFixture::reviewRowsOf("fr");
        QCOMPARE(storedFr.size(), 2);
        QList<QStringList> expected;
        for (const QString &store : QStringList{"de", "fr", "us"}) {
            if (store == "fr") {
                expected << storedFr;
                continue;
            }
            for (int index = 0; index < 4; ++index)
                expected << fixture.expectedRow(store, index / 2 + 1, index % 2);
        }
        expected << listedRowsOf({"xx", "ae"});
        ProgramFixture::expectMessageBox(); // the confirmation
        QVERIFY(fetchFromTheMenu());

        QCOMPARE(FetchFixture::reviewRows(), expected);
        QCOMPARE(fixture.notifications.delivered.size(), 1);
        const platform::Notification &delivered = fixture.notifications.delivered.first();
        QCOMPARE(delivered.subtitle, QString::number(expected.size()) + ZQ::vurova_extracted_1()
                                         + testsupport::fetchedAppName);
        QCOMPARE(delivered.informativeText, ZQ::notice_store_incomplete() + " " + ZQ::notice_log_lists_them());
        const QString pageFile = testsupport::fetchedAppId + "_fr_" + QString::number(page) + "." + format;
        const QList<QStringList> outcomes = FetchFixture::logOutcomes();
        const QStringList bug{xml ? ZQ::bug_xml() : ZQ::bug_json(),
                              platform::FolderItem(fixture.dataPath(pageFile)).shellPath()};
        QCOMPARE(outcomes.count(bug), 1);
        QCOMPARE(fixture.pageFiles(), QStringList{pageFile});
        QCOMPARE(fixture.program->readDataFile(pageFile), malformed);
        // A double-click on the row opens the page.
        const auto opened = std::make_shared<QStringList>();
        platform::testing::setDocumentSink([opened](const QString &path) { *opened << path; });
        const auto restoreSink = qScopeGuard([] { platform::testing::setDocumentSink({}); });
        platform::ListBox &log = *W7::get().L;
        QVERIFY(QTest::qWaitForWindowExposed(W7::get().widget()));
        const QModelIndex row = log.view()->model()->index(int(outcomes.indexOf(bug)), 0);
        log.view()->scrollTo(row);
        QTest::mouseDClick(log.view()->viewport(), Qt::LeftButton, {}, log.view()->visualRect(row).center());
        QCOMPARE(*opened, QStringList{QFileInfo(fixture.dataPath(pageFile)).canonicalFilePath()});
        fixture.restart();
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // The store takes every page download of "de", "fr" and "jp" and closes without answering, or
    // cuts the answer halfway, while the downloads of the other stores wait for a connection: those
    // three keep their listed reviews and are the only ones counted; every other store completes.
    void onlyTheStoresAtFaultAreCountedAsFailed_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("cutHalfway");
        for (const bool cutHalfway : {false, true}) {
            const char *fault = cutHalfway ? "cut halfway" : "closed unanswered";
            QTest::addRow("HTTP 1.1, JSON, %s", fault) << true << false << cutHalfway;
            QTest::addRow("HTTP 1.0, JSON, %s", fault) << false << false << cutHalfway;
            QTest::addRow("HTTP 1.0, XML, %s", fault) << false << true << cutHalfway;
        }
    }
    void onlyTheStoresAtFaultAreCountedAsFailed()
    {
        QFETCH(bool, http11);
        QFETCH(bool, xml);
        QFETCH(bool, cutHalfway);
        const QStringList faulty = {"de", "fr", "jp"};
        const QStringList stores = {"at", "be", "ca", "ch", "de", "dk", "dm", "es", "fi", "fr",
                                    "gb", "ie", "it", "jp", "ke", "nl", "no", "pt", "se", "us"};
        QList<QPair<QString, QString>> stored;
        for (const QString &store : stores) {
            for (int review = 1; review <= 8; ++review)
                stored << qMakePair(store, store + QString::number(review));
        }
        FetchFixture fixture(testsupport::reviewsFileOf(stored));
        ZQ::b2 = http11;
        if (xml)
            FetchFixture::useXml();
        const QString format = xml ? "xml" : "json";
        FetchFixture::keepStores(stores);
        FakeStore::Feed feed;
        feed.pages = 5;
        feed.reviewsPerPage = 3;
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        // Pages 2 to 5 are slower than the page counts: their downloads wait for a connection.
        const QString laterPages = "/rss/customerreviews/page=[2-5]/id=\\d+/" + format + "$";
        fixture.store.addRegexRule(laterPages, testsupport::delayed(30));
        FakeStore::Rule fault = testsupport::delayed(30);
        if (cutHalfway) {
            fault.status = 200;
            fault.truncateAt = 400;
        } else {
            fault.closeUnanswered = true;
        }
        fixture.store.addRegexRule("^/(" + faulty.join('|') + ")" + laterPages, fault);
        QList<QStringList> expected;
        for (const QString &store : stores) {
            if (faulty.contains(store)) {
                expected << FetchFixture::reviewRowsOf(store);
                continue;
            }
            for (int index = 0; index < 15; ++index)
                expected << fixture.expectedRow(store, index / 3 + 1, index % 3);
        }
        ProgramFixture::expectMessageBox(); // the confirmation
        QVERIFY(fetchFromTheMenu());

        QStringList kept;
        for (const QString &store : stores) {
            if (FetchFixture::reviewRowsOf(store).value(0).value(1) == store + "1")
                kept << store;
        }
        QCOMPARE(kept, faulty);
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 QString::number(expected.size()) + " reviews extracted for application " + testsupport::fetchedAppName);
        QCOMPARE(fixture.notifications.delivered.last().informativeText,
                 ZQ::notice_stores_incomplete().arg(3) + " " + ZQ::notice_log_lists_them());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // No page-count request got an answer: the user is told, nothing is announced as a result, and the
    // listed reviews stay. One answer, even a refusal, is a store reached.
    void aStoreThatCannotBeReachedIsTold_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("oneAnswers");
        QTest::newRow("HTTP 1.1, none answers") << true << false;
        QTest::newRow("HTTP 1.0, none answers") << false << false;
        QTest::newRow("HTTP 1.1, one answers 404") << true << true;
    }
    void aStoreThatCannotBeReachedIsTold()
    {
        QFETCH(bool, http11);
        QFETCH(bool, oneAnswers);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        FetchFixture::keepStores({"de", "fr", "us"});
        ZQ::b2 = http11;
        // In the order of the store list, the stores outside it last.
        QList<QStringList> listed;
        for (const char *store : {"de", "fr", "us", "xx", "ae"})
            listed << FetchFixture::reviewRowsOf(store);
        QCOMPARE(listed.size(), listedBefore.size());
        ProgramFixture::expectMessageBox(); // the confirmation
        ProgramFixture::expectMessageBox(); // the outcome
        if (oneAnswers) {
            // "de" refuses, the others time out.
            platform::testing::setHttpTimeLimits(scaled(1000), scaled(1000));
            fixture.store.addPrefixRule("/", testsupport::hanging());
            fixture.store.addRule(testsupport::pageCountPath("de"), testsupport::answered(404));
        } else {
            // A port nothing listens on: every connection is refused.
            ZQ::str8 = "http://127.0.0.1:1/";
        }
        QVERIFY(FetchFixture::fetch());
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QCOMPARE(boxes.size(), 2);
        if (oneAnswers) {
            // Reached, but no store gave its reviews.
            QCOMPARE(boxes.last().message, ZQ::message_no_reviews_title());
            QCOMPARE(boxes.last().explanation, ZQ::message_no_reviews_refused() + " " + ZQ::message_no_reviews_failed()
                                                   + " " + ZQ::message_no_reviews_kept());
        } else {
            QCOMPARE(boxes.last().message, ZQ::message_unreachable_title());
            QCOMPARE(boxes.last().explanation, ZQ::message_unreachable_());
        }
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // A refused certificate is named, as the add names it, instead of the advice to check the network;
    // every page count is logged without an answer, and the listed reviews stay.
    void aRefusedCertificateIsNamed_data() { addTransportRows(); }
    void aRefusedCertificateIsNamed()
    {
        QFETCH(bool, http11);
        const testsupport::TlsServer untrusted;
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        FetchFixture::keepStores({"de", "fr"});
        ZQ::b2 = http11;
        ZQ::str8 = untrusted.baseAddress();
        const QList<QStringList> listed = listedRowsOf({"de", "fr", "us", "xx", "ae"});
        ProgramFixture::expectMessageBox(); // the confirmation
        ProgramFixture::expectMessageBox(); // the outcome
        QVERIFY(fetchFromTheMenu());
        QCOMPARE(platform::testing::shownBoxes().size(), 2);
        QCOMPARE(lastBox(), QStringList({ZQ::message_unreachable_title(),
                                         ZQ::error_certificate() + " " + ZQ::message_no_reviews_kept()}));
        QCOMPARE(loggedWith(http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10()), QStringList({"de 0", "fr 0"}));
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Page counts that fail are logged with their status, through the proxy too: "fr" cut off (no
    // answer: 0), "gb" answered 200 with a JSON text cut short, which is also logged as a failure, "us"
    // refused with a code the process line does not show. The three keep their listed reviews; "de"
    // gives its own, and the result is announced.
    void aFailedPageCountIsLogged_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("proxy");
        QTest::newRow("HTTP 1.1") << true << false;
        QTest::newRow("HTTP 1.0") << false << false;
        QTest::newRow("HTTP 1.0, proxy") << false << true;
    }
    void aFailedPageCountIsLogged()
    {
        QFETCH(bool, http11);
        QFETCH(bool, proxy);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        FetchFixture::keepStores({"de", "fr", "gb", "us"});
        ZQ::b2 = http11;
        if (proxy)
            fixture.useProxy();
        fixture.store.setFeed(testsupport::fetchedAppId,
                              testsupport::feedOf({{"de", 1}, {"fr", 1}, {"gb", 1}, {"us", 1}}));
        FakeStore::Rule cutOff = testsupport::answered(200);
        cutOff.truncateAt = 40;
        fixture.store.addRule(testsupport::pageCountPath("fr"), cutOff);
        fixture.store.addRule(testsupport::pageCountPath("gb"),
                              testsupport::answered(200, QByteArray("{\"feed\":{\"entry\":[{\"author\":")));
        fixture.store.addRule(testsupport::pageCountPath("us"), testsupport::answered(500));
        QList<QStringList> expected = {fixture.expectedRow("de", 1, 0, ZQ::str8), fixture.expectedRow("de", 1, 1, ZQ::str8)};
        expected << listedRowsOf({"fr", "us", "xx", "ae"});
        ProgramFixture::expectMessageBox(); // the confirmation
        QVERIFY(fetchFromTheMenu());
        const QString countAction = http11 ? ZQ::logs_fetch_h11() : proxy ? ZQ::logs_fetch_h10_proxy() : ZQ::logs_fetch_h10();
        QCOMPARE(loggedWith(countAction), QStringList({"de 200", "fr 0", "gb 200", "gb Json bug", "us 500"}));
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QCOMPARE(fixture.notifications.delivered.last().subtitle,
                 QString::number(expected.size()) + " reviews extracted for application " + testsupport::fetchedAppName);
        QCOMPARE(fixture.notifications.delivered.last().informativeText,
                 "3 stores did not complete: their reviews listed before are kept. The activity log lists them.");
        QCOMPARE(platform::testing::shownBoxes().size(), 1);

        // The failure names a request, not a page file: a double-click on it keeps it.
        platform::ListBox &log = *W7::get().L;
        const int logged = log.listCount();
        int failure = logged - 1;
        while (failure >= 0 && log.cell(failure, 3) != ZQ::bug_json())
            --failure;
        QVERIFY(failure >= 0);
        log.setListIndex(failure);
        W7::get().L_DoubleClick(log);
        QCOMPARE(log.listCount(), logged);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Every store answered, none gave its reviews: the user is told why, nothing is announced as a
    // result, and the listed reviews and their file stay.
    void aFetchThatObtainedNothingSaysWhy_data()
    {
        QTest::addColumn<QString>("pattern"); // the requests answered by the rule
        QTest::addColumn<FakeStore::Rule>("rule");
        QTest::addColumn<QString>("reason");
        const QString countPattern = "/page=1/id=\\d+/json$";
        const QString pagePattern = "/xml$";
        QTest::newRow("every store refuses")
            << countPattern << testsupport::answered(403) << ZQ::message_no_reviews_refused();
        QTest::newRow("every page answered 500")
            << pagePattern << testsupport::answered(500) << ZQ::message_no_reviews_failed();
        QTest::newRow("every page unreadable")
            << pagePattern << testsupport::answered(200, testsupport::storeFixture("error_503.html"))
            << ZQ::message_no_reviews_unreadable();
        QTest::newRow("every page count unreadable")
            << countPattern << testsupport::answered(200, QByteArray("{\"errorMessage\":\"Rate limit exceeded\"}"))
            << ZQ::message_no_reviews_unreadable();
    }
    void aFetchThatObtainedNothingSaysWhy()
    {
        QFETCH(QString, pattern);
        QFETCH(FakeStore::Rule, rule);
        QFETCH(QString, reason);
        const QByteArray reviewsFile = testsupport::reviewsFileOf(listedBefore);
        FetchFixture fixture(reviewsFile);
        FetchFixture::keepStores({"de", "fr"});
        FetchFixture::useXml();
        const QList<QStringList> listed = sorted(FetchFixture::reviewRows());
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 2}, {"fr", 1}}));
        fixture.store.addRegexRule(pattern, rule);
        ProgramFixture::expectMessageBox(); // the confirmation
        ProgramFixture::expectMessageBox(); // the outcome
        QVERIFY(FetchFixture::fetch());
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.last().message, ZQ::message_no_reviews_title());
        QCOMPARE(boxes.last().explanation, reason + " " + ZQ::message_no_reviews_kept());
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QCOMPARE(sorted(FetchFixture::reviewRows()), listed);
        ZQ::xml_load_reviews();
        QCOMPARE(sorted(FetchFixture::reviewRows()), listed);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // A store that answers nothing a feed holds (an empty body, white space, "{}", a page whose entries
    // are no records) does not complete: it keeps its listed reviews, on both paths and in both
    // formats. When every store answers so, the user is told and the reviews file stays; when some
    // do, the others give their reviews. What the finish kept is what a new start shows.
    void anEmptyAnswerKeepsTheStoresReviews_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("everyStore"); // else "de" alone answers so
        QTest::addColumn<int>("page");        // the page answered so: 1 is the page-count answer
        QTest::addColumn<QByteArray>("body");
        const QByteArray blank = " \r\n\t ";
        const QByteArray noRecords = "{\"feed\":{\"entry\":[1,2,null,true]}}";
        QTest::newRow("every page count {}, HTTP 1.1, JSON") << true << false << true << 1 << QByteArray("{}");
        QTest::newRow("every page count empty, HTTP 1.0, JSON") << false << false << true << 1 << QByteArray("");
        QTest::newRow("every page count white space, HTTP 1.1, XML") << true << true << true << 1 << blank;
        QTest::newRow("every page count {}, HTTP 1.0, XML") << false << true << true << 1 << QByteArray("{}");
        QTest::newRow("one page count empty, HTTP 1.1, JSON") << true << false << false << 1 << QByteArray("");
        QTest::newRow("one page count {}, HTTP 1.0, JSON") << false << false << false << 1 << QByteArray("{}");
        QTest::newRow("one page count {}, HTTP 1.1, XML") << true << true << false << 1 << QByteArray("{}");
        QTest::newRow("one page count white space, HTTP 1.0, XML") << false << true << false << 1 << blank;
        QTest::newRow("every JSON page 2 empty, HTTP 1.1") << true << false << true << 2 << QByteArray("");
        QTest::newRow("one JSON page 2 empty, HTTP 1.0") << false << false << false << 2 << QByteArray("");
        QTest::newRow("every JSON page 2 without records, HTTP 1.0") << false << false << true << 2 << noRecords;
        QTest::newRow("one JSON page 2 without records, HTTP 1.1") << true << false << false << 2 << noRecords;
        QTest::newRow("every XML page 2 empty, HTTP 1.0") << false << true << true << 2 << QByteArray("");
        QTest::newRow("one XML page 2 empty, HTTP 1.1") << true << true << false << 2 << QByteArray("");
    }
    void anEmptyAnswerKeepsTheStoresReviews()
    {
        QFETCH(bool, http11);
        QFETCH(bool, xml);
        QFETCH(bool, everyStore);
        QFETCH(int, page);
        QFETCH(QByteArray, body);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        ZQ::b2 = http11;
        if (xml)
            FetchFixture::useXml();
        const QString format = page == 1 ? "json" : xml ? "xml" : "json";
        const QStringList stores = {"de", "fr", "us"};
        FetchFixture::keepStores(stores);
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 2}, {"fr", 2}, {"us", 2}}));
        const QString answeredSo = everyStore ? "[a-z]{2}" : "de";
        const QString answeredPages =
            "^/" + answeredSo + "/rss/customerreviews/page=" + QString::number(page) + "/id=\\d+/" + format + "$";
        fixture.store.addRegexRule(answeredPages, testsupport::answered(200, body));
        QList<QStringList> expected;
        for (const QString &store : stores) {
            if (everyStore || store == "de") {
                expected << FetchFixture::reviewRowsOf(store);
                continue;
            }
            for (int index = 0; index < 4; ++index)
                expected << fixture.expectedRow(store, index / 2 + 1, index % 2);
        }
        expected << FetchFixture::reviewRowsOf("xx") << FetchFixture::reviewRowsOf("ae");
        ProgramFixture::expectMessageBox(); // the confirmation
        if (everyStore)
            ProgramFixture::expectMessageBox(); // the outcome
        QVERIFY(FetchFixture::fetch());

        QCOMPARE(FetchFixture::reviewRows(), expected);
        if (everyStore) {
            QCOMPARE(platform::testing::shownBoxes().size(), 2);
            QCOMPARE(lastBox(),
                     QStringList({ZQ::message_no_reviews_title(),
                                  ZQ::message_no_reviews_unreadable() + " " + ZQ::message_no_reviews_kept()}));
            QVERIFY(fixture.notifications.delivered.isEmpty());
        } else {
            QCOMPARE(platform::testing::shownBoxes().size(), 1);
            const QString extracted = QString::number(expected.size()) + " reviews extracted for application ";
            QCOMPARE(fixture.notifications.delivered.last().subtitle, extracted + testsupport::fetchedAppName);
        }
        // The empty answer is still shown and logged as an answer, and starts no download.
        if (page == 1) {
            const QString countAction = http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10();
            QVERIFY(loggedWith(countAction).contains("de 200"));
            QCOMPARE(fixture.store.countRequests("/de/"), 1);
        }
        QVERIFY(QFile::exists(fixture.dataPath(testsupport::fetchedAppId + "_R.xml")));
        fixture.restart();
        QCOMPARE(FetchFixture::reviewRows(), expected);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Stop before any store answered: nothing is announced as a result, the user is told the fetch was
    // stopped, and the listed reviews and their file stay.
    void aFetchStoppedBeforeAnyAnswerObtainsNothing_data() { addTransportRows(); }
    void aFetchStoppedBeforeAnyAnswerObtainsNothing()
    {
        QFETCH(bool, http11);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        // The request that hangs stays open until Stop.
        platform::testing::setHttpTimeLimits(60000, 120000);
        ZQ::b2 = http11;
        FetchFixture::keepStores({"de", "fr"});
        QList<QStringList> listed;
        for (const char *store : {"de", "fr", "us", "xx", "ae"})
            listed << FetchFixture::reviewRowsOf(store);
        fixture.store.addRule(testsupport::pageCountPath("de"), testsupport::hanging());
        ProgramFixture::expectMessageBox(); // the confirmation
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor(
            [&] { return fixture.store.countRequests(testsupport::pageCountPath("de")) == 1; }));
        ProgramFixture::expectMessageBox(); // the outcome
        ZQ::tb3->press();
        QVERIFY(FetchFixture::waitForIdle());

        QCOMPARE(platform::testing::shownBoxes().size(), 2);
        QCOMPARE(lastBox(), QStringList({ZQ::message_no_reviews_title(),
                                         ZQ::message_no_reviews_stopped() + " " + ZQ::message_no_reviews_kept()}));
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        fixture.restart();
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Stores answered, but their pages are still coming when Stop is pressed, during the walk (a later
    // store's page count hangs) or while the last downloads are awaited: the box says the fetch was
    // stopped, not that downloads failed, and the listed reviews stay.
    void aFetchStoppedBeforeAnyStoreCompletedSaysSo_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("walking");
        QTest::newRow("HTTP 1.1, during the walk") << true << true;
        QTest::newRow("HTTP 1.0, during the walk") << false << true;
        QTest::newRow("HTTP 1.1, while the downloads end") << true << false;
        QTest::newRow("HTTP 1.0, while the downloads end") << false << false;
    }
    void aFetchStoppedBeforeAnyStoreCompletedSaysSo()
    {
        QFETCH(bool, http11);
        QFETCH(bool, walking);
        FetchFixture fixture(testsupport::reviewsFileOf(listedBefore));
        // The requests that hang stay open until Stop.
        platform::testing::setHttpTimeLimits(60000, 120000);
        ZQ::b2 = http11;
        FetchFixture::useXml();
        FetchFixture::keepStores(walking ? QStringList{"de", "fr", "us"} : QStringList{"de", "fr"});
        QList<QStringList> listed;
        for (const char *store : {"de", "fr", "us", "xx", "ae"})
            listed << FetchFixture::reviewRowsOf(store);
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 2}, {"fr", 1}}));
        fixture.store.addRegexRule("/xml$", testsupport::hanging());
        fixture.store.addRule(testsupport::pageCountPath("us"), testsupport::hanging());
        const auto pagesAsked = [&] {
            const QList<FakeStore::Request> &requests = fixture.store.requests();
            return std::count_if(requests.cbegin(), requests.cend(),
                                 [](const FakeStore::Request &request) { return request.path.endsWith("/xml"); });
        };
        const auto stoppable = [&] {
            const bool waiting = walking ? fixture.store.countRequests(testsupport::pageCountPath("us")) == 1
                                         : ZQ::fetchPhase() == ZQ::FetchPhase::Draining;
            return waiting && pagesAsked() == 3;
        };
        ProgramFixture::expectMessageBox(); // the confirmation
        ZQ::action_refresh_reviews();
        QVERIFY(FetchFixture::waitFor(stoppable));
        ProgramFixture::expectMessageBox(); // the outcome
        QCOMPARE(ZQ::tb3->name(), ZQ::stop_());
        testsupport::clickIcon(*ZQ::tb3, testsupport::closeMenu);
        QVERIFY(FetchFixture::waitForIdle());

        QCOMPARE(platform::testing::shownBoxes().size(), 2);
        QCOMPARE(lastBox(), QStringList({ZQ::message_no_reviews_title(),
                                         ZQ::message_no_reviews_stopped_incomplete() + " "
                                             + ZQ::message_no_reviews_kept()}));
        QVERIFY(fixture.notifications.delivered.isEmpty());
        QCOMPARE(FetchFixture::reviewRows(), listed);
        fixture.restart();
        QCOMPARE(FetchFixture::reviewRows(), listed);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // Downloads end while the walk is at later stores: each row names the store of its page, a
    // download without an answer too; the page-count rows name their store as before.
    void downloadRowsNameTheirPagesStore_data() { addTransportRows(); }
    void downloadRowsNameTheirPagesStore()
    {
        QFETCH(bool, http11);
        FetchFixture fixture;
        platform::testing::setHttpTimeLimits(scaled(1500), scaled(3000));
        ZQ::b2 = http11;
        FetchFixture::keepStores({"fr", "gd", "us", "uy", "uz"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 1}, {"us", 3}}));
        FetchFixture::useXml();
        fixture.store.addRegexRule("^/(fr|us)/.*/xml$", testsupport::delayed(150));
        fixture.store.addRule(testsupport::feedPath("us", 2, "xml"), testsupport::hanging());
        QVERIFY(FetchFixture::fetch());
        QStringList downloads = loggedWith(downloadAction(http11));
        downloads.sort();
        QCOMPARE(downloads, QStringList({"fr 200", "us 0", "us 200", "us 200"}));
        const QString countAction = http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10();
        QCOMPARE(loggedWith(countAction), QStringList({"fr 200", "gd 200", "us 200", "uy 200", "uz 200"}));
    }

    // With the log window closed a fetch records nothing: no row, no log file.
    void aFetchWithTheLogWindowClosedLogsNothing()
    {
        FetchFixture fixture({}, {}, FetchFixture::LogWindow::Closed);
        FetchFixture::keepStores({"de", "fr", "us"});
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"de", 2}, {"fr", 2}}));
        fixture.store.addRule(testsupport::pageCountPath("us"), testsupport::answered(404));
        fixture.store.addRule(testsupport::feedPath("de", 2, "json"), testsupport::answered(200, "not JSON"));
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(FetchFixture::reviewRows().size(), 4);
        QVERIFY(!ZQ::W7B);
        QVERIFY(!W7::exists());
        QVERIFY(!QFile::exists(fixture.dataPath("_ZQlogs.xml")));
        QCOMPARE(FetchFixture::logRows(), QList<QStringList>());
    }

    // The proxy on without an address, or with a port that gives none from 1 to 65535: the fetch
    // (HTTP 1.0), the add and the refresh refuse, naming what is missing or wrong, and send nothing.
    void anUnusableProxyRefusesEveryRequest_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("explanation");
        for (const char *command : {"fetch", "add", "refresh"}) {
            for (const char *port : {"", "0", "65536", "70000", "-8080", "proxy"})
                QTest::addRow("%s, port \"%s\"", command, port)
                    << QString(command) << "127.0.0.1" << QString(port)
                    << ZQ::error_proxy_port() + port + ZQ::error_proxy_port1();
            for (const char *port : {"8080", ""})
                QTest::addRow("%s, no address, port \"%s\"", command, port)
                    << QString(command) << QString() << QString(port) << ZQ::error_proxy_address();
            QTest::addRow("%s, address of one blank", command)
                << QString(command) << QString(" ") << "8080" << ZQ::error_proxy_address();
            QTest::addRow("%s, address of tabs, blanks and a line feed", command)
                << QString(command) << QString("\t  \n") << "8080" << ZQ::error_proxy_address();
        }
    }
    void anUnusableProxyRefusesEveryRequest()
    {
        QFETCH(QString, command);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, explanation);
        FetchFixture fixture;
        fixture.useProxy();
        ZQ::str8 = fixture.store.baseAddress(); // a request that went direct would reach the store
        ZQ::b2 = false;
        ZQ::str6 = address;
        ZQ::str5 = port;
        ProgramFixture::expectMessageBox();
        if (command == "fetch") {
            ZQ::action_refresh_reviews();
        } else if (command == "refresh") {
            ZQ::action_refresh_application();
        } else {
            ZQ::message_add_app();
            W3 &sheet = W3::get();
            sheet.T->setText("123456789");
            sheet.PU(0).press();
        }
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().message, ZQ::message_proxy_title());
        QCOMPARE(boxes.first().explanation, explanation);
        QTest::qWait(50);
        QVERIFY(fixture.store.requests().isEmpty());
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QVERIFY(!ZQ::busy());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }

    // The HTTP 1.1 path never takes the proxy: its port does not stop a fetch there.
    void theProxyPortDoesNotConcernTheHttp11Path()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        ZQ::b1 = true;
        ZQ::str6 = QStringLiteral("127.0.0.1");
        ZQ::str5 = QString();
        ZQ::b2 = true;
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(fixture.store.countRequests(testsupport::pageCountPath("fr")), 1);
        QVERIFY(platform::testing::shownBoxes().isEmpty());
    }
};

ZQ_TEST(FetchCompletionTest)
#include "fetchcompletion_test.moc"
