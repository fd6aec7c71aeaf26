/*
 * Starts Xvfb as a child process, learns its display number from its standard output and ends it
 * in the destructor. The name stays empty on every early return of the constructor, so callers can
 * tell from it that there is no display.
 */
#include "support/virtualdisplay.h"

#include <QStandardPaths>
#include <QTest>

#include "support/timescale.h"

namespace testsupport {
namespace {

QString serverPath() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

} // namespace

bool VirtualDisplay::serverInstalled() { return !serverPath().isEmpty(); }

VirtualDisplay::VirtualDisplay()
{
    if (!serverInstalled())
        return;
    // The server writes the number of the display it took once clients can connect.
    server_.start(serverPath(), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!server_.waitForStarted())
        return;
    // The wait also ends when the server exits, so a failed start does not take the full two
    // minutes.
    const bool told = QTest::qWaitFor(
        [this] { return server_.canReadLine() || server_.state() == QProcess::NotRunning; }, patientWaitMs);
    if (!told)
        return;
    const QByteArray number = server_.readLine().trimmed();
    // The line "7\n" becomes ":7".
    if (!number.isEmpty())
        name_ = QLatin1Char(':') + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    server_.waitForFinished();
}

} // namespace testsupport
