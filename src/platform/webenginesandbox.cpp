/*
 * Settles the sandbox through this process's environment, which child processes inherit, and
 * reports it in a separate call.
 */
#include "platform/webenginesandbox.h"

#include <QByteArray>
#include <cstdio>
#include <unistd.h>

#include "platform/texts.h"

namespace platform {
namespace {

constexpr const char *sandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";

} // namespace

bool turnWebEngineSandboxOffForSuperuser()
{
    // A variable set to 0 or to nothing counts as set too.
    if (geteuid() != 0 || qEnvironmentVariableIsSet(sandboxSwitch))
        return false;
    return qputenv(sandboxSwitch, QByteArrayLiteral("1"));
}

void tellWebEngineSandboxOff()
{
    std::fprintf(stderr, "%s\n", texts::web_sandbox_off().toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace platform
