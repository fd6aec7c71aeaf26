#include "shell/proxycheck.h"

#include <cmath>

#include "shell/messages.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// The port is the number the text begins with, truncated.
bool isUsablePort(const QString &text)
{
    const double port = std::trunc(numberFromText(text));
    return port >= 1 && port <= 65535;
}

} // namespace

bool refuseUnusableProxy(platform::Window *window)
{
    if (!b1 || isUsablePort(str5))
        return false;
    message_(message_proxy_title(), error_proxy_port() + str5 + error_proxy_port1(), window);
    return true;
}

} // namespace ZQ
