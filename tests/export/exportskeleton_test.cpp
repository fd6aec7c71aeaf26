/*
 * Exercises the shared export routine with a small window of its own, without the main window. A
 * test queues the answers of the save dialog and of later boxes, builds a job from the window's
 * table, runs the export and compares the file with the exact bytes expected. The job's callbacks
 * note whether the source tables were enabled at the moment the contents were built, which shows
 * that the disabling spans the building. The tests also cover the choice between XML and text by
 * file name, cancelling, failed writes, and the replacing of files and links.
 */
#include "support/harness.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "export/exportskeleton.h"
#include "platform/application.h"
#include "platform/listbox.h"
#include "platform/window.h"
#include "records/xmlwriter.h"
#include "shell/shellfixture.h"
#include "shell/state.h"
#include "support/platformscript.h"

using ZQ::ExportForm;

namespace {

// Holds the exported table and a second one that gives no rows; the second is there to show that
// every source listed in a job is disabled, not just the table being read.
class ExportWindow : public platform::WindowOf<ExportWindow> {
public:
    platform::ListBox *table = nullptr;
    platform::ListBox *other = nullptr;

protected:
    void createControls() override
    {
        setTitle(QStringLiteral("Exporting"));
        setContentSize(400, 300);
        table = &add<platform::ListBox>(QStringLiteral("T"), QRect(0, 0, 400, 150));
        other = &add<platform::ListBox>(QStringLiteral("O"), QRect(0, 150, 400, 150));
        table->setColumnCount(2);
        table->setHeading(0, QStringLiteral("Name"));
        table->setHeading(1, QStringLiteral("Note"));
        // The ampersand and the line break have to be escaped in XML but stay as they are in the
        // text report; the empty note in the next row checks that an empty cell still gets its
        // attribute and its line.
        table->addRow(QStringList{"Ann & Bob", "two\nlines"});
        table->addRow(QStringList{"Cleo", ""});
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so a comparison with non-empty contents fails
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An export of the test window's table, whose records and report note whether the sources were
// disabled while they were built.
struct TableExport {
    ZQ::ExportJob job;
    QList<bool> sourcesEnabledWhileBuilding;

    // The callbacks capture this object, so it has to stay where it was built until the export has
    // returned; a copy would still write its notes into the first object.
    TableExport()
    {
        ExportWindow &window = ExportWindow::get();
        job.sources = {window.table, window.other};
        job.owner = &window;
        job.prompt = QStringLiteral("Export rows");
        job.suggestedName = QStringLiteral("Rows");
        job.rootName = "rows";
        // An export calls either this callback for XML or the report body for text, so one
        // finished export leaves exactly one note.
        job.records = [this](ZQ::IndentedXmlWriter &writer) {
            noteSources();
            platform::ListBox &table = *ExportWindow::get().table;
            for (int row = 0; row < table.listCount(); ++row)
                writer.record("row").attribute("name", table.cell(row, 0)).attribute("note", table.cell(row, 1));
        };
        job.reportHeading = [] { return QStringLiteral("2 Rows"); };
        job.reportBody = [this] {
            noteSources();
            return ZQ::tableReportBody(*ExportWindow::get().table);
        };
    }

    void noteSources()
    {
        // One table still enabled is enough to note true; false therefore means that both were
        // disabled.
        sourcesEnabledWhileBuilding << (ExportWindow::get().table->enabled() || ExportWindow::get().other->enabled());
    }
};

// The heading is followed by a separator line, and so is each row. A line break inside a cell is
// kept, so the first row takes three lines.
const QByteArray tableReport = "Vurova Quorvane : 2 Rows\n"
                               "===============================================\n"
                               "Name : Ann & Bob\n"
                               "Note : two\nlines\n"
                               "===============================================\n"
                               "Name : Cleo\n"
                               "Note : \n"
                               "===============================================\n";

// The line break is written as a character reference because an XML parser turns a literal one
// inside an attribute into a space.
const QByteArray tableXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<rows>\n"
                            "\t<row name=\"Ann &amp; Bob\" note=\"two&#10;lines\"/>\n"
                            "\t<row name=\"Cleo\" note=\"\"/>\n"
                            "</rows>\n";

} // namespace

class ExportSkeletonTest : public QObject {
    Q_OBJECT
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<ShellFixture> shell;

    QString target(const QString &name) const { return QDir(shell->folder.path()).filePath(name); }

    // A failed check returns only from this helper; the failure is still recorded for the running
    // test.
    static void checkSourcesEnabled()
    {
        QVERIFY(ExportWindow::get().table->enabled());
        QVERIFY(ExportWindow::get().other->enabled());
    }

private slots:
    void init()
    {
        app = std::make_unique<platform::Application>();
        shell = std::make_unique<ShellFixture>();
    }
    void cleanup()
    {
        // Teardown runs against the order of creation: windows, then shell, then application.
        // Destroying the window also gives the next test fresh tables, so one left disabled does
        // not carry over.
        platform::testing::destroyAllWindows();
        shell.reset();
        app.reset();
    }

    void theFormFollowsTheLastThreeCharacters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ExportForm>("form");
        QTest::newRow("txt") << "/d/a.txt" << ExportForm::TextReport;
        QTest::newRow("xml") << "/d/a.xml" << ExportForm::Xml;
        QTest::newRow("capitals") << "/d/A.TXT" << ExportForm::TextReport;
        QTest::newRow("mixed case") << "/d/a.XmL" << ExportForm::Xml;
        // Only the last three characters count, not a dot: "reporttxt" ends in "txt" and is a text
        // report, while "x.text" below ends in "ext" and has no form.
        QTest::newRow("no dot") << "/d/reporttxt" << ExportForm::TextReport;
        QTest::newRow("csv") << "/d/a.csv" << ExportForm::None;
        QTest::newRow("text") << "/d/x.text" << ExportForm::None;
        QTest::newRow("two characters") << "/d/ab" << ExportForm::None;
        // The last three characters are "t/a", so the folder name does not decide.
        QTest::newRow("only the folder ends in txt") << "/d/txt/a" << ExportForm::None;
    }

    void theFormFollowsTheLastThreeCharacters()
    {
        QFETCH(QString, path);
        QFETCH(ExportForm, form);
        QCOMPARE(ZQ::exportFormOf(path), form);
    }

    void eachFormIsWrittenWhileTheSourcesAreDisabled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("contents");
        // File type 0 is XML and 1 is text. An extension already typed wins over the type:
        // "rows.txt" with type 0 stays a text report.
        QTest::newRow("text report") << "rows.txt" << 0 << "rows.txt" << tableReport;
        QTest::newRow("XML") << "rows.xml" << 1 << "rows.xml" << tableXml;
        QTest::newRow("typed without extension, XML type") << "rows" << 0 << "rows.xml" << tableXml;
        QTest::newRow("typed without extension, TXT type") << "rows" << 1 << "rows.txt" << tableReport;
        // The ".0" is no export extension, so ".xml" is added to the whole name instead of
        // replacing its end.
        QTest::newRow("a version in the name") << "Rows 2.0" << 0 << "Rows 2.0.xml" << tableXml;
        QTest::newRow("an initial in the name") << "J. Rows" << 1 << "J. Rows.txt" << tableReport;
        QTest::newRow("another extension") << "rows.csv" << 1 << "rows.csv.txt" << tableReport;
        // Here the dot matters: the dialog finds no extension and adds ".xml" for type 0, so XML
        // is written, although the bare name would have counted as text.
        QTest::newRow("an ending without a dot") << "reporttxt" << 0 << "reporttxt.xml" << tableXml;
        QTest::newRow("the other type's extension, in capitals") << "ROWS.TXT" << 0 << "ROWS.TXT" << tableReport;
    }

    void eachFormIsWrittenWhileTheSourcesAreDisabled()
    {
        QFETCH(QString, typed);
        QFETCH(int, fileType);
        QFETCH(QString, written);
        QFETCH(QByteArray, contents);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target(typed), fileType);
        TableExport rows;
        ZQ::exportTable(rows.job);

        QCOMPARE(readFile(target(written)), contents);
        // Exactly one file may remain, so neither a file under the uncompleted name nor a
        // temporary one is left behind.
        QCOMPARE(QDir(shell->folder.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(rows.sourcesEnabledWhileBuilding, QList<bool>{false});
        checkSourcesEnabled();
        // These variables are shared and outlast the export, so they have to be back at false and
        // empty when it returns.
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn && ZQ::str20.isEmpty());

        const platform::testing::ShownBox &dialog = dialogs.shown().constFirst();
        QCOMPARE(dialog.prompt, QString("Export rows"));
        QCOMPARE(dialog.suggestedFileName, QString("Rows"));
        QCOMPARE(dialog.fileTypes, QStringList({"XML File (*.xml)", "TXT File (*.txt)"}));
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(dialog.ownerWindow, static_cast<const platform::Window *>(&ExportWindow::get()));
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void theFileTypesReadInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("English") << QString() << QStringList({"XML File (*.xml)", "TXT File (*.txt)"});
        QTest::newRow("French") << "fr" << QStringList({"Fichier XML (*.xml)", "Fichier texte (*.txt)"});
    }

    void theFileTypesReadInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, types);
        ShellFixture::useLanguage(language);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("rows"), 1);
        TableExport rows;
        ZQ::exportTable(rows.job);
        QCOMPARE(dialogs.shown().constFirst().fileTypes, types);
        // Type 1 gives the text report in both languages: the position in the list decides, not
        // the translated label.
        QCOMPARE(readFile(target("rows.txt")), tableReport);
    }

    void nothingIsWrittenForACancel()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.cancelSave();
        TableExport rows;
        ZQ::exportTable(rows.job);
        QVERIFY(QDir(shell->folder.path()).entryList(QDir::Files).isEmpty());
        // No notes means that the contents were not even built for a cancelled dialog.
        QVERIFY(rows.sourcesEnabledWhileBuilding.isEmpty());
        QCOMPARE(dialogs.shown().size(), 1);
        checkSourcesEnabled();
    }

    // The export enables again only what it disabled: a table that something else holds disabled stays so.
    void aSourceDisabledBeforeTheExportStaysDisabled()
    {
        // Disabled before the export starts, so the export finds it that way and has nothing to
        // undo for it.
        ExportWindow::get().other->setEnabled(false);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("rows.txt"));
        TableExport rows;
        ZQ::exportTable(rows.job);
        QCOMPARE(readFile(target("rows.txt")), tableReport);
        QCOMPARE(rows.sourcesEnabledWhileBuilding, QList<bool>{false});
        QVERIFY(ExportWindow::get().table->enabled());
        QVERIFY(!ExportWindow::get().other->enabled());
    }

    // A name that asks for no form (a dialog that gave back no file type) is told, not dropped.
    void aNameOfNoFormIsTold()
    {
        testsupport::ScriptedDialogs dialogs;
        // With -1 no extension is added, so "rows.csv" reaches the export as typed, and its ending
        // "csv" stands for no form.
        dialogs.answerSave(target("rows.csv"), -1);
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        TableExport rows;
        ZQ::exportTable(rows.job);
        QVERIFY(QDir(shell->folder.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(dialogs.shown().size(), 2);
        const platform::testing::ShownBox &told = dialogs.shown().constLast();
        QCOMPARE(told.message, QString("Exportation impossible."));
        QCOMPARE(told.explanation, QString("The name of an export file must end in .xml or .txt."));
        QCOMPARE(told.ownerWindow, static_cast<const platform::Window *>(&ExportWindow::get()));
        checkSourcesEnabled();
    }

    void aFailedWriteSaysSo_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("text report") << "taken.txt";
        QTest::newRow("XML") << "taken.xml";
    }

    void aFailedWriteSaysSo()
    {
        QFETCH(QString, chosen);
        // The folder chosen in the dialog is gone when the file is written.
        testsupport::ScriptedDialogs dialogs;
        // The subfolder "gone" is never created, so opening the file for writing fails in either
        // form.
        dialogs.answerSave(target("gone/" + chosen));
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        TableExport rows;
        ZQ::exportTable(rows.job);

        const platform::testing::ShownBox &failure = dialogs.shown().constLast();
        QCOMPARE(failure.kind, platform::testing::ShownBox::Kind::Message);
        QCOMPARE(failure.message, QString("Exportation impossible."));
        QVERIFY2(failure.explanation.contains(chosen) && failure.explanation.contains("could not be written"),
                 qPrintable(failure.explanation));
        QCOMPARE(failure.ownerWindow, static_cast<const platform::Window *>(&ExportWindow::get()));
        checkSourcesEnabled();
        // The failure path has to reset the shared variables just as a finished export does.
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn);
    }

    void anExistingFileIsReplacedWhole()
    {
        const QString path = target("rows.txt");
        {
            // The inner scope closes the old file, and so flushes it, before the export starts.
            // Its 4096 bytes are longer than the report, so a write that did not truncate would
            // leave a tail of x.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4096, 'x'));
        }
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(path);
        dialogs.answerMessage(platform::MessageDialog::Button::Action); // replace it?
        TableExport rows;
        ZQ::exportTable(rows.job);
        QCOMPARE(readFile(path), tableReport);
        QCOMPARE(dialogs.shown().size(), 2);
    }

    // The user chose the path in the dialog: a link there is written through, whatever it points to.
    void aLinkTheUserChoseIsWrittenThrough_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("text report") << "link.txt" << tableReport;
        QTest::newRow("XML") << "link.xml" << tableXml;
    }
    void aLinkTheUserChoseIsWrittenThrough()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, contents);
        QTemporaryDir elsewhere;
        const QString pointed = elsewhere.filePath("pointed");
        {
            QFile old(pointed);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\n");
        }
        QVERIFY(QFile::link(pointed, target(chosen)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target(chosen));
        dialogs.answerMessage(platform::MessageDialog::Button::Action); // replace it?
        TableExport rows;
        ZQ::exportTable(rows.job);
        QCOMPARE(readFile(pointed), contents);
        // The target still has to be a link: putting a new file in its place would leave the old
        // contents in the pointed file and turn the link into a plain file.
        QCOMPARE(QFileInfo(target(chosen)).symLinkTarget(), pointed);
        QCOMPARE(dialogs.shown().size(), 2);
    }

    void theClosingFollowsTheCutBody()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(target("one.txt"));
        TableExport rows;
        // The body ends in a line break and the closing begins with one. The export cuts the one
        // at the end of the body, so the separator follows "Title : Fine" directly, with no empty
        // line between.
        rows.job.reportBody = [] { return QStringLiteral("Author : Ann\nTitle : Fine\n"); };
        rows.job.reportClosing = QStringLiteral("\n") + ZQ::str16;
        ZQ::exportTable(rows.job);
        QCOMPARE(readFile(target("one.txt")), "Vurova Quorvane : 2 Rows\n" + ZQ::str16.toUtf8() +
                                                   "\nAuthor : Ann\nTitle : Fine\n" + ZQ::str16.toUtf8() + "\n");
    }

    void suggestedNamesCarryAnSqlDateTime()
    {
        const QDateTime moment(QDate(2015, 3, 14), QTime(9, 26, 53));
        QCOMPARE(ZQ::sqlDateTime(moment), QString("2015-03-14 09:26:53"));
        // Single digits are padded to two and the hours run to 23, so 23:05 on 1 December gives
        // "2024-12-01 23:05:00".
        QCOMPARE(ZQ::sqlDateTime(QDateTime(QDate(2024, 12, 1), QTime(23, 5, 0))), QString("2024-12-01 23:05:00"));
    }
};
ZQ_TEST(ExportSkeletonTest)

#include "exportskeleton_test.moc"
