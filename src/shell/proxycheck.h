#pragma once
// The proxy of the preferences as a command that sends to the store finds it: with the proxy on, a
// port text that gives no port from 1 to 65535 refuses the command, so that a chosen proxy is never
// bypassed in silence.

namespace platform {
class Window;
}

namespace ZQ {

// With the proxy on (ZQ::b1) and no usable port in ZQ::str5: says so over `window`, naming the port
// text, and returns true (the command is refused). Otherwise returns false.
bool refuseUnusableProxy(platform::Window *window);

} // namespace ZQ
