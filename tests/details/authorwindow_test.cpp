/*
 * Tests the window that shows the author of one review and starts web searches about that author.
 * A test selects an application and one of its reviews in the main window, may change cells of
 * that review, then runs ZQ::action_load_user() and reads labels, stars and pop-ups. Each search
 * row pairs a pop-up of engines with a button, and a recorder collects the addresses that presses
 * would open. The window and its flags are global state, so the tests start a program each, and
 * cells must be changed before the command that reads them.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QUrlQuery>

#include "detailstestsupport.h"
#include "details/authorwindow.h"
#include "details/detailcommands.h"
#include "platform/clipboard.h"
#include "platform/menu.h"
#include "shell/state.h"
#include "support/recorders.h"

using testsupport::mainWindowBox;
using testsupport::selectApplication;
using testsupport::shownMessages;

namespace {

// The review text is shown with a carriage return in front, even when the review itself is empty.
const QString cr(QChar(13));
// In the order of the pop-up rows, so a position here is also the engine number that search()
// takes: 0 is Baidu and 4 is Google, the engine selected after a fill.
const QStringList engines{"Baidu", "Bing", "DuckDuckGo", "Facebook", "Google", "Twitter", "Yandex"};

// Tide Table's first review: gb, 5001, rating 4, version 1.4.2, "Sailor Sam", "Handy".
void selectFirstReview()
{
    // The application comes first, since the review list shows the reviews of the selected
    // application.
    selectApplication("Tide Table");
    W1::get().L(0).setListIndex(0);
}

// Overwrites one cell of the selected review, so it belongs between selectFirstReview() and
// ZQ::action_load_user(). The columns used in these tests are 0 for the store code, 2 for the
// rating, 4 for the author, 5 for the title, 6 for the text and 8 for the store address.
void setReviewCell(int column, const QString &text)
{
    platform::ListBox &reviews = W1::get().L(0);
    reviews.setCell(reviews.listIndex(), column, text);
}

// Counts the visible stars without telling which they are; starsFollowTheRating() also checks that
// they are the first ones.
int visibleStars()
{
    int visible = 0;
    for (int k = 0; k < 5; ++k)
        visible += W2::get().C(k).visible() ? 1 : 0;
    return visible;
}

QStringList rowsOf(const platform::PopupMenu &popup)
{
    QStringList rows;
    for (int row = 0; row < popup.listCount(); ++row)
        rows << popup.list(row);
    return rows;
}

// Builds the rows a pop-up should hold for a query, one per engine, such as "Bing ( 5001 )".
// Comparing whole lists checks the number and order of the engines too.
QStringList expectedRows(const QString &query)
{
    QStringList rows;
    for (const QString &engine : engines)
        rows << engine + " ( " + query + " )";
    return rows;
}

// The menu items a value label's handler adds, as "text | icon"; the handler must not claim the menu.
QStringList copyMenuOf(int label)
{
    W2 &window = W2::get();
    platform::MenuItem base;
    // A true result would mean that the handler claimed the menu. Returning a marker makes the
    // caller's comparison fail with a readable reason, even where no items are expected.
    if (window.LA_ConstructContextualMenu(window.LA(label), base, 2, 3))
        return {"claimed"};
    QStringList items;
    for (int position = 0; position < base.count(); ++position)
        items << base.item(position)->text() + (base.item(position)->icon().isNull() ? " | none" : " | icon");
    return items;
}

// Does what a user does: picks the engine in the row's pop-up, then presses the button of the same
// row. The order matters, as the press uses the engine selected at that moment.
void search(int row, int engine)
{
    W2 &window = W2::get();
    window.P(row).setListIndex(engine);
    window.PU(row).press();
}

} // namespace

class AuthorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { program_ = testsupport::startWithThreeApplications(); }
    void cleanup() { testsupport::stopProgram(program_); }

    // Pocket Ledger has no reviews, so the command ends with a message and must not create the
    // window.
    void refusesWithoutReviews()
    {
        selectApplication("Pocket Ledger");
        ProgramFixture::expectMessageBox();
        ZQ::action_load_user();
        QCOMPARE(shownMessages(), QStringList({mainWindowBox("You can't obtain author details.",
                                                             "You can't obtain author details because there is no review.")}));
        QVERIFY(!W2::exists());
    }

    void refusesWithoutSelectedReviewAndKeepsTheWindow()
    {
        selectFirstReview();
        ZQ::action_load_user();
        // Clearing the selection while the window is open shows that a refused command leaves the
        // earlier author in place instead of emptying or closing the window.
        W1::get().L(0).setListIndex(-1);
        ProgramFixture::expectMessageBox();
        ZQ::action_load_user();
        QCOMPARE(shownMessages(), QStringList({mainWindowBox("Author's review unselected.",
                                                             "You must select an author to read its data.")}));
        QCOMPARE(W2::get().LA(4).text(), QString("Sailor Sam"));
    }

    void showsTheSelectedReview()
    {
        selectFirstReview();
        ZQ::action_load_user();
        QVERIFY(W2::exists() && ZQ::W2B && ZQ::iw2 == 1);
        W2 &window = W2::get();
        QVERIFY(window.visible());
        QCOMPARE(window.title(), QString("Author : Sailor Sam"));
        const QStringList values{"gb", "5001", "4", "1.4.2", "Sailor Sam", "Handy"};
        // The first six labels follow the review's fields: store code, id, rating, version, author
        // and title.
        for (int k = 0; k < values.size(); ++k)
            QCOMPARE(window.LA(k).text(), values[k]);
        QCOMPARE(window.LA(8).text(), QString("https://store.example/gb/app/id111111111"));
        QCOMPARE(window.T->text(), cr + "Tides for my harbour, every day.");
        // The country name is found through two parallel lists: the position of the code in the
        // first is the position of its name in the second.
        QCOMPARE(window.LA(7).text(), ZQ::ar2.at(ZQ::ar1.indexOf("gb")));
        QCOMPARE(visibleStars(), 4);
        // One query per search row: author, id, store address, application name with the review's
        // version, and title followed by author.
        const QStringList queries{"Sailor Sam", "5001", "https://store.example/gb/app/id111111111",
                                  "Tide Table version 1.4.2", "Handy Sailor Sam"};
        for (int j = 0; j < 5; ++j) {
            QCOMPARE(rowsOf(window.P(j)), expectedRows(queries[j]));
            QCOMPARE(window.P(j).listIndex(), 4);
        }
    }

    void emptyFieldsShowAsEmpty()
    {
        selectFirstReview();
        setReviewCell(4, QString());
        setReviewCell(6, QString());
        ZQ::action_load_user();
        W2 &window = W2::get();
        // The fixed parts stay when a field is empty: the title keeps its trailing space, and the
        // query's brackets enclose two spaces, one from each side.
        QCOMPARE(window.title(), QString("Author : "));
        QCOMPARE(window.T->text(), cr);
        QCOMPARE(window.P(0).list(0), QString("Baidu (  )"));
    }

    // The rating is text, so it can be anything. Fractions are cut, not rounded (4.9 gives 4),
    // text that is no number counts as 0, and the result is held between 0 and 5.
    void starsFollowTheRating_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("stars");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("4.9 truncated") << "4.9" << 4;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "many" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("above five") << "9" << 5;
    }
    void starsFollowTheRating()
    {
        QFETCH(QString, rating);
        QFETCH(int, stars);
        selectFirstReview();
        setReviewCell(2, rating);
        ZQ::action_load_user();
        QCOMPARE(visibleStars(), stars);
        // With the count already equal, this proves that exactly the first stars are lit: a rating
        // of 3 shows stars 0, 1 and 2.
        for (int k = 0; k < stars; ++k)
            QVERIFY(W2::get().C(k).visible());
    }

    void refillingReplacesEverythingInPlace()
    {
        selectFirstReview();
        // Starting from five stars makes the next fill hide some: Reef's rating of 2 would still
        // show 5 if stars were just switched on.
        setReviewCell(2, "5");
        ZQ::action_load_user();
        W2 *first = &W2::get();
        // The page and an engine are both changed to show what a refill keeps: the page stays at
        // 2, while the engine goes back to row 4.
        first->TP->setValue(2);
        first->P(3).setListIndex(0);

        W1::get().L(0).setListIndex(1); // Reef, rating 2, au
        ZQ::action_load_user();
        W2 &window = W2::get();
        QCOMPARE(&window, first);
        QCOMPARE(window.TP->value(), 2);
        QCOMPARE(visibleStars(), 2);
        QCOMPARE(window.title(), QString("Author : Reef"));
        QCOMPARE(window.LA(7).text(), ZQ::ar2.at(ZQ::ar1.indexOf("au")));
        for (int j = 0; j < 5; ++j) {
            // Seven rows and not fourteen: the old queries are removed before the new ones are
            // added.
            QCOMPARE(window.P(j).listCount(), 7);
            QCOMPARE(window.P(j).listIndex(), 4);
        }
        QCOMPARE(window.P(0).list(4), QString("Google ( Reef )"));
    }

    void countryNameInEnglish()
    {
        selectFirstReview();
        setReviewCell(0, "us");
        ZQ::action_load_user();
        QCOMPARE(W2::get().LA(7).text(), QString("United States"));
        QCOMPARE(W2::get().LA(0).text(), QString("us"));
    }

    // A code that isn't in the list of stores must not be used as a position. The name stays empty
    // and the fill still goes on to the last search row.
    void unknownStoreCodeLeavesTheCountryEmpty()
    {
        selectFirstReview();
        setReviewCell(0, "zz");
        ZQ::action_load_user();
        QCOMPARE(W2::get().LA(7).text(), QString());
        QCOMPARE(W2::get().P(4).listCount(), 7);
    }

    void closingClearsTheFlagsAndTheNextCommandStartsAfresh()
    {
        selectFirstReview();
        ZQ::action_load_user();
        W2::get().TP->setValue(1);
        QVERIFY(W2::get().close());
        QVERIFY(!ZQ::W2B);
        QCOMPARE(ZQ::iw2, 0);
        // This has to be asked before W2::get(), which creates a window when there is none.
        QVERIFY(!W2::exists());

        // A fresh window, in its creation state, before the fill.
        W2 &fresh = W2::get();
        // The flag is set by the creation itself, before any command has run, while the title,
        // stars and pop-ups are still empty.
        QVERIFY(ZQ::W2B);
        QCOMPARE(fresh.TP->value(), 0);
        QCOMPARE(fresh.title(), QString());
        QCOMPARE(visibleStars(), 0);
        QCOMPARE(fresh.P(0).listCount(), 0);
    }

    void resizingWidensTheValuesAndButtons()
    {
        selectFirstReview();
        ZQ::action_load_user();
        W2 &window = W2::get();
        window.setContentSize(500, 800);
        // The new layout may arrive through the event loop, so the first check retries until it is
        // there; the checks after it can then read their values at once.
        QTRY_COMPARE(window.LA(5).width(), 410);
        QCOMPARE(window.PU(0).width(), 200);
        QCOMPARE(window.PU(0).left(), 288);
        QCOMPARE(window.PU(5).width(), 450);
        QCOMPARE(window.P(0).width(), 194);
        QCOMPARE(window.T->height(), 555);
        QCOMPARE(window.PU(0).top(), 295);
        // The negative top places the label with the rating's text above the upper edge of its
        // parent; the rating is seen as stars instead.
        QCOMPARE(window.LA(2).top(), -96);
    }

    void pressOnTheStoreAddressOpensIt()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        ZQ::action_load_user();
        W2 &window = W2::get();
        // Presses each existing label in turn. The handler returns false for all of them, and the
        // single recorded address shows that the others open nothing.
        for (int label : window.LA.indices())
            QVERIFY(!window.LA_MouseDown(window.LA(label), 1, 1));
        QCOMPARE(browser.opened, QList<QUrl>({QUrl("https://store.example/gb/app/id111111111")}));
    }

    // The address comes from the review's data, so it can hold a scheme that isn't for web pages.
    // Nothing is opened then, and one box with an explanation appears.
    void anAddressThatCannotOpenIsReported()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        setReviewCell(8, "javascript:alert(1)");
        ZQ::action_load_user();
        ProgramFixture::expectMessageBox();
        W2::get().LA_MouseDown(W2::get().LA(8), 1, 1);
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QVERIFY(!platform::testing::shownBoxes().first().explanation.isEmpty());
    }

    void pointingHandOnlyOverTheStoreAddress()
    {
        selectFirstReview();
        ZQ::action_load_user();
        W2 &window = W2::get();
        for (int label : window.LA.indices())
            window.LA_MouseEnter(window.LA(label));
        QCOMPARE(window.LA(8).widget()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(window.LA(4).widget()->cursor().shape(), Qt::ArrowCursor);
        // Entering the same label a second time must leave the hand as it is, so the handler can't
        // be a toggle.
        window.LA_MouseEnter(window.LA(8));
        QCOMPARE(window.LA(8).widget()->cursor().shape(), Qt::PointingHandCursor);
    }

    void copyMenusOnTheCodeAndTheAddressOnly()
    {
        selectFirstReview();
        ZQ::action_load_user();
        QCOMPARE(copyMenuOf(0), QStringList({"Copy the country | icon"}));
        QCOMPARE(copyMenuOf(8), QStringList({"Copy the url of the store | icon"}));
        // Plain values get no menu item, and the handler doesn't claim their menus either.
        for (int label : {1, 2, 3, 4, 5, 7})
            QCOMPARE(copyMenuOf(label), QStringList());
    }

    void copyPutsTheLabelTextOnTheClipboard()
    {
        selectFirstReview();
        ZQ::action_load_user();
        W2 &window = W2::get();
        // The handler recognises an item by its text together with the label, so items built here
        // with the same text do as well as those of a real menu.
        platform::MenuItem country("Copy the country");
        QVERIFY(!window.LA_ContextualMenuAction(window.LA(0), country));
        QCOMPARE(platform::clipboardText(), QString("gb"));
        platform::MenuItem store("Copy the url of the store");
        window.LA_ContextualMenuAction(window.LA(8), store);
        QCOMPARE(platform::clipboardText(), QString("https://store.example/gb/app/id111111111"));
        // An item of another label's menu copies nothing.
        window.LA_ContextualMenuAction(window.LA(0), store);
        QCOMPARE(platform::clipboardText(), QString("https://store.example/gb/app/id111111111"));
    }

    // Goes the whole way from the event to the clipboard, where the tests above call the handlers
    // one by one.
    void copyThroughTheContextMenu()
    {
        selectFirstReview();
        ZQ::action_load_user();
        // A known text shows that the clipboard was really changed by the copy. The answer has to
        // be queued before the event is sent, because sendEvent() returns only after the menu has
        // been dealt with.
        platform::setClipboardText("before");
        platform::testing::ScriptedAnswer answer;
        answer.kind = platform::testing::ShownBox::Kind::PopupMenu;
        answer.itemText = "Copy the country";
        platform::testing::queueAnswer(answer);
        QWidget *label = W2::get().LA(0).widget();
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 3), label->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(label, &request);
        // No answer left means that the menu did open and took the scripted choice.
        QCOMPARE(platform::testing::pendingAnswers(), 0);
        QCOMPARE(platform::clipboardText(), QString("gb"));
    }

    // The first seven rows send the same query to each engine, the others send the remaining
    // queries. Spaces become %20, and the store address is encoded whole, with ":" as %3A and "/"
    // as %2F, so that it stays a value.
    void searchesEncodeTheWholeQuery_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("address");
        const QString title = "Handy%20Sailor%20Sam";
        QTest::newRow("Baidu") << 4 << 0 << "https://www.baidu.com/s?i&wd=" + title;
        QTest::newRow("Bing") << 4 << 1 << "https://www.bing.com/search?q=" + title;
        QTest::newRow("DuckDuckGo") << 4 << 2 << "https://duckduckgo.com?q=" + title;
        QTest::newRow("Facebook") << 4 << 3 << "https://m.facebook.com/search/?&query=" + title;
        QTest::newRow("Google") << 4 << 4 << "https://www.google.com/search?q=" + title;
        QTest::newRow("Twitter") << 4 << 5 << "https://twitter.com/search?q=" + title;
        QTest::newRow("Yandex") << 4 << 6 << "https://yandex.com/search/?&text=" + title;
        QTest::newRow("author") << 0 << 4 << "https://www.google.com/search?q=Sailor%20Sam";
        QTest::newRow("id") << 1 << 1 << "https://www.bing.com/search?q=5001";
        QTest::newRow("store address")
            << 2 << 4 << "https://www.google.com/search?q=https%3A%2F%2Fstore.example%2Fgb%2Fapp%2Fid111111111";
        QTest::newRow("version") << 3 << 4 << "https://www.google.com/search?q=Tide%20Table%20version%201.4.2";
    }
    void searchesEncodeTheWholeQuery()
    {
        QFETCH(int, row);
        QFETCH(int, engine);
        QFETCH(QString, address);
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        ZQ::action_load_user();
        search(row, engine);
        QCOMPARE(browser.opened.size(), 1);
        // The fully encoded form is compared, since a decoded one would hide whether the
        // characters were escaped.
        QCOMPARE(browser.opened.first().toString(QUrl::FullyEncoded), address);
    }

    void dataInTheQueryStaysOneValueOnTheEnginesHost()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        // These fields hold characters with a meaning in an address: "&" would start another
        // parameter, "#" a fragment, and "+" can be read as a space.
        setReviewCell(5, "R&D #1 + café");
        setReviewCell(4, "x@evil.example/?q=1");
        ZQ::action_load_user();
        search(4, 4);
        QCOMPARE(browser.opened.size(), 1);
        const QUrl opened = browser.opened.first();
        QCOMPARE(opened.scheme(), QString("https"));
        QCOMPARE(opened.host(), QString("www.google.com"));
        QCOMPARE(opened.path(), QString("/search"));
        const QUrlQuery query(opened);
        // Decoding has to give back one pair with the title and the author joined by a space,
        // although the author's text itself contains "?q=1".
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"q", "R&D #1 + café x@evil.example/?q=1"}}));
        QVERIFY(opened.toString(QUrl::FullyEncoded).endsWith("R%26D%20%231%20%2B%20caf%C3%A9%20x%40evil.example%2F%3Fq%3D1"));
    }

    // The query is put together at the press. The name is that of the application selected by
    // then, Night Sky Atlas, while the version is still the one in the window, which was not
    // refilled.
    void versionQueryNamesTheApplicationSelectedNow()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        ZQ::action_load_user();
        selectApplication("Night Sky Atlas");
        search(3, 4);
        QCOMPARE(browser.opened,
                 QList<QUrl>({QUrl("https://www.google.com/search?q=Night%20Sky%20Atlas%20version%201.4.2")}));
    }

    // With no engine selected there is no address to build, so the press does nothing and shows no
    // message.
    void noEngineSelectedOpensNothing()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        ZQ::action_load_user();
        W2::get().P(1).setListIndex(-1);
        W2::get().PU(1).press();
        QVERIFY(browser.opened.isEmpty());
        QVERIFY(platform::testing::shownBoxes().isEmpty());
    }

    void toolsButtonsOpenTheOperatorsPages()
    {
        testsupport::BrowserRecorder browser;
        selectFirstReview();
        ZQ::action_load_user();
        // The last two buttons have no pop-up. Clearing all five selections first shows that they
        // don't depend on any engine.
        for (int j = 0; j < 5; ++j)
            W2::get().P(j).setListIndex(-1);
        W2::get().PU(5).press();
        W2::get().PU(6).press();
        QCOMPARE(browser.opened.size(), 2);
        for (const QUrl &page : browser.opened)
            QCOMPARE(page.scheme(), QString("https"));
        QCOMPARE(browser.opened[0].query(), QString("topic=review"));
        QCOMPARE(browser.opened[1].path(), QString("/system-status/"));
    }

private:
    std::unique_ptr<ProgramFixture> program_;
};

// The French interface names the stores in French.
class AuthorWindowFrenchTest : public QObject {
    Q_OBJECT
private slots:
    // The names are written out here, so a lookup that fell back to the English list would fail
    // for "us"; "fr" reads the same in both languages.
    void countryNamesInFrench_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("us") << "us" << QString("États Unis");
        QTest::newRow("fr") << "fr" << QString("France");
    }
    void countryNamesInFrench()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        const auto program = testsupport::startWithThreeApplications("fr");
        selectFirstReview();
        setReviewCell(0, code);
        ZQ::action_load_user();
        QCOMPARE(W2::get().LA(7).text(), name);
        QVERIFY(program->dialogFailures.isEmpty());
    }
};

// A screen reader says which search a row starts: each pop-up is tied to its caption, and each button
// is named after its row.
class AuthorSearchNamesTest : public QObject {
    Q_OBJECT
private slots:
    // The captions are compared as shown, while the button names drop the colon: "Store : " goes
    // with "Search Store". The empty language stands for the English default.
    void eachSearchRowIsNamedByItsCaption_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("English") << QString() << QStringList{"Author", "ID", "Store : ", "Version", "T + A"}
                                 << QStringList{"Search Author", "Search ID", "Search Store", "Search Version",
                                                "Search T + A"};
        QTest::newRow("French") << "fr" << QStringList{"Auteur", "ID", "Boutique : ", "Version", "T + A"}
                                << QStringList{"Rechercher Auteur", "Rechercher ID", "Rechercher Boutique",
                                               "Rechercher Version", "Rechercher T + A"};
    }
    void eachSearchRowIsNamedByItsCaption()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, buttons);
        auto program = testsupport::startWithThreeApplications(language);
        selectFirstReview();
        ZQ::action_load_user();
        W2 &window = W2::get();
        // Per row: the pop-up's captions, then the button's name.
        QStringList named, expected;
        for (int row = 0; row < captions.size(); ++row) {
            // Goes through Qt's accessibility interfaces, which are what a screen reader reads.
            // Both pointers are checked before use, since the query can return null.
            QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(window.P(row).widget());
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window.PU(row).widget());
            QVERIFY(popup && button);
            QStringList labels;
            // All labels tied to the pop-up are collected, so a row with no caption or with two
            // gives a different text and fails.
            for (const auto &[label, relation] : popup->relations(QAccessible::Label))
                labels << label->text(QAccessible::Name);
            named << labels.join(", ") + " | " + button->text(QAccessible::Name);
            expected << captions[row] + " | " + buttons[row];
        }
        // One comparison for all rows, after the loop, so each row is gathered before the test can
        // fail on a name.
        QCOMPARE(named, expected);
        // There is no cleanup() in this class, so the program is stopped here by hand.
        testsupport::stopProgram(program);
    }
};

ZQ_TEST(AuthorWindowTest)
ZQ_TEST(AuthorWindowFrenchTest)
ZQ_TEST(AuthorSearchNamesTest)

#include "authorwindow_test.moc"
