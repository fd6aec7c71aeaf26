/*
 * Presses the sidebar's groups, labels and icon, the tool buttons and the drop-down items, and
 * tells from the result which command ran. A refusal is recognised by the box it shows, a page by
 * the address caught in BrowserRecorder, and a window by its flag. The files given to
 * SeededProgram decide whether applications and reviews are present, and so whether a command runs
 * or refuses. An answer has to be queued before the press that opens the box.
 */
#include "support/harness.h"

#include <QTest>

#include "commandstestsupport.h"
#include "mainwindow/mainwindow.h"
#include "platform/menu.h"
#include "platform/toolbar.h"
#include "shell/busy.h"
#include "support/recorders.h"

namespace {

using testsupport::Outcome;
using testsupport::SeededProgram;

// Indexes for GB(), the window's groups.
constexpr int ratingsGroup = 5, activityGroup = 7;

// Reads the cursor stored in the control's widget, so it tells what the last enter handler left
// there and needs no real mouse.
bool pointingHand(const platform::Control &control)
{
    return control.widget()->cursor().shape() == Qt::PointingHandCursor;
}

// The drop-down item of that text, on whichever tool button holds it.
platform::MenuItem *dropDownItem(const QString &text)
{
    // A button or its menu may be null; both cases end up as a null menu, which the inner loop
    // skips.
    for (platform::ToolButton *button : {ZQ::tb2.data(), ZQ::tb3.data(), ZQ::tb4.data(), ZQ::tb5.data()}) {
        platform::MenuItem *menu = button ? button->dropDownMenu() : nullptr;
        for (int position = 0; menu && position < menu->count(); ++position) {
            // The whole text has to match and the first match wins, so the caller passes the text
            // in the language the program runs in.
            if (menu->item(position)->text() == text)
                return menu->item(position);
        }
    }
    return nullptr;
}

// Row 1 has no reviews, so selecting it empties the review list and brings about the refusals.
void selectPocketLedger() { W1::get().L(1).setListIndex(1); }

} // namespace

class SidebarCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // The same press is made twice, first with reviews listed and then without. The handler
    // returns false both times, so the result is read from the boxes.
    void theRatingsGroupOpensTheChartOrRefuses()
    {
        SeededProgram program;
        QCOMPARE(program.main().GB_MouseDown(program.main().GB(ratingsGroup), 1, 1), false);
        // No box means that the chart was not refused.
        QCOMPARE(SeededProgram::shown().size(), 0);

        selectPocketLedger();
        SeededProgram::answer(platform::MessageDialog::Button::Action);
        QCOMPARE(program.main().GB_MouseDown(program.main().GB(ratingsGroup), 1, 1), false);
        QCOMPARE(testsupport::observed(), testsupport::expected(Outcome::ChartRefused));
        // The refusal has to belong to the main window, not stand on its own.
        QCOMPARE(SeededProgram::shown()[0].ownerWindow, &program.main());
    }

    void theActivityGroupAlwaysShowsTheLog_data()
    {
        QTest::addColumn<bool>("reviews");
        QTest::newRow("with reviews") << true;
        QTest::newRow("without reviews") << false;
    }
    void theActivityGroupAlwaysShowsTheLog()
    {
        QFETCH(bool, reviews);
        SeededProgram program;
        if (!reviews)
            selectPocketLedger();
        QCOMPARE(program.main().GB_MouseDown(program.main().GB(activityGroup), 1, 1), false);
        // The flag is checked before get() is called, because get() can create the window and
        // would then answer the question by itself.
        QVERIFY(ZQ::W7B);
        QVERIFY(W7::get().visible());
    }

    void theRatingsGroupPointsOnceReviewsWereListed()
    {
        SeededProgram program(SeededProgram::Files::None);
        W1 &main = program.main();
        // With no reviews listed the ratings group keeps its ordinary cursor, while the activity
        // group points regardless.
        main.GB_MouseEnter(main.GB(ratingsGroup));
        main.GB_MouseEnter(main.GB(activityGroup));
        QVERIFY(!pointingHand(main.GB(ratingsGroup)));
        QVERIFY(pointingHand(main.GB(activityGroup)));
        main.L(0).addRow("fr");
        // A real enter event is sent this time, which also checks that the widget passes it on to
        // the handler.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(main.GB(ratingsGroup).widget(), &enter);
        QVERIFY(pointingHand(main.GB(ratingsGroup)));
        // The hand stays after the reviews are gone: entering with an empty list does not set it,
        // but does not take it back either.
        main.L(0).deleteAllRows();
        main.GB_MouseEnter(main.GB(ratingsGroup));
        QVERIFY(pointingHand(main.GB(ratingsGroup)));
        // Other groups lead nowhere.
        main.GB_MouseEnter(main.GB(0));
        QVERIFY(!pointingHand(main.GB(0)));
    }

    void labelsOpenTheirPagesAndPointWhileTheyShowAText()
    {
        SeededProgram program;
        testsupport::BrowserRecorder browser;
        W1 &main = program.main();
        // Four labels are pressed but three addresses are expected: label 0 opens nothing, and 2,
        // 5 and 7 open the developer, genre and application pages in that order.
        for (int label : {0, 2, 5, 7})
            QCOMPARE(main.LA_MouseDown(main.LA(label), 1, 1), false);
        QCOMPARE(browser.opened, QList<QUrl>({QUrl("https://store.example/developer/id3333333339"),
                                              QUrl("https://store.example/genre/education"),
                                              QUrl("https://store.example/app/id333333333")}));
        for (int label : {0, 2, 5, 7})
            main.LA_MouseEnter(main.LA(label));
        // Label 0 shows the application's number, yet it does not point, since it leads to no
        // page.
        QVERIFY(!pointingHand(main.LA(0)));
        QVERIFY(pointingHand(main.LA(2)) && pointingHand(main.LA(5)) && pointingHand(main.LA(7)));
    }

    void anEmptyLabelDoesNotPoint()
    {
        SeededProgram program(SeededProgram::Files::None);
        // Label 2 points in the test above, where it shows a text. Without an application it is
        // empty and keeps the ordinary cursor.
        program.main().LA_MouseEnter(program.main().LA(2));
        QVERIFY(!pointingHand(program.main().LA(2)));
    }

    void aPageThatCannotOpenIsTold_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        // A file address is well formed but not a web address, so it has to be refused before it
        // reaches the browser.
        QTest::newRow("not a web address") << "file:///etc/passwd";
    }
    void aPageThatCannotOpenIsTold()
    {
        QFETCH(QString, address);
        SeededProgram program;
        testsupport::BrowserRecorder browser;
        // The address that label 2 opens is replaced after loading, so the program itself starts
        // with ordinary data.
        ZQ::str10 = address;
        SeededProgram::answer(platform::MessageDialog::Button::Action);
        program.main().LA_MouseDown(program.main().LA(2), 1, 1);
        QCOMPARE(browser.opened.size(), 0);
        QCOMPARE(SeededProgram::shown().size(), 1);
        QCOMPARE(SeededProgram::shown()[0].message, QString("The web page could not be opened."));
        // The explanation quotes the address even when it is empty, in which case two quotation
        // marks stand side by side.
        QVERIFY(SeededProgram::shown()[0].explanation.contains("\"" + address + "\""));
    }

    void theIconOpensTheStorePage_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("withReviews");
        QTest::addColumn<int>("review");
        QTest::addColumn<QString>("page");
        QTest::newRow("no application") << false << false << -1 << "";
        QTest::newRow("no review listed") << true << false << -1 << "https://store.example/app/id222222222";
        QTest::newRow("no review selected") << true << true << -1 << "https://store.example/app/id333333333";
        // The country of the selected review goes into the address: row 2 gives /de/app/ where the
        // other rows have /app/.
        QTest::newRow("a review selected") << true << true << 2 << "https://store.example/de/app/id333333333";
    }
    void theIconOpensTheStorePage()
    {
        QFETCH(bool, files);
        QFETCH(bool, withReviews);
        QFETCH(int, review);
        QFETCH(QString, page);
        SeededProgram program(files ? SeededProgram::Files::MainWindowFixtures : SeededProgram::Files::None);
        testsupport::BrowserRecorder browser;
        W1 &main = program.main();
        if (files && !withReviews)
            selectPocketLedger();
        // -1 leaves the review list without a selection, which the first three rows need.
        main.L(0).setListIndex(review);
        QCOMPARE(main.CA_MouseDown(main.CA(0), 1, 1), false);
        // CA(1) is pressed as well, yet the expected list holds one page at most, so a page opened
        // by it would fail the comparison.
        QCOMPARE(main.CA_MouseDown(main.CA(1), 1, 1), false);
        QCOMPARE(browser.opened, page.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(page)}));
        main.CA_MouseEnter(main.CA(0));
        main.CA_MouseEnter(main.CA(1));
        // The icon points when an application is loaded, with or without reviews.
        QCOMPARE(pointingHand(main.CA(0)), files);
        QVERIFY(!pointingHand(main.CA(1)));
    }

    // While busy with no review listed, Add refuses for the busy state, Data Mining for want of reviews;
    // the drop-down buttons' own presses run nothing.
    void toolButtonsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Add") << "Add" << "busy";
        QTest::newRow("Data Mining") << "Data Mining" << "data mining";
        for (const char *button : {"Refresh", "Remove", "Export", "Tools"})
            QTest::newRow(button) << button << "";
    }
    void toolButtonsRunTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        SeededProgram program(SeededProgram::Files::None);
        // The program counts as busy until this object goes out of scope at the end of the test.
        const ZQ::BusyScope busy;
        QStringList expected;
        // Title and message joined by " / " is the form in which observed() lists a box.
        if (refusal == "busy")
            expected << ZQ::message_busy_title() + " / " + ZQ::message_busy_();
        else if (refusal == "data mining")
            expected << ZQ::message_data_title() + " / " + ZQ::message_data_();
        // An answer is queued just for the buttons that refuse; the others must not open a box
        // that would use it.
        if (!expected.isEmpty())
            SeededProgram::answer(platform::MessageDialog::Button::Action);
        // The presses are counted because a name found on no button would otherwise pass as a
        // button that runs nothing.
        int pressed = 0;
        for (int position = 0; position < program.main().TC->count(); ++position) {
            if (program.main().TC->item(position)->name() == button) {
                program.main().TC->item(position)->press();
                ++pressed;
            }
        }
        QCOMPARE(pressed, 1);
        QCOMPARE(testsupport::observed(), expected);
    }

    void stopEndsTheRunningFetch()
    {
        SeededProgram program;
        W1 &main = program.main();
        // The fetch is imitated by hand: the flag is set and the third tool button gets the push
        // style and the stop name.
        ZQ::b4 = true;
        ZQ::tb3->setStyle(platform::ToolButton::Style::Push);
        ZQ::tb3->setName(ZQ::stop_());
        // A value below the end makes the jump to 100 visible.
        main.PB->setValue(40);
        ZQ::tb3->press();
        QCOMPARE(main.PB->value(), 100);
        QCOMPARE(main.PB->maximum(), 100);
        QCOMPARE(main.LX1(6).text(), QString("Process : Extraction"));
        // Stopping has also emptied the review list, which held five rows.
        QCOMPARE(main.L(0).listCount(), 0);
        ZQ::b4 = false;
    }

    // The button is dressed as Stop again, but the flag stays unset, and that alone makes the
    // press do nothing.
    void stopOnceTheFetchHasEndedDoesNothing()
    {
        SeededProgram program;
        W1 &main = program.main();
        ZQ::tb3->setStyle(platform::ToolButton::Style::Push);
        ZQ::tb3->setName(ZQ::stop_());
        const QString process = main.LX1(6).text();
        ZQ::tb3->press();
        QCOMPARE(main.LX1(6).text(), process);
        QCOMPARE(main.L(0).listCount(), 5);
        // A stop that ran would have set the maximum to 100, as in the test above.
        QCOMPARE(main.PB->maximum(), 155);
    }

    void dropDownItemsReachTheirCommands_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("reviewsUnselected");
        QTest::addColumn<Outcome>("outcome");
        for (const QString &language : {QString(), QString("fr")}) {
            // The item texts below are read in the language set here, so it has to be set before
            // they are asked for.
            ShellFixture::useLanguage(language);
            // The suffix keeps row names apart where one item is listed twice, as for the review
            // export with and without reviews.
            const auto row = [&](const QString &item, bool reviewsUnselected, Outcome outcome) {
                QTest::addRow("%s %s%s", qPrintable(language.isEmpty() ? "en" : language), qPrintable(item),
                              reviewsUnselected ? " (reviews listed)" : "")
                    << language << item << reviewsUnselected << outcome;
            };
            row(ZQ::export_application_(), false, Outcome::ExportApplicationRefused);
            row(ZQ::export_author_list_(), false, Outcome::ExportAuthorsRefused);
            row(ZQ::export_reviews_(), false, Outcome::ExportReviewsRefused);
            row(ZQ::export_reviews_(), true, Outcome::ExportReviewsAsked);
            // Reviews are listed but none is selected, and this command needs one to start from,
            // so it gives a different refusal.
            row(ZQ::export_reviews_from_1_(), true, Outcome::ExportReviewUnselected);
            row(ZQ::remove_application_(), false, Outcome::RemoveApplicationRefused);
            row(ZQ::remove_all_applications_(), false, Outcome::RemoveApplicationRefused);
            row(ZQ::delete_all_reviews_from_(), false, Outcome::DeleteReviewsRefused);
            row(ZQ::refresh_application_(), false, Outcome::RefreshApplicationRefused);
            row(ZQ::refresh_reviews_(), false, Outcome::RefreshReviewsRefused);
            row(ZQ::ratings_(), false, Outcome::ChartRefused);
            row(ZQ::author_(), false, Outcome::AuthorRefused);
            row(ZQ::application_(), false, Outcome::ApplicationRefused);
            // The log needs neither an application nor a review, so its window opens even in an
            // empty program.
            row(ZQ::logs_(), false, Outcome::LogWindowShown);
        }
        // The language is shared by the whole program; left at fr it would change the texts in
        // later tests.
        ShellFixture::useLanguage(QString());
    }
    void dropDownItemsReachTheirCommands()
    {
        QFETCH(QString, language);
        QFETCH(QString, item);
        QFETCH(bool, reviewsUnselected);
        QFETCH(Outcome, outcome);
        // The program starts in the row's language so that its menus carry the texts collected for
        // the row.
        SeededProgram program(reviewsUnselected ? SeededProgram::Files::MainWindowFixtures : SeededProgram::Files::None,
                              language);
        program.main().L(0).setListIndex(-1);
        platform::MenuItem *chosen = dropDownItem(item);
        // A text found in no menu ends the test here, before the null pointer is used.
        QVERIFY(chosen);
        // Takes the outcome, so that a box it brings is answered; it has to come before choose(),
        // which runs the command at once.
        testsupport::answerRefusal(outcome);
        chosen->choose();
        QCOMPARE(testsupport::observed(), testsupport::expected(outcome));
    }

    void separatorsAndOtherTextsRunNothing()
    {
        SeededProgram program(SeededProgram::Files::None);
        // The items are made by hand and given straight to the handler, with no need for a menu
        // that holds them.
        platform::MenuItem separator(QStringLiteral("-"));
        // The space at the end makes this a different text: items are recognised by an exact
        // match, not by how they begin.
        platform::MenuItem other(QStringLiteral("Export reviews "));
        program.main().TC_DropDownMenuAction(*ZQ::tb4, separator);
        program.main().TC_DropDownMenuAction(*ZQ::tb4, other);
        QCOMPARE(testsupport::observed(), QStringList());
    }
};

ZQ_TEST(SidebarCommandsTest)

#include "sidebarcommands_test.moc"
