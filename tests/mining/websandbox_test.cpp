/*
 * Runs a separate probe program, whose path is compiled in as ZQ_WEB_VIEW_PROBE, and judges it by
 * how it exits, by its standard output and by how often the sandbox notice appears on its standard
 * error. One row leaves the sandbox setting out, the other passes the user's own. Both are skipped
 * unless the effective user id is 0.
 */
#include "support/harness.h"

#include <QProcess>
#include <QTest>
#include <unistd.h>

namespace {

const QString sandboxOff = QStringLiteral(
    "Running as the superuser: the web views run without the web engine's sandbox, which cannot run for the "
    "superuser. They show only pages the program writes itself.");

} // namespace

// The program's runtime started as the superuser, as in a container or a fresh machine: a web view
// loads its page instead of the engine ending the process.
class WebSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void asTheSuperuserAWebViewLoads_data()
    {
        QTest::addColumn<QString>("sandboxSetting"); // empty: not set
        QTest::addColumn<int>("toldTimes");
        QTest::newRow("no setting") << QString() << 1;
        QTest::newRow("sandbox turned off by the user") << "1" << 0;
    }
    void asTheSuperuserAWebViewLoads()
    {
        QFETCH(QString, sandboxSetting);
        QFETCH(int, toldTimes);
        if (geteuid() != 0)
            QSKIP("the web engine's sandbox refuses only the superuser");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed first, so that a value inherited from the shell running the tests cannot turn
        // the "no setting" row into the other one.
        environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
        if (!sandboxSetting.isEmpty())
            environment.insert("QTWEBENGINE_DISABLE_SANDBOX", sandboxSetting);
        // Qt's offscreen platform needs no display server.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(ZQ_WEB_VIEW_PROBE), {});
        QVERIFY2(probe.waitForFinished(240000), "the probe did not end");
        const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, qPrintable(errors));
        // Compared whole, so a further line on standard output fails the row too.
        QCOMPARE(probe.readAllStandardOutput(), QByteArray("loaded: yes\n"));
        QCOMPARE(errors.count(sandboxOff), toldTimes);
    }
};
ZQ_TEST(WebSandboxTest)

#include "websandbox_test.moc"
