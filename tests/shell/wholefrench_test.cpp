/*
 * Starts the program in French once per data row and checks one piece of text it shows. A row
 * pairs an optional step that writes data files before the start, the number of boxes the start is
 * to bring up, and a function that reads the text afterwards. The helpers build those steps and
 * readers, and shownInFrench runs them around a ProgramFixture, which has to exist before the
 * reader is called.
 */
#include "support/harness.h"

#include <QAction>
#include <QTest>
#include <functional>

#include "platform/dialogscript.h"
#include "programfixture.h"
#include "activitylog/logexport.h"
#include "shell/menubar.h"
#include "windows/windowmanager.h"

namespace {

// What a test row does to the data folder before the program starts.
using Prepare = std::function<void(ProgramFixture &)>;
// Where a row reads the text the French program shows.
using Shown = std::function<QString()>;

// The action's text keeps its mnemonic mark, which is why the row expects "&Quitter" with the
// ampersand.
QString quitAsShownInTheMenu() { return MB_main::get().named("FileQuit").action()->text(); }

QString firstBoxExplanation()
{
    const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
    return boxes.isEmpty() ? QString() : boxes.first().explanation;
}

// The file types the save dialog of the log export offers (the dialog is cancelled).
QString saveDialogTypes()
{
    // The cancelling answer is queued first, so that it is waiting when the export asks for a file
    // name.
    platform::testing::ScriptedAnswer cancel;
    cancel.kind = platform::testing::ShownBox::Kind::SaveFile;
    platform::testing::queueAnswer(cancel);
    ZQ::m_open(7);
    ZQ::action_export_logs();
    const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
    return boxes.isEmpty() ? QString() : boxes.last().fileTypes.join(QStringLiteral(" | "));
}

Prepare logFileHolding(const QString &fixture)
{
    // The name is captured by value because the row keeps this function after logFileHolding has
    // returned. A failing QVERIFY leaves only the lambda, so the log file is then not written.
    return [fixture](ProgramFixture &folder) {
        QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/activitylog/") + fixture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        folder.writeDataFile("_ZQlogs.xml", file.readAll());
    };
}

Prepare indexFileHolding(const QByteArray &text)
{
    return [text](ProgramFixture &folder) { folder.writeDataFile("_ZQ.xml", text); };
}

} // namespace

// These specialise a Qt template, so they stand outside the unnamed namespace; addColumn and
// QFETCH need them to carry the functions.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Shown)

// Under French, what the program shows is French down to the last word.
class WholeFrenchTest : public QObject {
    Q_OBJECT
private slots:
    void shownInFrench_data()
    {
        QTest::addColumn<Prepare>("beforeStart");
        QTest::addColumn<int>("boxesAtStart");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("french");
        QTest::newRow("File > Quit") << Prepare() << 0 << Shown(quitAsShownInTheMenu) << "&Quitter";
        QTest::newRow("save dialog: file types") << logFileHolding("logs_one.xml") << 0 << Shown(saveDialogTypes)
                                                 << "Fichier XML (*.xml) | Fichier texte (*.txt)";
        // The octet in the message counts from zero. The text is 32 bytes long and octet 30 is the
        // 0 between the quotes; in the next two rows, of 14 and 21 bytes, octets 13 and 20 are the
        // last byte.
        QTest::newRow("XML reader: an attribute")
            << indexFileHolding("<applications><application n=\"0\"") << 1 << Shown(firstBoxExplanation)
            << "n'est pas un fichier XML bien formé : un attribut est mal formé (à l'octet 30).";
        QTest::newRow("XML reader: an element left open")
            << indexFileHolding("<applications>") << 1 << Shown(firstBoxExplanation)
            << "n'est pas un fichier XML bien formé : une balise fermante ne ferme pas l'élément ouvert, ou un "
               "élément n'est pas fermé (à l'octet 13).";
        QTest::newRow("XML reader: no root element")
            << indexFileHolding("<?xml version=\"1.0\"?>") << 1 << Shown(firstBoxExplanation)
            << "n'est pas un fichier XML bien formé : il n'a pas d'élément racine (à l'octet 20).";
    }
    void shownInFrench()
    {
        QFETCH(Prepare, beforeStart);
        QFETCH(int, boxesAtStart);
        QFETCH(Shown, shown);
        QFETCH(QString, french);
        ProgramFixture program("fr", beforeStart, boxesAtStart);
        const QString text = shown();
        QVERIFY2(text.contains(french), qPrintable(text));
        // Reading the save dialog's types brings up one more box, recognised by "*.xml" in the
        // text: 0 + 1 for that row, 1 + 0 for the XML reader rows.
        QCOMPARE(platform::testing::shownBoxes().size(), boxesAtStart + (text.contains(QLatin1String("*.xml")) ? 1 : 0));
        QVERIFY(program.dialogFailures.isEmpty());
    }
};
ZQ_TEST(WholeFrenchTest)

#include "wholefrench_test.moc"
