#pragma once
// What the relay reads of a request sent to it as to an HTTP proxy: where it goes, and the head the
// server itself must get.

#include <QByteArray>
#include <QString>

namespace platform {

// The longest request head taken; a longer one is refused.
inline constexpr qsizetype proxyRequestHeadLimit = 64 * 1024;

struct ProxyRequestHead {
    enum class Kind {
        Incomplete, // the head has not all come yet
        Connect,    // CONNECT host:port: a tunnel
        Plain,      // a request for an http:// address
        Refused,    // anything else
    };
    Kind kind = Kind::Incomplete;
    QString host;
    quint16 port = 0;
    QByteArray forServer; // Plain: the head in origin form, without the headers meant for the proxy
    qint64 bodyBytes = 0; // Plain: the length of the body that follows the head
    qsizetype length = 0; // the bytes the head took, up to its blank line
};

// Reads the request head at the start of `bytes`.
ProxyRequestHead readProxyRequestHead(const QByteArray &bytes);

} // namespace platform
