/*
 * Runs the three removal commands against a seeded program and checks the data folder, the main
 * window and the messages shown. A case queues the answers to the coming dialogs, calls the
 * command, then compares with snapshots taken beforehand. Several cases restart the program
 * afterwards, which shows that what is on disk agrees with what the window showed. The seeded list
 * is Tide Table, Pocket Ledger and Night Sky Atlas, with the last one selected. Answers have to be
 * queued before the command, because the dialog opens and is answered inside the call.
 */
#include "support/harness.h"

#include <QDir>
#include <QTest>
#include <optional>

#include "activitylog/logwindow.h"
#include "charts/chartwindow.h"
#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "records/removals.h"
#include "records/seededprogram.h"
#include "shell/busy.h"
#include "shell/cocoakit.h"
#include "shell/menubar.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "support/filesizelimit.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"

namespace {

using testsupport::SeededProgram;
using Button = platform::MessageDialog::Button;

// Test data carries these as int columns and casts them back, so the enum needs no registration
// with Qt's meta-type system.
enum class Command { RemoveApplication, RemoveAll, DeleteReviews };

// Calls the routine directly and not through its menu item, so a disabled item does not stop it
// and the routine's own refusal can be tested.
void run(Command command)
{
    switch (command) {
    case Command::RemoveApplication: ZQ::action_remove_application(); break;
    case Command::RemoveAll: ZQ::action_remove_application_all(); break;
    case Command::DeleteReviews: ZQ::action_remove_reviews_all(); break;
    }
}

QString menuItemOf(Command command)
{
    switch (command) {
    case Command::RemoveApplication: return "FileMenuRemoveApplication";
    case Command::RemoveAll: return "FileMenuRemoveApplications";
    case Command::DeleteReviews: return "FileMenuRemoveAllVurovasFromApplications";
    }
    // Reached only with a value outside the enum.
    return {};
}

QStringList applicationNames()
{
    QStringList names;
    const platform::ListBox &applications = W1::get().L(1);
    for (int row = 0; row < applications.listCount(); ++row)
        names << applications.cell(row, 0);
    return names;
}

QString selectedName()
{
    const platform::ListBox &applications = W1::get().L(1);
    // With no selection the index is -1, and the empty string stands for that in the snapshots.
    return applications.listIndex() >= 0 ? applications.cell(applications.listIndex(), 0) : QString();
}

// What the main window shows: the lists, the sidebar, the counts, the text, the title, the badge.
QStringList mainWindowState()
{
    W1 &main = W1::get();
    // Tests address this list by position, so an insertion shifts them. Positions 0 to 9 are the
    // names, selected name, review count, ratings caption, text, title, badge, in11, the joined
    // strings and the icon. The labels follow at 10 to 17 and the star counts at 18 to 22.
    QStringList state{applicationNames().join(','), selectedName(), QString::number(main.L(0).listCount()),
                      main.GB(5).caption(), main.T->text(), main.title(), ZQ::c5->BadgeLabel(),
                      QString::number(ZQ::in11), ZQ::str10 + ZQ::str11 + ZQ::str12 + ZQ::str13 + ZQ::str14 + ZQ::str15,
                      main.CA(0).backdrop().isNull() ? "no icon" : "icon"};
    for (int label = 0; label <= 7; ++label)
        state << main.LA(label).text();
    for (int stars = 1; stars <= 5; ++stars)
        state << main.LX1(stars).text();
    return state;
}

// The state of a main window that shows no application.
QStringList emptyState()
{
    // Must have the same 23 positions as mainWindowState. The title is read from the live window,
    // so comparing with this list says nothing about the title.
    return QStringList{"", "", "0", "Ratings", "", W1::get().title(), "", "0", "", "no icon", "", "", "", "", "", "", "", "",
                       "0", "0", "0", "0", "0"};
}

bool tablesEnabled() { return W1::get().L(0).enabled() && W1::get().L(1).enabled(); }

void select(const QString &name)
{
    // A name that is not listed gives index -1 and so clears the selection instead of failing
    // here; the spelling must match exactly. Selecting a row also brings that application's
    // reviews into L(0), which later cases use.
    W1::get().L(1).setListIndex(int(applicationNames().indexOf(name)));
}

// The list is taken by value, so the caller's snapshot stays whole. A misspelt name removes
// nothing and shows up as a mismatch in the comparison.
QStringList withoutFiles(QStringList names, const QStringList &removed)
{
    for (const QString &name : removed)
        names.removeAll(name);
    return names;
}

} // namespace

// The class is defined in a source file, so the moc output has to be included at the end of that
// file for its Q_OBJECT code to be built.
class RemovalsTest : public QObject {
    Q_OBJECT
private slots:
    void nothingToRemoveIsRefused_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("withApplications");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("remove application") << int(Command::RemoveApplication) << false
                                            << "You should add an application by clicking the Add button.";
        QTest::newRow("remove all") << int(Command::RemoveAll) << false
                                    << "You should add an application by clicking the Add button.";
        // This command needs applications in the list: it is refused because the selected one,
        // Pocket Ledger, has no reviews, not because the list is empty.
        QTest::newRow("delete all reviews") << int(Command::DeleteReviews) << true << "There is no reviews to delete.";
    }
    void nothingToRemoveIsRefused()
    {
        QFETCH(int, command);
        QFETCH(bool, withApplications);
        QFETCH(QString, explanation);
        SeededProgram program(withApplications ? SeededProgram::Files::MainWindowFixtures : SeededProgram::Files::None);
        if (withApplications)
            select("Pocket Ledger");
        const auto files = program.files();
        const QStringList state = mainWindowState();
        // The refusal is a dialog too and needs an answer, although it offers a single button.
        SeededProgram::answer(Button::Action);
        run(Command(command));
        // One dialog means that no confirmation question came before or after the refusal.
        QCOMPARE(SeededProgram::shown().size(), 1);
        QCOMPARE(SeededProgram::shown()[0].message, QString("Removal impossible."));
        QCOMPARE(SeededProgram::shown()[0].explanation, explanation);
        QCOMPARE(SeededProgram::shown()[0].buttons, QStringList{"action"});
        QCOMPARE(SeededProgram::shown()[0].ownerWindow, &program.main());
        QCOMPARE(program.files(), files);
        QCOMPARE(mainWindowState(), state);
        // A refused command must not leave the tables locked.
        QVERIFY(tablesEnabled());
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("remove application")
            << int(Command::RemoveApplication) << "Remove the application Night Sky Atlas from the list ?"
            << "Are you sure you want to remove the application Night Sky Atlas from the list ?";
        QTest::newRow("remove all") << int(Command::RemoveAll) << "Remove all applications from the list ?"
                                    << "Are you sure you want to remove all applications from the list ?";
        QTest::newRow("delete all reviews") << int(Command::DeleteReviews) << "Remove all reviews ?"
                                            << "Do you want to remove all the reviews from the list?";
    }
    void cancelChangesNothing()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        SeededProgram program;
        // Creates W5 so that there is a window the command would close if it went ahead; W5B must
        // still be set after the cancel.
        W5::get();
        const auto files = program.files();
        const QStringList state = mainWindowState();
        SeededProgram::answer(Button::Cancel);
        run(Command(command));
        QCOMPARE(SeededProgram::shown().size(), 1);
        QCOMPARE(SeededProgram::shown()[0].message, message);
        QCOMPARE(SeededProgram::shown()[0].explanation, explanation);
        // A question has two buttons, where a refusal has one. This is how the cases tell the two
        // kinds of dialog apart.
        QCOMPARE(SeededProgram::shown()[0].buttons, QStringList({"action", "cancel"}));
        QCOMPARE(SeededProgram::shown()[0].ownerWindow, &program.main());
        QCOMPARE(program.files(), files);
        QCOMPARE(mainWindowState(), state);
        QVERIFY(ZQ::W5B);
        QVERIFY(tablesEnabled());
    }

    void removingAnApplicationDeletesExactlyItsFiles_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("remaining");
        // The selection after a removal is the last application that remains, whichever row went:
        // removing Tide Table selects Night Sky Atlas, and removing Night Sky Atlas selects Pocket
        // Ledger.
        QTest::addColumn<QString>("shown");
        QTest::newRow("the middle one, with one file of three")
            << "Pocket Ledger" << QStringList() << QStringList({"Tide Table", "Night Sky Atlas"}) << "Night Sky Atlas";
        QTest::newRow("the last one, with all three files")
            << "Night Sky Atlas" << QStringList({"333333333_A.xml", "333333333_R.xml", "333333333_.png"})
            << QStringList({"Tide Table", "Pocket Ledger"}) << "Pocket Ledger";
        QTest::newRow("the first one") << "Tide Table"
                                       << QStringList({"111111111_A.xml", "111111111_R.xml", "111111111_.png"})
                                       << QStringList({"Pocket Ledger", "Night Sky Atlas"}) << "Night Sky Atlas";
    }
    void removingAnApplicationDeletesExactlyItsFiles()
    {
        QFETCH(QString, removed);
        QFETCH(QStringList, files);
        QFETCH(QStringList, remaining);
        QFETCH(QString, shown);
        SeededProgram program;
        select(removed);
        // Names alone are compared later, because the index file stays but its contents change
        // when an application leaves it.
        const QStringList before = program.files().keys();
        SeededProgram::answer(Button::Action);
        run(Command::RemoveApplication);

        QCOMPARE(SeededProgram::shown().size(), 1);
        QCOMPARE(SeededProgram::shown()[0].message, "Remove the application " + removed + " from the list ?");
        QCOMPARE(program.files().keys(), withoutFiles(before, files));
        QCOMPARE(applicationNames(), remaining);
        QCOMPARE(selectedName(), shown);
        QCOMPARE(program.main().LA(7).text(), shown);
        // str13 has to follow the new selection. The row is looked up by name, since rows below
        // the removed one have moved up; column 1 is then compared.
        QCOMPARE(ZQ::str13, program.main().L(1).cell(remaining.indexOf(shown), 1));
        QVERIFY(tablesEnabled());
        // Reads the index from disk, so a list that changed in memory only would be caught: the
        // removed name must be gone and the others still there.
        const QByteArray index = program.readDataFile("_ZQ.xml");
        QVERIFY(!index.contains(removed.toUtf8()));
        for (const QString &name : remaining)
            QVERIFY(index.contains(name.toUtf8()));

        // The restarted program has just the files to go by, so equal snapshots show that the
        // saved state matches what was on screen, selection included.
        const QStringList state = mainWindowState();
        program.restart();
        QCOMPARE(mainWindowState(), state);
    }

    void anIndexThatCannotBeWrittenRemovesNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("removedBefore");
        QTest::addColumn<QString>("removed");
        // The two ways of failing differ: a folder bearing the index's name blocks both replacing
        // and deleting it, while a size limit lets the write start and then stops it.
        QTest::addColumn<bool>("fileSizeLimit"); // else a folder in the way of the index file
        QTest::addColumn<QString>("told");
        const int one = int(Command::RemoveApplication);
        QTest::newRow("folder in the way")
            << one << QStringList() << "Pocket Ledger" << false << "The file could not be saved.";
        QTest::newRow("file size limit")
            << one << QStringList() << "Pocket Ledger" << true << "The file could not be saved.";
        // With no application left the index is deleted, not rewritten, hence the message about
        // deleting instead of the one about saving. Two removals must succeed first to reach that
        // point.
        QTest::newRow("last application, index not deleted")
            << one << QStringList({"Tide Table", "Pocket Ledger"}) << "Night Sky Atlas" << false
            << "Some files could not be deleted.";
        QTest::newRow("all applications, index not deleted")
            << int(Command::RemoveAll) << QStringList() << "Pocket Ledger" << false << "Some files could not be deleted.";
    }
    void anIndexThatCannotBeWrittenRemovesNothing()
    {
        QFETCH(int, command);
        QFETCH(QStringList, removedBefore);
        QFETCH(QString, removed);
        QFETCH(bool, fileSizeLimit);
        QFETCH(QString, told);
        SeededProgram program;
        // These removals run before the obstacle is put in place, so they succeed and leave
        // `removed` as the one application to try.
        for (const QString &name : removedBefore) {
            select(name);
            SeededProgram::answer(Button::Action);
            run(Command::RemoveApplication);
        }
        select(removed);
        if (!fileSizeLimit) {
            // The file has to go first, as a folder cannot be created under a name that a file
            // holds. The inner folder "kept" makes the obstacle non-empty, so it cannot be removed
            // as an empty folder either.
            QVERIFY(QFile::remove(program.dataPath("_ZQ.xml")));
            QVERIFY(QDir(program.folder.path()).mkpath("_ZQ.xml/kept"));
        }
        // Taken after the obstacle is in place, so the comparison covers what the command did and
        // not the preparation.
        const auto files = program.files();
        const QStringList state = mainWindowState();
        // Earlier removals have shown questions of their own. In the row with two of them the
        // count starts at 2 and must end at 4.
        const qsizetype shownBefore = SeededProgram::shown().size();
        // One answer is for the question and one for the failure message that follows it.
        SeededProgram::answer(Button::Action);
        SeededProgram::answer(Button::Action);
        {
            // The limit lives in this inner scope so that it covers the command alone and has
            // ended before the checks run.
            std::optional<testsupport::FileSizeLimit> limit;
            if (fileSizeLimit)
                limit.emplace(512);
            run(Command(command));
        }
        QCOMPARE(SeededProgram::shown().size(), shownBefore + 2);
        QCOMPARE(SeededProgram::shown().last().message, told);
        // The application's own files must still be there too: while the index cannot be updated
        // it goes on naming the application, and an entry without its files would be left.
        QCOMPARE(program.files(), files);
        QCOMPARE(mainWindowState(), state);
        QVERIFY(tablesEnabled());
    }

    void removingTheOnlyApplicationLeavesTheEmptyState()
    {
        SeededProgram program;
        // The order matters for the end state: Night Sky Atlas has reviews, so the last removal
        // has a review table and a badge to clear.
        for (const char *name : {"Tide Table", "Pocket Ledger"}) {
            select(name);
            SeededProgram::answer(Button::Action);
            run(Command::RemoveApplication);
        }
        QCOMPARE(applicationNames(), QStringList{"Night Sky Atlas"});
        // This and the badge check make the later comparison meaningful, since they show there was
        // something to empty.
        QVERIFY(program.main().L(0).listCount() > 0);
        QVERIFY(!ZQ::c5->BadgeLabel().isEmpty());
        SeededProgram::answer(Button::Action);
        run(Command::RemoveApplication);

        QCOMPARE(mainWindowState(), emptyState());
        // An empty list is stored as no index at all, not as an index without entries.
        QVERIFY(!QFile::exists(program.dataPath("_ZQ.xml")));
        QVERIFY(tablesEnabled());
        program.restart();
        QCOMPARE(applicationNames(), QStringList());
        QCOMPARE(program.main().L(0).listCount(), 0);
    }

    void removingAllDeletesEveryListedApplicationsFilesAndTheIndex()
    {
        SeededProgram program;
        const QStringList before = program.files().keys();
        SeededProgram::answer(Button::Action);
        run(Command::RemoveAll);

        // Whatever else the folder holds must survive: the expected list is the old one less these
        // seven names, so sweeping the whole folder would fail here.
        QCOMPARE(program.files().keys(),
                 withoutFiles(before, {"_ZQ.xml", "111111111_A.xml", "111111111_R.xml", "111111111_.png",
                                       "333333333_A.xml", "333333333_R.xml", "333333333_.png"}));
        QCOMPARE(mainWindowState(), emptyState());
        QVERIFY(tablesEnabled());
        program.restart();
        QCOMPARE(applicationNames(), QStringList());
        // Starting with no index must neither create one nor delete files that belong to no listed
        // application.
        QCOMPARE(program.files().keys(), withoutFiles(before, {"_ZQ.xml", "111111111_A.xml", "111111111_R.xml",
                                                               "111111111_.png", "333333333_A.xml", "333333333_R.xml",
                                                               "333333333_.png"}));
    }

    void deletingAllReviewsKeepsTheApplication()
    {
        SeededProgram program;
        // The command works on the selected application, so the case first makes sure which one
        // that is.
        QCOMPARE(selectedName(), QString("Night Sky Atlas"));
        const QStringList before = mainWindowState();
        const auto files = program.files();
        SeededProgram::answer(Button::Action);
        run(Command::DeleteReviews);

        // Compares whole entries and not just names, so the index and the other applications'
        // files must be left as they were.
        auto expectedFiles = files;
        expectedFiles.remove("333333333_R.xml");
        QCOMPARE(program.files(), expectedFiles);
        QCOMPARE(program.main().L(0).listCount(), 0);
        QCOMPARE(program.main().GB(5).caption(), QString("Ratings"));
        QCOMPARE(ZQ::c5->BadgeLabel(), QString());
        QCOMPARE(ZQ::in11, 0);
        QCOMPARE(program.main().T->text(), QString());
        // The positions missing from the next loop are 2, 3, 4, 6 and 7: review count, caption,
        // text, badge and in11. They are cleared, and the checks above cover them.
        const QStringList after = mainWindowState();
        // The application, its sidebar values, icon and title stay.
        for (int field : {0, 1, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
            QCOMPARE(after[field], before[field]);
        // Ten values and eight labels come first, so the star counts start at 18. They go to "0",
        // not to an empty text.
        for (int field = 18; field < after.size(); ++field)
            QCOMPARE(after[field], QString("0"));
        QVERIFY(tablesEnabled());

        // Selecting another application and coming back loads the reviews again. A command that
        // had cleared just the table, and not the file, would bring them back here.
        select("Tide Table");
        QVERIFY(program.main().L(0).listCount() > 0);
        select("Night Sky Atlas");
        QCOMPARE(program.main().L(0).listCount(), 0);
        program.restart();
        QCOMPARE(selectedName(), QString("Night Sky Atlas"));
        QCOMPARE(program.main().L(0).listCount(), 0);
    }

    void deletingAllReviewsIsLoggedWhileTheLogIsOpen()
    {
        SeededProgram program;
        // Created before the command, because the entry is expected in a log that is already open.
        W7::get();
        SeededProgram::answer(Button::Cancel);
        // A cancelled command must leave no entry, so the single row found later belongs to the
        // confirmed one.
        run(Command::DeleteReviews);
        QCOMPARE(W7::get().L->listCount(), 0);
        SeededProgram::answer(Button::Action);
        run(Command::DeleteReviews);
        QCOMPARE(W7::get().L->listCount(), 1);
        // The new entry also becomes the selected row.
        QCOMPARE(W7::get().L->listIndex(), 0);
        QCOMPARE(W7::get().L->cell(0, 0), QString("Night Sky Atlas"));
        QCOMPARE(W7::get().L->cell(0, 3), QString("Vurovas"));
        QCOMPARE(W7::get().L->cell(0, 4), QString("Delete all reviews from the application"));
    }

    void theDetailAndChartWindowsCloseAndTheOthersStay_data()
    {
        // Three other cases reuse these rows, so a command added here is tested by them as well.
        QTest::addColumn<int>("command");
        QTest::newRow("remove application") << int(Command::RemoveApplication);
        QTest::newRow("remove all") << int(Command::RemoveAll);
        QTest::newRow("delete all reviews") << int(Command::DeleteReviews);
    }
    void theDetailAndChartWindowsCloseAndTheOthersStay()
    {
        QFETCH(int, command);
        SeededProgram program;
        // All five windows are created first, so that those expected to stay are really at risk
        // when the command closes the others.
        W2::get();
        W5::get();
        W6::get();
        W4::get();
        W8::get();
        SeededProgram::answer(Button::Action);
        run(Command(command));
        QVERIFY(!W2::exists() && !W5::exists() && !W6::exists());
        // The flags are checked beside exists() because they are separate state: a flag left set
        // would report a window that is gone.
        QVERIFY(!ZQ::W2B && !ZQ::W5B && !ZQ::W6B);
        QVERIFY(W4::exists() && W8::exists());
        QVERIFY(ZQ::W4B && ZQ::W8B);
    }

    void aCommandWhileTheQuestionIsOpenIsRefused_data() { theDetailAndChartWindowsCloseAndTheOthersStay_data(); }
    void aCommandWhileTheQuestionIsOpenIsRefused()
    {
        QFETCH(int, command);
        SeededProgram program;
        select("Tide Table");
        const auto files = program.files();
        const QStringList state = mainWindowState();
        // Names are collected here and counted after the command. A failing QVERIFY inside the
        // lambda returns from the lambda alone, and the count also proves that the loop ran.
        QStringList disabledMenuItems;
        // The callback runs while the question is still open. The question itself is cancelled, so
        // any change found afterwards must come from the nested command.
        SeededProgram::answer(Button::Cancel, [&] {
            // Brings the menu up to date with the busy state; without it the items could still
            // show what held before the question.
            App::get().enableMenuItems();
            for (Command other : {Command::RemoveApplication, Command::RemoveAll, Command::DeleteReviews}) {
                if (!MB_main::get().named(menuItemOf(other)).enabled())
                    disabledMenuItems << menuItemOf(other);
            }
            QVERIFY(!MB_main::get().named("FilePreferences").enabled());
            QVERIFY(!MB_main::get().named("FileMenuAdd").enabled());
            // A shortcut or another door that reaches the routine itself.
            SeededProgram::answer(Button::Action);
            // The menu is bypassed, so the routine has to refuse on its own account. The answer
            // queued just before closes its "Please wait." message.
            run(Command::RemoveAll);
        });
        run(Command(command));

        QCOMPARE(disabledMenuItems.size(), 3);
        QCOMPARE(SeededProgram::shown().size(), 2);
        // The question was shown first and has index 0; the nested refusal follows at index 1.
        QCOMPARE(SeededProgram::shown()[1].message, QString("Please wait."));
        QCOMPARE(SeededProgram::shown()[1].ownerWindow, &program.main());
        QCOMPARE(program.files(), files);
        QCOMPARE(mainWindowState(), state);
        QVERIFY(tablesEnabled());
        // Cancelling has to end the busy state, or later commands would be refused as well.
        QVERIFY(!ZQ::busy());
    }

    void aQuitWhileTheQuestionIsOpenRemovesNothing_data() { theDetailAndChartWindowsCloseAndTheOthersStay_data(); }
    void aQuitWhileTheQuestionIsOpenRemovesNothing()
    {
        QFETCH(int, command);
        SeededProgram program;
        // The question is answered with yes although the program has quit meanwhile. The command
        // must notice this on return and leave the files alone.
        SeededProgram::answer(Button::Action, [] { App::get().quit(0); });
        run(Command(command));
        QVERIFY(!W1::exists());
        for (const char *name : {"_ZQ.xml", "111111111_R.xml", "333333333_R.xml", "333333333_.png"})
            QVERIFY2(QFile::exists(program.dataPath(name)), name);
        // The main window is gone after the quit, so the program must be started again before the
        // lists can be read.
        program.restart();
        QCOMPARE(applicationNames(), QStringList({"Tide Table", "Pocket Ledger", "Night Sky Atlas"}));
        // Night Sky Atlas is selected at the start, and its five reviews show that its reviews
        // file is complete.
        QCOMPARE(program.main().L(0).listCount(), 5);
    }

    void aFetchRefusesEveryRemoval_data() { theDetailAndChartWindowsCloseAndTheOthersStay_data(); }
    void aFetchRefusesEveryRemoval()
    {
        QFETCH(int, command);
        SeededProgram program;
        const auto files = program.files();
        // Puts the tables in the state a fetch keeps them in, so that a refusal which re-enabled
        // them would be noticed.
        program.main().L(0).setEnabled(false);
        program.main().L(1).setEnabled(false);
        ZQ::beginFetch();
        SeededProgram::answer(Button::Action);
        run(Command(command));
        // Ended before the checks, because a failing check returns at once and would leave the
        // fetch state on for the cases that follow.
        ZQ::endFetch();
        QCOMPARE(SeededProgram::shown().size(), 1);
        QCOMPARE(SeededProgram::shown()[0].message, QString("Please wait."));
        QCOMPARE(program.files(), files);
        // The fetch keeps its tables disabled.
        QVERIFY(!program.main().L(0).enabled());
        QVERIFY(!program.main().L(1).enabled());
    }

    void aFileThatCannotBeDeletedIsTold()
    {
        SeededProgram program;
        // A folder in the way of the reviews file: it exists and cannot be deleted as a file.
        QVERIFY(QFile::remove(program.dataPath("333333333_R.xml")));
        // The inner folder keeps the obstacle from being empty, so it cannot be removed as an
        // empty folder either.
        QVERIFY(QDir(program.folder.path()).mkpath("333333333_R.xml/kept"));
        SeededProgram::answer(Button::Action);
        SeededProgram::answer(Button::Action);
        run(Command::DeleteReviews);
        QCOMPARE(SeededProgram::shown().size(), 2);
        // The first dialog is the question, the second tells of the file that stayed.
        QCOMPARE(SeededProgram::shown()[1].message, QString("Some files could not be deleted."));
        QVERIFY(SeededProgram::shown()[1].explanation.contains("333333333_R.xml"));
        // Unlike a failure with the index, this one does not hold back the command: the reviews
        // leave the table even though the entry on disk stays.
        QCOMPARE(program.main().L(0).listCount(), 0);
        QVERIFY(tablesEnabled());
    }
};

ZQ_TEST(RemovalsTest)

#include "removals_test.moc"
