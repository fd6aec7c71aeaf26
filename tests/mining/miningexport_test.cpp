/*
 * Presses Export in the data-mining window with scripted dialogs and reads back the file that was
 * written. Each test starts the program, queues the answer and then presses, because the dialog is
 * asked for during the press. Covered are the refusal of an empty table, the text and XML formats,
 * the file name, a cancelled dialog and an export while an extraction is waiting. Tests that reach
 * the save dialog end by checking that the table is enabled again.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "miningfixture.h"
#include "platform/dialogscript.h"
#include "platform/toolbar.h"
#include "shell/texts.h"
#include "support/timescale.h"

using namespace testsupport;

namespace {

// A file that cannot be opened reads as empty text, so a missing export fails in the caller's
// comparison.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Hands the Export button straight to the toolbar's handler, so no exposed window or mouse click
// is needed.
void pressExport()
{
    W12 &window = W12::get();
    window.TB1_Action(*window.TB1, *ZQ::tb19);
}

const QString separator(47, QLatin1Char('='));

} // namespace

class MiningExportTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyTableIsRefused()
    {
        MiningFixture program;
        W12::get();
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        pressExport();
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].message, ZQ::message_export_data_());
        QCOMPARE(program.dialogs.shown()[0].explanation, ZQ::data_mining_export_2());
        QCOMPARE(program.dialogs.shown()[0].ownerWindow, &W12::get());
    }

    void oneRowAsATextReport()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        fillMiningTable({{"fr", "007", "4.50"}});
        const QString path = QDir(program.folder.path()).filePath("mining.txt");
        program.dialogs.answerSave(path);
        pressExport();
        const auto &dialog = program.dialogs.shown().at(0);
        QCOMPARE(dialog.prompt, QStringLiteral("Export the Data Mining"));
        QCOMPARE(dialog.suggestedFileName, QStringLiteral("Mining Weather (123456)"));
        // The whole file is compared, which fixes the order of the lines, both separators and the
        // final newline.
        QCOMPARE(readText(path), "Vurova Quorvane : 1 Mining\n" + separator + "\nCountry : " + nameOf("fr") +
                                     "\nCountry code : fr\nNumber of Vurovas : 007\nAverage ratings : 4.50\n" +
                                     separator + "\n");
        QVERIFY(W12::get().AL_->enabled());
    }

    void filteredRowsAsXml()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        fillMiningTable({{"de", "051", "3.00"}, {"fr", "007", "4.50"}, {"it", "020", "2.00"}});
        // Filter button 0 removes counts above 050. That takes out de with 051 and leaves fr and
        // it to be exported.
        W12::get().P_Action(W12::get().P(0));
        const QString path = QDir(program.folder.path()).filePath("mining.xml");
        program.dialogs.answerSave(path);
        pressExport();
        const QString xml = readText(path);
        const QString france = QStringLiteral("<country name=\"%1\" code=\"fr\" number_of_reviews=\"007\" "
                                              "average_rating=\"4.50\"/>").arg(nameOf("fr"));
        QVERIFY2(xml.contains(france), qPrintable(xml));
        // indexOf gives -1 for text that is absent. The check above has already found fr, so this
        // one also fails if it is missing.
        QVERIFY(xml.indexOf("code=\"fr\"") < xml.indexOf("code=\"it\""));
        QVERIFY(!xml.contains("code=\"de\""));
        QVERIFY(xml.contains("\n<mining>"));
        QVERIFY(W12::get().AL_->enabled());
    }

    void theSuggestedNameGetsTheTypesExtension()
    {
        MiningFixture program;
        listApplication("Tide Table 2.0", "123456");
        fillMiningTable({{"fr", "007", "4.50"}});
        // The title contains a dot. What follows it must not pass for an extension, so ".txt" is
        // still added at the end.
        const QString suggested = QDir(program.folder.path()).filePath("Mining Tide Table 2.0 (123456)");
        // The second argument picks the file type in the dialog: 1 writes the text report and 0
        // the XML.
        program.dialogs.answerSave(suggested, 1);
        pressExport();
        QCOMPARE(program.dialogs.shown()[0].suggestedFileName, QFileInfo(suggested).fileName());
        QVERIFY(readText(suggested + ".txt").startsWith("Vurova Quorvane : 1 Mining\n"));
        // ".csv" does not belong to the chosen XML type, so it stays in the name and the file
        // becomes mining.csv.xml.
        program.dialogs.answerSave(QDir(program.folder.path()).filePath("mining.csv"), 0);
        pressExport();
        QVERIFY(readText(QDir(program.folder.path()).filePath("mining.csv.xml")).contains("\n<mining>"));
        program.dialogs.cancelSave();
        pressExport();
        QCOMPARE(program.dialogs.shown().size(), 3);
        QVERIFY(W12::get().AL_->enabled());
    }

    // Export pressed while the loading page waits: the file holds the rows of the table as it stood,
    // and the statistics run once the export is done.
    void anExportDuringTheLoadingWaitWritesTheRowsItFound()
    {
        MiningFixture program;
        listApplication("Weather", "123456");
        fillMiningTable({{"fr", "007", "4.50"}});
        // The reviews are from de while the table holds fr, so the code found in the file or the
        // table tells which data it was made from.
        listReviews(reviewsOf("de", 3, 12));
        W12 &window = W12::get();
        window.TI.setPeriod(20);
        window.TB1_Action(*window.TB1, *ZQ::tb18);
        QCOMPARE(window.PP->value(), int(W12::loadingPage));

        const QString path = QDir(program.folder.path()).filePath("mining.txt");
        platform::testing::ScriptedAnswer save;
        save.kind = platform::testing::ShownBox::Kind::SaveFile;
        save.path = path;
        // Stays at -1 if the dialog is never shown, and the page check below then fails.
        int pageWhileAsked = -1;
        // Waits ten timer periods, 200 ms here, while the dialog is open. The loading timer would
        // fire in that time if the export did not hold it back.
        save.whileShown = [&] {
            QTest::qWait(10 * window.TI.period());
            pageWhileAsked = window.PP->value();
        };
        platform::testing::queueAnswer(save);
        pressExport();

        QCOMPARE(pageWhileAsked, int(W12::loadingPage));
        const QString report = readText(path);
        QVERIFY2(report.startsWith("Vurova Quorvane : 1 Mining\n") && report.contains("\nCountry code : fr\n"),
                 qPrintable(report));
        // With the dialog gone the extraction goes ahead and replaces the fr row with one for de.
        QTRY_COMPARE_WITH_TIMEOUT(window.PP->value(), int(W12::tablePage), testsupport::patientWaitMs);
        QCOMPARE(miningRows().size(), 1);
        QCOMPARE(miningRows().constFirst().at(1), QString("de"));
        QVERIFY(window.AL_->enabled());
    }

    void withoutASelectedApplicationTheNameIsMiningAlone()
    {
        MiningFixture program;
        fillMiningTable({{"fr", "007", "4.50"}});
        program.dialogs.cancelSave();
        pressExport();
        QCOMPARE(program.dialogs.shown()[0].suggestedFileName, QStringLiteral("Mining"));
        QVERIFY(W12::get().AL_->enabled());
    }
};

ZQ_TEST(MiningExportTest)
#include "miningexport_test.moc"
