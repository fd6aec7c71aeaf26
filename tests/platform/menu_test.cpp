/*
 * Tests the menu layer from shortcut text to handler, using a real menu bar, window and
 * application object. For each test, init builds a fresh bar, hands it to the application and the
 * window class, and registers handlers that write into two lists. Tests then type keys, open menus
 * or choose items and read those lists, the items' enabled states and the Qt actions. Enabled
 * states come from an enabling pass combining automatic rules with the application's own event, so
 * the flag that event reads must be set before the pass runs.
 */
#include "support/harness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/ui.h"
#include "support/platformscript.h"

using namespace platform;

namespace {

// The enabling rule of the test: "Export reviews" only while exportAllowed.
class MenuApp : public Application {
public:
    // Counts the passes, so tests can tell that a key press or an opening menu triggered one.
    int enablingRuns = 0;
    bool exportAllowed = false;

protected:
    void Event_EnableMenuItems() override
    {
        ++enablingRuns;
        // Looks the item up by name and index, so the bar set on the application must contain
        // "zq_" with index 1 whenever a pass runs.
        menuBar()->named("zq_", 1).setEnabled(exportAllowed);
    }
};

// By default an item has no shortcut and leaves its enabled state to the automatic rule, which
// depends on a registered handler. Passing false for autoEnable leaves the item disabled unless
// the application's event enables it.
MenuItem *item(const QString &text, const QString &name, const QString &shortcut = {}, bool autoEnable = true)
{
    auto *made = new MenuItem(text, name);
    made->setShortcut(shortcut);
    made->setAutoEnable(autoEnable);
    return made;
}

// These items share the name "zq_" and differ by index. Automatic enabling is off, so of the three
// built below just index 1, which the event handles, can become enabled.
MenuItem *indexed(const QString &text, int index, const QString &shortcut = {})
{
    MenuItem *made = item(text, "zq_", shortcut, false);
    made->setIndex(index);
    return made;
}

// Builds the File, Edit and Tools menus that the tests look up by name. The caller takes ownership
// of the returned bar. Several tests depend on the order of the items and on which of them have
// automatic enabling off.
MenuBar *buildMenuBar()
{
    auto *bar = new MenuBar;
    MenuItem &file = bar->append("File", "FileMenu");
    auto *quit = new MenuItem("&Quit", "FileQuit", MenuItem::Kind::Quit);
    quit->setShortcut("Cmd+Cmd+Q");
    // Appended first on purpose: quitStaysLastAndKeepsItsMnemonic expects it at the end after the
    // later appends.
    file.append(quit);
    file.append(item("Add an application", "FileMenuAdd", "Cmd+N", false));
    MenuItem &exports = file.append(item("Export", "FileMenuExport", {}, false));
    // Indexes 0 and 2 sit one level down in this submenu while index 1 sits directly in File, so
    // lookups have to search nested menus.
    exports.append(indexed("Export application", 0));
    exports.append(indexed("Export review", 2));
    file.append(item("-", "zq__"));
    file.append(indexed("Export reviews", 1, "Cmd+S"));
    file.append(item("Tom & Jerry", "FileMenuAmpersand"));
    MenuItem &edit = bar->append("Edit", "EditMenu");
    const QList<std::pair<MenuItem::Kind, QString>> editItems{
        {MenuItem::Kind::Undo, "Cmd+Z"},  {MenuItem::Kind::Cut, "Cmd+X"},   {MenuItem::Kind::Copy, "Cmd+C"},
        {MenuItem::Kind::Paste, "Cmd+V"}, {MenuItem::Kind::Delete, QString()}, {MenuItem::Kind::SelectAll, "Cmd+A"}};
    for (const auto &[kind, shortcut] : editItems) {
        // The name carries the numeric value of the kind; editItemsActOnTheFocusedTextField
        // rebuilds it the same way to find the item.
        auto *editItem = new MenuItem(QString("Edit %1").arg(int(kind)), QString("Edit%1").arg(int(kind)), kind);
        editItem->setShortcut(shortcut);
        edit.append(editItem);
    }
    MenuItem &tools = bar->append("Tools", "ToolsMenu");
    tools.append(item("Application", "ToolsMenuApplication", "Cmd+Shift+Control+1"));
    tools.append(item("Logs", "ToolsMenuLogs", "Cmd+Shift+Control+5"));
    // Has no handler registered in init, so the automatic rule must leave it disabled.
    tools.append(item("Unhandled", "ToolsMenuUnhandled"));
    return bar;
}

class MenuWindow : public WindowOf<MenuWindow> {
public:
    // Static because get() takes no argument to pass a bar through. It must be set before
    // createControls runs, which dereferences it.
    static inline MenuBar *bar = nullptr;
    TextField *field = nullptr;
    TextField *other = nullptr;

protected:
    void createControls() override
    {
        setContentSize(300, 200);
        showMenuBar(*bar);
        field = &add<TextField>("field", QRect(10, 10, 200, 22));
        other = &add<TextField>("other", QRect(10, 40, 200, 22));
    }
};

} // namespace

class MenuTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MenuApp> app;
    // The test owns the bar; the application and the window class receive plain pointers to it.
    std::unique_ptr<MenuBar> bar;
    QList<int> exported;
    QStringList handled;

    // Key presses and focus need an active window, so tests that type or edit start here.
    MenuWindow &shownWindow()
    {
        MenuWindow &window = MenuWindow::get();
        window.widget()->activateWindow();
        // QVERIFY returns without a value on failure, which a function returning a reference
        // cannot do, hence the lambda. A failure is recorded, but the window is still returned.
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.widget())); }();
        return window;
    }

private slots:
    void init()
    {
        app = std::make_unique<MenuApp>();
        bar.reset(buildMenuBar());
        MenuWindow::bar = bar.get();
        app->setMenuBar(bar.get());
        exported.clear();
        handled.clear();
        // One handler serves every item named "zq_"; the index it receives tells them apart and is
        // what the tests find in exported.
        app->registerIndexedMenuHandler("zq_", [this](int index) {
            exported << index;
            return true;
        });
        for (const QString name : {"FileMenuAdd", "ToolsMenuApplication", "ToolsMenuLogs"}) {
            // Captures name by copy, as the loop variable is gone by the time the handler runs.
            app->registerMenuHandler(name, [this, name] {
                handled << name;
                return true;
            });
        }
    }
    // The order matters: the platform is wound down while both objects exist, then the application
    // goes before the bar it points to. Default member destruction would release the bar first.
    void cleanup()
    {
        testsupport::endPlatformTest();
        app.reset();
        bar.reset();
    }

    void shortcutTextsMapToLinuxKeys_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Cmd+N") << "Cmd+N" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Cmd twice") << "Cmd+Cmd+Q" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("comma") << "Cmd+," << QKeySequence(Qt::CTRL | Qt::Key_Comma);
        // Shift and Control together become Alt, so Cmd+Shift+Control+1 gives Ctrl+Alt+1 with no
        // Shift left. In the next row Shift comes without Control and is kept.
        QTest::newRow("Cmd+Shift+Control") << "Cmd+Shift+Control+1" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1);
        QTest::newRow("Shift alone stays") << "Cmd+Shift+E" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QTest::newRow("none") << "" << QKeySequence();
    }
    void shortcutTextsMapToLinuxKeys()
    {
        QFETCH(QString, shortcut);
        QFETCH(QKeySequence, keys);
        QCOMPARE(keySequenceFor(shortcut), keys);
    }

    // The enabling runs when the shortcut is typed, so a command disabled since the last menu
    // opening (here: no menu was ever opened) does nothing.
    void disabledCommandsShortcutDoesNothing()
    {
        MenuWindow &window = shownWindow();
        app->exportAllowed = true;
        // Leaves the item enabled from an earlier pass, so the first key press meets a stale state
        // that a new pass must correct.
        app->enableMenuItems();
        app->exportAllowed = false;
        QTest::keyClick(window.widget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(exported.isEmpty());
        // One pass came from the direct call above, so at least one more came from the key press.
        QVERIFY(app->enablingRuns >= 2);
        app->exportAllowed = true;
        QTest::keyClick(window.widget(), Qt::Key_S, Qt::ControlModifier);
        // Exactly one entry: the first press added nothing and the second ran the handler with
        // index 1.
        QCOMPARE(exported, QList<int>({1}));
    }

    void shortcutsReachTheirHandlersFromAnotherWindowsFocus()
    {
        MenuWindow &window = shownWindow();
        window.field->setFocus();
        // Ctrl+Alt+1 is what the item's "Cmd+Shift+Control+1" maps to. It is sent to the text
        // field, so the shortcut has to work while an editor has the focus.
        QTest::keyClick(window.field->widget(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(handled, QStringList({"ToolsMenuApplication"}));
        QTest::keyClick(window.field->widget(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(!handled.contains("FileMenuAdd"), "AutoEnable off and not enabled by the event");
    }

    void enablingRunsBeforeAMenuOpens()
    {
        shownWindow();
        app->exportAllowed = true;
        // Showing the window may already have caused passes, so the test compares against the
        // count at this point.
        const int before = app->enablingRuns;
        QMenu *file = bar->named("FileMenu").menu();
        // popup returns at once, unlike exec, so the checks can run while the menu is open.
        file->popup(QPoint(0, 0));
        QCOMPARE(app->enablingRuns, before + 1);
        QVERIFY(bar->named("zq_", 1).enabled());
        file->hide();
    }

    void platformGivesAutomaticStates()
    {
        app->enableMenuItems();
        QVERIFY(bar->named("FileQuit").enabled());
        QVERIFY(bar->named("ToolsMenuLogs").enabled());
        QVERIFY2(!bar->named("ToolsMenuUnhandled").enabled(), "no handler");
        QVERIFY2(!bar->named("FileMenuAdd").enabled(), "AutoEnable off");
        QVERIFY2(!bar->named("FileMenuExport").enabled(), "a submenu without AutoEnable");
        QVERIFY(bar->named("ToolsMenu").enabled());
    }

    void choosingRunsTheHandlerOfTheNameAndIndex()
    {
        app->exportAllowed = true;
        bar->named("zq_", 1).choose();
        bar->named("ToolsMenuLogs").choose();
        // Index 0 is disabled, so choosing it must not reach the handler: exported stays at {1}
        // instead of becoming {1, 0}.
        bar->named("zq_", 0).choose();
        QCOMPARE(exported, QList<int>({1}));
        QCOMPARE(handled, QStringList({"ToolsMenuLogs"}));
        QVERIFY2(!bar->named("zq_", 0).enabled(), "inside the disabled Export submenu");
    }

    void itemsAreFoundByNameInTheWholeMenubar()
    {
        QCOMPARE(bar->named("zq_", 2).text(), QString("Export review"));
        // Without an index the first match wins: index 0 inside Export comes before index 1, which
        // follows later in File.
        QCOMPARE(bar->child("zq_")->index(), 0);
        QCOMPARE(bar->child("nothing"), nullptr);
        // The bar has indexes 0, 1 and 2. A failed lookup throws from named, whereas child returns
        // null.
        QVERIFY_THROWS_EXCEPTION(MissingObject, bar->named("zq_", 4));
    }

    void quitStaysLastAndKeepsItsMnemonic()
    {
        MenuItem &file = bar->named("FileMenu");
        QCOMPARE(file.item(file.count() - 1)->name(), QString("FileQuit"));
        QCOMPARE(file.item(0)->name(), QString("FileMenuAdd"));
        QCOMPARE(bar->named("FileQuit").action()->text(), QString("&Quit"));
        // Qt reads a single "&" as a mnemonic marker, so the action needs it doubled, while text()
        // still returns the title as written.
        QCOMPARE(bar->named("FileMenuAmpersand").action()->text(), QString("Tom && Jerry"));
        QCOMPARE(bar->named("FileMenuAmpersand").text(), QString("Tom & Jerry"));
        // The Qt menu keeps its own list of actions, so its order is checked separately from the
        // item order above.
        const QList<QAction *> shown = file.menu()->actions();
        QCOMPARE(shown.constLast(), bar->named("FileQuit").action());
        bar->named("FileQuit").choose();
        // Choosing Quit records a request with exit code 0, and the test goes on running.
        QCOMPARE(testing::quitRequests(), QList<int>({0}));
    }

    // A title's own text keeps its "&" as text; only the chosen letter becomes the mnemonic.
    void aMnemonicLetterLeavesTheTitlesTextAsItIs()
    {
        platform::MenuItem title("R&D Tools");
        title.setMnemonic('t');
        // The match ignores case: 't' marks the T of Tools, and the title's own "&" is doubled.
        QCOMPARE(title.action()->text(), QString("R&&D &Tools"));
        title.setMnemonic('x');
        // A letter that is not in the title removes the earlier mnemonic instead of leaving it on
        // the T.
        QCOMPARE(title.action()->text(), QString("R&&D Tools"));
        title.setMnemonic('&');
        // The title does contain "&", but that character is not accepted as a mnemonic, so the
        // text stays unchanged.
        QCOMPARE(title.action()->text(), QString("R&&D Tools"));
        QCOMPARE(title.text(), QString("R&D Tools"));
    }

    void menubarShowsTheMenusInTheMainWindow()
    {
        MenuWindow &window = MenuWindow::get();
        const QList<QAction *> titles = window.widget()->menuBar()->actions();
        QCOMPARE(titles.size(), 3);
        QCOMPARE(titles.at(0)->text(), QString("File"));
        QCOMPARE(titles.at(0)->menu(), bar->named("FileMenu").menu());
    }

    void editItemsActOnTheFocusedTextField()
    {
        MenuWindow &window = shownWindow();
        window.field->setText("hello");
        window.field->setFocus();
        // Focus can arrive through later events, so this polls; the edit items act on whichever
        // field has it.
        QTRY_VERIFY(window.field->hasFocus());
        MenuItem &selectAll = bar->named(QString("Edit%1").arg(int(MenuItem::Kind::SelectAll)));
        MenuItem &copy = bar->named(QString("Edit%1").arg(int(MenuItem::Kind::Copy)));
        MenuItem &cut = bar->named(QString("Edit%1").arg(int(MenuItem::Kind::Cut)));
        MenuItem &paste = bar->named(QString("Edit%1").arg(int(MenuItem::Kind::Paste)));
        app->enableMenuItems();
        QVERIFY2(!copy.enabled(), "nothing selected");
        selectAll.choose();
        QCOMPARE(window.field->editor()->selectedText(), QString("hello"));
        // The selection changed after the last pass, so Copy needs a new one before its state is
        // checked.
        app->enableMenuItems();
        QVERIFY(copy.enabled());
        copy.choose();
        QCOMPARE(QApplication::clipboard()->text(), QString("hello"));
        // Moving the focus changes the target: Paste must fill this field and not the one that was
        // copied from.
        window.other->setFocus();
        QTRY_VERIFY(window.other->hasFocus());
        paste.choose();
        QCOMPARE(window.other->text(), QString("hello"));
        window.other->setReadOnly(true);
        // Text is selected, so the read-only state alone explains why Cut is disabled while Copy
        // stays enabled.
        window.other->editor()->selectAll();
        app->enableMenuItems();
        QVERIFY2(!cut.enabled(), "read-only");
        QVERIFY(copy.enabled());
    }
};
ZQ_TEST(MenuTest)

#include "menu_test.moc"
