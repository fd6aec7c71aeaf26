/*
 * Runs the log export from end to end, checking the dialogs it shows and the bytes it writes. A
 * dialog's answer is queued in program.dialogs before the export starts, either by pressing tb16
 * or by calling ZQ::action_export_logs, and the boxes shown are examined afterwards. Exported
 * files go to the fixture's folder and are compared with golden files or read line by line.
 */
#include "support/harness.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "activitylog/logexport.h"
#include "logfixture.h"
#include "platform/folders.h"
#include "shell/state.h"
#include "shell/texts.h"

using testsupport::LogFixture;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers have to
// tell the two apart themselves.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LogExportTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyListIsRefused()
    {
        LogFixture program;
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        LogFixture::logWindow();
        ZQ::tb16->press();
        // Exactly one box: the refusal replaces the save dialog and does not merely precede it.
        QCOMPARE(program.dialogs.shown().size(), 1);
        const platform::testing::ShownBox &refusal = program.dialogs.shown().first();
        QCOMPARE(refusal.kind, platform::testing::ShownBox::Kind::Message);
        QCOMPARE(refusal.message, QString("Exportation impossible."));
        QCOMPARE(refusal.explanation, QString("There is no logs to export."));
        QCOMPARE(refusal.ownerWindow, static_cast<const platform::Window *>(&LogFixture::logWindow()));
        QVERIFY(LogFixture::logList().enabled());
    }

    // The extension of the chosen file name decides the form, whatever its case: "REPORT.TXT" must
    // give the same bytes as "report.txt".
    void bothFormsMatchTheirGoldenFiles_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("golden");
        QTest::newRow("one row, text") << 1 << "report.txt" << "logs_one.txt";
        QTest::newRow("one row, XML") << 1 << "report.xml" << "logs_one.xml";
        QTest::newRow("three rows, text") << 3 << "report.txt" << "logs_three.txt";
        QTest::newRow("three rows, XML") << 3 << "report.xml" << "logs_three.xml";
        QTest::newRow("capitals") << 3 << "REPORT.TXT" << "logs_three.txt";
    }

    void bothFormsMatchTheirGoldenFiles()
    {
        QFETCH(int, rows);
        QFETCH(QString, chosen);
        QFETCH(QString, golden);
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows().mid(0, rows));
        const QString path = QDir(program.folder.path()).filePath(chosen);
        program.dialogs.answerSave(path);
        ZQ::action_export_logs();

        const QByteArray expected = LogFixture::fixture(golden);
        // Without this check, a golden file read as empty would match an export that wrote
        // nothing.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(readFile(path), expected);
        QVERIFY(LogFixture::logList().enabled());
        // These variables are shared with the rest of the program, so a finished export must leave
        // them cleared.
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn && ZQ::str20.isEmpty());
    }

    void theDialogNamesOneLogOrSeveral_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("name");
        QTest::newRow("one") << 1 << "Export log" << "Log";
        QTest::newRow("two") << 2 << "Export logs" << "Logs";
    }

    // One row must give the singular prompt and file name, two rows the plural. The save is
    // cancelled, so only the dialog's contents matter, and the list must be enabled again even
    // then.
    void theDialogNamesOneLogOrSeveral()
    {
        QFETCH(int, rows);
        QFETCH(QString, prompt);
        QFETCH(QString, name);
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows().mid(0, rows));
        program.dialogs.cancelSave();
        LogFixture::logWindow();
        ZQ::tb16->press();

        const platform::testing::ShownBox &dialog = program.dialogs.shown().constLast();
        QCOMPARE(dialog.kind, platform::testing::ShownBox::Kind::SaveFile);
        QCOMPARE(dialog.prompt, prompt);
        // The time in the suggested name is matched by shape, as its value depends on when the
        // test runs. The outer parentheses are escaped because they are part of the name.
        const QRegularExpression suggested(
            QStringLiteral("^%1 \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)$").arg(name));
        QVERIFY2(suggested.match(dialog.suggestedFileName).hasMatch(), qPrintable(dialog.suggestedFileName));
        QCOMPARE(dialog.fileTypes, QStringList({"XML File (*.xml)", "TXT File (*.txt)"}));
        QCOMPARE(dialog.initialFolder, platform::desktopFolderPath());
        QCOMPARE(dialog.ownerWindow, static_cast<const platform::Window *>(&LogFixture::logWindow()));
        QVERIFY(LogFixture::logList().enabled());
    }

    void theReportHeadingsFollowTheLanguage()
    {
        LogFixture program(QStringLiteral("fr"));
        LogFixture::addRows(testsupport::sampleRows().mid(0, 1));
        const QString path = QDir(program.folder.path()).filePath("r.txt");
        program.dialogs.answerSave(path);
        ZQ::action_export_logs();
        const QStringList lines = QString::fromUtf8(readFile(path)).split('\n');
        // value() gives an empty string for a missing line, so a short file fails the comparison
        // instead of reading out of range.
        QCOMPARE(lines.value(0), ZQ::str19 + " 1 " + ZQ::log_());
        QCOMPARE(lines.value(2), QString("Application : Vurova Quorvane"));
        QCOMPARE(lines.value(3), ZQ::country_() + " : fr");
        QCOMPARE(lines.value(5), ZQ::status_() + " : 200");
        // The expected headings come from the text functions themselves, so the checks above would
        // also pass in English; this one proves that the language did change.
        QVERIFY(ZQ::country_() != QString("Country"));
    }
};
ZQ_TEST(LogExportTest)

#include "logexport_test.moc"
