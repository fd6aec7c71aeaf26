/*
 * Checks how opening and closing windows changes the program's open flags, the set of live windows
 * and a few stored values. Each test starts its own WindowsFixture, opens windows by naming them
 * through get(), and closes them directly, with Escape or by opening the add sheet. Because get()
 * creates what is missing, tests that expect a window to be absent ask exists() instead. A closed
 * window is destroyed only when deferred deletions are run, so a test that watches destruction has
 * to run them itself.
 */
#include "support/harness.h"

#include <QApplication>
#include <QTest>

#include "activitylog/logwindow.h"
#include "addapp/addsheet.h"
#include "charts/chartwindow.h"
#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "mainwindow/mainwindow.h"
#include "mining/miningwindow.h"
#include "platform/listbox.h"
#include "shell/menubar.h"
#include "shell/preferences.h"
#include "shell/texts.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"
#include "windows/windowmanager.h"
#include "windowstestsupport.h"

namespace {

// Every window open flag, as "iw2=0 W2B=false ...".
QString allFlags()
{
    // Each window gives one "open/shown" item, in this order. With only window 5 open the text is
    // "0/0 0/0 0/0 1/1 0/0 0/0 0/0 0/0".
    const QList<std::pair<qint64, bool>> flags{{ZQ::iw2, ZQ::W2B}, {ZQ::iw3, ZQ::W3B}, {ZQ::iw4, ZQ::W4B},
                                               {ZQ::iw5, ZQ::W5B}, {ZQ::iw6, ZQ::W6B}, {ZQ::iw7, ZQ::W7B},
                                               {ZQ::iw8, ZQ::W8B}, {ZQ::iw12, ZQ::W12B}};
    QStringList text;
    for (const auto &[open, shown] : flags)
        text << QStringLiteral("%1/%2").arg(open).arg(shown);
    return text.join(' ');
}

// Opens the window numbered n as the program does: naming it creates it, and its Open event runs the
// window manager's opening step.
platform::Window *openWindow(int n)
{
    // For a window that is already open this just returns it, which is how the Escape test gets
    // hold of the one its menu item opened. Other numbers, 1 included, give null.
    switch (n) {
    case 2: return &W2::get();
    case 3: return &W3::get();
    case 4: return &W4::get();
    case 5: return &W5::get();
    case 6: return &W6::get();
    case 7: return &W7::get();
    case 8: return &W8::get();
    case 12: return &W12::get();
    default: return nullptr;
    }
}

void closeWindow(platform::Window *window) { window->close(); }

// Records the order in which windows are destroyed after their closing.
class ClosingOrder {
public:
    // The window must already be open, or get() would create it here. The connection has no
    // context object, so this recorder must outlive the windows it watches.
    template <class W>
    void watch(const QString &name)
    {
        QObject::connect(&W::get(), &QObject::destroyed, [this, name] { order << name; });
    }
    QStringList order;
};

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT
private slots:
    void numbersWithoutAWindowChangeNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("main window") << 1;
        QTest::newRow("9") << 9;
        QTest::newRow("13") << 13;
        QTest::newRow("0") << 0;
        QTest::newRow("negative") << -8;
    }
    void numbersWithoutAWindowChangeNothing()
    {
        QFETCH(int, number);
        WindowsFixture program;
        const QString before = allFlags();
        // The flags cover eight windows only; the count also catches a window that was created
        // without touching them.
        const qsizetype windows = platform::Window::all().size();
        ZQ::m_open(number);
        // Compared before the closing call too, so that closing cannot hide a flag that opening
        // changed.
        QCOMPARE(allFlags(), before);
        ZQ::m_close(number);
        QCOMPARE(allFlags(), before);
        QCOMPARE(platform::Window::all().size(), windows);
    }

    void everyOpeningAndClosingKeepsBothFlags_data()
    {
        QTest::addColumn<int>("number");
        for (int number : {2, 3, 4, 5, 6, 7, 8, 12})
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
    void everyOpeningAndClosingKeepsBothFlags()
    {
        QFETCH(int, number);
        WindowsFixture program;
        const QString closed = allFlags();
        platform::Window *window = openWindow(number);
        const QStringList opened = allFlags().split(' ');
        // One "1/1" and seven "0/0" account for all eight windows, so a pair that disagrees, such
        // as "1/0", fails here, and so does a second window that opened along with the first.
        QCOMPARE(opened.count("1/1"), 1);
        QCOMPARE(opened.count("0/0"), 7);
        closeWindow(window);
        QCOMPARE(allFlags(), closed);
    }

    // Escape, wherever the focus is in the window, closes it as its close button does.
    void escapeClosesTheAboutPreferencesAndLogsWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("number");
        QTest::newRow("About") << "zq_about" << 4;
        QTest::newRow("Preferences") << "FilePreferences" << 8;
        QTest::newRow("Logs") << "ToolsMenuLogs" << 7;
    }
    void escapeClosesTheAboutPreferencesAndLogsWindows()
    {
        QFETCH(QString, item);
        QFETCH(int, number);
        WindowsFixture program;
        const QString closed = allFlags();
        MB_main::get().named(item).choose();
        platform::Window *window = openWindow(number);
        QWidget *frame = window->widget();
        // The focus widget is known only while one of the program's windows is active, so the
        // frame is activated and waited for first.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget if that lies inside this window. With no focus, or
        // focus in another window, it goes to the frame itself.
        QTest::keyClick(focus && frame->isAncestorOf(focus) ? focus : frame, Qt::Key_Escape);
        QCOMPARE(allFlags(), closed);
        // The pointer is only compared here, never followed, as the window has been closed.
        QVERIFY(!platform::Window::all().contains(window));
        QVERIFY(!frame->isVisible());
    }

    void escapeLeavesTheMainWindowOpen()
    {
        WindowsFixture program;
        QWidget *frame = W1::get().widget();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_Escape);
        QVERIFY(W1::exists());
        QVERIFY(frame->isVisible());
    }

    void windowsKeepTheirFlagsFromOpenToClose()
    {
        WindowsFixture program;
        W2::get();
        W5::get();
        W6::get();
        QVERIFY(ZQ::W2B && ZQ::W5B && ZQ::W6B);
        QCOMPARE(ZQ::iw5, 1);
        W5::get().close();
        QVERIFY(!ZQ::W5B);
        QCOMPARE(ZQ::iw5, 0);
        QVERIFY(!W5::exists());
        // Closing one window must leave the flags of the others as they were.
        QVERIFY(ZQ::W2B && ZQ::W6B);
    }

    void theAddSheetClosesTheOpenWindowsInOrderAndStoresThePageLimit()
    {
        WindowsFixture program;
        W2::get();
        // Makes a choice that differs from whatever page limit is stored only if the window is
        // still open when the sheet closes it; the value 6 is looked for again below.
        W8::get().P(0).setListIndex(6);
        W6::get();
        W5::get();
        ClosingOrder closing;
        // The windows were opened as 2, 8, 6, 5 but are expected to go as 5, 6, 8, 2, so the
        // result cannot come from the order of opening.
        closing.watch<W2>("W2");
        closing.watch<W5>("W5");
        closing.watch<W6>("W6");
        closing.watch<W8>("W8");
        W4::get();

        // Naming the sheet creates it, and its opening step closes the other windows before get()
        // returns.
        W3::get();
        // The destroyed signals come only with the deferred deletions, which run in the order they
        // were posted. Without this call the recorded order would still be empty.
        disposeClosedWindows();

        QCOMPARE(closing.order, QStringList({"W5", "W6", "W8", "W2"}));
        QVERIFY(!ZQ::W2B && !ZQ::W5B && !ZQ::W6B && !ZQ::W8B);
        QCOMPARE(ZQ::in10, 6);
        QCOMPARE(ZQ::get_number("pages", -1), 6);
        // The About window is not among those the sheet closes, so it must survive with its flag
        // set.
        QVERIFY(W4::exists());
        QVERIFY(ZQ::W4B);
        QVERIFY(!W1::get().L(1).enabled());
        QVERIFY(!W1::get().L(0).enabled());
    }

    void theAddSheetCreatesNoWindowThatIsClosed()
    {
        WindowsFixture program;
        const qsizetype windows = platform::Window::all().size();
        W3::get();
        QVERIFY(!W2::exists() && !W5::exists() && !W6::exists() && !W8::exists());
        // The one extra window is the sheet itself. A closing step that named a closed window
        // without asking whether it exists would create it and raise the count.
        QCOMPARE(platform::Window::all().size(), windows + 1);
        QVERIFY(!W1::get().L(1).enabled());
        QVERIFY(!W1::get().L(0).enabled());
    }

    void theDetailWindowsCloseOnlyWhenOpen()
    {
        WindowsFixture program;
        W5::get();
        W8::get();
        ZQ::closeDetailWindows();
        QVERIFY(!W5::exists());
        // Neither window was open before the call, so this shows that closing them did not first
        // create them.
        QVERIFY(!W2::exists() && !W6::exists());
        QVERIFY(W8::exists());
        QVERIFY(!ZQ::W5B);
    }

    void closingTheDataMiningWindowUnticksItsColours()
    {
        WindowsFixture program;
        W12::get();
        // The flags are set by hand once the window exists, so that closing it has something to
        // reset.
        ZQ::W12CB = true;
        ZQ::W12CB1 = true;
        QVERIFY(W12::get().close());
        QVERIFY(!ZQ::W12CB);
        QVERIFY(!ZQ::W12CB1);
    }

    // The opening step builds the data-mining toolbar once, whether it runs before the window exists
    // (it names the window, whose Open event runs it) or again on the open window.
    void theDataMiningToolbarIsBuiltOnce()
    {
        WindowsFixture program;
        ZQ::m_open(12);
        QVERIFY(W12::exists());
        QCOMPARE(W12::get().TB1->count(), 4);
        ZQ::m_open(12);
        // A second build would add its buttons to the four already there and give eight.
        QCOMPARE(W12::get().TB1->count(), 4);
        QCOMPARE(W12::get().TB1->item(0)->name(), ZQ::extraction_());
    }
};

ZQ_TEST(WindowManagerTest)

#include "windowmanager_test.moc"
