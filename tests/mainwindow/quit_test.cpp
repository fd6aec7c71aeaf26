/*
 * Ends the program from several starting states and compares the order of file writes, the boxes
 * shown and the quit requests with fixed lists. watchWrites installs an observer that sorts the
 * name of each saved file into written_ or failed_; a test calls it once its program has started,
 * so that start-up is not counted. Boxes that the close will show have to be announced or answered
 * beforehand, because the close runs through them before it returns to the test. The observer and
 * the quit requests live outside the test object, which is why init and cleanup reset them.
 */
#include "support/harness.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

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
#include "support/filesizelimit.h"

namespace {

using Button = platform::MessageDialog::Button;

const QString preferencesFile = ZQ::preferencesFileName;

// The answer waits in a queue until a message box opens, so this has to be called before the
// action that asks the question.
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
    // Requests stay listed until they are cleared. A leftover entry would turn the expected list
    // {0} into {0, 0} and fail a test for the quit of the one before it.
    void init() { platform::testing::quitRequests().clear(); }
    // The observer holds a pointer to this object and would go on filling its lists while the next
    // test starts its program, so it is taken out after each test, passed or failed.
    void cleanup()
    {
        platform::testing::setWholeFileWriteObserver({});
        platform::testing::quitRequests().clear();
    }

    void aFreshStartSavesOnlyThePreferences()
    {
        ProgramFixture program;
        watchWrites();
        // The whole quit runs inside close(): the writes, the quit request and the end of the
        // window can be compared as soon as it returns.
        QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({preferencesFile}));
        const QString preferences = QString::fromUtf8(program.readDataFile(preferencesFile));
        // Names and values alternate, one to a line, and the last line is ended too: the text
        // begins "http\ntrue\n" and ends "country_index\n145\n". An empty value, as for proxy_a,
        // still takes a line; without it the pairs after it would shift.
        QCOMPARE(preferences, freshPreferences.join('\n') + '\n');
        // One entry means the quit was requested once, with exit code 0.
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(!W1::exists());
        QVERIFY(program.dialogFailures.isEmpty());
    }

    // Both rows share one list of expectations, so the close box and Quit are held to the same
    // files in the same order.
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
        // Application 333333333 is the one selected at start, so its details and reviews are
        // written around the index, and no file of the other two applications appears.
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", "333333333_R.xml", preferencesFile}));
        // What was read comes back unchanged.
        QCOMPARE(program->readDataFile("_ZQ.xml"), testsupport::mainWindowFixtureFile("_ZQ.xml"));
        QCOMPARE(program->readDataFile("333333333_R.xml"), testsupport::mainWindowFixtureFile("333333333_R.xml"));
        // The details file is searched for the title alone, while the index and the reviews have
        // to match their fixtures byte for byte.
        QVERIFY(program->readDataFile("333333333_A.xml").contains("<title>Night Sky Atlas</title>"));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(!W1::exists());
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void anOpenLogWindowIsSavedBeforeThePreferences()
    {
        const auto program = testsupport::startWithThreeApplications();
        // The log is saved at the quit because its window exists; the tests above open none, and
        // _ZQlogs.xml is missing from their lists.
        W7::get().show();
        W7::get().L->addRow(QStringList{"Night Sky Atlas", "fr", "today", "200", "HTTP", "uuid"});
        watchWrites();
        QVERIFY(W1::get().close());
        // The log window writes the file again as it closes with the program.
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", "333333333_R.xml", "_ZQlogs.xml",
                                        preferencesFile, "_ZQlogs.xml"}));
        // The file is written twice, so this reads the result of the second write: the row has to
        // outlast the closing of the log window as well.
        QVERIFY(program->readDataFile("_ZQlogs.xml").contains("application=\"Night Sky Atlas\""));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    // An empty review list must not replace a reviews file that is already on disk, since that
    // would wipe reviews the window is not showing.
    void anApplicationWithoutReviewsKeepsItsReviewsFile()
    {
        const QByteArray kept = "<reviews/>\n";
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        // Row 1 is application 222222222, which has no reviews. The watch is already running, so
        // the list compared below also shows that changing the selection writes nothing.
        W1::get().L(1).setListIndex(1);
        QCOMPARE(W1::get().L(0).listCount(), 0);
        // The file is put in place after the selection, so the window still lists no reviews while
        // the file exists. It does not pass through the observer and is absent from written_.
        program->writeDataFile("222222222_R.xml", kept);
        QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({"222222222_A.xml", "_ZQ.xml", preferencesFile}));
        QCOMPARE(program->readDataFile("222222222_R.xml"), kept);
    }

    void aFileThatCannotBeSavedIsToldAndTheQuitGoesOn()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        // A folder under the file's name makes the save fail, as a file cannot take its place.
        // mkdir succeeds because no details file exists yet after the start.
        QVERIFY(QDir(program->folder.path()).mkdir("333333333_A.xml"));
        // The preferences file is already there after the start and has to go first, or mkdir
        // would fail on the taken name.
        QVERIFY(QFile::remove(program->dataPath(preferencesFile)));
        QVERIFY(QDir(program->folder.path()).mkdir(preferencesFile));
        // One expected box for each of the two saves that will fail, announced before the close
        // that shows them.
        ProgramFixture::expectMessageBox();
        ProgramFixture::expectMessageBox();
        QVERIFY(W1::get().close());
        // Failures and successes are kept in separate lists, so each shows its own order: the
        // first save fails, the next two succeed and the last fails.
        QCOMPARE(failed_, QStringList({"333333333_A.xml", preferencesFile}));
        QCOMPARE(written_, QStringList({"_ZQ.xml", "333333333_R.xml"}));
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        // The count is compared first because a failed QCOMPARE leaves the test, which keeps at(0)
        // and at(1) within the list.
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0).explanation.contains("333333333_A.xml"));
        QVERIFY(boxes.at(1).explanation.contains(preferencesFile));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void aWritePastTheFileSizeLimitIsToldAndTheQuitGoesOn()
    {
        // A fresh process ends on the file-size signal unless it ignores it.
        std::signal(SIGXFSZ, SIG_DFL);
        const auto program = testsupport::startWithThreeApplications();
        const QByteArray reviewsBefore = program->readDataFile("333333333_R.xml");
        // One cell of 64 * 1024 = 65536 characters makes the reviews file longer than the limit of
        // 16 * 1024 = 16384 bytes set below, while the other files stay under it.
        W1::get().L(0).addRow(QStringList{"fr", "9", "5", "1.0", "Ann", "Long", QString(64 * 1024, 'x'), "", ""});
        watchWrites();
        ProgramFixture::expectMessageBox();
        {
            // The inner block confines the limit to the close, so the rest of the test and the
            // later tests write without it.
            testsupport::FileSizeLimit limit(16 * 1024);
            QVERIFY(W1::get().close());
        }
        QCOMPARE(failed_, QStringList({"333333333_R.xml"}));
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", preferencesFile}));
        // The old reviews are still complete: a save that fails halfway leaves the previous file,
        // not a shortened one.
        QCOMPARE(program->readDataFile("333333333_R.xml"), reviewsBefore);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.at(0).explanation.contains("333333333_R.xml"), qPrintable(boxes.at(0).explanation));
        // The preferences are saved after the failed reviews, and their first line shows that the
        // file received its content.
        QCOMPARE(QString::fromUtf8(program->readDataFile(preferencesFile)).split('\n').first(), QString("http"));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    // Files that are not UTF-8 are told at start and set aside; the quit writes no reviews, and writes the
    // preferences anew beside the copy it kept.
    void filesThatAreNotUtf8AreToldAndKept()
    {
        // The byte \xe9 is a Latin-1 letter. In UTF-8 it would have to be followed by two
        // continuation bytes, and a quotation mark is not one, so the text is invalid.
        const QByteArray latinReviews = "<reviews><vurova country=\"fr\" author=\"Zo\xe9\" rating=\"5\"/></reviews>";
        // The literal is split after \xe9 because a hexadecimal escape takes in every hexadecimal
        // digit that follows, and the f of "fixe" is one.
        const QByteArray latinPreferences = "country\nfr\nproxy_a\npr\xe9" "fixe\n";
        // The files are prepared in the callback so that they are in place when the program starts
        // and reads them. The 2 matches the two boxes checked next, preferences first and reviews
        // second.
        const auto program = testsupport::startWith(
            [&](ProgramFixture &fixture) {
                testsupport::copyThreeApplications(fixture);
                fixture.writeDataFile("333333333_R.xml", latinReviews);
                fixture.writeDataFile(preferencesFile, latinPreferences);
            },
            2);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes.at(0).explanation.contains(preferencesFile + "\" is not valid UTF-8 text"),
                 qPrintable(boxes.at(0).explanation));
        QVERIFY2(boxes.at(1).explanation.contains("333333333_R.xml\" is not valid UTF-8 text"),
                 qPrintable(boxes.at(1).explanation));
        // The damaged file asks for the country fr, yet the value is the fresh start's us: nothing
        // is taken from the file, not even its readable lines.
        QCOMPARE(ZQ::str1, QString("us"));
        QVERIFY2(boxes.at(0).explanation.contains("It has been kept as \"" + preferencesFile + ".bad\""),
                 qPrintable(boxes.at(0).explanation));
        // No review could be read, so the list is empty, and for that reason the quit below leaves
        // out the reviews file.
        QCOMPARE(W1::get().L(0).listCount(), 0);
        QCOMPARE(program->readDataFile(preferencesFile + ".bad"), latinPreferences);
        QCOMPARE(program->readDataFile("333333333_R.xml.bad"), latinReviews);

        watchWrites();
        QVERIFY(W1::get().close());
        QCOMPARE(written_, QStringList({"333333333_A.xml", "_ZQ.xml", preferencesFile}));
        QCOMPARE(program->readDataFile("333333333_R.xml.bad"), latinReviews);
        // Setting the file aside moved it away from its own name, and the quit does not create a
        // new one there.
        QVERIFY(!QFile::exists(program->dataPath("333333333_R.xml")));
        QCOMPARE(program->readDataFile(preferencesFile + ".bad"), latinPreferences);
        QCOMPARE(QString::fromUtf8(program->readDataFile(preferencesFile)), freshPreferences.join('\n') + '\n');
        QVERIFY(program->dialogFailures.isEmpty());
    }

    // A data file replaced by a link to a file elsewhere: the quit writes neither the link nor that file,
    // says so, and goes on with the other saves.
    void noSaveGoesThroughALink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("attempts"); // the log window writes its file at the quit and as it closes
        QTest::newRow("index") << "_ZQ.xml" << 1;
        QTest::newRow("details") << "333333333_A.xml" << 1;
        QTest::newRow("reviews") << "333333333_R.xml" << 1;
        QTest::newRow("log") << "_ZQlogs.xml" << 2;
        QTest::newRow("preferences") << preferencesFile << 1;
    }
    void noSaveGoesThroughALink()
    {
        QFETCH(QString, name);
        QFETCH(int, attempts);
        QTemporaryDir elsewhere;
        const QString pointed = elsewhere.filePath("precious.txt");
        {
            // The block closes the file before the program starts, so its content is on disk when
            // it is read back through the link.
            QFile file(pointed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious\n");
        }
        const auto program = testsupport::startWithThreeApplications();
        W7::get().show();
        W7::get().L->addRow(QStringList{"Night Sky Atlas", "fr", "today", "200", "HTTP", "uuid"});
        // The result is not checked, because a file such as the details one does not exist yet at
        // this point. The name only has to be free for the link.
        QFile::remove(program->dataPath(name));
        QVERIFY(QFile::link(pointed, program->dataPath(name)));
        watchWrites();
        for (int attempt = 0; attempt < attempts; ++attempt)
            ProgramFixture::expectMessageBox();
        QVERIFY(W1::get().close());

        // The name is repeated once for each attempt: the log row expects {"_ZQlogs.xml",
        // "_ZQlogs.xml"}, the other rows a single entry.
        QCOMPARE(failed_, QStringList(attempts, name));
        // With the log window open a quit makes six saves: details, index, reviews, log,
        // preferences and the log again. The log row gives 4 written and 2 failed, the others 5
        // and 1.
        QCOMPARE(written_.size() + failed_.size(), 6);
        // Reading by the data file's name follows the link, so this checks the file elsewhere. The
        // next line checks that the link itself was not replaced by a new file.
        QCOMPARE(program->readDataFile(name), QByteArray("precious\n"));
        QCOMPARE(QFileInfo(program->dataPath(name)).symLinkTarget(), pointed);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), attempts);
        QVERIFY2(boxes.at(0).explanation.contains(name) && boxes.at(0).explanation.contains("symbolic link"),
                 qPrintable(boxes.at(0).explanation));
        QCOMPARE(platform::testing::quitRequests(), QList<int>({0}));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void duringAFetchCancelKeepsTheWindowAndSavesNothing()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        // No fetch is started; the flag alone makes the close ask its question.
        ZQ::b4 = true;
        answerNextBox(Button::Cancel);
        QVERIFY(!W1::get().close());
        QVERIFY(W1::exists());
        QVERIFY(written_.isEmpty());
        QVERIFY(platform::testing::quitRequests().isEmpty());
        const platform::testing::ShownBox &question = platform::testing::shownBoxes().first();
        QCOMPARE(question.message, QString("Do you want to quit the application Vurova Quorvane?"));
        QCOMPARE(question.buttons, QStringList({"action", "cancel"}));
        // The cast to the base class gives both sides the same pointer type, so that the
        // comparison is of addresses.
        QCOMPARE(question.ownerWindow, static_cast<const platform::Window *>(&W1::get()));

        // Once the fetch has ended, closing saves as usual.
        ZQ::b4 = false;
        QVERIFY(W1::get().close());
        // These are the details, index, reviews and preferences. The list was still empty after
        // the cancelled close, so all four come from this one.
        QCOMPARE(written_.size(), 4);
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void duringAFetchAConfirmedQuitEndsTheProgramWithoutSaving()
    {
        const auto program = testsupport::startWithThreeApplications();
        watchWrites();
        // An open log window would add its file twice in an ordinary quit. Here it has to close
        // without writing as well.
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
        // The flag is global and would otherwise make closes in later tests ask about a fetch.
        ZQ::b4 = false;
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void aBlockingRequestWaitingIsAbortedByTheQuit()
    {
        testsupport::FakeStore store;
        QVERIFY(store.isListening());
        testsupport::FakeStore::Rule hang;
        // The store receives the request and leaves it unanswered, so it is the quit that has to
        // end the wait.
        hang.hang = true;
        store.addPrefixRule("/lookup", hang);
        ProgramFixture program;
        watchWrites();
        // The window is closed from inside client->get(), since the request reaches the store
        // while that call is waiting. A quit that did not abort the request would leave the call
        // waiting.
        connect(&store, &testsupport::FakeStore::requestReceived, this, [] { W1::get().close(); });
        const auto client = std::make_shared<platform::HttpClient>();
        const platform::HttpAnswer answer = client->get(store.baseAddress() + "lookup?id=333333333");
        // Status 0 means that no HTTP answer arrived; the failure value tells an abort from other
        // reasons.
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
        // An outcome counts as true when the write succeeded. The folder is cut off, so the
        // expected lists can hold plain file names.
        platform::testing::setWholeFileWriteObserver([this](const QString &path, const platform::Outcome &outcome) {
            (outcome ? written_ : failed_) << QFileInfo(path).fileName();
        });
    }

    // Names in the order of writing; a file saved twice appears twice.
    QStringList written_;
    QStringList failed_;
};

ZQ_TEST(QuitTest)

#include "quit_test.moc"
