/*
 * Runs the program inside a fixture and checks its menu bar: the tree of items and their texts,
 * the French titles, which commands are enabled, and what keys and commands do. The helpers turn
 * the item tree into lines of text and collect the names of disabled commands, so that a test
 * compares whole lists at once. The window, the menu bar and the flags are reached through global
 * accessors, so a test builds its ProgramFixture before it touches them. Tests that send keys also
 * make the main window active first.
 */
#include "support/harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QTest>

#include "buildsettings.h"
#include "mainwindow/mainwindow.h"
#include "platform/listbox.h"
#include "programfixture.h"
#include "shell/busy.h"
#include "shell/menubar.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "support/recorders.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"

namespace {

// Writes one item as its name, its index if it has one, its text in quotes and its shortcut if it
// has one, for example: zq_(1) "Export reviews" Ctrl+S.
QString itemLabel(const platform::MenuItem &item)
{
    QString label = item.name();
    // Index 0 is a real index, as in zq_(0); only a negative one stands for an item without an
    // index.
    if (item.index() >= 0)
        label += QString("(%1)").arg(item.index());
    label += " \"" + item.text() + "\"";
    // The portable form spells a shortcut the same way on each platform and in each language, so
    // the expected lines can be fixed strings.
    if (!item.keySequence().isEmpty())
        label += " " + item.keySequence().toString(QKeySequence::PortableText);
    return label;
}

// Walks the tree depth first and appends to lines: a parent comes directly before its children,
// and each level adds two spaces. The recursion ends at items whose count is 0. The item passed in
// as parent gets no line of its own.
void describe(const platform::MenuItem &parent, int depth, QStringList &lines)
{
    for (int i = 0; i < parent.count(); ++i) {
        const platform::MenuItem &item = *parent.item(i);
        lines << QString(depth * 2, ' ') + itemLabel(item);
        describe(item, depth + 1, lines);
    }
}

QStringList menubarAsShown()
{
    QStringList lines;
    // The bar itself is the parent here, so the listing starts with the top titles at depth 0,
    // without indent.
    describe(MB_main::get(), 0, lines);
    return lines;
}

// Every item the enabling rules or the platform enable, by name ("zq_(1)" for an indexed one).
const QStringList commandItems{"FileMenuAdd",
                               "FileMenuRefresh",
                               "FileMenuRefreshApplications",
                               "FileMenuRefreshVurovas",
                               "FileMenuRemove",
                               "FileMenuRemoveApplication",
                               "FileMenuRemoveApplications",
                               "FileMenuRemoveAllVurovasFromApplications",
                               "FileMenuExport",
                               "zq_(0)",
                               "zq_(1)",
                               "zq_(2)",
                               "zq_(3)",
                               "FilePreferences",
                               "FileQuit",
                               "ToolsMenuApplication",
                               "ToolsMenuAuthor",
                               "ToolsMenuRatings",
                               "tools_data_mining_",
                               "ToolsMenuLogs",
                               "HelpMenuTwitterZQ",
                               "HelpMenuWebZQ",
                               "HelpMenuSupport",
                               "HelpMenuTwitter",
                               "HelpDonate",
                               "HelpVurovaQuorvane",
                               "zq_about"};

// Turns a label in the form used by commandItems back into the item. "zq_(2)" gives the name "zq_"
// and the index 2, taken from the one character after the parenthesis, so this form holds indexes
// 0 to 9 only.
platform::MenuItem &itemNamed(const QString &label)
{
    // The parenthesis belongs to the test: "zq_about" also begins with "zq_" but is a plain name
    // and must go to the lookup below.
    if (label.startsWith("zq_("))
        return MB_main::get().named("zq_", label.mid(4, 1).toInt());
    return MB_main::get().named(label);
}

// Gives the disabled commands in the order of commandItems. Callers that compare the whole list
// must therefore supply their names in that order too.
QStringList disabledItems()
{
    // The rules are applied anew on each call, so a test may change the lists or flags and ask
    // again at once.
    App::get().enableMenuItems();
    QStringList disabled;
    for (const QString &label : commandItems) {
        if (!itemNamed(label).enabled())
            disabled << label;
    }
    return disabled;
}

// Adds plain rows to the two lists of the main window without loading anything. The enabling tests
// need only the number of rows, and no row is selected here. The rows are added to those already
// present.
void fillLists(int applications, int reviews)
{
    for (int i = 0; i < applications; ++i)
        W1::get().L(1).addRow(QString("Application %1").arg(i));
    for (int i = 0; i < reviews; ++i)
        W1::get().L(0).addRow("fr");
}

// Shortcuts and focus work only in the active window, and activation is a request that the window
// system answers later. The wait returns false if the answer does not come in time, so callers
// wrap the call in QVERIFY.
bool activateMainWindow()
{
    QWidget *window = W1::get().widget();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Closes the menus left open by a test.
void closeOpenMenus()
{
    // Popups can be stacked, so the loop closes the one in front until Qt reports none.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

// Qt Test runs each private slot as a test of its own and uses a slot ending in _data to fill the
// table for the slot of the same name. A failed QCOMPARE or QVERIFY returns from the slot, and the
// local fixture is destroyed on that path as well.
class MenubarTest : public QObject {
    Q_OBJECT
private slots:
    void startUpLeavesOneWindowAndTheMenubar()
    {
        ProgramFixture program;
        QCOMPARE(platform::Window::all().size(), 1);
        QVERIFY(W1::exists());
        // Both sides are cast to the base type because QCOMPARE needs equal types; what is
        // compared is identity, not content.
        QCOMPARE(platform::Window::all().first().data(), static_cast<platform::Window *>(&W1::get()));
        QCOMPARE(App::get().menuBar(), static_cast<platform::MenuBar *>(&MB_main::get()));
        // The preferences file must be on disk as soon as the start is over, before any command
        // has run.
        QVERIFY(QFile::exists(program.dataPath(ZQ::preferencesFileName)));
        QCOMPARE(ZQ::str1, QString("us"));
        QVERIFY(program.dialogFailures.isEmpty());
    }

    // Pins names, nesting, order, texts and shortcuts of the whole bar. The index of an item says
    // nothing about its place: zq_(1) stands directly in the File menu, while 0, 2 and 3 are in
    // the Export submenu.
    void theMenubarOnLinux()
    {
        ProgramFixture program;
        const QStringList expected{
            "FileMenu \"File\"",
            "  FileMenuAdd \"Add an application\" Ctrl+N",
            "  zq__ \"-\"",
            "  FileMenuRefresh \"Refresh\"",
            "    FileMenuRefreshApplications \"Refresh application\"",
            "    FileMenuRefreshVurovas \"Refresh reviews\"",
            "  FileMenuRemove \"Remove\"",
            "    FileMenuRemoveApplication \"Remove application\"",
            "    FileMenuRemoveApplications \"Remove all applications\"",
            "    remove_Untitled \"-\"",
            "    FileMenuRemoveAllVurovasFromApplications \"Delete all reviews from the application\"",
            "  FileMenuExport \"Export\"",
            "    zq_(0) \"Export application\"",
            "    zq_(2) \"Export review\"",
            "    zq_(3) \"Export authors listing\"",
            "  zq__ \"-\"",
            "  zq_(1) \"Export reviews\" Ctrl+S",
            "  zq__ \"-\"",
            "  FilePreferences \"Preferences...\" Ctrl+,",
            "  zq__ \"-\"",
            "  FileQuit \"&Quit\" Ctrl+Q",
            "EditMenu \"Edit\"",
            "  EditUndo \"Undo\" Ctrl+Z",
            "  zq__ \"-\"",
            "  EditCut \"Cut\" Ctrl+X",
            "  EditCopy \"Copy\" Ctrl+C",
            "  EditPaste \"Paste\" Ctrl+V",
            "  EditClear \"Delete\"",
            "  zq__ \"-\"",
            "  EditSelectAll \"Select All\" Ctrl+A",
            "ViewMenu \"View\"",
            "  zq__ \"-\"",
            "ToolsMenu \"Tools\"",
            "  ToolsMenuApplication \"Application\" Ctrl+Alt+1",
            "  ToolsMenuAuthor \"Author\" Ctrl+Alt+2",
            "  ToolsMenuRatings \"Ratings\" Ctrl+Alt+3",
            "  tools_data_mining_ \"Data Mining\" Ctrl+Alt+4",
            "  zq__ \"-\"",
            "  ToolsMenuLogs \"Logs\" Ctrl+Alt+5",
            "HelpMenu \"Help\"",
            "  HelpMenuTwitterZQ \"Vurova Quorvane Twitter\"",
            "  HelpMenuWebZQ \"Vurova Quorvane Website\"",
            "  UntitledSeparator \"-\"",
            "  HelpMenuSupport \"Palvix Support\"",
            "  HelpMenuTwitter \"Palvix Twitter\"",
            "  UntitledSeparator1 \"-\"",
            "  HelpDonate \"Donate to the Vurova Quorvane project\"",
            "  UntitledSeparator0 \"-\"",
            "  HelpVurovaQuorvane \"Vurova Quorvane\"",
            "  zq__ \"-\"",
            "  zq_about \"About Vurova Quorvane\""};
        // For two lists QCOMPARE reports the first index that differs, which leads straight to the
        // line concerned.
        QCOMPARE(menubarAsShown(), expected);
    }

    // A separator shows its line only: a separator action with a text gets the text drawn beside it.
    void separatorsCarryNoText()
    {
        ProgramFixture program;
        int separators = 0;
        QStringList withText;
        // The scan goes over the real Qt menus and not over the program's own items, because the
        // text that would be drawn is the one in the QAction.
        for (QWidget *widget : QApplication::allWidgets()) {
            const auto *menu = qobject_cast<QMenu *>(widget);
            // The cast gives null for widgets that are not menus; the empty list then makes the
            // inner loop do nothing.
            for (const QAction *action : menu ? menu->actions() : QList<QAction *>()) {
                if (!action->isSeparator())
                    continue;
                ++separators;
                if (!action->text().isEmpty())
                    withText << menu->title() + ": " + action->text();
            }
        }
        // Without this lower bound the test would pass if the scan found no menus at all. The
        // listing in theMenubarOnLinux has 13 separators, so 10 leaves some room.
        QVERIFY2(separators >= 10, qPrintable(QString::number(separators)));
        QVERIFY2(withText.isEmpty(), qPrintable(withText.join(", ")));
        // The program's own item keeps "-" as its text; only the action behind it has to be empty.
        QCOMPARE(MB_main::get().named("UntitledSeparator").text(), QString("-"));
    }

    // Lookup by name must work the same in French as in English, since commands and tests find
    // their items that way. The last menu checks include a text that is the same in both
    // languages.
    void frenchTitlesChangeButNotTheNames()
    {
        ProgramFixture program("fr");
        const platform::MenuBar &bar = MB_main::get();
        QStringList titles;
        for (int i = 0; i < bar.count(); ++i)
            titles << bar.item(i)->text();
        // These titles are read from the items and carry no "&"; the marker for the Alt key is
        // found in the text of the action, as the next test shows.
        QCOMPARE(titles, QStringList({"Fichier", "Édition", "Présentation", "Outils", "Aide"}));
        QCOMPARE(MB_main::get().named("FileMenuRefreshVurovas").text(), QString("Actualiser les avis"));
        QCOMPARE(MB_main::get().named("HelpVurovaQuorvane").text(), QString("Vurova Quorvane"));
        QCOMPARE(MB_main::get().named("EditSelectAll").text(), QString("Tout sélectionner"));
        QCOMPARE(MB_main::get().named("FileQuit").text(), QString("&Quitter"));
        QCOMPARE(ZQ::str1, QString("fr"));
        QCOMPARE(ZQ::in6, qint64(47));
    }

    // The letter of each title opens its menu with Alt; the French titles have letters of their own.
    void altAndTheTitlesLetterOpensItsMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("shownTitle");
        // An empty language starts the program in its default, English. Within one language the
        // five letters must differ, or Alt with a shared letter could not pick one menu.
        QTest::newRow("File") << "" << int(Qt::Key_F) << "FileMenu" << "&File";
        QTest::newRow("Edit") << "" << int(Qt::Key_E) << "EditMenu" << "&Edit";
        QTest::newRow("View") << "" << int(Qt::Key_V) << "ViewMenu" << "&View";
        QTest::newRow("Tools") << "" << int(Qt::Key_T) << "ToolsMenu" << "&Tools";
        QTest::newRow("Help") << "" << int(Qt::Key_H) << "HelpMenu" << "&Help";
        QTest::newRow("Fichier") << "fr" << int(Qt::Key_F) << "FileMenu" << "&Fichier";
        // The marker stands before the second letter, so the menu opens with D and not with the
        // accented first letter.
        QTest::newRow("Édition") << "fr" << int(Qt::Key_D) << "EditMenu" << "É&dition";
        QTest::newRow("Présentation") << "fr" << int(Qt::Key_P) << "ViewMenu" << "&Présentation";
        QTest::newRow("Outils") << "fr" << int(Qt::Key_O) << "ToolsMenu" << "&Outils";
        QTest::newRow("Aide") << "fr" << int(Qt::Key_A) << "HelpMenu" << "&Aide";
    }
    void altAndTheTitlesLetterOpensItsMenu()
    {
        QFETCH(QString, language);
        QFETCH(int, key);
        QFETCH(QString, menu);
        QFETCH(QString, shownTitle);
        ProgramFixture program(language);
        // The key goes to the main window, and Qt matches it to a title only while that window is
        // active.
        QVERIFY(activateMainWindow());
        const platform::MenuItem &title = MB_main::get().named(menu);
        QCOMPARE(title.action()->text(), shownTitle);
        // The menu must be closed beforehand, or the check after the key press would prove
        // nothing.
        QVERIFY(!title.menu()->isVisible());
        QTest::keyClick(W1::get().widget(), Qt::Key(key), Qt::AltModifier);
        // The menu may appear only after further events, so the check is repeated until it holds
        // or times out.
        QTRY_VERIFY(title.menu()->isVisible());
        // An open popup takes the keyboard and mouse input, so it must be gone before the next row
        // starts.
        closeOpenMenus();
    }

    // Each row gives the state of the program and the exact list of commands disabled in it. A
    // command missing from the expected list is thereby required to be enabled.
    void enabling_data()
    {
        QTest::addColumn<int>("applications");
        QTest::addColumn<int>("reviews");
        QTest::addColumn<bool>("aboutOpen");
        QTest::addColumn<bool>("preferencesOpen");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("disabled");

        // The order matters: the busy rows take the first six names with mid(0, 6), from
        // FileMenuRefresh to FileMenuRemoveApplications. FileMenuExport and ToolsMenuApplication
        // come later in the list and so stay enabled while busy; zq_(0) is added again by name.
        const QStringList needApplication{"FileMenuRefresh",   "FileMenuRefreshApplications", "FileMenuRefreshVurovas",
                                          "FileMenuRemove",    "FileMenuRemoveApplication",   "FileMenuRemoveApplications",
                                          "FileMenuExport",    "zq_(0)",                      "ToolsMenuApplication"};
        const QStringList needReviews{"FileMenuRemoveAllVurovasFromApplications", "zq_(1)", "zq_(2)", "zq_(3)",
                                      "ToolsMenuAuthor", "ToolsMenuRatings", "tools_data_mining_"};
        // While busy: the commands that change the applications, their reviews or the preferences, and the
        // exports of the tables those commands replace.
        const QStringList changing = QStringList{"FileMenuAdd", "FilePreferences"} + needApplication.mid(0, 6) +
                                     QStringList{"FileMenuRemoveAllVurovasFromApplications", "zq_(0)", "zq_(1)",
                                                 "zq_(2)", "zq_(3)"};
        // Sorts names into the order in which disabledItems() reports them. Because it walks
        // commandItems, a name given twice comes out once, and a name that is not in commandItems
        // is dropped without notice.
        const auto inMenuOrder = [](const QStringList &names) {
            QStringList ordered;
            for (const QString &label : commandItems) {
                if (names.contains(label))
                    ordered << label;
            }
            return ordered;
        };

        // With empty lists both groups apply: 9 names that need an application and 7 that need
        // reviews make 16 disabled commands.
        QTest::newRow("no application") << 0 << 0 << false << false << false
                                        << inMenuOrder(needApplication + needReviews);
        QTest::newRow("applications, no reviews") << 2 << 0 << false << false << false << inMenuOrder(needReviews);
        QTest::newRow("applications and reviews") << 2 << 3 << false << false << false << QStringList();
        QTest::newRow("about window open") << 2 << 3 << true << false << false << QStringList{"zq_about"};
        QTest::newRow("preferences window open") << 2 << 3 << false << true << false << QStringList{"FilePreferences"};
        QTest::newRow("both open, no application")
            << 0 << 0 << true << true << false
            << inMenuOrder(needApplication + needReviews + QStringList{"zq_about", "FilePreferences"});
        // The lists are filled, so only the busy rule counts: 2 + 6 + 5 names make 13 disabled
        // commands.
        QTest::newRow("busy with applications and reviews") << 2 << 3 << false << false << true << inMenuOrder(changing);
        // The two groups share four names, the removal of all reviews and the exports 1 to 3. So
        // 13 + 7 names give 16 disabled commands, each listed once.
        QTest::newRow("busy, no reviews") << 1 << 0 << false << false << true
                                          << inMenuOrder(changing + needReviews);
    }
    void enabling()
    {
        QFETCH(int, applications);
        QFETCH(int, reviews);
        QFETCH(bool, aboutOpen);
        QFETCH(bool, preferencesOpen);
        QFETCH(bool, busy);
        QFETCH(QStringList, disabled);
        ProgramFixture program;
        fillLists(applications, reviews);
        // The flags are set directly, without opening the windows, so that a row tests the rules
        // alone. That the windows keep these flags up to date is checked in
        // theOpenFlagsFollowTheWindows.
        ZQ::iw4 = aboutOpen ? 1 : 0;
        ZQ::iw8 = preferencesOpen ? 1 : 0;
        if (busy)
            ZQ::beginFetch();
        QCOMPARE(disabledItems(), disabled);
    }

    // Opens the windows through their menu commands and follows the flag from there to the
    // enabling. The about window is also closed again, which must make its command available once
    // more.
    void theOpenFlagsFollowTheWindows()
    {
        ProgramFixture program;
        MB_main::get().named("zq_about").choose();
        QVERIFY(W4::exists());
        QCOMPARE(ZQ::iw4, qint64(1));
        QVERIFY(disabledItems().contains("zq_about"));
        QVERIFY(W4::get().close());
        QVERIFY(!disabledItems().contains("zq_about"));
        MB_main::get().named("FilePreferences").choose();
        QCOMPARE(ZQ::iw8, qint64(1));
        QVERIFY(disabledItems().contains("FilePreferences"));
    }

    // A disabled command's shortcut does nothing: its routine would show a box the script does not expect.
    void shortcutsFollowTheEnabling()
    {
        ProgramFixture program;
        // One application without reviews disables both commands tried below: Ctrl+S belongs to
        // zq_(1) and Ctrl+Alt+3 to ToolsMenuRatings, and both need reviews.
        fillLists(1, 0);
        QVERIFY(activateMainWindow());
        QWidget *window = W1::get().widget();
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(program.dialogFailures.isEmpty());
        QVERIFY(platform::testing::shownBoxes().isEmpty());

        // The same key is pressed while busy and again afterwards. The second press opens the
        // window, which proves that the first one reached the program and was held back by the
        // busy state.
        ZQ::beginFetch();
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(!W8::exists());
        ZQ::endFetch();
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(W8::exists());
    }

    void theEditItemsActOnTheFocusedTextField()
    {
        ProgramFixture program;
        // The parent widget owns the field and deletes it, so the test does not.
        auto *field = new QLineEdit(W1::get().contentWidget());
        field->setText("Vurova Quorvane");
        field->show();
        QVERIFY(activateMainWindow());
        field->setFocus();
        // Focus arrives through events, and the Edit items act on the field that has it, so the
        // test waits before going on.
        QTRY_VERIFY(field->hasFocus());
        // With nothing selected there is nothing to copy, which is what makes EditCopy disabled
        // below while EditSelectAll stays enabled.
        field->deselect();
        App::get().enableMenuItems();
        QVERIFY(!MB_main::get().named("EditCopy").enabled());
        QVERIFY(MB_main::get().named("EditSelectAll").enabled());
        MB_main::get().named("EditSelectAll").choose();
        QCOMPARE(field->selectedText(), QString("Vurova Quorvane"));
        // Works on the selection made by EditSelectAll just before; since that covers the whole
        // text, the field ends up empty.
        MB_main::get().named("EditClear").choose();
        QCOMPARE(field->text(), QString());
    }

    // Rows exist, so the command is enabled, but none is selected. The enabling rules do not look
    // at the selection; the routine does and answers with a message.
    void exportReviewWithNoReviewSelectedIsRefusedByItsRoutine()
    {
        ProgramFixture program;
        fillLists(1, 2);
        // The box must be announced before the command runs, or it would be recorded as one the
        // script did not expect.
        ProgramFixture::expectMessageBox();
        MB_main::get().named("zq_", 2).choose();
        QVERIFY2(program.dialogFailures.isEmpty(), qPrintable(program.dialogFailures.join("; ")));
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        const platform::testing::ShownBox &box = platform::testing::shownBoxes().first();
        QCOMPARE(box.message, QString("Exportation impossible."));
        QCOMPARE(box.explanation, QString("You must select an author to export his review."));
        QCOMPARE(box.ownerWindow, static_cast<const platform::Window *>(&W1::get()));
    }

    // Calls the handlers directly, past the menu and its enabling. Each returns true, whether the
    // index is unknown or the routine refuses.
    void handlersReportHandledWhateverTheRoutineDid()
    {
        ProgramFixture program;
        // The known indexes are 0 to 3. Values on either side are accepted without a box, as the
        // count of one box at the end confirms.
        QVERIFY(App::get()._zq__Action(4));
        QVERIFY(App::get()._zq__Action(-1));
        ProgramFixture::expectMessageBox();
        // The lists are empty here, so the routine has nothing to draw and says so in a box.
        QVERIFY(App::get()._ToolsMenuRatings_Action());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(platform::testing::shownBoxes().first().message, QString("You can't create a chart."));
    }

    void webPages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        // Support is the page tested in both languages: each language has a site of its own, and
        // the same path is appended to it.
        QTest::newRow("support, English") << "HelpMenuSupport" << "" << QString(buildsettings::siteMainHttp) + "support/";
        QTest::newRow("support, French") << "HelpMenuSupport" << "fr" << QString(buildsettings::siteFrench) + "support/";
        QTest::newRow("product page") << "HelpMenuWebZQ" << ""
                                      << QString(buildsettings::siteMainHttp) + "software/vurova-quorvane/";
        QTest::newRow("maker's Twitter") << "HelpMenuTwitter" << "" << QString(buildsettings::makerTwitterUrl);
        QTest::newRow("product site") << "HelpVurovaQuorvane" << "" << QString(buildsettings::productSiteUrl);
        QTest::newRow("donation") << "HelpDonate" << "" << QString(buildsettings::donateUrl);
        QTest::newRow("product's Twitter") << "HelpMenuTwitterZQ" << "" << QString(buildsettings::productTwitterUrl);
    }
    void webPages()
    {
        QFETCH(QString, item);
        QFETCH(QString, language);
        QFETCH(QString, address);
        ProgramFixture program(language);
        // Must exist before the command is chosen, so that it receives the address the command
        // opens.
        testsupport::BrowserRecorder browser;
        MB_main::get().named(item).choose();
        // Comparing the whole list also ensures that one command opens exactly one page.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(address)});
    }
};
ZQ_TEST(MenubarTest)

#include "menubar_test.moc"
