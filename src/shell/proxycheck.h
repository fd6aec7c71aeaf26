#pragma once
// The proxy of the preferences as a command that sends to the store finds it: with the proxy on, an
// address that is empty or only blanks, or a port text that gives no port from 1 to 65535, refuses the
// command, so that a chosen proxy is never bypassed in silence.

namespace platform {
class Window;
}

class QString;

namespace ZQ {

// The port a proxy port text gives (the number it begins with, truncated), or 0 when that is not
// a port from 1 to 65535.
int proxyPortFromText(const QString &text);

// With the proxy on (ZQ::b1) and no address in ZQ::str6 (blanks are none) or no usable port in
// ZQ::str5: says so over `window`, naming the missing address or the port text, and returns true (the
// command is refused). Otherwise returns false.
bool refuseUnusableProxy(platform::Window *window);

} // namespace ZQ
