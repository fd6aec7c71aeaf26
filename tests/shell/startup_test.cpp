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

// The program's runtime started under these language variables, none other set; what the probe printed.
QString textAtStartUnder(const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZQ_LANGUAGE_PROBE), {});
    if (!probe.waitForFinished(testsupport::patientWaitMs) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() != 0)
        return QStringLiteral("(the probe failed: %1)").arg(QString::fromUtf8(probe.readAllStandardError()));
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

} // namespace

// The program's start, in a process of its own as a user starts it.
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

    // The start takes the first of the user's languages that the program speaks, English included:
    // LANGUAGE's list in its order, else the first of LC_ALL, LC_MESSAGES and LANG that is set.
    void theFirstSpokenLanguageOfTheUserWins_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("text"); // of File › Refresh › "Refresh reviews"
        const QString english = QStringLiteral("Refresh reviews");
        const QString french = QStringLiteral("Actualiser les avis");
        QTest::newRow("none set") << QStringList{} << english;
        QTest::newRow("LANG French") << QStringList{"LANG=fr_FR.UTF-8"} << french;
        QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << english;
        QTest::newRow("French, then English") << QStringList{"LANGUAGE=fr:en"} << french;
        QTest::newRow("English, then French") << QStringList{"LANGUAGE=en:fr"} << english;
        QTest::newRow("English of a country, then French") << QStringList{"LANGUAGE=en_GB:fr"} << english;
        QTest::newRow("an unspoken language, then French") << QStringList{"LANGUAGE=de:fr"} << french;
        QTest::newRow("French of a country") << QStringList{"LANGUAGE=fr_CA"} << french;
        QTest::newRow("an unspoken language alone, over a French LANG")
            << QStringList{"LANGUAGE=de", "LANG=fr_FR.UTF-8"} << english;
        QTest::newRow("LANGUAGE French over an English LANG")
            << QStringList{"LANGUAGE=fr", "LANG=en_US.UTF-8"} << french;
        QTest::newRow("LANGUAGE English over a French LANG")
            << QStringList{"LANGUAGE=en", "LANG=fr_FR.UTF-8"} << english;
        QTest::newRow("LANGUAGE French over the C locale")
            << QStringList{"LANGUAGE=fr", "LC_ALL=C.UTF-8", "LANG=C.UTF-8"} << french;
        QTest::newRow("LANGUAGE empty") << QStringList{"LANGUAGE=", "LANG=fr_FR.UTF-8"} << french;
        QTest::newRow("LC_ALL over LC_MESSAGES and LANG")
            << QStringList{"LC_ALL=fr_FR.UTF-8", "LC_MESSAGES=en_US.UTF-8", "LANG=en_US.UTF-8"} << french;
        QTest::newRow("LC_ALL English over a French LC_MESSAGES")
            << QStringList{"LC_ALL=en_US.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << english;
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LC_MESSAGES=fr_FR.UTF-8", "LANG=en_US.UTF-8"} << french;
        QTest::newRow("LC_ALL empty") << QStringList{"LC_ALL=", "LC_MESSAGES=fr_FR.UTF-8"} << french;
    }
    void theFirstSpokenLanguageOfTheUserWins()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, text);
        QCOMPARE(textAtStartUnder(variables), text);
    }
};
ZQ_TEST(StartUpTest)

#include "startup_test.moc"
