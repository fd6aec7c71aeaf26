/*
 * Checks how log rows travel between the log window's list and the XML file in the data folder.
 * Rows put into the list are written when the window closes, and naming the window again through
 * LogFixture reads them back. The order of calls matters: a file planted with writeDataFile() has
 * to be in place before the first logWindow() or logList() call, because that call opens the
 * window and loads the file. Several tests compare raw bytes on disk as well as cells, so a change
 * of attribute order, indentation or escaping fails here.
 */
#include "support/harness.h"

#include <QDir>
#include <QTest>

#include "activitylog/logentries.h"
#include "activitylog/logfile.h"
#include "logfixture.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "support/overlongtexts.h"

using platform::MessageDialog;
using testsupport::LogFixture;

namespace {

const QString logsName = QStringLiteral("_ZQlogs.xml");

// Finds the button by its name, not its caption or position, and opens the log window if it is
// closed. QFAIL returns from this helper alone, so a test whose button is not found carries on
// with the failure recorded.
void pressToolButton(const QString &name)
{
    TB &toolbar = *LogFixture::logWindow().TB1;
    for (int position = 0; position < toolbar.count(); ++position) {
        if (toolbar.item(position)->name() == name) {
            toolbar.item(position)->press();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no tool button named %1").arg(name)));
}

} // namespace

class LogFileTest : public QObject {
    Q_OBJECT
private slots:
    void aFileOfOneRowHasFourLines()
    {
        LogFixture program;
        LogFixture::addRows({testsupport::sampleRows().first()});
        LogFixture::closeLogWindow();
        QCOMPARE(program.readDataFile(logsName),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<logs>\n\t<log application=\"Vurova Quorvane\" "
                            "country=\"fr\" date=\"14/03/2015 09:26:53 CET\" status=\"200\" transport=\"Fetching / "
                            "HTTP 1.1\" UUID=\"0123456789abcdef0123456789abcdef01234567\"/>\n</logs>\n"));
    }

    void theFileRoundTripsByteForByte()
    {
        LogFixture program;
        const QByteArray golden = LogFixture::fixture("logs_three.xml");
        // fixture() gives an empty array when the file cannot be opened; without this check the
        // comparison below would blame the writer.
        QVERIFY(!golden.isEmpty());
        LogFixture::addRows(testsupport::sampleRows());
        LogFixture::closeLogWindow();
        QCOMPARE(program.readDataFile(logsName), golden);

        // The window was closed above, so logList() opens a new one and these rows come from the
        // file. Closing it again must give the same bytes, which shows that loading and saving
        // lose nothing.
        QCOMPARE(LogFixture::rowsOf(LogFixture::logList()), testsupport::sampleRows());
        LogFixture::closeLogWindow();
        QCOMPARE(program.readDataFile(logsName), golden);
        QVERIFY(program.problems.isEmpty());
    }

    void rowsAreFoundByAttributeNameWhereverTheyStand()
    {
        LogFixture program;
        program.writeDataFile(logsName, LogFixture::fixture("logs_reordered.xml"));
        QCOMPARE(LogFixture::rowsOf(LogFixture::logList()),
                 QList<QStringList>({{"App One", "fr", "d1", "200", "t1", "u1"},
                                     {"App Two", "us", "", "", "", ""},
                                     {"Nested", "de", "d3", "503", "t3", "u3"}}));
        QCOMPARE(ZQ::ar5, QStringList({"application", "country", "date", "status", "transport", "UUID"}));
        // -1 means no selection: loading rows selects none of them, unlike a command that logs a
        // new row.
        QCOMPARE(LogFixture::logList().listIndex(), -1);
    }

    // A log saved with an application's name past its limit (as the store gave it before it was cut)
    // gives the name back cut, never inside a character.
    void anOverlongNameIsCutAsTheFileIsRead()
    {
        LogFixture program;
        const testsupport::OverlongText name = testsupport::overlongText(testsupport::eAcute, ZQ::shortFieldLimit);
        program.writeDataFile(logsName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<logs>\n\t<log application=\"" + name.text
                                            + "\" country=\"fr\" status=\"200\"/>\n</logs>\n");
        // The element has no date, transport or UUID, so those cells come back empty while the row
        // keeps its six columns.
        QCOMPARE(LogFixture::rowsOf(LogFixture::logList()), QList<QStringList>({{name.kept, "fr", "", "200", "", ""}}));
        QVERIFY(program.problems.isEmpty());
    }

    // An empty array stands for having no file, since the test writes the file only when the
    // contents are not empty.
    void aFileWithoutLogElementsOrNoFileGivesAnEmptyList_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("root only") << QByteArray("<?xml version=\"1.0\"?>\n<logs>\n</logs>\n");
    }

    void aFileWithoutLogElementsOrNoFileGivesAnEmptyList()
    {
        QFETCH(QByteArray, contents);
        LogFixture program;
        if (!contents.isEmpty())
            program.writeDataFile(logsName, contents);
        QCOMPARE(LogFixture::logList().listCount(), 0);
        QVERIFY(program.problems.isEmpty());
        // Opening the window must neither create a missing file nor remove one that is there.
        QCOMPARE(QFile::exists(program.dataPath(logsName)), !contents.isEmpty());
        QVERIFY(QDir(program.folder.path()).entryList({"*.bad*"}).isEmpty());
    }

    void anUnreadableFileIsKeptAsideAndNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("truncated") << LogFixture::fixture("logs_truncated.xml");
        // Without a declaration XML is read as UTF-8, where the byte 0xE9 announces a sequence of
        // three bytes. The quote that follows it cannot continue one, so the text is malformed.
        QTest::newRow("Latin-1 without a declaration")
            << QByteArray("<logs><log application=\"Caf\xe9\" country=\"fr\" date=\"d\" status=\"200\"/></logs>");
    }
    void anUnreadableFileIsKeptAsideAndNeverOverwritten()
    {
        QFETCH(QByteArray, broken);
        LogFixture program;
        program.writeDataFile(logsName, broken);
        QCOMPARE(LogFixture::logList().listCount(), 0);
        QCOMPARE(program.problems.size(), 1);
        QVERIFY2(program.problems.first().explanation.contains(logsName + ".bad"),
                 qPrintable(program.problems.first().explanation));
        QCOMPARE(program.readDataFile(logsName + ".bad"), broken);

        // With a new row the next close writes a fresh log file. The copy kept aside must survive
        // that write, and the reopened list holds this one row.
        ZQ::m_logs(QStringLiteral("7"), QStringLiteral("200"), ZQ::logs_fetch_h10());
        LogFixture::closeLogWindow();
        QCOMPARE(program.readDataFile(logsName + ".bad"), broken);
        QCOMPARE(LogFixture::logList().listCount(), 1);
        QCOMPARE(LogFixture::logList().cell(0, 0), QString("7"));
    }

    void closingWithAnEmptyListKeepsThePreviousFile()
    {
        LogFixture program;
        const QByteArray golden = LogFixture::fixture("logs_three.xml");
        program.writeDataFile(logsName, golden);
        // This empties the list without going through the remove command. Closing then leaves the
        // file alone, so reopening brings back three rows; the remove command deletes the file as
        // well.
        LogFixture::logList().deleteAllRows();
        LogFixture::closeLogWindow();
        QCOMPARE(program.readDataFile(logsName), golden);
        QCOMPARE(LogFixture::logList().listCount(), 3);
    }

    void removingAllRowsDeletesTheFileForGood()
    {
        LogFixture program;
        program.writeDataFile(logsName, LogFixture::fixture("logs_three.xml"));
        // The answer is queued before the press, because the question is shown and answered while
        // the press is still running.
        program.dialogs.answerMessage(MessageDialog::Button::Action);
        pressToolButton(ZQ::remove_());

        const platform::testing::ShownBox &question = program.dialogs.shown().constLast();
        QCOMPARE(question.message, QString("Remove all logs ?"));
        QCOMPARE(question.explanation, QString("Are you sure you want to remove logs ?"));
        QCOMPARE(question.buttons, QStringList({"action", "cancel"}));
        QCOMPARE(question.ownerWindow, static_cast<const platform::Window *>(&LogFixture::logWindow()));
        QCOMPARE(LogFixture::logList().listCount(), 0);
        QVERIFY(!QFile::exists(program.dataPath(logsName)));

        // The window is still open with an empty list, so closing it must not write the file back.
        LogFixture::closeLogWindow();
        QVERIFY(!QFile::exists(program.dataPath(logsName)));
        QCOMPARE(LogFixture::logList().listCount(), 0);
    }

    void aCancelledRemovalChangesNothing()
    {
        LogFixture program;
        const QByteArray golden = LogFixture::fixture("logs_three.xml");
        program.writeDataFile(logsName, golden);
        program.dialogs.answerMessage(MessageDialog::Button::Cancel);
        pressToolButton(ZQ::remove_());
        QCOMPARE(LogFixture::rowsOf(LogFixture::logList()), testsupport::sampleRows());
        QCOMPARE(program.readDataFile(logsName), golden);
    }

    void removingFromAnEmptyListIsRefused()
    {
        LogFixture program;
        program.dialogs.answerMessage(MessageDialog::Button::Action);
        ZQ::message_remove_logs();
        const platform::testing::ShownBox &refusal = program.dialogs.shown().constLast();
        QCOMPARE(refusal.message, QString("Removal impossible."));
        QCOMPARE(refusal.explanation, QString("There is no logs to remove."));
        QCOMPARE(refusal.buttons, QStringList({"action"}));
        QCOMPARE(refusal.ownerWindow, static_cast<const platform::Window *>(&LogFixture::logWindow()));
    }

    void aFailedWriteIsReported()
    {
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows());
        // A folder with the log's name makes the write fail. It is created after addRows() has
        // opened the window, so the one problem counted below comes from writing and not from
        // loading.
        QVERIFY(QDir(program.folder.path()).mkdir(logsName));
        LogFixture::closeLogWindow();
        QCOMPARE(program.problems.size(), 1);
        QVERIFY2(program.problems.first().explanation.contains(logsName), qPrintable(program.problems.first().explanation));
        QVERIFY(QFileInfo(program.dataPath(logsName)).isDir());
    }
};
ZQ_TEST(LogFileTest)

#include "logfile_test.moc"
