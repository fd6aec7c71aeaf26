/*
 * Runs the four export commands of the main window over the three fixture applications and checks
 * the files, the boxes and the state left behind. A test first selects an application, which fills
 * the review table, then changes cells or selects a review, queues the answers for the coming
 * boxes, and only then starts the command. Commands are called directly, or through shortcut and
 * menu where the user's path matters. Afterwards the written file is compared with a golden file
 * or with its beginning, and both tables have to be enabled again.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "export/exportcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "shell/menubar.h"
#include "platform/dialogscript.h"
#include "shell/state.h"
#include "support/platformscript.h"

namespace {

// Rows of the applications in the table of the fixture; their ids are 111111111 for row 0 and
// 333333333 for row 2. Pocket Ledger is the one without reviews.
constexpr int tideTable = 0;
constexpr int pocketLedger = 1;
constexpr int nightSkyAtlas = 2;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing golden file reads as empty, just like a missing export, so callers have to check that
// the expected bytes are not empty before comparing.
QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/export/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void runExport(const QString &name)
{
    static const QHash<QString, std::function<void()>> entries = {
        {"reviews", ZQ::action_export_reviews},
        {"authors", ZQ::action_export_peoples},
        {"review", ZQ::action_export_reviews_user},
        {"application", ZQ::action_export_application},
    };
    // An unknown name would give an empty function, and calling that throws; the check returns
    // first and names the misspelt entry.
    QVERIFY2(entries.contains(name), qPrintable(name));
    entries.value(name)();
}

platform::ListBox &reviews() { return W1::get().L(0); }
platform::ListBox &applications() { return W1::get().L(1); }

bool bothTablesEnabled() { return reviews().enabled() && applications().enabled(); }

bool activateMainWindow()
{
    QWidget *window = W1::get().widget();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Chooses the command the way the user does: the reviews export by its shortcut, the others by their
// File > Export item.
void chooseExport(const QString &name)
{
    if (name == "reviews") {
        // When the window does not become active the helper returns without sending the key, and
        // the failure is already recorded; the shortcut would not arrive otherwise.
        QVERIFY(activateMainWindow());
        QTest::keyClick(W1::get().widget(), Qt::Key_S, Qt::ControlModifier);
        return;
    }
    // The reviews export is left out because it returned above; its item would be number 1.
    static const QHash<QString, int> items = {{"application", 0}, {"review", 2}, {"authors", 3}};
    QVERIFY2(items.contains(name), qPrintable(name));
    MB_main::get().named("zq_", items.value(name)).choose();
}

// The tables as the exports read them: an application selected, then the review table shaped.
enum class Reviews { AsListed, FirstOnly, RepeatedAndEmptyAuthors };

void prepareTables(int application, Reviews shape, int selectedReview)
{
    // The application goes first because selecting it refills the review table, which would undo
    // any shaping done before.
    applications().setListIndex(application);
    if (shape == Reviews::FirstOnly) {
        // Rows go from the end, so the first review keeps its place and stays the one exported.
        while (reviews().listCount() > 1)
            reviews().removeRow(reviews().listCount() - 1);
    } else if (shape == Reviews::RepeatedAndEmptyAuthors) {
        // Review 1 loses its author and review 2 takes over that of review 4, so the authors list
        // meets an empty name and a name that occurs twice. The shape needs at least five reviews.
        reviews().setCell(1, 4, QString());
        reviews().setCell(2, 4, reviews().cell(4, 4));
    }
    // Selected last, after the rows have their final form; -1 leaves no review selected.
    reviews().setListIndex(selectedReview);
}

// Selects Night Sky Atlas and its first review, giving them the title and the author that are not empty.
void selectWithNames(const QString &title, const QString &author)
{
    // The cells are overwritten after the selection, so the names proposed by the exports have to
    // come from the cells as they are when the command runs. Only the title or author changes; the
    // id stays 333333333.
    applications().setListIndex(nightSkyAtlas);
    if (!title.isEmpty())
        applications().setCell(nightSkyAtlas, 7, title);
    reviews().setListIndex(0);
    if (!author.isEmpty())
        reviews().setCell(0, 4, author);
}

} // namespace

// Lets the enumeration be a column of test data; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Reviews)

// The four exports of the main window over the fixture applications, compared with golden files.
class MainWindowExportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFixture> program_;
    std::unique_ptr<QTemporaryDir> exportFolder_;

    QString target(const QString &name) const { return exportFolder_->filePath(name); }
    // Counts folders as well as files, so a test that puts a folder in place has to expect it in
    // the number.
    QStringList writtenFiles() const { return QDir(exportFolder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private slots:
    void init()
    {
        program_ = testsupport::startWithThreeApplications();
        exportFolder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(exportFolder_->isValid());
    }
    void cleanup()
    {
        // The failures belong to the program fixture, so they are read before it is destroyed; a
        // box that no answer was queued for shows up here.
        QVERIFY(program_->dialogFailures.isEmpty());
        program_.reset();
        exportFolder_.reset();
    }

    void eachFormMatchesItsGoldenFile_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<int>("application");
        QTest::addColumn<Reviews>("shape");
        QTest::addColumn<int>("selectedReview");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("goldenName");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("suggested");

        // Adds two rows for a case, one per form. The ending goes into both the chosen name and
        // the golden name: "reviews_five" gives "export.txt" against "reviews_five.txt" and the
        // same pair for "xml".
        const auto both = [](const char *name, const QString &exportName, int application, Reviews shape,
                             int selectedReview, const QString &goldenBase, const QString &prompt,
                             const QString &suggested) {
            for (const QString ending : {"txt", "xml"})
                QTest::addRow("%s, %s", name, qPrintable(ending))
                    << exportName << application << shape << selectedReview << "export." + ending
                    << goldenBase + "." + ending << prompt << suggested;
        };
        both("reviews, five", "reviews", nightSkyAtlas, Reviews::AsListed, -1, "reviews_five", "Export reviews",
             "Night Sky Atlas (333333333) (Vurovas)");
        // With a single review left the proposed name turns to the singular: "(Vurova)" instead of
        // "(Vurovas)".
        both("reviews, one", "reviews", tideTable, Reviews::FirstOnly, -1, "reviews_one", "Export reviews",
             "Tide Table (111111111) (Vurova)");
        both("authors, five", "authors", nightSkyAtlas, Reviews::RepeatedAndEmptyAuthors, -1, "authors_five",
             "Export authors listing", "Night Sky Atlas (333333333) (Authors)");
        both("authors, one", "authors", tideTable, Reviews::FirstOnly, -1, "authors_one", "Export authors listing",
             "Tide Table (111111111) (Author)");
        // Takes the first review, whose author begins with a letter outside ASCII; the name has to
        // come through unharmed in prompt and proposal.
        both("first review", "review", nightSkyAtlas, Reviews::AsListed, 0, "review_first",
             QString::fromUtf8("Export review from \u00c9toile"), QString::fromUtf8("Night Sky Atlas (333333333) (\u00c9toile)"));
        both("fifth review", "review", nightSkyAtlas, Reviews::AsListed, 4, "review_fifth", "Export review from Owl",
             "Night Sky Atlas (333333333) (Owl)");
        both("application", "application", tideTable, Reviews::AsListed, -1, "application", "Export application Tide Table",
             "Tide Table (111111111)");
        // The capitals must still select XML, so the file equals the golden file of the lower-case
        // row.
        QTest::newRow("application, a name ending in capitals")
            << "application" << tideTable << Reviews::AsListed << -1 << "EXPORT.XML" << "application.xml"
            << "Export application Tide Table" << "Tide Table (111111111)";
    }

    void eachFormMatchesItsGoldenFile()
    {
        QFETCH(QString, exportName);
        QFETCH(int, application);
        QFETCH(Reviews, shape);
        QFETCH(int, selectedReview);
        QFETCH(QString, chosen);
        QFETCH(QString, goldenName);
        QFETCH(QString, prompt);
        QFETCH(QString, suggested);
        prepareTables(application, shape, selectedReview);
        testsupport::ScriptedDialogs dialogs;
        // Built by hand because this answer also carries a callback that looks at the tables while
        // the dialog is open.
        platform::testing::ScriptedAnswer save;
        save.kind = platform::testing::ShownBox::Kind::SaveFile;
        save.path = target(chosen);
        // Starts as true, so a callback that never ran would fail the check below.
        bool enabledWhileAsked = true;
        save.whileShown = [&enabledWhileAsked] { enabledWhileAsked = reviews().enabled() || applications().enabled(); };
        platform::testing::queueAnswer(save);

        runExport(exportName);

        const QByteArray expected = golden(goldenName);
        // Without this check a missing golden file and an unwritten export would both be empty and
        // compare as equal.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readFile(target(chosen)), expected);
        QCOMPARE(dialogs.shown().size(), 1);
        const platform::testing::ShownBox &dialog = dialogs.shown().constFirst();
        QCOMPARE(dialog.kind, platform::testing::ShownBox::Kind::SaveFile);
        QCOMPARE(dialog.prompt, prompt);
        QCOMPARE(dialog.suggestedFileName, suggested);
        QCOMPARE(dialog.fileTypes, QStringList({"XML File (*.xml)", "TXT File (*.txt)"}));
        QCOMPARE(dialog.ownerWindow, static_cast<const platform::Window *>(&W1::get()));
        QVERIFY(!enabledWhileAsked);
        QVERIFY(bothTablesEnabled());
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn && ZQ::str20.isEmpty());
    }

    void theApplicationFileTakesTheMirroredValuesFromTheVariablesAndTheReportFromTheCells()
    {
        applications().setListIndex(tideTable);
        // Set after the selection, which would otherwise overwrite them. From here on variables
        // and table cells disagree, so the values in each file tell which of the two it was made
        // from.
        ZQ::str10 = QStringLiteral("https://elsewhere.example/artist");
        ZQ::str14.clear();
        testsupport::ScriptedDialogs dialogs;
        // Answers are used in the order they were queued: the first export writes the XML file,
        // the second the report.
        dialogs.answerSave(target("a.xml"));
        dialogs.answerSave(target("a.txt"));
        ZQ::action_export_application();
        ZQ::action_export_application();

        const QByteArray xml = readFile(target("a.xml"));
        QVERIFY(xml.contains("\t<artist_url>https://elsewhere.example/artist</artist_url>\n"));
        QVERIFY(xml.contains("\t<images></images>\n"));
        const QByteArray report = readFile(target("a.txt"));
        // The report still shows the address and the image of the table cells, although the
        // variables were changed and cleared.
        QVERIFY(!report.contains("elsewhere"));
        QVERIFY(report.contains("\nhttps://store.example/developer/id1111111119\n"));
        QVERIFY(report.contains("\nhttps://images.example/111111111/512x512bb.png\n"));
    }

    void anApplicationWithoutReviewsCountsZero()
    {
        applications().setListIndex(pocketLedger);
        // Selecting an application without reviews sets the count to zero; the application export
        // is not refused for that and writes the zero.
        QCOMPARE(ZQ::in11, 0);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("a.xml"));
        ZQ::action_export_application();
        QVERIFY(readFile(target("a.xml")).contains("\t<zq_total>0</zq_total>\n"));
    }

    void withNoApplicationSelectedTheApplicationExportWritesEmptyCells()
    {
        // The main window keeps a row selected; without its handler the selection can be lost.
        applications().onChange = nullptr;
        applications().setListIndex(-1);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("a.xml"));
        ZQ::action_export_application();
        QCOMPARE(dialogs.shown().constFirst().prompt, QString("Export application "));
        // Title and id are both empty, which leaves the space and the brackets of the pattern
        // "title (id)".
        QCOMPARE(dialogs.shown().constFirst().suggestedFileName, QString(" ()"));
        const QByteArray xml = readFile(target("a.xml"));
        // Empty cells still produce their elements, so the structure of the file does not depend
        // on a selection.
        QVERIFY(xml.contains("\t<name></name>\n\t<seller></seller>\n"));
        QVERIFY(xml.contains("\t<title_id></title_id>\n"));
    }

    void nothingIsWrittenForACancel_data()
    {
        QTest::addColumn<QString>("exportName");
        for (const char *name : {"reviews", "authors", "review", "application"})
            QTest::newRow(name) << name;
    }

    void nothingIsWrittenForACancel()
    {
        QFETCH(QString, exportName);
        // The export of a single review is refused without a selection and would never reach the
        // dialog that is to be cancelled.
        reviews().setListIndex(0);
        testsupport::ScriptedDialogs dialogs;
        dialogs.cancelSave();
        runExport(exportName);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(writtenFiles().isEmpty());
        QVERIFY(bothTablesEnabled());
    }

    // Saving under the suggested name writes the chosen type's file, whatever dots the name holds.
    void theSuggestedNameIsSavedWithTheTypesExtension_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("written");
        // The beginning of the file shows its form: an XML declaration, or the heading line of the
        // report.
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("reviews of a title with a version")
            << "reviews" << "Tide Table 2.0" << QString() << 0 << "Tide Table 2.0 (333333333) (Vurovas).xml"
            << QByteArray("<?xml");
        QTest::newRow("one review of an author with an initial")
            << "review" << QString() << "J. Smith" << 1 << "Night Sky Atlas (333333333) (J. Smith).txt"
            << QByteArray("Vurova Quorvane : Vurova J. Smith\n");
        QTest::newRow("authors of a title ending in a number")
            << "authors" << "Atlas v.3" << QString() << 1 << "Atlas v.3 (333333333) (Authors).txt"
            << QByteArray("Vurova Quorvane : Authors : 5 entries\n");
        // The title ends in ".txt" but the proposed name goes on with the id, so the dialog sees
        // no extension and adds the one of the chosen type.
        QTest::newRow("application whose title ends in .txt, XML type")
            << "application" << "Notes.txt" << QString() << 0 << "Notes.txt (333333333).xml" << QByteArray("<?xml");
        QTest::newRow("application whose title ends in .xml, TXT type")
            << "application" << "Feed.XML" << QString() << 1 << "Feed.XML (333333333).txt"
            << QByteArray("Vurova Quorvane : Application : Feed.XML\n");
    }

    void theSuggestedNameIsSavedWithTheTypesExtension()
    {
        QFETCH(QString, exportName);
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(int, fileType);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        selectWithNames(title, author);
        // Strips only the last extension: "Tide Table 2.0 (333333333) (Vurovas).xml" keeps the dot
        // in "2.0".
        const QString suggested = QFileInfo(written).completeBaseName();
        testsupport::ScriptedDialogs dialogs;
        // Saves under exactly the name the dialog proposes, so the extension can only come from
        // the file type.
        dialogs.answerSave(target(suggested), fileType);
        chooseExport(exportName);

        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().constFirst().suggestedFileName, suggested);
        QCOMPARE(writtenFiles(), QStringList{written});
        QVERIFY2(readFile(target(written)).startsWith(start), readFile(target(written)).left(80).constData());
        QVERIFY(bothTablesEnabled());
    }

    // Names made from data are proposed as one file name in the dialog's folder, whatever they hold.
    void namesFromDataAreProposedAsOneFileName_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("proposed");
        // Each forbidden character becomes one underscore, so the two quotes give "_Pro_" and the
        // length stays the same.
        QTest::newRow("reviews of a quoted title")
            << "reviews" << "Notes \"Pro\"" << QString() << "Notes _Pro_ (333333333) (Vurovas)";
        QTest::newRow("application of a title with a slash")
            << "application" << "AC/DC Tools" << QString() << "AC_DC Tools (333333333)";
        // Only the slashes are replaced; the two dots between them are harmless inside a name and
        // stay, giving "x_.._y".
        QTest::newRow("review of an author naming a path")
            << "review" << QString() << "x/../y" << "Night Sky Atlas (333333333) (x_.._y)";
        // A dot is replaced only at the start, where it would make the file a hidden one on Unix
        // systems.
        QTest::newRow("authors of a title with a leading dot")
            << "authors" << ".hidden" << QString() << "_hidden (333333333) (Authors)";
        // Tab, line break and the delete character 0x7f each turn into an underscore.
        QTest::newRow("reviews of a title with control characters")
            << "reviews" << "Tab\tand\nline\x7f" << QString() << "Tab_and_line_ (333333333) (Vurovas)";
        QTest::newRow("application of a title with a leading tilde")
            << "application" << "~root" << QString() << "_root (333333333)";
    }

    void namesFromDataAreProposedAsOneFileName()
    {
        QFETCH(QString, exportName);
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(QString, proposed);
        selectWithNames(title, author);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target(proposed));
        chooseExport(exportName);

        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().constFirst().suggestedFileName, proposed);
        // The answer names no file type, and the file comes out as XML.
        QCOMPARE(writtenFiles(), QStringList{proposed + ".xml"});
        QVERIFY(bothTablesEnabled());
    }

    // The dialog completes the name with the type's extension first, then asks about the file of
    // that name: a present file is replaced only on the user's word, a folder is refused.
    void theCompletedNameIsTheOneAskedAbout_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QString>("present"); // a file holding "old", or a folder when it ends in "/"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asked");   // the box shown after the dialog, empty for none
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("written"); // empty: the user cancels the dialog after the box
        const QString replace = "\"ow11.final.xml\" already exists. Do you want to replace it?";
        // The file present has the typed name, not the completed one, so no question is asked and
        // it stays beside the new "ow12.final.xml".
        QTest::newRow("a file of the typed name, reviews")
            << "reviews" << "ow12.final" << "ow12.final" << QString() << true << "ow12.final.xml";
        QTest::newRow("a file of the completed name, replaced, reviews")
            << "reviews" << "ow11.final.xml" << "ow11.final" << replace << true << "ow11.final.xml";
        QTest::newRow("a file of the completed name, kept, application")
            << "application" << "ow11.final.xml" << "ow11.final" << replace << false << QString();
        // A folder can't be replaced: the box only informs, so its button is pressed and the
        // dialog, which comes back, is then cancelled.
        QTest::newRow("a folder of the completed name, review")
            << "review" << "dir5.xml/" << "dir5" << "\"dir5.xml\" is a folder." << true << QString();
    }

    void theCompletedNameIsTheOneAskedAbout()
    {
        QFETCH(QString, exportName);
        QFETCH(QString, present);
        QFETCH(QString, typed);
        QFETCH(QString, asked);
        QFETCH(bool, confirmed);
        QFETCH(QString, written);
        reviews().setListIndex(0);
        const bool folder = present.endsWith('/');
        if (folder) {
            QVERIFY(QDir(exportFolder_->path()).mkdir(present));
        } else {
            // The file is closed at the end of this block, so its three bytes are on disk before
            // the export looks at it.
            QFile old(target(present));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target(typed));
        // Queued in the order the boxes appear: the save dialog, the question or notice about the
        // completed name, and a cancel for the dialog that returns when nothing may be written.
        if (!asked.isEmpty())
            dialogs.answerMessage(confirmed ? platform::MessageDialog::Button::Action
                                            : platform::MessageDialog::Button::Cancel);
        if (written.isEmpty())
            dialogs.cancelSave();
        chooseExport(exportName);

        // One box when the name is free, two when a replacement is confirmed, three when the
        // dialog comes back after the box and is cancelled.
        QCOMPARE(dialogs.shown().size(), asked.isEmpty() ? 1 : written.isEmpty() ? 3 : 2);
        if (!asked.isEmpty()) {
            QCOMPARE(dialogs.shown().at(1).message, asked);
            QCOMPARE(dialogs.shown().at(1).ownerWindow, static_cast<const platform::Window *>(&W1::get()));
        }
        if (!written.isEmpty())
            QVERIFY(readFile(target(written)).startsWith("<?xml"));
        // A file the user did not agree to replace has to keep its old contents, whether the
        // export was given up or went to another name.
        if (!folder && present != written)
            QCOMPARE(readFile(target(present)), QByteArray("old"));
        // One entry when nothing was written or the present file was replaced; two when the export
        // was added beside it.
        QCOMPARE(writtenFiles().size(), written.isEmpty() || written == present ? 1 : 2);
        QVERIFY(bothTablesEnabled());
    }

    void aFailedWriteIsTold_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QString>("chosen");
        for (const char *name : {"reviews", "authors", "review", "application"}) {
            QTest::addRow("%s, text report", name) << name << "taken.txt";
            QTest::addRow("%s, XML", name) << name << "taken.xml";
        }
    }

    void aFailedWriteIsTold()
    {
        QFETCH(QString, exportName);
        QFETCH(QString, chosen);
        // The export of a single review needs a selection to get as far as writing; the other
        // exports do not depend on it.
        reviews().setListIndex(0);
        // The folder chosen in the dialog is gone when the file is written.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("gone/" + chosen));
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        runExport(exportName);

        // The save dialog and then the failure box, so a failed write is told once and the dialog
        // is not opened again.
        QCOMPARE(dialogs.shown().size(), 2);
        const platform::testing::ShownBox &failure = dialogs.shown().constLast();
        QCOMPARE(failure.kind, platform::testing::ShownBox::Kind::Message);
        QCOMPARE(failure.message, QString("Exportation impossible."));
        QVERIFY2(failure.explanation.contains(chosen), qPrintable(failure.explanation));
        QCOMPARE(failure.ownerWindow, static_cast<const platform::Window *>(&W1::get()));
        QVERIFY(bothTablesEnabled());
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn && ZQ::str20.isEmpty());
    }

    void eachExportRefusesWhenThereIsNothingToExport_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<bool>("applicationsFollowed");
        QTest::addColumn<QString>("explanation");
        // Shared by the exports of reviews and of one review; the authors export words its refusal
        // differently, and a missing selection has its own text.
        const QString noReview = "Your application must contains at least one review for exportation.";
        QTest::newRow("application, none followed")
            << "application" << false << "You should add an application by clicking the Add button.";
        QTest::newRow("reviews, none listed") << "reviews" << true << noReview;
        QTest::newRow("reviews, none followed") << "reviews" << false << noReview;
        QTest::newRow("authors, none listed")
            << "authors" << true << "Your application must contains reviews to export authors list.";
        QTest::newRow("review, none listed") << "review" << true << noReview;
        QTest::newRow("review, none followed") << "review" << false << noReview;
        QTest::newRow("review, none selected") << "review" << true << "You must select an author to export his review.";
    }

    void eachExportRefusesWhenThereIsNothingToExport()
    {
        QFETCH(QString, exportName);
        QFETCH(bool, applicationsFollowed);
        QFETCH(QString, explanation);
        if (!applicationsFollowed) {
            // The old program is destroyed before the new one is built. Assigning directly would
            // construct the second while the first still exists, and both would share the same
            // main window and variables.
            program_.reset();
            program_ = std::make_unique<ProgramFixture>();
        }
        else if (explanation.startsWith("You must select"))
            applications().setListIndex(nightSkyAtlas);
        else
            applications().setListIndex(pocketLedger);
        // Selecting an application leaves no review selected. Night Sky Atlas has reviews, so
        // there the missing selection is the only reason to refuse; Pocket Ledger has none at all.
        QCOMPARE(reviews().listIndex(), -1);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        runExport(exportName);

        // The refusal is the only box: the check comes before the save dialog, so the user is not
        // asked for a file that could not be filled.
        QCOMPARE(dialogs.shown().size(), 1);
        const platform::testing::ShownBox &refusal = dialogs.shown().constFirst();
        QCOMPARE(refusal.kind, platform::testing::ShownBox::Kind::Message);
        QCOMPARE(refusal.message, QString("Exportation impossible."));
        QCOMPARE(refusal.explanation, explanation);
        QCOMPARE(refusal.ownerWindow, static_cast<const platform::Window *>(&W1::get()));
        QVERIFY(bothTablesEnabled());
        QVERIFY(writtenFiles().isEmpty());
    }
};
ZQ_TEST(MainWindowExportsTest)

#include "mainexports_test.moc"
