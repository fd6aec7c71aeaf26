/*
 * Tests the window that shows one application's details. A test selects an application in the main
 * window, may change one of its cells there, then runs ZQ::action_load_application() and reads the
 * list, texts, pages and buttons of the details window. Running the command again refills the open
 * window in place, while closing it makes the next run start afresh. The window, its buttons and
 * its flags are reached through static accessors and ZQ globals, so each test starts a program of
 * its own. Clicks are made by calling the handlers directly, with a recorder standing in for the
 * browser.
 */
#include "support/harness.h"

#include <QTest>

#include "detailstestsupport.h"
#include "details/applicationwindow.h"
#include "details/detailcommands.h"
#include "shell/cocoakit.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "support/overlongtexts.h"
#include "support/recorders.h"

using testsupport::mainWindowBox;
using testsupport::selectApplication;
using testsupport::shownMessages;

namespace {

// Reads one column of the details list from top to bottom, blank separator row included, so that a
// test can compare labels (column 0) or values (column 1) in one go. The details window has to be
// open and filled before the call.
QStringList column(int n)
{
    const platform::ListBox &list = *W5::get().L;
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, n);
    return cells;
}

// Overwrites one cell of the application selected in the main list, to give the window input that
// the sample applications lack. It needs a selection, and it has to run before
// ZQ::action_load_application(), since an open window shows the change after the command has run
// again.
void setApplicationCell(int n, const QString &text)
{
    platform::ListBox &applications = W1::get().L(1);
    applications.setCell(applications.listIndex(), n, text);
}

// Calls the click handler without a mouse event and checks that it returns false. A failed QVERIFY
// leaves just this helper, so the calling test still goes on to its next line.
void clickValue(int row, int n = 1) { QVERIFY(!W5::get().L_CellClick(*W5::get().L, row, n, 2, 2)); }

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a data
// table, so changed cells and open windows don't reach the next case.
class ApplicationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { program_ = testsupport::startWithThreeApplications(); }
    void cleanup() { testsupport::stopProgram(program_); }

    // Compares a filled window with Tide Table's data. The backdrop's height follows from fitting
    // the width: 200 * 512 / 300 = 341.3, which gives 341.
    void showsTheSelectedApplication()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        QVERIFY(W5::exists() && ZQ::W5B && ZQ::iw5 == 1);
        W5 &window = W5::get();
        QVERIFY(window.visible());
        QCOMPARE(window.title(), QString("Application : Tide Table (111111111)"));
        QCOMPARE(column(0), QStringList({"Application", "Application bundle", "Application category",
                                         "Application id", "Application price", "Application release date",
                                         "Age bracket", "File size", "Version", "File Wrapper",
                                         "Minimum OS Version", "", "Artist", "Seller", "Seller URL"}));
        // The values stand in the order of the labels above, with row 11 blank in both columns.
        // The size is shown raw and then in decimal units: 24117248 / 1000000 gives 24.1 MB, where
        // units of 1024 * 1024 would give 23.
        QCOMPARE(column(1), QStringList({"Tide Table", "com.example.app1", "Weather", "111111111", "Free",
                                         "2014-03-02T08:00:00Z", "4+", "24117248 / 24.1 MB", "1.4.2", "software",
                                         "10.9", "", "Harbour Tools", "Harbour Tools Ltd",
                                         "https://harbour.example/"}));
        QCOMPARE(window.T(0).text(), QString("\nTide Table does one thing well.\nSecond line."));
        QCOMPARE(window.T(1).text(), QString("\nFixes."));
        // The 300 by 200 artwork fitted into 512 by 512, and into 128 by 128 for the button.
        QCOMPARE(window.C->backdrop().size(), QSize(512, 341));
        QVERIFY(!ZQ::tb9->icon().isNull());
        // Filling leaves no row selected. The rule that a cleared selection falls back to row 0
        // concerns changes made afterwards.
        QCOMPARE(window.L->listIndex(), -1);
    }

    void opensOnThePropertyPageWithTwoButtons()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        W5 &window = W5::get();
        // The page and the pushed button have to agree from the start, because nothing has been
        // pressed yet that could bring them into line.
        QCOMPARE(window.P->value(), W5::propertyPage);
        QCOMPARE(window.TB1->count(), 2);
        QCOMPARE(window.TB1->item(0), ZQ::tb9.data());
        QCOMPARE(window.TB1->item(1), ZQ::tb10.data());
        QCOMPARE(ZQ::tb9->name(), QString("Application"));
        QCOMPARE(ZQ::tb10->name(), QString("Description"));
        QVERIFY(!ZQ::tb10->icon().isNull());
        QVERIFY(ZQ::tb9->pushed());
        QVERIFY(!ZQ::tb10->pushed());
        QCOMPARE(window.width(), 1024);
        QCOMPARE(window.height(), 512);
    }

    void refusesWithoutApplications()
    {
        // Without this reset, make_unique would build the second fixture while the first still
        // existed, since the old one would go away only at the assignment.
        program_.reset();
        program_ = std::make_unique<ProgramFixture>();
        // A formatter put in place beforehand shows whether the refused command gets as far as
        // replacing it: the last check compares pointers, so even an equal new formatter would
        // fail.
        auto formatter = std::make_shared<NSByteCountFormatter>();
        ZQ::c6 = formatter;
        ProgramFixture::expectMessageBox();
        ZQ::action_load_application();
        QCOMPARE(shownMessages(), QStringList({mainWindowBox("No application ?",
                                                             "You should add an application by clicking the Add button.")}));
        QVERIFY(!W5::exists());
        QCOMPARE(ZQ::c6, formatter);
    }

    // An index saved with a title and a description far past their limits (before they were cut at
    // the add) opens with both cut, and the details window, opened by a double-click on the
    // application, shows the cut texts.
    void overlongSavedFieldsAreShownCut()
    {
        // Each overlong text comes as a pair: "text" goes into the saved index, and "kept" is what
        // the windows should show of it after the cut.
        const testsupport::OverlongText title = testsupport::overlongText(testsupport::grinning, ZQ::shortFieldLimit);
        const testsupport::OverlongText description = testsupport::overlongText(testsupport::euro, ZQ::longTextLimit);
        testsupport::stopProgram(program_);
        // The index must hold the long fields when the program starts, so the program made by
        // init() is stopped and replaced by one with its own data file.
        program_ = testsupport::startWith([&](ProgramFixture &program) {
            program.writeDataFile("_ZQ.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<applications>\n\t<application "
                                             "n=\"0\" name=\"Long\" id=\"7\" title=\"" + title.text + "\" description=\""
                                             + description.text + "\"/>\n</applications>\n");
        });
        W1 &main = W1::get();
        QVERIFY(main.title().endsWith(" " + title.kept + " (7)"));
        main.L_DoubleClick(main.L(1));
        W5 &window = W5::get();
        QCOMPARE(window.title(), "Application : " + title.kept + " (7)");
        QCOMPARE(window.L->cell(0, 1), title.kept);
        QCOMPARE(window.T(0).text(), "\n" + description.kept);
    }

    // Pocket Ledger has no artwork, which leaves backdrop and icon null but must not stop the
    // fill: the title is set and all 15 rows are there, separator included.
    void withoutArtworkTheRestIsFilled()
    {
        selectApplication("Pocket Ledger");
        ZQ::action_load_application();
        W5 &window = W5::get();
        QVERIFY(window.C->backdrop().isNull());
        QVERIFY(ZQ::tb9->icon().isNull());
        QCOMPARE(window.title(), QString("Application : Pocket Ledger (222222222)"));
        QCOMPARE(window.L->listCount(), 15);
    }

    // Without artwork the Application button keeps the size it has with one, that of Description.
    void thePageButtonsKeepTheirSizeWithoutArtwork()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        // Taken while the artwork is shown, as the measure for the second window. Closing in
        // between makes the later size come from newly made buttons, not from refilled ones.
        const QSize withArtwork = ZQ::tb9->widget()->sizeHint();
        QVERIFY(W5::get().close());
        selectApplication("Pocket Ledger");
        ZQ::action_load_application();
        // The real heights compared below are settled by the layout once the window is on screen;
        // sizeHint() alone would not need the wait.
        QVERIFY(QTest::qWaitForWindowExposed(W5::get().widget()));
        QCOMPARE(ZQ::tb9->widget()->sizeHint(), withArtwork);
        QCOMPARE(ZQ::tb9->widget()->height(), ZQ::tb10->widget()->height());
        QCOMPARE(ZQ::tb9->widget()->sizeHint().height(), ZQ::tb10->widget()->sizeHint().height());
    }

    void fileSizeThatIsNotANumberCountsAsZero_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("letters") << "big";
        QTest::newRow("empty") << "";
    }
    void fileSizeThatIsNotANumberCountsAsZero()
    {
        QFETCH(QString, stored);
        selectApplication("Tide Table");
        setApplicationCell(21, stored);
        ZQ::action_load_application();
        // The expected text comes from the formatter itself, so its wording for zero is not
        // repeated here. The stored text is kept in front: "big" gives "big / " and the zero size,
        // an empty cell gives " / " and the zero size.
        QCOMPARE(W5::get().L->cell(7, 1), stored + " / " + NSByteCountFormatter().stringFromByteCount(0));
    }

    // Sizes past what the formatter takes show as the largest size it takes, negative ones alike.
    void fileSizeFarOutOfRangeShowsAsASize_data()
    {
        QTest::addColumn<QString>("stored");
        // Both values are valid doubles but far above the largest signed 64-bit integer, about
        // 9.2e18, so they can't simply be converted to a byte count.
        QTest::newRow("1e30") << "1e30";
        QTest::newRow("1e300") << "1e300";
    }
    void fileSizeFarOutOfRangeShowsAsASize()
    {
        QFETCH(QString, stored);
        selectApplication("Tide Table");
        setApplicationCell(21, stored);
        ZQ::action_load_application();
        const QString positive = W5::get().L->cell(7, 1);
        QVERIFY2(positive.startsWith(stored + " / ") && positive.endsWith(" EB"), qPrintable(positive));
        setApplicationCell(21, "-" + stored);
        ZQ::action_load_application();
        const QString negative = W5::get().L->cell(7, 1);
        // The negative size has to mirror the positive one. sliced() drops the stored text and the
        // three characters of " / ", so for "1e30" it skips 4 + 3 = 7 characters and leaves the
        // formatted size, which is then expected behind a minus sign.
        QCOMPARE(negative, "-" + stored + " / -" + positive.sliced(stored.size() + 3));
        QVERIFY2(!negative.contains("inf"), qPrintable(negative));
    }

    // The seller address is column 14 in the main list and also row 14 in the details list. When
    // it is empty, the artist's page takes its place both in the shown text and in what a click
    // opens.
    void emptySellerAddressShowsTheArtistPage()
    {
        testsupport::BrowserRecorder browser;
        selectApplication("Tide Table");
        setApplicationCell(14, QString());
        ZQ::action_load_application();
        QCOMPARE(W5::get().L->cell(14, 1), QString("https://store.example/developer/id1111111119"));
        clickValue(14);
        QCOMPARE(browser.opened, QList<QUrl>({QUrl("https://store.example/developer/id1111111119")}));
    }

    void runningAgainRefillsInPlace()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        // This copy keeps the first formatter alive, so the new one can't be given the same
        // address and the pointer comparison below is reliable.
        const auto firstFormatter = ZQ::c6;
        W5 *first = &W5::get();
        // The page and the selected row are both moved off their starting state to show what a
        // refill keeps: the page stays, the selection goes back to -1.
        ZQ::tb10->press();
        QCOMPARE(first->P->value(), W5::descriptionPage);
        first->L->setListIndex(5);

        selectApplication("Night Sky Atlas");
        ZQ::action_load_application();
        W5 &window = W5::get();
        QCOMPARE(&window, first);
        QVERIFY(ZQ::c6 && ZQ::c6 != firstFormatter);
        QCOMPARE(window.P->value(), W5::descriptionPage);
        QVERIFY(ZQ::tb10->pushed());
        // A refill that appended instead of replacing would show here as 4 buttons and 30 rows.
        QCOMPARE(window.TB1->count(), 2);
        QCOMPARE(window.L->listCount(), 15);
        QCOMPARE(window.L->listIndex(), -1);
        QCOMPARE(window.title(), QString("Application : Night Sky Atlas (333333333)"));
        QCOMPARE(window.L->cell(0, 1), QString("Night Sky Atlas"));
        QVERIFY(window.T(0).text().startsWith("\nNight Sky Atlas"));
    }

    void pageButtonsSwitchThePages()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        W5 &window = W5::get();
        ZQ::tb10->press();
        QCOMPARE(window.P->value(), W5::descriptionPage);
        // isVisibleTo() asks whether the widget would show within its parent, so the answer
        // doesn't depend on the window really being on screen.
        QVERIFY(window.T(0).widget()->isVisibleTo(window.contentWidget()));
        QVERIFY(!window.L->widget()->isVisibleTo(window.contentWidget()));
        QVERIFY(ZQ::tb10->pushed() && !ZQ::tb9->pushed());
        // Pressing the button of the current page must not release it, or no button would be
        // pushed for the page on show.
        ZQ::tb10->press();
        QCOMPARE(window.P->value(), W5::descriptionPage);
        QVERIFY(ZQ::tb10->pushed());
        ZQ::tb9->press();
        QCOMPARE(window.P->value(), W5::propertyPage);
        QVERIFY(ZQ::tb9->pushed() && !ZQ::tb10->pushed());
        QVERIFY(window.L->widget()->isVisibleTo(window.contentWidget()));
    }

    // Row 11 is the blank separator. Landing on it moves to row 12 from either side, so going up
    // from row 12 ends on row 12 again and not on row 10.
    void selectionSkipsTheSeparatorAndNeverEmpties_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("selected");
        QTest::newRow("separator") << -1 << 11 << 12;
        QTest::newRow("down from row 10") << 10 << 11 << 12;
        QTest::newRow("up from row 12") << 12 << 11 << 12;
        QTest::newRow("cleared") << 5 << -1 << 0;
        QTest::newRow("an ordinary row") << 0 << 13 << 13;
    }
    void selectionSkipsTheSeparatorAndNeverEmpties()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, selected);
        selectApplication("Tide Table");
        ZQ::action_load_application();
        platform::ListBox &list = *W5::get().L;
        list.setListIndex(from);
        list.setListIndex(to);
        QCOMPARE(list.listIndex(), selected);
    }

    // An empty address means that the click opens nothing. This holds for labels, for plain values
    // such as the price, and for row -1, a click below the last row.
    void valueCellsOpenTheirPages_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cellColumn");
        QTest::addColumn<QString>("address");
        QTest::newRow("application") << 0 << 1 << "https://store.example/app/id111111111";
        QTest::newRow("category") << 2 << 1 << "https://store.example/genre/weather";
        QTest::newRow("artist") << 12 << 1 << "https://store.example/developer/id1111111119";
        QTest::newRow("seller") << 14 << 1 << "https://harbour.example/";
        QTest::newRow("label of a link") << 0 << 0 << "";
        QTest::newRow("seller label") << 14 << 0 << "";
        QTest::newRow("price") << 4 << 1 << "";
        QTest::newRow("below the rows") << -1 << 1 << "";
    }
    void valueCellsOpenTheirPages()
    {
        QFETCH(int, row);
        QFETCH(int, cellColumn);
        QFETCH(QString, address);
        testsupport::BrowserRecorder browser;
        selectApplication("Tide Table");
        ZQ::action_load_application();
        clickValue(row, cellColumn);
        QCOMPARE(browser.opened, address.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(address)}));
    }

    // The two kinds of link take their address from different places. Row 0 is looked up at the
    // click from the application now selected in the main list, while row 14 opens the address on
    // show, still Tide Table's, as no refill took place.
    void linksFollowTheMainSelectionButTheSellerIsShown()
    {
        testsupport::BrowserRecorder browser;
        selectApplication("Tide Table");
        ZQ::action_load_application();
        selectApplication("Night Sky Atlas");
        clickValue(0);
        clickValue(14);
        QCOMPARE(browser.opened, QList<QUrl>({QUrl("https://store.example/app/id333333333"),
                                              QUrl("https://harbour.example/")}));
        QCOMPARE(W5::get().L->cell(0, 1), QString("Tide Table"));
    }

    // An address with the file scheme doesn't reach the browser, and the user is told in one
    // message box.
    void aLinkThatCannotOpenIsReported()
    {
        testsupport::BrowserRecorder browser;
        selectApplication("Tide Table");
        setApplicationCell(14, "file:///etc/passwd");
        ZQ::action_load_application();
        ProgramFixture::expectMessageBox();
        clickValue(14);
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
    }

    void closingAndRunningAgainGivesAFreshWindow()
    {
        selectApplication("Tide Table");
        ZQ::action_load_application();
        ZQ::tb10->press();
        QVERIFY(W5::get().close());
        QVERIFY(!ZQ::W5B);
        QCOMPARE(ZQ::iw5, 0);
        // Asked before the next command, which makes a new window. That one opens on the property
        // page, although the closed one was left on the description, so the page is kept across
        // refills but not across a close.
        QVERIFY(!W5::exists());

        ZQ::action_load_application();
        W5 &window = W5::get();
        QVERIFY(ZQ::W5B);
        QCOMPARE(window.P->value(), W5::propertyPage);
        QCOMPARE(window.TB1->count(), 2);
        QVERIFY(ZQ::tb9->pushed() && !ZQ::tb10->pushed());
    }

private:
    std::unique_ptr<ProgramFixture> program_;
};

// Every label is translated but "Version".
class ApplicationWindowFrenchTest : public QObject {
    Q_OBJECT
private slots:
    // This class has no init() or cleanup(): the French program is a local that ends with the
    // test, so dialog failures are checked here by hand.
    void labelsInFrench()
    {
        const auto program = testsupport::startWithThreeApplications("fr");
        selectApplication("Tide Table");
        ZQ::action_load_application();
        QCOMPARE(W5::get().L->cell(8, 0), QString("Version"));
        QCOMPARE(W5::get().L->cell(7, 0), ZQ::app_file_size());
        // Without this check an untranslated label would pass, because the line above compares the
        // label with the same text function.
        QVERIFY(ZQ::app_file_size() != "File size");
        QVERIFY(program->dialogFailures.isEmpty());
    }
};

// The .moc include at the end has to stay, because classes with Q_OBJECT declared in a source file
// need moc's output compiled after them.
ZQ_TEST(ApplicationWindowTest)
ZQ_TEST(ApplicationWindowFrenchTest)

#include "applicationwindow_test.moc"
