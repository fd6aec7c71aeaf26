#include "support/harness.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "activitylog/logwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/application.h"
#include "platform/atomicwriter.h"
#include "platform/dialogscript.h"
#include "platform/httpclient.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "support/fakestore.h"

namespace {

using Button = platform::MessageDialog::Button;

const QString preferencesFile = ZQ::preferencesFileName;

void answerNextBox(Button button)
{
    platform::testing::ScriptedAnswer answer;
    answer.kind = platform::testing::ShownBox::Kind::Message;
    answer.button = button;
    platform::testing::queueAnswer(answer);
}

// The fresh start's preferences, in the order the quit stores them.
const QStringList freshPreferences{"http", "true", "method", "true", "url", "https://itunes.apple.com/",
                                   "lookup", "lookup?id=", "proxy", "false", "proxy_a", "", "proxy_p", "",
                                   "pagesc", "false", "pages", "0", "country", "us", "country_index", "145"};

} // namespace

// Closing the main window, by its close box or by Quit: what is saved, in which order, and that the
// program ends.
class QuitTest : public QObject {
    Q_OBJECT
private slots:
    void init() { platform::testing::quitRequests().clear(); }
    void cleanup()
    {
        platform::testing::setWholeFileWriteObserver({});
        platform::testing::quitRequests().clear();
    }

    void aFreshStartSavesOnlyThePreferences()
    {
        ProgramFixture program;
        watchWrites();
        QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({preferencesFile}));
        const QString preferences = QString::fromUtf8(program.readDataFile(preferencesFile));
        QCOMPARE(preferences, freshPreferences.join('\n') + '\n');
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(!W1::exists());
        QVERIFY(program.dialogFailures.isEmpty());
    }

    void theRecordFilesThenThePreferences_data()
    {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("close box") << false;
        QTest::newRow("Quit") << true;
    }
    void theRecordFilesThenThePreferences()
    {
        QFETCH(bool, byQuit);
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        if (byQuit)
            QVERIFY(platform::Application::instance().quit(0));
        else
            QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", "333333333_R.xml", preferencesFile}));
        // What was read comes back unchanged.
        QCOMPARE(program->readDataFile("_ZQ.xml"), testsupport::mainWindowFixtureFile("_ZQ.xml"));
        QCOMPARE(program->readDataFile("333333333_R.xml"), testsupport::mainWindowFixtureFile("333333333_R.xml"));
        QVERIFY(program->readDataFile("333333333_A.xml").contains("<title>Night Sky Atlas</title>"));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(!W1::exists());
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void anOpenLogWindowIsSavedBeforeThePreferences()
    {
        const auto program = testsupport::startWithThreeApplications();
        W7::get().show();
        W7::get().L->addRow(QStringList{"Night Sky Atlas", "fr", "today", "200", "HTTP", "uuid"});
        watchWrites();
        QVERIFY(W1::get().close());
        // The log window writes the file again as it closes with the program.
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", "333333333_R.xml", "_ZQlogs.xml",
                                        preferencesFile, "_ZQlogs.xml"}));
        QVERIFY(program->readDataFile("_ZQlogs.xml").contains("application=\"Night Sky Atlas\""));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void anApplicationWithoutReviewsKeepsItsReviewsFile()
    {
        const QByteArray kept = "<reviews/>\n";
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        W1::get().L(1).setListIndex(1);
        QCOMPARE(W1::get().L(0).listCount(), 0);
        program->writeDataFile("222222222_R.xml", kept);
        QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({"222222222_A.xml", "_ZQ.xml", preferencesFile}));
        QCOMPARE(program->readDataFile("222222222_R.xml"), kept);
    }

    void aFileThatCannotBeSavedIsToldAndTheQuitGoesOn()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        QVERIFY(QDir(program->folder.path()).mkdir("333333333_A.xml"));
        QVERIFY(QFile::remove(program->dataPath(preferencesFile)));
        QVERIFY(QDir(program->folder.path()).mkdir(preferencesFile));
        ProgramFixture::expectMessageBox();
        ProgramFixture::expectMessageBox();
        QVERIFY(W1::get().close());
        QCOMPARE(failed_, QStringList({"333333333_A.xml", preferencesFile}));
        QCOMPARE(written_, QStringList({"_ZQ.xml", "333333333_R.xml"}));
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0).explanation.contains("333333333_A.xml"));
        QVERIFY(boxes.at(1).explanation.contains(preferencesFile));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void duringAFetchCancelKeepsTheWindowAndSavesNothing()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        ZQ::b4 = true;
        answerNextBox(Button::Cancel);
        QVERIFY(!W1::get().close());
        QVERIFY(W1::exists());
        QVERIFY(written_.isEmpty());
        QVERIFY(platform::testing::quitRequests().isEmpty());
        const platform::testing::ShownBox &question = platform::testing::shownBoxes().first();
        QCOMPARE(question.message, QString("Do you want to quit the application Vurova Quorvane?"));
        QCOMPARE(question.buttons, QStringList({"action", "cancel"}));
        QCOMPARE(question.ownerWindow, static_cast<const platform::Window *>(&W1::get()));

        // Once the fetch has ended, closing saves as usual.
        ZQ::b4 = false;
        QVERIFY(W1::get().close());
        QCOMPARE(written_.size(), 4);
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void duringAFetchAConfirmedQuitEndsTheProgramWithoutSaving()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        W7::get().show();
        ZQ::b4 = true;
        answerNextBox(Button::Action);
        QVERIFY(W1::get().close());
        QVERIFY(written_.isEmpty());
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(!W7::exists());
        QVERIFY(!W1::exists());
        // A late answer of the fetch naming the main window does not bring it back.
        QVERIFY_THROWS_EXCEPTION(platform::MissingObject, W1::get());
        ZQ::b4 = false;
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void aBlockingRequestWaitingIsAbortedByTheQuit()
    {
        testsupport::FakeStore store;
        QVERIFY(store.isListening());
        testsupport::FakeStore::Rule hang;
        hang.hang = true;
        store.addPrefixRule("/lookup", hang);
        ProgramFixture program;
        watchWrites();
        connect(&store, &testsupport::FakeStore::requestReceived, this, [] { W1::get().close(); });
        const auto client = std::make_shared<platform::HttpClient>();
        const platform::HttpAnswer answer = client->get(store.baseAddress() + "lookup?id=333333333");
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.failure, platform::HttpFailure::Aborted);
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QCOMPARE(written_, QStringList({preferencesFile}));
    }

private:
    // From here on, the files written (and those that could not be) are listed in order.
    void watchWrites()
    {
        written_.clear();
        failed_.clear();
        platform::testing::setWholeFileWriteObserver([this](const QString &path, const platform::Outcome &outcome) {
            (outcome ? written_ : failed_) << QFileInfo(path).fileName();
        });
    }

    QStringList written_;
    QStringList failed_;
};

ZQ_TEST(QuitTest)

#include "quit_test.moc"
