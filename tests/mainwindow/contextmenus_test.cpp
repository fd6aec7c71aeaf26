/*
 * Checks the context menus of the main window's lists: which items appear in which state, and
 * which command each item runs. Most tests call the window's two handlers directly, one that fills
 * an empty menu item and one that is given the chosen item; requestMenu() instead sends a real
 * event, so the way from the view to the shown menu is covered too. Each test first creates a
 * SeededProgram, because the helpers reach the window through W1::get(). Dialogs are answered by a
 * script, which has to be queued before the step that opens them.
 */
#include "support/harness.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTreeView>

#include "commandstestsupport.h"
#include "mainwindow/mainwindow.h"
#include "platform/menu.h"
#include "shell/busy.h"

namespace {

using testsupport::Outcome;
using testsupport::SeededProgram;

// The items a list's menu handler appends, as "text | name | icon" ("-" for a separator); the handler's
// result must be False.
QStringList menuOf(int list)
{
    // The handler appends its items to this empty one, so its children are the whole menu and a
    // count of zero means that no menu is offered.
    platform::MenuItem base;
    // A handler that returns true yields a list equal to none of the expected menus, so the
    // caller's comparison fails with a readable word.
    if (W1::get().L_ConstructContextualMenu(W1::get().L(list), base, 3, 4))
        return {"claimed"};
    QStringList items;
    for (int position = 0; position < base.count(); ++position) {
        const platform::MenuItem &item = *base.item(position);
        items << (item.isSeparator() ? QString("-")
                                     : item.text() + " | " + item.name() + (item.icon().isNull() ? " | none" : " | icon"));
    }
    // In the list a separator is just "-", which would hide a name or an icon set on it; this
    // second pass reports either one in place of the menu.
    if (items.contains("-")) {
        for (int position = 0; position < base.count(); ++position) {
            const platform::MenuItem &item = *base.item(position);
            if (item.isSeparator() && (!item.name().isEmpty() || !item.icon().isNull()))
                return {"separator with a name or icon"};
        }
    }
    return items;
}

// The text shown ends with the application's name while the item's name does not: "Remove
// application Pocket Ledger" is named "Remove application". The action handler can thus recognise
// an item whichever row is selected.
QStringList applicationMenu(const QString &name)
{
    // The blank belongs to the subject and stays when the name is empty.
    const QString subject = " " + name;
    return {"Refresh application" + subject + " | Refresh application | icon",
            "-",
            "Remove application" + subject + " | Remove application | icon",
            "Delete all reviews from the application" + subject + " | Delete all reviews from the application | icon",
            "-",
            "Export application" + subject + " | Export application | icon"};
}

// Only the item for a single review mentions its author; the others concern the whole list and
// have equal text and name.
QStringList reviewMenu(const QString &author)
{
    return {"Refresh reviews | Refresh reviews | icon", "-", "Delete all reviews | Delete all reviews | icon", "-",
            "Export review from " + author + " | Export review from | icon", "Export reviews | Export reviews | icon"};
}

// Selects by the text in column 0. A name that is not listed leaves the selection as it was, and
// of several equal names the last would win.
void select(const QString &name)
{
    platform::ListBox &applications = W1::get().L(1);
    for (int row = 0; row < applications.listCount(); ++row) {
        if (applications.cell(row, 0) == name)
            applications.setListIndex(row);
    }
}

// As the user asks for a context menu with the pointer over the list.
void requestMenu(int list)
{
    // A scroll area gets its mouse and context menu events through its viewport, so the event goes
    // there and not to the view. sendEvent returns after the event has been handled, so a menu it
    // opens needs its answer queued beforehand.
    QWidget *viewport = W1::get().L(list).view()->viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &request);
}

// What is done to the lists between building a menu and running one of its items. The test table
// carries it as an int.
enum class State { AsShown, NoApplications, ReviewsUnselected };

} // namespace

class ContextMenusTest : public QObject {
    Q_OBJECT
private slots:
    void menusFollowTheListAndItsState_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<QString>("application");
        QTest::addColumn<int>("review");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QStringList>("menu");
        // An empty list stands for a handler that appends nothing, not even a separator.
        const QStringList none;
        QTest::newRow("applications") << true << "" << -1 << 1 << "" << applicationMenu("Night Sky Atlas");
        QTest::newRow("application without reviews") << true << "Pocket Ledger" << -1 << 1 << "" << applicationMenu("Pocket Ledger");
        QTest::newRow("a review selected") << true << "" << 1 << 0 << "" << reviewMenu("Stargazer");
        // The review menu needs a selected review; listed reviews alone are not enough.
        QTest::newRow("reviews, none selected") << true << "" << -1 << 0 << "" << none;
        QTest::newRow("no review listed") << true << "Pocket Ledger" << -1 << 0 << "" << none;
        QTest::newRow("no application listed") << false << "" << -1 << 1 << "" << none;
        QTest::newRow("no review, no application") << false << "" << -1 << 0 << "" << none;
        // The selection in this row and the two after it would otherwise give a full menu, so the
        // hold alone accounts for the empty one.
        QTest::newRow("applications during a fetch") << true << "" << -1 << 1 << "fetch" << none;
        QTest::newRow("reviews during a fetch") << true << "" << 1 << 0 << "fetch" << none;
        QTest::newRow("applications while busy") << true << "" << -1 << 1 << "busy" << none;
        QTest::newRow("the store list") << true << "" << -1 << 2 << "" << none;
    }
    void menusFollowTheListAndItsState()
    {
        QFETCH(bool, files);
        QFETCH(QString, application);
        QFETCH(int, review);
        QFETCH(int, list);
        QFETCH(QString, hold);
        QFETCH(QStringList, menu);
        SeededProgram program(files ? SeededProgram::Files::MainWindowFixtures : SeededProgram::Files::None);
        if (!application.isEmpty())
            select(application);
        // Set after the application is chosen, so that nothing this choice does to the list of
        // reviews can undo it. An index of -1 clears the selection.
        program.main().L(0).setListIndex(review);
        // Gives the third list a selection too, so that its missing menu is not just the result of
        // having no row selected.
        program.main().L(2).setListIndex(4);
        if (hold == "fetch")
            ZQ::b4 = true;
        // The pointer lets the scope exist for the "busy" rows alone and be ended by reset() while
        // the program is still there.
        std::unique_ptr<ZQ::BusyScope> busy(hold == "busy" ? new ZQ::BusyScope : nullptr);
        // Read before the menu is built, to be compared afterwards.
        const int selected = program.main().L(list).listIndex();

        QCOMPARE(menuOf(list), menu);
        // The handler never moves the selection.
        QCOMPARE(program.main().L(list).listIndex(), selected);
        busy.reset();
        ZQ::b4 = false;
    }

    void theBlankIsAddedToAnEmptyNameOrAuthor()
    {
        SeededProgram program;
        // Row 2 is the one selected when the program starts, so clearing its name changes the menu
        // without a call to select(). Column 4 of the other list supplies the author.
        program.main().L(1).setCell(2, 0, QString());
        program.main().L(0).setListIndex(0);
        program.main().L(0).setCell(0, 4, QString());
        // With an empty name the text is "Refresh application" and one blank, not the bare words.
        QCOMPARE(menuOf(1), applicationMenu(QString()));
        QCOMPARE(menuOf(0), reviewMenu(QString()));
    }

    void aRequestOverTheListShowsTheMenuOfTheSelectedRow()
    {
        SeededProgram program;
        // The answers are used in the order queued: the first picks an item from the menu by its
        // name, without the application; the second cancels the question which that item raises.
        SeededProgram::choose("Remove application");
        SeededProgram::answer(platform::MessageDialog::Button::Cancel);
        requestMenu(1);
        QCOMPARE(SeededProgram::shown().size(), 2);
        QCOMPARE(SeededProgram::shown()[0].items,
                 QStringList({"Refresh application Night Sky Atlas", "-", "Remove application Night Sky Atlas",
                              "Delete all reviews from the application Night Sky Atlas", "-",
                              "Export application Night Sky Atlas"}));
        QCOMPARE(SeededProgram::shown()[1].message, QString("Remove the application Night Sky Atlas from the list ?"));
        // Cancelling leaves all three applications listed.
        QCOMPARE(program.main().L(1).listCount(), 3);
    }

    void anEmptyMenuIsNotShown()
    {
        SeededProgram program;
        // Neither list has a menu to offer here, and no answer is queued; nothing at all may be
        // shown, not even an empty popup.
        program.main().L(0).setListIndex(-1);
        requestMenu(0);
        requestMenu(2);
        QCOMPARE(SeededProgram::shown().size(), 0);
    }

    void everyItemReachesItsCommand_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::addColumn<Outcome>("outcome");
        // The second language shows that items are matched by the running language's texts and not
        // by English words.
        for (const QString &language : {QString(), QString("fr")}) {
            const auto row = [&](const char *tag, int list, const QString &name, State state, Outcome outcome) {
                QTest::addRow("%s %s", qPrintable(language.isEmpty() ? "en" : language), tag)
                    << language << list << name << int(state) << outcome;
            };
            // Has to come before the rows, because the ZQ texts are read while they are added and
            // give the language set at that moment.
            ShellFixture::useLanguage(language);
            row("refresh application", 1, ZQ::refresh_application_(), State::NoApplications,
                Outcome::RefreshApplicationRefused);
            row("remove application", 1, ZQ::remove_application_(), State::NoApplications,
                Outcome::RemoveApplicationRefused);
            row("delete reviews of the application", 1, ZQ::delete_all_reviews_from_(), State::NoApplications,
                Outcome::DeleteReviewsRefused);
            row("export application", 1, ZQ::export_application_(), State::NoApplications,
                Outcome::ExportApplicationRefused);
            row("refresh reviews", 0, ZQ::refresh_reviews_(), State::NoApplications, Outcome::RefreshReviewsRefused);
            row("delete reviews", 0, ZQ::delete_all_reviews_(), State::NoApplications, Outcome::DeleteReviewsRefused);
            row("export review", 0, ZQ::export_reviews_from_(), State::ReviewsUnselected,
                Outcome::ExportReviewUnselected);
            // The same state as the row before, but exporting all reviews needs no selection, so
            // this command goes on to its save dialog.
            row("export reviews", 0, ZQ::export_reviews_(), State::ReviewsUnselected, Outcome::ExportReviewsAsked);
            row("export reviews, none listed", 0, ZQ::export_reviews_(), State::NoApplications,
                Outcome::ExportReviewsRefused);
        }
        // Puts the language back, so that it does not carry over into what runs next.
        ShellFixture::useLanguage(QString());
    }
    void everyItemReachesItsCommand()
    {
        QFETCH(QString, language);
        QFETCH(int, list);
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(Outcome, outcome);
        SeededProgram program(SeededProgram::Files::MainWindowFixtures, language);
        W1 &main = program.main();
        // The menu is built while a review and an application are selected, since in the states
        // below the handler would append nothing. The lists are changed afterwards, which makes
        // the chosen command refuse with a message that identifies it.
        main.L(0).setListIndex(0);
        platform::MenuItem base;
        main.L_ConstructContextualMenu(main.L(list), base, 0, 0);
        // Looks the item up by its name in the current language; a missing item stops the test
        // before it is used.
        platform::MenuItem *item = base.child(name);
        QVERIFY(item);
        if (State(state) == State::NoApplications) {
            main.L(0).deleteAllRows();
            main.L(1).deleteAllRows();
        } else if (State(state) == State::ReviewsUnselected) {
            main.L(0).setListIndex(-1);
        }
        // Queued first, because the command opens its box within the call that follows.
        testsupport::answerRefusal(outcome);
        // The handler returns false even when it has run a command, so the outcome can be seen
        // only in the boxes shown.
        QCOMPARE(main.L_ContextualMenuAction(main.L(list), *item), false);
        QCOMPARE(testsupport::observed(), testsupport::expected(outcome));
    }

    void aNameOfNoItemRunsNothing()
    {
        SeededProgram program;
        // "Export" is the beginning of several item names, so matching by prefix instead of by the
        // whole name would run a command here.
        platform::MenuItem stray(QStringLiteral("Export"), QStringLiteral("Export"));
        platform::MenuItem separator(QStringLiteral("-"));
        // The third list has no menu of its own but goes through the same handler.
        for (int list : {0, 1, 2}) {
            QCOMPARE(program.main().L_ContextualMenuAction(program.main().L(list), stray), false);
            QCOMPARE(program.main().L_ContextualMenuAction(program.main().L(list), separator), false);
        }
        QCOMPARE(SeededProgram::shown().size(), 0);
    }
};

ZQ_TEST(ContextMenusTest)

#include "contextmenus_test.moc"
