#include "support/harness.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "buildsettings.h"
#include "support/timescale.h"

namespace {

// The limit of a shell's "ulimit -f 1000": smaller than the cache the graphics library makes on its first run.
constexpr rlim_t fileSizeLimit = 1000 * 1024;

// The child takes the limit and the default handling of the signal a write past it raises (the test
// program itself may ignore it, and that would be inherited).
void limitFileSize()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace

// The program itself, started on a virtual display as a user starts it.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    // From fresh cache and data folders under a file-size limit, the program gets past its start.
    void theProgramStartsUnderAFileSizeLimit()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("no virtual display server (Xvfb) on this machine");
        QProcess display;
        display.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        QVERIFY(display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine() || display.state() == QProcess::NotRunning,
                                 testsupport::patientWaitMs);
        const QByteArray number = display.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "the virtual display did not start");

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", ":" + QString::fromLatin1(number));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier(limitFileSize);
        program.start(QStringLiteral(ZQ_PROGRAM), {});
        QVERIFY(program.waitForStarted());

        // The preferences file is made once the application object stands.
        const QString preferences =
            home.filePath(QStringLiteral("data/%1/Palvix Vurova Quorvane").arg(buildsettings::bundleIdentifier));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(preferences) || program.state() == QProcess::NotRunning,
                                 testsupport::patientWaitMs);
        const bool running = program.state() == QProcess::Running;
        program.terminate();
        program.waitForFinished();
        display.terminate();
        display.waitForFinished();
        QVERIFY2(running, qPrintable(QStringLiteral("the program ended at its start: exit status %1, %2")
                                         .arg(program.exitCode())
                                         .arg(program.exitStatus() == QProcess::CrashExit ? "by a signal" : "normally")));
        QVERIFY(QFile::exists(preferences));
    }
};
ZQ_TEST(StartUpTest)

#include "startup_test.moc"
