/*
 * Stops a command before it sends anything when the proxy is on but its address or port cannot be
 * used; the address is checked first, so one box appears at a time.
 */
#include "shell/proxycheck.h"

#include <cmath>

#include "shell/messages.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {

int proxyPortFromText(const QString &text)
{
    const double port = std::trunc(numberFromText(text));
    // The range is tested before the cast to int: "8080.9" gives 8080, "70000" gives 0.
    return port >= 1 && port <= 65535 ? int(port) : 0;
}

bool refuseUnusableProxy(platform::Window *window)
{
    if (!b1)
        return false;
    if (str6.trimmed().isEmpty()) {
        message_(message_proxy_title(), error_proxy_address(), window);
        return true;
    }
    if (proxyPortFromText(str5) != 0)
        return false;
    message_(message_proxy_title(), error_proxy_port() + str5 + error_proxy_port1(), window);
    return true;
}

} // namespace ZQ
