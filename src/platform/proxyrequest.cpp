#include "platform/proxyrequest.h"

#include <QList>
#include <QUrl>

namespace platform {
namespace {

using Kind = ProxyRequestHead::Kind;

ProxyRequestHead refused()
{
    ProxyRequestHead head;
    head.kind = Kind::Refused;
    return head;
}

bool isNamed(const QByteArray &line, const char *name)
{
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

QByteArray valueOf(const QByteArray &line) { return line.mid(line.indexOf(':') + 1).trimmed(); }

// Host and port of an authority ("host:port", "[v6]:port"); false when it is not one.
bool readAuthority(const QByteArray &authority, quint16 defaultPort, ProxyRequestHead &head)
{
    // QUrl would take the part before an "@" as user information and only the rest as the host.
    if (authority.isEmpty() || authority.contains('@'))
        return false;
    const QUrl url(QStringLiteral("http://") + QString::fromLatin1(authority), QUrl::StrictMode);
    const int port = url.port(defaultPort);
    if (!url.isValid() || url.host().isEmpty() || port <= 0 || !url.path().isEmpty())
        return false;
    head.host = url.host();
    head.port = quint16(port);
    return true;
}

// The request line's target in origin form ("/path?query"), from an absolute http:// address.
bool readAbsoluteTarget(const QByteArray &target, ProxyRequestHead &head, QByteArray &origin)
{
    static const QByteArray scheme = "http://";
    if (!target.left(scheme.size()).toLower().startsWith(scheme))
        return false;
    const QByteArray rest = target.mid(scheme.size());
    // The authority ends at whichever mark comes first: in "example.org?a/b" that is the "?", not
    // the later "/".
    qsizetype end = rest.size();
    for (const char mark : {'/', '?', '#'}) {
        const qsizetype at = rest.indexOf(mark);
        if (at >= 0 && at < end)
            end = at;
    }
    origin = rest.mid(end);
    // Origin form needs a path: "example.org?q=1" gives "/?q=1" and a bare "example.org" gives
    // "/".
    if (origin.isEmpty() || origin.startsWith('?'))
        origin.prepend('/');
    return !origin.startsWith('#') && readAuthority(rest.left(end), 80, head);
}

} // namespace

ProxyRequestHead readProxyRequestHead(const QByteArray &bytes)
{
    const qsizetype blank = bytes.indexOf("\r\n\r\n");
    if (blank < 0)
        return bytes.size() > proxyRequestHeadLimit ? refused() : ProxyRequestHead{};
    // Only the head is measured, as `bytes` may already hold part of what follows it.
    if (blank + 4 > proxyRequestHeadLimit)
        return refused();
    // Splitting at LF leaves a CR on the lines, which trimmed() removes below.
    const QList<QByteArray> lines = bytes.left(blank).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return refused();
    ProxyRequestHead head;
    // Counts the four bytes of the blank line too, so this is the index in `bytes` where the body
    // or tunnelled data begins.
    head.length = blank + 4;
    if (requestLine[0] == "CONNECT") {
        if (!readAuthority(requestLine[1], 0, head))
            return refused();
        head.kind = Kind::Connect;
        return head;
    }
    QByteArray origin;
    if (!readAbsoluteTarget(requestLine[1], head, origin))
        return refused();
    head.forServer = requestLine[0] + ' ' + origin + ' ' + requestLine[2] + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        // These two headers are meant for the proxy itself and are left out of what the server
        // gets.
        if (isNamed(line, "Proxy-Connection") || isNamed(line, "Proxy-Authorization"))
            continue;
        // A body of unknown length could not be told from the next request.
        if (isNamed(line, "Transfer-Encoding"))
            return refused();
        if (isNamed(line, "Content-Length")) {
            bool number = false;
            head.bodyBytes = valueOf(line).toLongLong(&number);
            // toLongLong() gives 0 on failure, which without `number` would pass for an empty
            // body.
            if (!number || head.bodyBytes < 0)
                return refused();
        }
        head.forServer += line + "\r\n";
    }
    head.forServer += "\r\n";
    head.kind = Kind::Plain;
    return head;
}

} // namespace platform
