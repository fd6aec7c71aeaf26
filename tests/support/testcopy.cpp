/*
 * Reruns the current test function in a child process of the same executable and judges it by its
 * exit and its printed result line. The child finds the marker variable in its environment, so
 * isACopy() is true there and a test can run its body instead of starting yet another copy.
 */
#include "support/testcopy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "support/timescale.h"

namespace testsupport {
namespace {

const char *const copyVariable = "ZQ_TEST_COPY";

} // namespace

bool isACopy() { return qEnvironmentVariableIsSet(copyVariable); }

void checkInACopy(const char *testClass, const QProcessEnvironment &added)
{
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromLocal8Bit(QTest::currentDataTag());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(copyVariable, QStringLiteral("1"));
    // Inserted last, so an entry of `added` replaces an inherited one of the same name.
    environment.insert(added);
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // Function "opens" with data row "French" is asked for as "opens:French", which runs that row
    // alone.
    copy.start(QCoreApplication::applicationFilePath(),
               {"-only", testClass, row.isEmpty() ? function : function + ':' + row});
    const bool ended = copy.waitForFinished(patientWaitMs);
    if (!ended) {
        copy.kill();
        copy.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(copy.readAll());
    QVERIFY2(ended && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, qPrintable(output));
    // A zero exit is not enough: a skipped function exits with 0 too, but prints no PASS line.
    QVERIFY2(output.contains(QStringLiteral("PASS   : %1::%2(%3)").arg(testClass, function, row)), qPrintable(output));
}

} // namespace testsupport
