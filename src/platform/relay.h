#pragma once
// The network managers reach the network through a relay of our own on 127.0.0.1, run in a thread
// of its own: an HTTP proxy that connects straight to the server (CONNECT opens a tunnel; a request
// for an http:// address goes on in origin form), or a plain forwarder to the proxy in force. TLS
// still runs from end to end; the relay sees only the bytes go by. It takes only connections whose
// other end the program holds (ownconnection.h): any other is closed at once.
//
// Why: without a proxy, Qt reads a plain-HTTP answer's head straight from the socket on the manager's
// own thread, one byte at a time, and does not return to that thread's event loop while bytes keep
// coming. A server that sends a head without end then holds the thread, with every request of that
// manager, their aborts, and the manager's end at the quit. Through an HTTP proxy, Qt reads from a
// buffered socket and goes back to its event loop after each buffer. Qt bounds no head either: the
// relay cuts a connection on which one answer grows past httpAnswerWireCap. (Not SOCKS5: through it,
// Qt 6.4 loses a request written as the server closes a kept-alive connection.)

#include <QNetworkProxy>

namespace platform {

// The proxy through which a network manager reaches `upstream` (NoProxy: the server itself);
// `upstream` unchanged if the relay cannot listen.
QNetworkProxy relayedProxy(const QNetworkProxy &upstream);

namespace testing {
// A smaller cap on one answer's bytes on the wire; applies to bytes relayed afterwards.
void setHttpAnswerWireCap(qint64 bytes);
void restoreHttpAnswerWireCap();
// Connections the relay carries to a server or proxy now.
int relayedConnections();
// How long a connection straight to the servers may wait for its first request (10 s); applies to
// connections made afterwards.
void setRelayFirstRequestWait(int ms);
void restoreRelayFirstRequestWait();
} // namespace testing

} // namespace platform
