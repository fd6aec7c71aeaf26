/*
 * Follows the data-mining window from its opening through extraction, filters and cell colours to
 * the charts. Tests of the extraction list reviews in the main window and go through the command,
 * the toolbar and the timer. Tests of filters, colours and charts write rows directly with
 * fillMiningTable, which also works out tags and totals. Most actions call the window's handlers;
 * the few that use real mouse clicks first wait for the window or menu to be on screen. Answers to
 * dialogs are queued before the action that asks for them.
 */
#include "support/harness.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QPainter>
#include <QTest>

#include "miningfixture.h"
#include "mining/miningchart.h"
#include "mining/miningcommands.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "shell/menubar.h"
#include "windows/windowmanager.h"
#include "shell/texts.h"
#include "support/timescale.h"
#include "support/toolbarclicks.h"

using namespace testsupport;

namespace {

// The data-mining window opened over three reviews from France.
W12 &openOverFrenchReviews()
{
    listApplication("Weather", "123456");
    // The reviews must be listed before the command runs, since it refuses an empty review table.
    // A sum of 12 over three reviews makes each rating a 4.
    listReviews(reviewsOf("fr", 3, 12));
    ZQ::action_load_data_mining();
    return W12::get();
}

// Calls the toolbar's handler directly and returns without waiting, so a caller can look at the
// state between the press and the timer.
void press(platform::ToolButton *button)
{
    W12 &window = W12::get();
    window.TB1_Action(*window.TB1, *button);
}

// Passes tb20, the button for the means, even when the entry is one for counts. The handler
// therefore has to tell the column from the entry.
void choose(const QString &entry)
{
    W12 &window = W12::get();
    platform::MenuItem item(entry, entry);
    window.TB1_DropDownMenuAction(*window.TB1, *ZQ::tb20, item);
}

// Reads the code column from top to bottom, so a comparison checks the order of the rows as well
// as which ones are left.
QStringList codes()
{
    QStringList result;
    for (const QStringList &row : miningRows())
        result << row[1];
    return result;
}

// Where a label draws its text, in its window's content coordinates.
QRect drawnText(const platform::Label &label)
{
    // The style computes the rectangle from the font, the alignment and the text, because the
    // label itself can be much wider than what it draws. Mapping it to the content widget lets two
    // labels be compared with each other.
    const QLabel &shown = *label.label();
    const QRect inLabel = shown.style()->itemTextRect(shown.fontMetrics(), shown.contentsRect(), int(shown.alignment()),
                                                      true, shown.text());
    return inLabel.translated(shown.mapTo(W12::get().contentWidget(), QPoint(0, 0)));
}

// Opens a menu of the window's own menubar by a click on its title, then clicks `item` in it.
void clickInMenubar(QMenuBar &bar, const platform::MenuItem &title, const platform::MenuItem &item)
{
    // The menu has no place on screen until it is open, so its entry is clicked only after the
    // wait. A check that fails in here ends this helper but not the test that called it.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title.action()).center());
    QMenu &menu = *title.menu();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item.action()).center());
}

// Fills a cell before painting, so a pixel that still has this colour was left alone by the
// handler.
const QColor unpainted(0x12, 0x34, 0x56);

// The colour the paint handler leaves in a cell that held `unpainted`.
QColor paintedCell(int row, int column)
{
    QImage cell(60, 14, QImage::Format_RGB32);
    cell.fill(unpainted);
    QPainter painter(&cell);
    platform::Graphics g(painter, cell.size());
    W12 &window = W12::get();
    // A handler that returns true makes the result transparent. The tests expect a band colour,
    // white or the untouched fill, so they also require it to return false.
    const bool handled = window.AL__CellBackgroundPaint(*window.AL_, g, row, column);
    // The painter has to finish before the picture is read. The pixel taken is the middle of the
    // 60 x 14 cell.
    painter.end();
    return handled ? QColor(Qt::transparent) : QColor(cell.pixel(30, 7));
}

} // namespace

class MiningWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theCommandIsRefusedWithoutReviews()
    {
        MiningFixture program;
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        ZQ::action_load_data_mining();
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].message, ZQ::message_data_title());
        QCOMPARE(program.dialogs.shown()[0].explanation, ZQ::message_data_());
        // The message belongs to the main window, as the mining window is not there yet and must
        // not be created by the refusal.
        QCOMPARE(program.dialogs.shown()[0].ownerWindow, &W1::get());
        QVERIFY(!W12::exists());
    }

    void theFirstOpeningShowsAnEmptyTable()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        listReviews({{"fr", "5"}});
        ZQ::action_load_data_mining();
        W12 &window = W12::get();
        QCOMPARE(window.title(), QStringLiteral("Data Mining : Weather (123456)"));
        QCOMPARE(window.PP->value(), int(W12::tablePage));
        // Opening the window does not extract anything. A review is listed, yet the table stays
        // empty until the Extraction button is pressed.
        QCOMPARE(window.AL_->listCount(), 0);
        QCOMPARE(QStringList({window.AL_->heading(0), window.AL_->heading(1), window.AL_->heading(2),
                              window.AL_->heading(3)}),
                 QStringList({"Country", "Country code", "Number of Vurovas", "Average ratings"}));
        QCOMPARE(miningTotals(), QStringList({"", "", "", ""}));
        // The colour options stay disabled while there are no rows for them to colour.
        for (int box = 0; box < 2; ++box)
            QVERIFY(!window.AC_(box).enabled() && !window.AC_(box).value());
        for (int button = 0; button < 4; ++button)
            QVERIFY(window.P(button).enabled());
        QStringList names;
        for (int position = 0; position < window.TB1->count(); ++position)
            names << window.TB1->item(position)->name();
        QCOMPARE(names, QStringList({"Extraction", "Export", "Number of Vurovas", "Average ratings"}));
        QVERIFY(ZQ::W12B);
    }

    void extractionShowsTheLoadingPageThenTheTable()
    {
        MiningFixture program;
        W12 &window = openOverFrenchReviews();
        press(ZQ::tb18);
        // The press turns the page and starts a one-shot timer. The rows are built only when it
        // fires, which needs the event loop run by the wait below, so the table is still empty
        // here.
        QCOMPARE(window.PP->value(), int(W12::loadingPage));
        QCOMPARE(window.TI.mode(), platform::Timer::Mode::Single);
        QCOMPARE(window.AL_->listCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(window.PP->value(), int(W12::tablePage), testsupport::patientWaitMs);
        QCOMPARE(codes(), QStringList({"fr"}));
        QCOMPARE(window.TI.mode(), platform::Timer::Mode::Off);
        QVERIFY(window.AC_(0).enabled() && window.AC_(1).enabled());
    }

    void extractionOnAnotherPageOnlyReturnsToTheTable()
    {
        MiningFixture program;
        W12 &window = openOverFrenchReviews();
        press(ZQ::tb18);
        // The second press arrives on the loading page. It goes back to the table and stops the
        // timer, so the first extraction is dropped and no row appears.
        press(ZQ::tb18);
        QCOMPARE(window.PP->value(), int(W12::tablePage));
        QCOMPARE(window.TI.mode(), platform::Timer::Mode::Off);
        QCOMPARE(window.AL_->listCount(), 0);
    }

    void extractionWithoutReviewsIsRefusedWithinTheWindow()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        listReviews({{"fr", "5"}});
        ZQ::action_load_data_mining();
        // The reviews are removed after the window has opened, so this time the button meets the
        // empty table. The message then belongs to the mining window and the page does not change.
        W1::get().L(0).deleteAllRows();
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        press(ZQ::tb18);
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].ownerWindow, &W12::get());
        QCOMPARE(W12::get().PP->value(), int(W12::tablePage));
    }

    void reopeningStartsAfresh()
    {
        MiningFixture program;
        openOverFrenchReviews();
        ZQ::build_ratings_country();
        // Checking the box sets the global W12CB. It would outlast the window if closing did not
        // clear it.
        W12::get().AC_(0).setValue(true);
        QVERIFY(W12::get().close());
        QVERIFY(!ZQ::W12CB && !ZQ::W12B);
        ZQ::action_load_data_mining();
        QCOMPARE(W12::get().AL_->listCount(), 0);
        // Four buttons and not eight: reopening must not add a second set.
        QCOMPARE(W12::get().TB1->count(), 4);
    }

    // The window's menubar leaves the shared menus with the window; the menus go on working, from the
    // main window's menubar, at each opening by the menu item.
    void closingTheWindowTakesItsMenubarOffTheMenus()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        listReviews(reviewsOf("fr", 3, 12));
        MB_main &bar = MB_main::get();
        // Taken before the mining window opens, so the checks below do not depend on how many
        // menubars already show the menus.
        const int shownIn = platform::testing::menuHostCount(bar);
        // The second round would show a menubar left behind by the first, as the count would then
        // be one too high.
        for (int opening = 0; opening < 2; ++opening) {
            bar.named("tools_data_mining_").choose();
            QVERIFY(W12::exists());
            QCOMPARE(platform::testing::menuHostCount(bar), shownIn + 1);
            QVERIFY(W12::get().close());
            // Waits for the count to fall, as the menubar may leave the menus only after close has
            // returned.
            QTRY_COMPARE(platform::testing::menuHostCount(bar), shownIn);
        }
        auto *mainBar = W1::get().widget()->findChild<QMenuBar *>();
        QVERIFY(mainBar);
        // An item appended now must turn up in the main window's menubar, which shows that it
        // still follows the shared menus.
        platform::MenuItem &added = bar.append("Added", "Added");
        QVERIFY(mainBar->actions().contains(added.action()));
        // Takes the added item out again so that the shared menubar is left as it was found.
        bar.remove(bar.count() - 1);
    }

    // A second command on the open window follows the newly selected application in its title only.
    void aSecondCommandRetitlesTheOpenWindowAndKeepsOneToolbar()
    {
        MiningFixture program;
        W12 &window = openOverFrenchReviews();
        ZQ::build_ratings_country();
        listApplication("Tides", "654321");
        listReviews(reviewsOf("de", 2, 8));
        ZQ::action_load_data_mining();
        // The same address means that the open window was reused and not replaced.
        QCOMPARE(&W12::get(), &window);
        QCOMPARE(window.title(), QStringLiteral("Data Mining : Tides (654321)"));
        QCOMPARE(window.TB1->count(), 4);
        // Reviews from de were listed after the extraction, but the table still shows fr: the
        // command does not extract again.
        QCOMPARE(codes(), QStringList({"fr"}));
        ZQ::m_open(12);
        QCOMPARE(window.TB1->count(), 4);
    }

    // On a page of the window the Edit menu copies and selects; nothing there can be edited.
    void theEditMenuCopiesAndSelectsOnTheWebViews()
    {
        MiningFixture program;
        W12 &window = openOverFrenchReviews();
        QTemporaryDir folder;
        QFile page(folder.filePath("page.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Vurova Quorvane map</p></body></html>");
        page.close();
        QWebEngineView *view = window.HV(0).view();
        // The spy is connected before the load begins so that the end of loading cannot be missed.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        window.HV(0).loadFile(page.fileName());
        // The view has to be on the visible page before it can take the keyboard focus.
        window.PP->setValue(W12::mapPage);
        QVERIFY(loaded.wait(testsupport::patientWaitMs));
        window.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.widget()));
        view->setFocus();
        // A web view may pass the focus on to a widget inside it, so one of its descendants is
        // accepted as well.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && (QApplication::focusWidget() == view ||
                                                                  view->isAncestorOf(QApplication::focusWidget())),
                                 testsupport::patientWaitMs);
        // A known text on the clipboard makes sure that the match further down comes from the copy
        // made here.
        QApplication::clipboard()->setText("on the clipboard");

        MB_main &bar = MB_main::get();
        const QStringList neverOnAPage{"EditUndo", "EditCut", "EditPaste", "EditClear"};
        // Brings the enabled states up to date for the widget that has the focus. It has to run
        // again after the selection changes, before the states are read.
        App::get().enableMenuItems();
        QVERIFY2(!bar.named("EditCopy").enabled(), "nothing selected yet");
        QVERIFY(bar.named("EditSelectAll").enabled());
        for (const QString &item : neverOnAPage)
            QVERIFY2(!bar.named(item).enabled(), qPrintable(item));
        bar.named("EditSelectAll").choose();
        // The page selects its text asynchronously, so the states are updated only once the view
        // reports a selection.
        QTRY_VERIFY_WITH_TIMEOUT(view->hasSelection(), testsupport::patientWaitMs);
        App::get().enableMenuItems();
        QVERIFY(bar.named("EditCopy").enabled());
        for (const QString &item : neverOnAPage)
            QVERIFY2(!bar.named(item).enabled(), qPrintable(item));
        bar.named("EditCopy").choose();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().trimmed(), QString("Vurova Quorvane map"),
                                  testsupport::patientWaitMs);

        // By mouse: the window's own Edit menu, and the focus stays on the page.
        QApplication::clipboard()->setText("on the clipboard");
        auto *ownBar = window.widget()->findChild<QMenuBar *>();
        QVERIFY(ownBar);
        // The clipboard was reset just before, so the earlier copy cannot satisfy this check. The
        // entry still needs the page's selection, which opening the menu must not lose.
        clickInMenubar(*ownBar, bar.named("EditMenu"), bar.named("EditCopy"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().trimmed(), QString("Vurova Quorvane map"),
                                  testsupport::patientWaitMs);
    }

    // Each caption of the totals shows whole and its value stands clear of it, in either language.
    void theTotalsStandClearOfTheirCaptions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "";
        QTest::newRow("French") << "fr";
    }
    void theTotalsStandClearOfTheirCaptions()
    {
        QFETCH(QString, language);
        MiningFixture program;
        // The language is set before the mining window is first asked for in this test.
        ShellFixture::useLanguage(language);
        // Every store, with the largest totals a table gives.
        QList<QStringList> rows;
        for (const QString &code : std::as_const(ZQ::ar1))
            rows.append({code, "999", "5.00"});
        QCOMPARE(rows.size(), 155);
        fillMiningTable(rows);
        W12 &window = W12::get();
        // 155 countries with 999 reviews each make 154845, and 155 means of 5.00 make 775.00. The
        // final score is left out of the comparison.
        QCOMPARE(miningTotals().mid(0, 3), QStringList({"154845", "155", "775.00"}));
        // Each pair holds the index of a caption and that of its value: reviews, countries and
        // total sum.
        for (const auto &[caption, value] : {std::pair{0, 3}, std::pair{1, 4}, std::pair{6, 7}}) {
            const platform::Label &captionLabel = window.L_(caption);
            const QRect captionText = drawnText(captionLabel);
            const QRect valueText = drawnText(window.L_(value));
            const QRect captionArea = captionLabel.label()->contentsRect().translated(
                captionLabel.label()->mapTo(window.contentWidget(), QPoint(0, 0)));
            // The caption must fit inside its own label, or part of it would be cut off.
            QVERIFY2(captionArea.contains(captionText), qPrintable(captionLabel.text()));
            // QRect::right is the last column inside the rectangle, so the strict comparison means
            // that the two texts share no column.
            QVERIFY2(captionText.right() < valueText.left(), qPrintable(captionLabel.text()));
        }
    }

    void filtersRemoveStrictly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("kept");
        // Each row is named after what its button removes. Button 0 drops al with 051 but keeps
        // ai, which stands exactly on 050.
        QTest::newRow("> 050") << 0 << QStringList({"ae", "ag", "ai"});
        QTest::newRow("< 049") << 1 << QStringList({"ag", "ai", "al"});
        QTest::newRow("< 2.98") << 2 << QStringList({"ae", "ag", "ai"});
        // Only ai with 4.00 is above the limit; ae has exactly 3.99 and stays.
        QTest::newRow("> 3.99") << 3 << QStringList({"ae", "ag", "al"});
    }
    void filtersRemoveStrictly()
    {
        QFETCH(int, button);
        QFETCH(QStringList, kept);
        MiningFixture program;
        // Each limit is met exactly by one row and passed by one other, so a filter that also
        // removed equal values would lose a row too many.
        fillMiningTable({{"ae", "048", "3.99"}, {"ag", "049", "2.98"}, {"ai", "050", "4.00"}, {"al", "051", "2.97"}});
        W12 &window = W12::get();
        window.P_Action(window.P(button));
        QCOMPARE(codes(), kept);
        // The number of countries has to follow the filter, which shows that the totals are worked
        // out again.
        QCOMPARE(window.L_(4).text(), QString::number(kept.size()));
    }

    void filtersAddUp()
    {
        MiningFixture program;
        fillMiningTable({{"ae", "048", "3.00"}, {"ag", "049", "4.00"}, {"ai", "050", "2.00"}, {"al", "051", "5.00"}});
        W12 &window = W12::get();
        window.P_Action(window.P(0));
        // The second filter works on what the first one left. al goes with 051, then ae with 048,
        // leaving 49 + 50 = 99 reviews and means of 4.00 + 2.00 = 6.00, or 3.00 per country.
        window.P_Action(window.P(1));
        QCOMPARE(codes(), QStringList({"ag", "ai"}));
        QCOMPARE(miningTotals(), QStringList({"99", "2", "6.00", "3.00"}));
    }

    void aFilterThatEmptiesTheTableIsToldOnce()
    {
        MiningFixture program;
        // Both counts are above 050, so button 0 removes every row in one go. The user gets one
        // message and not one for each row.
        fillMiningTable({{"ae", "051", "3.00"}, {"ag", "090", "4.00"}});
        W12 &window = W12::get();
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        window.P_Action(window.P(0));
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].explanation, ZQ::message_data_1());
        QCOMPARE(miningTotals(), QStringList({"", "", "", ""}));
        // A filter pressed on the empty table brings the message again, so a second answer has to
        // be queued.
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        window.P_Action(window.P(3));
        QCOMPARE(program.dialogs.shown().size(), 2);
    }

    void cellsTakeTheChosenBands_data()
    {
        QTest::addColumn<bool>("ratings");
        QTest::addColumn<bool>("reviews");
        QTest::addColumn<QList<QColor>>("columns");
        const QColor white = ZQ::c_white;
        QTest::newRow("none") << false << false << QList<QColor>{white, white, white, white};
        // With a single option on, the whole row takes that option's band, here green for the mean
        // 4.10.
        QTest::newRow("ratings") << true << false
                                 << QList<QColor>{ZQ::c_green, ZQ::c_green, ZQ::c_green, ZQ::c_green};
        QTest::newRow("reviews") << false << true
                                 << QList<QColor>{ZQ::c_orange, ZQ::c_orange, ZQ::c_orange, ZQ::c_orange};
        // With both options on, the count and the mean each keep their own band, and the name and
        // code cells are not painted at all.
        QTest::newRow("both") << true << true << QList<QColor>{unpainted, unpainted, ZQ::c_orange, ZQ::c_green};
    }
    void cellsTakeTheChosenBands()
    {
        QFETCH(bool, ratings);
        QFETCH(bool, reviews);
        QFETCH(QList<QColor>, columns);
        MiningFixture program;
        fillMiningTable({{"fr", "049", "4.10"}});
        W12 &window = W12::get();
        window.AC_(0).setValue(ratings);
        window.AC_(1).setValue(reviews);
        for (int column = 0; column < 4; ++column)
            QCOMPARE(paintedCell(0, column), columns[column]);
        // The table has one row, so row 1 lies past its end and the handler must leave it alone.
        QCOMPARE(paintedCell(1, 0), unpainted);
        QCOMPARE(window.AL_->listIndex(), -1);
    }

    void chartEntriesAreRefusedOnAnEmptyTable()
    {
        MiningFixture program;
        W12 &window = W12::get();
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        choose(ZQ::meanEntry(ZQ::graph_bar_()));
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].explanation, ZQ::message_data_1());
        // The refusal must come before the page is turned, so the user stays on the table.
        QCOMPARE(window.PP->value(), int(W12::tablePage));
    }

    void aClickOnAChartButtonsIconOpensItsMenu_data()
    {
        QTest::addColumn<bool>("byCount");
        QTest::newRow("Number of Vurovas") << true;
        QTest::newRow("Average ratings") << false;
    }
    void aClickOnAChartButtonsIconOpensItsMenu()
    {
        QFETCH(bool, byCount);
        MiningFixture program;
        fillMiningTable({{"fr", "050", "4.99"}, {"de", "012", "1.00"}});
        W12 &window = W12::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        platform::ToolButton &button = byCount ? *ZQ::tb21 : *ZQ::tb20;
        const QString entry = byCount ? ZQ::countEntry(ZQ::graph_bar_()) : ZQ::meanEntry(ZQ::graph_bar_());
        QMenu *shown = clickIcon(button, clickEntry(entry));
        // The menu that opened must be the button's own, and choosing its entry must lead to the
        // chart page.
        QCOMPARE(shown, button.widget()->menu());
        QTRY_COMPARE(window.PP->value(), int(W12::chartPage));
        // The pointer was left on the menu's entry: the button is drawn neither pressed nor hovered.
        QVERIFY(!button.widget()->isDown());
        // The hover state may change only when later events are handled, so it is waited for,
        // while the pressed state is checked at once.
        QTRY_VERIFY(!button.widget()->underMouse());
    }

    void theChartFollowsTheChosenEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QList<QColor>>("colours");
        // The bars use the whole part of each mean, so 4.99, 1.00 and 3.99 become 4, 1 and 3. The
        // colours still follow the full text: 3.99 is green, although a plain 3 would not be.
        QTest::newRow("bar by mean") << ZQ::meanEntry(ZQ::graph_bar_()) << 1 << QList<qint64>{4, 1, 3}
                                     << QList<QColor>{ZQ::c_green, ZQ::c_red, ZQ::c_green};
        // Counts lose their leading zeros as numbers, and their bands give green for 050, orange
        // for 012 and red for 003.
        QTest::newRow("line by count") << ZQ::countEntry(ZQ::graph_line_()) << 3 << QList<qint64>{50, 12, 3}
                                       << QList<QColor>{ZQ::c_green, ZQ::c_orange, ZQ::c_red};
    }
    void theChartFollowsTheChosenEntry()
    {
        QFETCH(QString, entry);
        QFETCH(int, kind);
        QFETCH(QList<qint64>, values);
        QFETCH(QList<QColor>, colours);
        MiningFixture program;
        fillMiningTable({{"fr", "050", "4.99"}, {"de", "012", "1.00"}, {"it", "003", "3.99"}});
        // The kind and column come from the entry alone.
        choose(ZQ::meanEntry(ZQ::graph_line_()));
        // A different entry was chosen just before, so a kind or column kept from that choice
        // would show up here.
        choose(entry);
        W12 &window = W12::get();
        QCOMPARE(window.PP->value(), int(W12::chartPage));
        const CHP &chart = *window.CH;
        QCOMPARE(chart.charttype, kind);
        // The chart numbers its items from 1, so the element at index 0 is skipped in the values
        // and captions. For the same reason the expected colours are read at item - 1.
        QCOMPARE(chart.values.mid(1), values);
        QCOMPARE(chart.captions.mid(1), QList<QString>({"fr", "de", "it"}));
        for (int item = 1; item <= chart.itemCount(); ++item)
            QCOMPARE(chart.itemColor(item), colours[item - 1]);
    }
};

ZQ_TEST(MiningWindowTest)
#include "miningwindow_test.moc"
