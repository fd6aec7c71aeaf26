/*
 * Starts the program over a data folder whose lock is held, left behind, unreadable or impossible
 * to make, and checks the box shown and the state of the folder. A refused start follows one
 * pattern: queue an answer, call ZQ::startApplication(), then expect a null pointer and one
 * recorded box. Most of these tests also compare a snapshot of the folder from before with one
 * from after. Where the lock's owner ends or the lock is removed, a further start must succeed.
 * Queued answers and recorded boxes outlast a single start, so they are cleared between tests.
 */
#include "support/harness.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/dialogscript.h"
#include "shell/app.h"
#include "shell/startup.h"

namespace {

const QString lockName = QStringLiteral(".lock");

// Every file under `folder`, hidden ones included, with its bytes and time of change.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QString &folder)
{
    // The map is sorted by path, so two snapshots compare equal whatever order the directory
    // iterator returns the files in.
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is still recorded, with empty bytes, so that its appearance
        // or removal shows in the comparison.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The time of change is kept beside the bytes because a file rewritten with the same
        // content would otherwise pass as untouched.
        files.insert(QDir(folder).relativeFilePath(path), {bytes, QFileInfo(path).lastModified()});
    }
    return files;
}

// The lock file that another program with `pid` and process name `name` would have left, in the
// form QLockFile writes on this machine; `host` and `machineId` replace this machine's when given.
QByteArray lockFileOf(qint64 pid, const QByteArray &name, const QByteArray &host = {},
                      const QByteArray &machineId = {})
{
    QTemporaryDir scratch;
    // A real lock is taken in a scratch folder to get the remaining lines as this machine writes
    // them. The file is read while the model still holds the lock, since QLockFile removes it on
    // release. Any failure gives an empty array, which callers must check for.
    QLockFile model(scratch.filePath("model.lock"));
    if (!model.tryLock(0))
        return {};
    QFile file(scratch.filePath("model.lock"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting text that ends in a line feed yields an empty last element, so the join below puts
    // the final line feed back.
    QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 3)
        return {};
    lines[0] = QByteArray::number(pid);
    lines[1] = name;
    // An empty argument keeps the line of this machine, so a row can change the machine identifier
    // alone and leave the host name as it is.
    if (!host.isEmpty())
        lines[2] = host;
    if (!machineId.isEmpty() && lines.size() > 3)
        lines[3] = machineId;
    return lines.join('\n');
}

// Queues the answer to one message box: its action button. It has to be called before the start
// under test, because the box opens and is answered inside ZQ::startApplication(), before control
// returns to the test.
void answerTheNextBox()
{
    platform::testing::ScriptedAnswer answer;
    answer.kind = platform::testing::ShownBox::Kind::Message;
    answer.button = platform::MessageDialog::Button::Action;
    platform::testing::queueAnswer(answer);
}

} // namespace

// One program per data folder: a start finds the folder held by a running program, says so and ends
// without touching a file; a lock left by a program that has ended is taken over.
class OneProgramTest : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartSaysSoAndChangesNoFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanationStart");
        QTest::newRow("English") << QString() << QString("Vurova Quorvane is already running.")
                                 << QString("Another copy of the program is using its data folder \"");
        QTest::newRow("French") << QString("fr") << QString("Vurova Quorvane est déjà ouvert.")
                                << QString("Une autre copie du programme utilise son dossier de données \"");
    }
    void aSecondStartSaysSoAndChangesNoFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, explanationStart);
        const auto first = testsupport::startWithThreeApplications(language);
        QVERIFY(QFileInfo::exists(first->dataPath(lockName)));
        const auto before = snapshot(first->folder.path());
        // Both addresses are remembered so that the end of the test can tell the running objects
        // from newly made ones; equal content alone would not show a replacement.
        W1 *const window = &W1::get();
        App *const application = &App::get();

        answerTheNextBox();
        const std::unique_ptr<App> second = ZQ::startApplication();

        QVERIFY(!second);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).message, message);
        QVERIFY2(boxes.at(0).explanation.startsWith(explanationStart + QDir::toNativeSeparators(first->folder.path())),
                 qPrintable(boxes.at(0).explanation));
        QCOMPARE(snapshot(first->folder.path()), before);
        // The running program goes on as it was.
        QCOMPARE(&W1::get(), window);
        QCOMPARE(&App::get(), application);
        QCOMPARE(W1::get().L(1).listCount(), 3);
        QVERIFY(first->dialogFailures.isEmpty());
    }

    void aFolderHeldByAnotherRunningProgramIsNotUsed()
    {
        // A harmless child process stands in for the other program. The lock carries its true pid
        // and its name, so both agree with a process that is really running, and 60 seconds leave
        // ample time for the refused start.
        QProcess other;
        other.start("sleep", {"60"});
        QVERIFY(other.waitForStarted());
        ShellFixture fixture;
        const QByteArray lock = lockFileOf(other.processId(), "sleep");
        QVERIFY(!lock.isEmpty());
        fixture.writeDataFile(lockName, lock);
        const auto before = snapshot(fixture.folder.path());

        QStringList dialogFailures;
        // The callback refers to the local list, so the dialog script has to be stopped before
        // this function returns.
        platform::testing::startDialogScript([&](const QString &failure) { dialogFailures << failure; });
        answerTheNextBox();
        QVERIFY(!ZQ::startApplication());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(snapshot(fixture.folder.path()), before);
        QVERIFY(!W1::exists());

        // Once that program has ended, its lock is stale: the next start takes the folder over.
        other.kill();
        // kill() only sends the signal. Until the ended child has been waited for, its pid still
        // exists in the process table and the lock could look held.
        QVERIFY(other.waitForFinished());
        // The box of the refused start is dropped, so that the empty list checked below speaks of
        // the second start alone.
        platform::testing::clearShownBoxes();
        std::unique_ptr<App> app = ZQ::startApplication();
        QVERIFY(app);
        QVERIFY(platform::testing::shownBoxes().isEmpty());
        QVERIFY(W1::exists());
        // The line feed is part of the comparison: without it a lock of process 1234 would also
        // match when this process has pid 123.
        QVERIFY(fixture.readDataFile(lockName).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        QVERIFY(dialogFailures.isEmpty());
        app.reset();
        platform::testing::destroyAllWindows();
        platform::testing::stopDialogScript();
    }

    void aLockThatCannotBeCheckedNamesItsFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation"); // %1 the lock file, %2 this machine's host name
        const QByteArray otherMachine = "0123456789abcdef0123456789abcdef";
        // The pid is that of the test process itself, a number that is alive on this machine. A
        // decision made on the pid alone would therefore report a running program instead of the
        // locked folder these rows expect.
        const qint64 pid = QCoreApplication::applicationPid();
        QTest::newRow("another host")
            << QString() << lockFileOf(pid, "vurova-quorvane", "far-away", otherMachine)
            << "The data folder is locked."
            << "The lock file \"%1\" was made by a copy of the program on the computer \"far-away\". Whether that "
               "copy still runs cannot be checked from here, and the lock does not expire. When no copy of the "
               "program runs on that computer, remove this file and start the program again.";
        // The host argument is left empty, so the lock keeps this machine's own host name, which
        // the test later puts in the place of %2.
        QTest::newRow("another machine identifier")
            << QString() << lockFileOf(pid, "vurova-quorvane", {}, otherMachine) << "The data folder is locked."
            << "The lock file \"%1\" was made by a copy of the program on the computer \"%2\". Whether that copy "
               "still runs cannot be checked from here, and the lock does not expire. When no copy of the program "
               "runs on that computer, remove this file and start the program again.";
        // This lock has a single line and no pid at its start, so neither an owner nor a host can
        // be named in the explanation.
        QTest::newRow("unreadable") << QString() << QByteArray("\x01\x02 not a lock") << "The data folder is locked."
                                    << "The lock file \"%1\" cannot be read, so it cannot be told whether a copy of "
                                       "the program still uses the data folder. When no copy of the program runs, "
                                       "remove this file and start the program again.";
        QTest::newRow("French")
            << QString("fr") << lockFileOf(pid, "vurova-quorvane", "far-away", otherMachine)
            << QString("Le dossier de données est verrouillé.")
            << QString("Le fichier de verrou \"%1\" a été créé par une copie du programme sur l'ordinateur "
                       "\"far-away\". Il est impossible de vérifier d'ici si cette copie tourne encore, et le verrou "
                       "n'expire pas. Quand aucune copie du programme ne tourne sur cet ordinateur, supprimez ce "
                       "fichier et relancez le programme.");
    }
    void aLockThatCannotBeCheckedNamesItsFile()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, lock);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        // lockFileOf() returns an empty array when it fails; this stops the row before an empty
        // file is written in place of the intended lock.
        QVERIFY(lock.size() > 4);
        ShellFixture fixture;
        fixture.useLanguage(language);
        fixture.writeDataFile(lockName, lock);
        const auto before = snapshot(fixture.folder.path());

        QStringList dialogFailures;
        platform::testing::startDialogScript([&](const QString &failure) { dialogFailures << failure; });
        answerTheNextBox();
        QVERIFY(!ZQ::startApplication());
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).message, message);
        // %2 is filled by replace(), which leaves rows without that marker as they are, while
        // arg() with two arguments would warn about the missing one. It comes before arg() so that
        // a path containing "%2" is not altered.
        QCOMPARE(boxes.at(0).explanation, QString(explanation)
                                              .replace("%2", QSysInfo::machineHostName())
                                              .arg(QDir::toNativeSeparators(fixture.dataPath(lockName))));
        QCOMPARE(snapshot(fixture.folder.path()), before);
        QVERIFY(!W1::exists());

        // Removed as the message says, the lock no longer stands in the way.
        QVERIFY(QFile::remove(fixture.dataPath(lockName)));
        std::unique_ptr<App> app = ZQ::startApplication();
        QVERIFY(app);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(dialogFailures.isEmpty());
        app.reset();
        platform::testing::destroyAllWindows();
        platform::testing::stopDialogScript();
    }

    // No lock can be made where a file stands in the place of the data folder: the program says so and ends.
    void aFolderWhereNoLockCanBeMadeIsNotUsed()
    {
        ShellFixture fixture;
        const QString folder = fixture.folder.path();
        QVERIFY(QDir(folder).removeRecursively());
        {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The count is the length of the text, 10 bytes. The block closes the file, so its
            // content is on disk before the program starts.
            QCOMPARE(file.write("in the way"), 10);
        }
        QStringList dialogFailures;
        platform::testing::startDialogScript([&](const QString &failure) { dialogFailures << failure; });
        answerTheNextBox();
        QVERIFY(!ZQ::startApplication());
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).message, QString("The data folder cannot be used."));
        QCOMPARE(boxes.at(0).explanation,
                 QString("The lock file \"%1\" could not be made: the data folder \"%2\" cannot be created or "
                         "written. The program ends without changing any file.")
                     .arg(QDir::toNativeSeparators(folder + "/" + lockName), QDir::toNativeSeparators(folder)));
        QVERIFY(!W1::exists());
        // The start must not have replaced the obstacle with a folder of its own.
        QVERIFY(QFileInfo(folder).isFile());
        QVERIFY(dialogFailures.isEmpty());
        platform::testing::stopDialogScript();
        QVERIFY(QFile::remove(folder));
    }

    void theFolderIsFreeOnceTheProgramHasEnded()
    {
        // The fixture object stays alive to the end because it owns the data folder that the
        // second start reads; only its App is released.
        auto first = testsupport::startWithThreeApplications();
        // The order is that of a normal end: the window closes, the App is released, the remaining
        // windows are destroyed. Only then is the lock file expected to be gone.
        QVERIFY(W1::get().close());
        first->app.reset();
        platform::testing::destroyAllWindows();
        QVERIFY(!QFileInfo::exists(first->dataPath(lockName)));
        std::unique_ptr<App> again = ZQ::startApplication();
        QVERIFY(again);
        QCOMPARE(W1::get().L(1).listCount(), 3);
        again.reset();
        platform::testing::destroyAllWindows();
    }

    // Qt Test calls this after each test function and each data row, also after a failed one. An
    // unused answer or an old box would otherwise upset the next row, which counts exactly one
    // box.
    void cleanup()
    {
        platform::testing::clearAnswers();
        platform::testing::clearShownBoxes();
    }
};
ZQ_TEST(OneProgramTest)

#include "oneprogram_test.moc"
