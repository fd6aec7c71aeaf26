#include "support/harness.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/dialogscript.h"
#include "platform/ui.h"
#include "support/platformscript.h"

using namespace platform;

namespace {

class Owner : public WindowOf<Owner> {
protected:
    void createControls() override
    {
        setContentSize(300, 200);
        setTitle("Owner");
    }
};

MessageDialog question(const QString &message, const QString &explanation)
{
    MessageDialog box;
    box.message = message;
    box.explanation = explanation;
    box.cancelButton.visible = true;
    return box;
}

// Runs `body` with the script reporting failures into `failures` instead of failing the test.
void withFailuresCollected(QStringList &failures, const std::function<void()> &body)
{
    testing::startDialogScript([&failures](const QString &failure) { failures << failure; });
    body();
    testsupport::installPlatformTestDefaults();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;

private slots:
    void init() { app = std::make_unique<Application>(); }
    void cleanup()
    {
        testsupport::endPlatformTest();
        app.reset();
    }

    void scriptedMessageReturnsTheScriptedButton_data()
    {
        QTest::addColumn<MessageDialog::Button>("answer");
        QTest::newRow("action") << MessageDialog::Button::Action;
        QTest::newRow("cancel") << MessageDialog::Button::Cancel;
        QTest::newRow("alternate") << MessageDialog::Button::Alternate;
    }
    void scriptedMessageReturnsTheScriptedButton()
    {
        QFETCH(MessageDialog::Button, answer);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerMessage(answer);
        MessageDialog box = question("Remove all logs ?", "Are you sure you want to remove logs ?");
        QCOMPARE(box.showModalWithin(&Owner::get()), answer);
        QCOMPARE(dialogs.shown().size(), 1);
        const testing::ShownBox &shown = dialogs.shown().constFirst();
        QCOMPARE(shown.message, QString("Remove all logs ?"));
        QCOMPARE(shown.explanation, QString("Are you sure you want to remove logs ?"));
        QCOMPARE(shown.buttons, QStringList({"action", "cancel"}));
        QCOMPARE(shown.ownerWindow, &Owner::get());
    }

    void anUnscriptedBoxFailsAtOnceInsteadOfBlocking()
    {
        QStringList failures;
        MessageDialog::Button answer = MessageDialog::Button::Action;
        withFailuresCollected(failures, [&] {
            answer = question("Do you want to quit?", "").showModalWithin(nullptr);
        });
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.constFirst().contains("Do you want to quit?"));
        QCOMPARE(answer, MessageDialog::Button::Cancel);
    }

    void aBoxOfAnotherKindThanScriptedFails()
    {
        QStringList failures;
        withFailuresCollected(failures, [&] {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answerSave("/tmp/x.xml");
            MessageDialog box;
            box.message = "Infeasible refresh.";
            box.showModalWithin(nullptr);
            platform::testing::clearAnswers();
        });
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.constFirst().contains("Expected a save dialog"));
    }

    void saveDialogGivesThePathWithTheTypesExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension, XML selected") << "/tmp/Notes (123)" << 0 << "/tmp/Notes (123).xml";
        QTest::newRow("no extension, TXT selected") << "/tmp/Notes (123)" << 1 << "/tmp/Notes (123).txt";
        QTest::newRow("a type's extension kept") << "/tmp/report.txt" << 0 << "/tmp/report.txt";
        QTest::newRow("a type's extension in capitals kept") << "/tmp/report.XML" << 1 << "/tmp/report.XML";
        QTest::newRow("another extension") << "/tmp/report.text" << 0 << "/tmp/report.text.xml";
        QTest::newRow("a dot inside the name") << "/tmp/Tide Table 2.0" << 1 << "/tmp/Tide Table 2.0.txt";
        QTest::newRow("an initial") << "/tmp/J. Smith" << 0 << "/tmp/J. Smith.xml";
        QTest::newRow("an ending without a dot") << "/tmp/reporttxt" << 1 << "/tmp/reporttxt.txt";
        QTest::newRow("dot in a folder only") << "/tmp/a.b/report" << 1 << "/tmp/a.b/report.txt";
        QTest::newRow("cancelled") << "" << 0 << "";
    }
    void saveDialogGivesThePathWithTheTypesExtension()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, chosen);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(typed, type);
        SaveFileDialog save;
        save.promptText = "Export reviews";
        save.suggestedFileName = "Notes (123)";
        save.initialFolder = "/tmp";
        save.fileTypes = {{"XML File (*.xml)", "xml"}, {"TXT File (*.txt)", "txt"}};
        QCOMPARE(save.showModalWithin(&Owner::get()), chosen);
        const testing::ShownBox &shown = dialogs.shown().constFirst();
        QCOMPARE(shown.prompt, QString("Export reviews"));
        QCOMPARE(shown.suggestedFileName, QString("Notes (123)"));
        QCOMPARE(shown.fileTypes, QStringList({"XML File (*.xml)", "TXT File (*.txt)"}));
    }

    // The real box, outside the script: both texts plain, window-modal over its owner.
    void realMessageBoxShowsPlainText()
    {
        Owner &owner = Owner::get();
        QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
        testing::stopDialogScript();
        QStringList formats;
        Qt::WindowModality modality = Qt::NonModal;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            modality = box->windowModality();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text().contains('<'))
                    formats << (label->textFormat() == Qt::PlainText ? "plain" : "rich");
            }
            box->button(QMessageBox::Cancel)->click();
        });
        const MessageDialog::Button answer = question("<b>Ann & Bob</b>", "<img src=x> & more").showModalWithin(&owner);
        testsupport::installPlatformTestDefaults();
        QCOMPARE(answer, MessageDialog::Button::Cancel);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(formats, QStringList({"plain", "plain"}));
    }
};
ZQ_TEST(DialogsTest)

#include "dialogs_test.moc"
