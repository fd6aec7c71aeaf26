/*
 * Exercises platform windows, quitting and control locks on real Qt widgets. get() on a window
 * class creates and opens its single instance, and a close that isn't refused ends it, after which
 * get() makes a new one. Secondary and Main write their events to a shared log, so tests can
 * compare the exact order of calls; the other two classes supply layouts and sizes. Each test runs
 * under its own Application with an emptied log.
 */
#include "support/harness.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include "platform/ui.h"
#include "support/platformscript.h"

using namespace platform;

namespace {

// Records its events; its handlers read and write the shared log.
QStringList &events()
{
    static QStringList log;
    return log;
}

// Tests set the public flags on the live instance before closing it. The flags belong to that
// instance, so a window created later starts with the defaults again.
class Secondary : public WindowOf<Secondary> {
public:
    bool refuseClose = false;
    bool nameItselfWhileClosing = false;
    bool sameInstanceWhileClosing = false;
    Label *caption = nullptr;

protected:
    void createControls() override
    {
        setContentSize(300, 200);
        caption = &add<Label>("caption", QRect(10, 10, 100, 20));
        events() << "controls";
    }
    void Event_Open() override { events() << "open"; }
    bool Event_CancelClose(bool appQuitting) override
    {
        events() << (appQuitting ? "cancelclose quitting" : "cancelclose");
        // True refuses the close: the window stays and Event_Close is not called.
        return refuseClose;
    }
    void Event_Close() override
    {
        events() << "close";
        // exists() is asked before get(), because get() would create a second window if this one
        // were no longer registered.
        if (nameItselfWhileClosing)
            sameInstanceWhileClosing = Secondary::exists() && &Secondary::get() == this;
    }
};

class Main : public WindowOf<Main> {
public:
    bool quitFromCancelClose = false;
    bool refuseClose = false;

protected:
    void createControls() override { setContentSize(400, 300); }
    bool Event_CancelClose(bool appQuitting) override
    {
        events() << (appQuitting ? "main cancelclose quitting" : "main cancelclose");
        // Quits from inside this window's own close. The result of quit() is not used; whether
        // this window closes still depends on refuseClose.
        if (quitFromCancelClose)
            Application::instance().quit(0);
        return refuseClose;
    }
    void Event_Close() override { events() << "main close"; }
};

// Joins single edges into one set of flags, so that the layouts below can list them. An empty list
// gives no locks.
platform::Locks locks(std::initializer_list<Lock> edges)
{
    platform::Locks result;
    for (Lock edge : edges)
        result |= edge;
    return result;
}

// Every lock combination, as a grid of controls, plus contents of a container.
class LockedWindow : public WindowOf<LockedWindow> {
public:
    // Members are reached by index, as in L(3), and the data rows of the tests refer to these
    // indices.
    ControlArray<Label> L{*this, "L"};
    GroupBox *group = nullptr;
    Label *inGroup = nullptr;
    GroupBox *stretching = nullptr;
    ControlArray<Label> C{*this, "C"};
    Toolbar *toolbar = nullptr;

protected:
    void createControls() override
    {
        // The tests' numbers derive from this size. A control's distance to a locked edge is fixed
        // here: L(1) ends at 340 + 50 = 390, which leaves 10 to the right edge.
        setContentSize(400, 300);
        setMinimumContentSize(200, 100);
        toolbar = &addToolbar("TB");
        L.add(0, QRect(10, 10, 50, 20), lockedTopLeft);
        L.add(1, QRect(340, 10, 50, 20), locks({Lock::Top, Lock::Right}));
        L.add(2, QRect(10, 40, 380, 20), locks({Lock::Left, Lock::Top, Lock::Right}));
        L.add(3, QRect(10, 270, 50, 20), locks({Lock::Left, Lock::Bottom}));
        L.add(4, QRect(70, 70, 260, 160), lockedAll);
        // Lies wholly above and to the left of the content, to show that a control placed out of
        // sight is not pulled back in.
        L.add(5, QRect(-20, -180, 32, 32), lockedTopLeft);
        group = &add<GroupBox>("G", QRect(200, 100, 150, 100), locks({Lock::Top, Lock::Right}));
        // Positions are given in window coordinates even inside a container: 220, 130 is 20, 30
        // from the corner of the group at 200, 100.
        inGroup = &add<Label>("inGroup", QRect(220, 130, 100, 20), locks({Lock::Top, Lock::Right}), group);
        C.add(0, QRect(210, 160, 40, 20), lockedTopLeft, group);
        stretching = &add<GroupBox>("S", QRect(10, 100, 150, 150), lockedAll);
        // The container's bottom edge is at 250 and this label's at 240. The lock keeps that gap
        // of 10 to the container, not the gap to the window.
        C.add(1, QRect(20, 220, 50, 20), locks({Lock::Left, Lock::Bottom}), stretching);
        C.add(2, QRect(100, 120, 50, 20), locks({Lock::Top, Lock::Right}), stretching);
        C.add(3, QRect(20, 120, 50, 20), lockedTopLeft, stretching);
    }

};

// A window of the size and minimum asked for, opened low on the screen: hidden at creation, shown by
// the test.
class ScreenSizedWindow : public WindowOf<ScreenSizedWindow> {
public:
    // Static because get() takes no arguments: a test has to store the values here before it names
    // the window, as createControls() reads them during creation.
    static inline QSize content;
    static inline QSize minimum;
    static inline int drop = 0;

protected:
    void createControls() override
    {
        setVisibleAtCreation(false);
        setContentSize(content.width(), content.height());
        setMinimumContentSize(minimum.width(), minimum.height());
        addToolbar("TB");
    }
    // Moves the window down by `drop` while it is still hidden, so that the fitting to the screen
    // has something to correct.
    void Event_Open() override { setTop(top() + drop); }
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;

private slots:
    void init()
    {
        events().clear();
        // A new Application for each test keeps settings such as auto-quit from reaching the next
        // one.
        app = std::make_unique<Application>();
    }
    void cleanup()
    {
        // Called while the Application still exists; the reset must stay last.
        testsupport::endPlatformTest();
        app.reset();
    }

    void namingCreatesOneInstanceAndOpensIt()
    {
        QVERIFY(!Secondary::exists());
        Secondary &first = Secondary::get();
        QCOMPARE(&Secondary::get(), &first);
        // Two calls of get() but one creation: the controls are built before the open event, and
        // neither happens again.
        QCOMPARE(events(), QStringList({"controls", "open"}));
        QVERIFY(first.visible());
    }

    void closedWindowIsDestroyedAndRecreatedWithANewOpen()
    {
        // QPointer becomes null when the object is deleted, which lets the test tell a closed
        // window from a destroyed one.
        QPointer<Secondary> first = &Secondary::get();
        QVERIFY(first->close());
        QVERIFY(!Secondary::exists());
        QVERIFY(!first->visible());
        // Closing only schedules the deletion, so the hidden object is still there. Sending the
        // deferred deletes does at once what the event loop would do later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());

        Secondary &second = Secondary::get();
        QCOMPARE(events(), QStringList({"controls", "open", "cancelclose", "close", "controls", "open"}));
        QVERIFY(second.caption->text().isEmpty());
    }

    void windowStaysReachableWhileItsCloseEventRuns()
    {
        Secondary::get().nameItselfWhileClosing = true;
        QPointer<Secondary> window = &Secondary::get();
        window->close();
        // The window may still be read here because its deletion is deferred until events are
        // processed.
        QVERIFY(window->sameInstanceWhileClosing);
        QVERIFY(!Secondary::exists());
    }

    void cancelCloseCanRefuse()
    {
        Secondary::get().refuseClose = true;
        QVERIFY(!Secondary::get().close());
        QVERIFY(Secondary::exists());
        // After a refusal the window must no longer count as closing, or a later close could not
        // start afresh.
        QVERIFY(!Secondary::get().closing());
        QVERIFY(!events().contains("close"));
    }

    void closeBoxGoesThroughCancelClose()
    {
        Secondary::get().refuseClose = true;
        // Closing the QWidget stands for the close box: Qt sends a close event and returns false
        // if it is ignored. The refusal must hold on this way too.
        QVERIFY(!Secondary::get().widget()->close());
        QVERIFY(Secondary::exists());
        Secondary::get().refuseClose = false;
        Secondary::get().widget()->close();
        QVERIFY(!Secondary::exists());
    }

    void quitAsksEveryWindowThenExits()
    {
        Main::get();
        Secondary::get();
        QVERIFY(app->quit(3));
        // The windows are taken in the order of their creation, and each is asked and closed
        // before the next is asked. The first two entries come from creating Secondary, since Main
        // logs nothing when it opens.
        QCOMPARE(events(), QStringList({"controls", "open", "main cancelclose quitting", "main close",
                                        "cancelclose quitting", "close"}));
        QVERIFY(!Main::exists());
        QVERIFY(!Secondary::exists());
        QCOMPARE(testing::quitRequests(), QList<int>({3}));
    }

    void aRefusedCloseStopsTheQuit()
    {
        Main::get().refuseClose = true;
        Secondary::get();
        QVERIFY(!app->quit(0));
        QVERIFY(Main::exists());
        QVERIFY(Secondary::exists());
        QVERIFY(testing::quitRequests().isEmpty());
        // A quit that was stopped leaves no trace: both windows remain, no exit was requested and
        // the application is not in the quitting state.
        QVERIFY(!app->quitting());
    }

    // The main window's close box saves and quits from its CancelClose: the other windows close
    // with the quit, and the event loop is asked to end once.
    void closingTheMainWindowCanQuitFromItsCancelClose()
    {
        // With auto-quit on there are two reasons to end the loop, the quit itself and the last
        // window closing. Together they must lead to one request.
        app->setAutoQuit(true);
        Main::get().quitFromCancelClose = true;
        Secondary::get();
        QVERIFY(Main::get().close());
        // The quit passes over Main, which is already closing, so there is no "main cancelclose
        // quitting". Secondary closes entirely within Main's handler, and Main's own close
        // follows.
        QCOMPARE(events(), QStringList({"controls", "open", "main cancelclose", "cancelclose quitting", "close",
                                        "main close"}));
        QCOMPARE(testing::quitRequests(), QList<int>({0}));
    }

    void autoQuitEndsWhenTheLastWindowCloses()
    {
        app->setAutoQuit(true);
        Main::get();
        Secondary::get().close();
        QVERIFY(testing::quitRequests().isEmpty());
        Main::get().close();
        QCOMPARE(testing::quitRequests(), QList<int>({0}));
    }

    void contentHasTheGivenSizeBelowTheToolbar()
    {
        LockedWindow &window = LockedWindow::get();
        ToolButton *button = new ToolButton;
        button->setCaption(" Add ");
        // A button gives the toolbar a height of its own, which must be added to the window and
        // not taken from the 300 of the content.
        window.toolbar->append(button);
        window.show();
        // Sizes and visibility are settled only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QCOMPARE(window.contentWidget()->size(), QSize(400, 300));
        QCOMPARE(window.width(), 400);
        QCOMPARE(window.height(), 300);
        QVERIFY(window.toolbar->widget()->isVisible());
    }

    void locksReplaceControlsOnResize_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QRect>("after");
        // The window grows by 100 x 50.
        QTest::newRow("left top stays") << 0 << QRect(10, 10, 50, 20);
        // Distance to the right edge is kept: 340 + 100 = 440. With both sides locked, as in the
        // next row, the width takes up the growth instead: 380 + 100 = 480.
        QTest::newRow("right moves") << 1 << QRect(440, 10, 50, 20);
        QTest::newRow("left and right stretch") << 2 << QRect(10, 40, 480, 20);
        QTest::newRow("bottom moves") << 3 << QRect(10, 320, 50, 20);
        QTest::newRow("all four stretch") << 4 << QRect(70, 70, 360, 210);
        QTest::newRow("outside the content stays outside") << 5 << QRect(-20, -180, 32, 32);
    }
    void locksReplaceControlsOnResize()
    {
        QFETCH(int, member);
        QFETCH(QRect, after);
        LockedWindow &window = LockedWindow::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        // Growing the outer widget by a difference spares the test from knowing the toolbar's
        // height. The content goes from 400 by 300 to 500 by 350.
        window.widget()->resize(window.widget()->size() + QSize(100, 50));
        QTRY_COMPARE(window.width(), 500);
        QCOMPARE(window.L(member).bounds(), after);
        // For a control directly on the content, the window coordinates and the widget's own
        // geometry are the same. Inside a container they differ.
        QCOMPARE(window.L(member).widget()->geometry(), after);
    }

    void controlsInsideContainersKeepWindowCoordinates()
    {
        LockedWindow &window = LockedWindow::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QCOMPARE(window.inGroup->widget()->geometry(), QRect(20, 30, 100, 20));
        window.widget()->resize(window.widget()->size() + QSize(100, 50));
        QTRY_COMPARE(window.width(), 500);
        // The group moves from 200 to 300 and takes the label from 220 to 320. Relative to the
        // group nothing changes, so the widget's geometry stays at 20, 30.
        QCOMPARE(window.inGroup->bounds(), QRect(320, 130, 100, 20));
        QCOMPARE(window.inGroup->widget()->geometry(), QRect(20, 30, 100, 20));
        // Moving a container by code moves what it holds.
        window.group->setLeft(250);
        // The group goes back from 300 to 250, and the label follows by the same 50, from 320 to
        // 270.
        QCOMPARE(window.inGroup->bounds(), QRect(270, 130, 100, 20));
    }

    // Locks inside a container hold to the container's edges: what it holds goes where it goes.
    void contentsFollowTheirContainer_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QRect>("after");
        // The window grows by 100 x 50: the group moves right, the other container stretches.
        QTest::newRow("left-locked in a group that moves") << 0 << QRect(310, 160, 40, 20);
        // The container grows from 150 to 200 in height, so its bottom edge moves by 50 and the
        // label goes from 220 to 270.
        QTest::newRow("bottom-locked in a stretching group") << 1 << QRect(20, 270, 50, 20);
        QTest::newRow("right-locked in a stretching group") << 2 << QRect(200, 120, 50, 20);
        QTest::newRow("top-left-locked in a stretching group") << 3 << QRect(20, 120, 50, 20);
    }
    void contentsFollowTheirContainer()
    {
        QFETCH(int, member);
        QFETCH(QRect, after);
        LockedWindow &window = LockedWindow::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        window.widget()->resize(window.widget()->size() + QSize(100, 50));
        QTRY_COMPARE(window.width(), 500);
        QCOMPARE(window.C(member).bounds(), after);
        Control &container = *window.C(member).container();
        // Qt places a child relative to its parent, so the container's corner is subtracted:
        // member 0 at 310, 160 in the group at 300, 100 has its widget at 10, 60.
        QCOMPARE(window.C(member).widget()->geometry(), after.translated(-container.bounds().topLeft()));
        QVERIFY(container.widget()->rect().contains(window.C(member).widget()->geometry()));
    }

    void shrinkingAndGrowingBackRestoresThePlaces()
    {
        LockedWindow &window = LockedWindow::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        const QSize original = window.widget()->size();
        // Leaves 250 by 150, still above the minimum of 200 by 100, so the whole step takes
        // effect. The label locked on all sides shrinks to 110 by 10 and must come back without
        // drift.
        window.widget()->resize(original - QSize(150, 150));
        QTRY_COMPARE(window.width(), 250);
        window.widget()->resize(original);
        QTRY_COMPARE(window.width(), 400);
        QCOMPARE(window.L(4).bounds(), QRect(70, 70, 260, 160));
        QCOMPARE(window.L(2).bounds(), QRect(10, 40, 380, 20));
    }

    void minimumAndFixedSizesBoundTheWindow()
    {
        LockedWindow &window = LockedWindow::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        // Too small on both sides, so the content stops at its minimum of 200 by 100.
        window.widget()->resize(50, 50);
        QTRY_COMPARE(window.width(), 200);
        QCOMPARE(window.height(), 100);
        // A fixed size bounds the window from above as well, so the larger resize that follows
        // must have no effect.
        window.setFixedContentSize(320, 290);
        QTRY_COMPARE(window.width(), 320);
        QCOMPARE(window.height(), 290);
        window.widget()->resize(1000, 1000);
        QTRY_COMPARE(window.width(), 320);
    }

    void aWindowOpensInsideTheAvailableArea_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("drop");
        QTest::addColumn<bool>("shrinks");
        // The cases are derived from the actual screen, so they fit or fail to fit in the same way
        // whatever its size.
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        // A drop by the full height of the area puts the window beyond the bottom, although at
        // half the area's size it would fit.
        QTest::newRow("fits: moves up to the middle") << area / 2 << QSize(100, 100) << area.height() << false;
        QTest::newRow("too tall: shrinks") << QSize(area.width() / 2, area.height() + 200) << QSize(100, 100) << 90
                                           << true;
        // The minimum itself is 50 taller than the area. It wins over the screen, so the window
        // can't fit and has to start at the top.
        QTest::newRow("too tall even at its minimum: its minimum, at the top")
            << QSize(area.width() / 2, area.height() + 200) << QSize(100, area.height() + 50) << 90 << true;
    }
    void aWindowOpensInsideTheAvailableArea()
    {
        QFETCH(QSize, content);
        QFETCH(QSize, minimum);
        QFETCH(int, drop);
        QFETCH(bool, shrinks);
        ScreenSizedWindow::content = content;
        ScreenSizedWindow::minimum = minimum;
        ScreenSizedWindow::drop = drop;
        testing::setScreenFitting(true);
        ScreenSizedWindow &window = ScreenSizedWindow::get();
        window.show();
        // Switched off before the first check, because a failing check returns from the test and
        // would leave the setting on for those after it.
        testing::setScreenFitting(false);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window.widget()->frameGeometry();
        QVERIFY(window.height() >= minimum.height());
        QCOMPARE(window.height() < content.height(), shrinks);
        // The outer frame decides, since it includes the toolbar and the title bar in addition to
        // the content.
        if (frame.height() <= area.height()) {
            QVERIFY(area.contains(frame));
            // Dropped past the bottom, it is centred in the height, not set down on the bottom edge.
            const int freeAbove = frame.top() - area.top();
            // QRect::bottom() is one less than top plus height. Both rectangles have that offset,
            // so it cancels out here.
            const int freeBelow = area.bottom() - frame.bottom();
            // Allows for a window somewhat below the middle: with 300 free in all, at least 100
            // must be below it. Set down on the bottom edge it would have 0.
            QVERIFY(freeBelow >= (freeAbove + freeBelow) / 3);
        } else {
            QVERIFY(frame.top() == area.top() && window.height() == minimum.height());
        }
    }

    void missingArrayMemberThrows()
    {
        LockedWindow &window = LockedWindow::get();
        QVERIFY(window.L.exists(5));
        QVERIFY(!window.L.exists(6));
        // Naming an absent member throws and must not create it, which the unchanged list of
        // indices confirms.
        QVERIFY_THROWS_EXCEPTION(MissingObject, window.L(6));
        QCOMPARE(window.L.indices(), std::vector<int>({0, 1, 2, 3, 4, 5}));
    }

    void titleShowsDataAsItStands()
    {
        Secondary &window = Secondary::get();
        // In a window title Qt takes "[*]" as the place of its modified mark and would remove it,
        // so the text has to be protected on its way to the widget.
        window.setTitle("Notes[*] & <b>Co</b>");
        QCOMPARE(window.title(), QString("Notes[*] & <b>Co</b>"));
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        // Reads the title from the native window, where such a change would show even if title()
        // returned the stored text. The window handle exists only after the window has been shown.
        QCOMPARE(window.widget()->windowHandle()->title(), QString("Notes[*] & <b>Co</b>"));
    }

    void sheetIsWindowModalOverItsOwner()
    {
        Main &owner = Main::get();
        QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
        Secondary &sheet = Secondary::get();
        // get() has already shown the window on its own, and Qt applies a change of modality only
        // when a window is shown anew.
        sheet.hide();
        sheet.showWithin(owner);
        QVERIFY(sheet.visible());
        QCOMPARE(sheet.widget()->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet.widget()->parentWidget(), owner.widget());
        QVERIFY(sheet.close());
        // The sheet is a child widget of its owner, but closing it must leave the owner open.
        QVERIFY(Main::exists());
    }
};
ZQ_TEST(WindowTest)

#include "window_test.moc"
