/*
 * Serves generated or rule-driven HTTP answers on a loopback port. The store wraps each accepted
 * socket in a StoreConnection, which parses requests from its buffer, has the store record them
 * and choose an answer, then sends that from a timer. answerFor lays the last matching rule over
 * the generated answer; the options about sending travel in a copy of the rule and take effect in
 * sendAnswer. A connection handles one request at a time, guarded by m_busy. Connections update
 * counters in the store, so they have to be gone before it is.
 */
#include "fakestore.h"

#include "fakestore_feed.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <zlib.h>

namespace testsupport {
namespace {

const qsizetype maxHeadBytes = 64 * 1024;
// An endless body is written in pieces of this size while fewer than `endlessBacklog` bytes wait to go.
const qsizetype endlessPiece = 64 * 1024;
// sendEndless tops up in whole pieces while less than this is waiting, so the backlog can pass the
// limit by up to one piece.
const qint64 endlessBacklog = 256 * 1024;

// The captures are store, page, application and format: "/fr/rss/customerreviews/page=2/id=7/json"
// gives fr, 2, 7 and json.
const QRegularExpression feedPath(R"(^/([a-z]{2})/rss/customerreviews/page=(\d+)/id=(\d+)/(json|xml)$)");
const QRegularExpression lookupPath(R"(^/([a-z]{2})/lookup\?(.*)$)");
const QRegularExpression artworkPath(R"(^/artwork/(\d+)/(\d+)\.png$)");

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray errorPage(int status)
{
    return "<html><head><title>" + reasonPhrase(status) + "</title></head><body><h1>" + QByteArray::number(status)
         + ' ' + reasonPhrase(status) + "</h1></body></html>";
}

QByteArray contentTypeOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "json")
        return "application/json; charset=utf-8";
    if (suffix == "xml")
        return "text/xml; charset=utf-8";
    if (suffix == "html")
        return "text/html; charset=utf-8";
    if (suffix == "png")
        return "image/png";
    return "application/octet-stream";
}

// Replaces the value of the first header with this name in any case, keeping its place and
// spelling, and appends a new header only when there is none.
void setHeader(FakeStore::Headers &headers, const QByteArray &name, const QByteArray &value)
{
    for (auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers += {name, value};
}

// The target is a path, or an absolute address when the request came through a proxy.
void setPath(FakeStore::Request &request)
{
    const QByteArray &target = request.target;
    request.absoluteForm = target.startsWith("http://") || target.startsWith("https://");
    if (!request.absoluteForm) {
        request.path = QString::fromUtf8(target);
        return;
    }
    const qsizetype pathStart = target.indexOf('/', target.indexOf("//") + 2);
    request.path = pathStart < 0 ? QStringLiteral("/") : QString::fromUtf8(target.mid(pathStart));
}

// A default Feed has 10 pages, so an unknown application needs the count set to 0.
FakeStore::Feed withoutReviews()
{
    FakeStore::Feed feed;
    feed.pages = 0;
    return feed;
}

bool hasToken(const QByteArray &value, const char *token)
{
    for (const QByteArray &part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QByteArray FakeStore::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// One client connection: reads requests one after the other (keep-alive and pipelining) and
// sends each answer as its rule says.
class StoreConnection : public QObject {
    Q_OBJECT
public:
    StoreConnection(FakeStore *store, QTcpSocket *socket, int number)
        : QObject(store), m_store(store), m_socket(socket), m_number(number)
    {
        // The socket becomes a child of the connection, so both go together. Deletion waits for
        // the event loop, because disconnected can be emitted while one of this object's methods
        // is still running.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &StoreConnection::readRequests);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&m_trickle, &QTimer::timeout, this, &StoreConnection::sendPiece);
        connect(socket, &QTcpSocket::bytesWritten, this, &StoreConnection::sendEndless);
    }
    ~StoreConnection() override
    {
        // m_endless is never reset, so a connection counted in startEndless is taken off exactly
        // once, here.
        if (m_endless)
            --m_store->m_endlessConnections;
        m_store->connectionClosed();
    }

private:
    void readRequests()
    {
        // Bytes that arrive during an answer only collect in the buffer; finishAnswer comes back
        // for them.
        m_buffer += m_socket->readAll();
        if (!m_busy)
            answerNext();
    }

    // Takes one whole request off the buffer; false while it is incomplete.
    bool takeRequest(FakeStore::Request &request)
    {
        // Nothing leaves the buffer until head and body are both complete, so an incomplete
        // request is parsed again from its start when more bytes arrive. The caller passes a fresh
        // Request each time, since a false return can leave it partly filled.
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_buffer.size() > maxHeadBytes)
                refuse(431);
            return false;
        }
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            refuse(400);
            return false;
        }
        request.method = requestLine[0];
        request.target = requestLine[1];
        request.version = requestLine[2];
        setPath(request);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers += {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()};
        }
        // A blank line at byte 100 and a Content-Length of 20 make 100 + 4 + 20 = 124 bytes. A
        // missing length counts as 0. The body is dropped with the head, and bytes of a following
        // request stay in the buffer.
        const qsizetype total = headEnd + 4 + request.header("Content-Length").toLongLong();
        if (m_buffer.size() < total)
            return false;
        m_buffer.remove(0, total);
        request.connection = m_number;
        return true;
    }

    void refuse(int status)
    {
        // m_busy is never cleared after this, so nothing more is parsed on the connection. A
        // refused request is not recorded and does not show up in requests().
        m_busy = true;
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
                        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        m_socket->disconnectFromHost();
    }

    void answerNext()
    {
        FakeStore::Request request;
        if (!takeRequest(request))
            return;
        m_busy = true;
        // HTTP/1.0 closes unless the client asks for keep-alive; later versions stay open unless
        // it asks for close.
        m_keepAlive = request.version == "HTTP/1.0" ? hasToken(request.header("Connection"), "keep-alive")
                                                    : !hasToken(request.header("Connection"), "close");
        m_version = request.version == "HTTP/1.0" ? "HTTP/1.0" : "HTTP/1.1";
        // Recording emits requestReceived before the answer is chosen, so a rule added by a
        // directly connected slot already applies to this request.
        m_store->record(request);
        m_answer = m_store->answerFor(request);
        // m_busy stays set, so the connection remains open and later requests on it wait in the
        // buffer as well.
        if (m_answer.rule.hang)
            return;
        // The two delays add up: a latency of 20 and a delay of 30 send after 50 ms. Even 0 goes
        // through the event loop, so pipelined requests don't nest calls. With this as context,
        // the timer is dropped when the connection is deleted.
        QTimer::singleShot(m_store->m_latencyMs + m_answer.rule.delayMs, this, &StoreConnection::sendAnswer);
    }

    // The client may have gone while a delay or trickle ran; the connection then ends at the next turn.
    bool clientGone() const { return m_socket->state() != QAbstractSocket::ConnectedState; }

    void sendAnswer()
    {
        if (clientGone())
            return;
        // The order of the checks settles which option holds when a rule sets several:
        // closeUnanswered, endlessHead, endless, truncateAt, trickleBytes, then the whole body at
        // once.
        const FakeStore::Rule &rule = m_answer.rule;
        if (rule.closeUnanswered)
            return m_socket->disconnectFromHost();
        FakeStore::Headers headers = m_answer.headers;
        if (rule.endless)
            m_keepAlive = false; // the end of the connection is the end of the body
        else
            setHeader(headers, "Content-Length", QByteArray::number(m_answer.body.size()));
        // The connection still closes after the answer, but no header announces it.
        if (m_store->m_closesSilently)
            m_keepAlive = false;
        else
            setHeader(headers, "Connection", m_keepAlive ? "keep-alive" : "close");
        const QByteArray statusLine = m_version + ' ' + QByteArray::number(m_answer.status) + ' ' + reasonPhrase(m_answer.status) + "\r\n";
        if (rule.endlessHead)
            return sendEndlessHead(statusLine);
        QByteArray head = statusLine;
        for (const auto &[name, value] : headers)
            head += name + ": " + value + "\r\n";
        m_socket->write(head + "\r\n");

        if (rule.endless) {
            // A short body is repeated until it fills a piece: 3 bytes become 65538. An empty one
            // is swapped for blanks first, as appending nothing would keep the loop running for
            // ever.
            m_endlessPiece = m_answer.body.isEmpty() ? QByteArray(endlessPiece, ' ') : m_answer.body;
            while (m_endlessPiece.size() < endlessPiece)
                m_endlessPiece += m_answer.body;
            startEndless();
        } else if (rule.truncateAt >= 0) {
            m_socket->write(m_answer.body.left(rule.truncateAt));
            m_socket->disconnectFromHost();
        } else if (rule.trickleBytes > 0) {
            m_sent = 0;
            // The timer repeats, and the first piece goes after one interval rather than with the
            // head.
            m_trickle.start(rule.trickleMs);
        } else {
            m_socket->write(m_answer.body);
            finishAnswer();
        }
    }

    // The status line, then one header line after the other, never the blank line that ends them.
    void sendEndlessHead(const QByteArray &statusLine)
    {
        m_keepAlive = false;
        m_socket->write(statusLine);
        const QByteArray line = "X-Filler: " + QByteArray(54, 'x') + "\r\n";
        // A line is 10 + 54 + 2 = 66 bytes, and 992 whole lines make a piece of 65472 bytes, so a
        // piece never ends inside a header line.
        m_endlessPiece = line.repeated(endlessPiece / line.size());
        startEndless();
    }

    void startEndless()
    {
        m_endless = true;
        ++m_store->m_endlessConnections;
        sendEndless();
    }

    void sendPiece()
    {
        if (clientGone()) {
            m_trickle.stop();
            return;
        }
        // Ten bytes sent four at a time go as 4, 4 and 2. An empty body writes nothing and
        // finishes at the first tick.
        const QByteArray piece = m_answer.body.mid(m_sent, m_answer.rule.trickleBytes);
        m_socket->write(piece);
        m_sent += piece.size();
        if (m_sent >= m_answer.body.size()) {
            m_trickle.stop();
            finishAnswer();
        }
    }

    // Keeps a little ahead of what the network takes, never more.
    void sendEndless()
    {
        // bytesWritten arrives for ordinary answers too, so this has to return unless an endless
        // one is running.
        if (!m_endless || clientGone())
            return;
        while (m_socket->bytesToWrite() < endlessBacklog) {
            m_socket->write(m_endlessPiece);
            m_store->m_endlessBytes += m_endlessPiece.size();
        }
    }

    void finishAnswer()
    {
        // Requests already in the buffer cause no further readyRead, so the next one has to be
        // started from here. On closing, disconnectFromHost first lets the socket send what is
        // still waiting.
        m_answer = {};
        m_busy = false;
        if (!m_keepAlive)
            m_socket->disconnectFromHost();
        else if (!m_buffer.isEmpty())
            answerNext();
    }

    FakeStore *m_store;
    QTcpSocket *m_socket;
    int m_number;
    QByteArray m_buffer;
    // Set when a request is taken or refused and cleared only by finishAnswer. Hanging, endless,
    // truncated and unanswered requests don't get there, so they are the last on their connection.
    bool m_busy = false;
    bool m_keepAlive = true;
    QByteArray m_version;
    FakeStore::Answer m_answer;
    QTimer m_trickle;
    qint64 m_sent = 0;
    bool m_endless = false;
    QByteArray m_endlessPiece;
};

// Port 0 lets the system pick a free port, which port() then reports. A failed listen only logs a
// warning, so callers have to check isListening().
FakeStore::FakeStore(quint16 port, QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    m_clock.start();
    connect(m_server, &QTcpServer::newConnection, this, &FakeStore::acceptConnections);
    m_server->setListenBacklogSize(1024); // a burst of connections must not wait for a SYN resend
    if (!m_server->listen(QHostAddress::LocalHost, port))
        qWarning("fake store: cannot listen on port %u: %s", port, qPrintable(m_server->errorString()));
}

// Left to QObject, the children would be deleted only after this class's members were gone, and
// ~StoreConnection still changes the counters.
FakeStore::~FakeStore()
{
    // Connections tell the store when they close: end them while the store is whole.
    qDeleteAll(findChildren<StoreConnection *>(Qt::FindDirectChildrenOnly));
}

bool FakeStore::isListening() const { return m_server->isListening(); }
quint16 FakeStore::port() const { return m_server->serverPort(); }
QString FakeStore::baseAddress() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

void FakeStore::setFeed(const QString &appId, const Feed &feed) { m_feeds.insert(appId, feed); }
void FakeStore::setDefaultFeed(std::optional<Feed> feed) { m_defaultFeed = std::move(feed); }
void FakeStore::setLookupResults(const QString &appId, const QList<QJsonObject> &results)
{
    m_lookups.insert(appId, results);
}
void FakeStore::setLatency(int ms) { m_latencyMs = ms; }
void FakeStore::setProxyMode(bool on) { m_proxyMode = on; }

void FakeStore::addRule(const QString &path, const Rule &rule) { m_rules += {RuleEntry::Exact, path, {}, rule}; }
void FakeStore::addPrefixRule(const QString &prefix, const Rule &rule)
{
    m_rules += {RuleEntry::Prefix, prefix, {}, rule};
}
void FakeStore::addRegexRule(const QString &pattern, const Rule &rule)
{
    m_rules += {RuleEntry::Regex, pattern, QRegularExpression(pattern), rule};
}
void FakeStore::clearRules() { m_rules.clear(); }

bool FakeStore::serveFile(const QString &path, const QString &fileName)
{
    QFile file(QFileInfo(fileName).isAbsolute() ? fileName : fixture(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is read now, so later changes to it are not served. The status is set outright
    // because a path without generated content would otherwise keep its 404.
    Rule rule;
    rule.status = 200;
    rule.body = file.readAll();
    rule.headers = {{"Content-Type", contentTypeOf(fileName)}};
    addRule(path, rule);
    return true;
}

QByteArray FakeStore::gzip(const QByteArray &data)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH has room to complete. The buffer is then cut to the bytes really written.
    QByteArray encoded(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(encoded.data());
    stream.avail_out = uInt(encoded.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    encoded.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return finished ? encoded : QByteArray();
}

QString FakeStore::fixture(const QString &name) { return QStringLiteral(ZQ_STORE_FIXTURES "/") + name; }

int FakeStore::countRequests(const QString &pathPrefix) const
{
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                             [&](const Request &request) { return request.path.startsWith(pathPrefix); }));
}

void FakeStore::acceptConnections()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied. The
    // new object is owned by the store and deletes itself when its socket disconnects.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // As servers do: an answer's last piece goes at once, not after the client's delayed
        // acknowledgement of the piece before.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        new StoreConnection(this, socket, ++m_accepted);
        m_peakOpen = qMax(m_peakOpen, ++m_open);
    }
}

void FakeStore::connectionClosed() { --m_open; }

int FakeStore::record(Request request)
{
    request.receivedMs = m_clock.elapsed();
    m_requests += request;
    // The request is stored before the signal goes out, so a slot can look it up by the index.
    emit requestReceived(int(m_requests.size() - 1));
    return int(m_requests.size() - 1);
}

std::optional<FakeStore::Feed> FakeStore::feedOf(const QString &appId) const
{
    const auto found = m_feeds.constFind(appId);
    // A feed of its own wins over the default. An empty result marks the application as unknown,
    // which generatedAnswer relies on.
    return found != m_feeds.cend() ? std::optional(*found) : m_defaultFeed;
}

// Generated links point at the host the client asked for, so that they hold through a proxy.
QString FakeStore::baseFor(const Request &request) const
{
    if (request.absoluteForm) {
        const QUrl url(QString::fromUtf8(request.target));
        return url.scheme() + "://" + url.authority() + "/";
    }
    const QByteArray host = request.header("Host");
    return host.isEmpty() ? baseAddress() : "http://" + QString::fromUtf8(host) + "/";
}

FakeStore::Answer FakeStore::generatedAnswer(const Request &request) const
{
    // These refusals are generated answers like any other, so a matching rule can still replace
    // them.
    if (m_proxyMode && !request.absoluteForm)
        return {400, {{"Content-Type", "text/plain"}}, "expected an absolute address (proxy mode)", {}};
    if (request.method != "GET")
        return {405, {{"Content-Type", "text/html; charset=utf-8"}}, errorPage(405), {}};

    const QString base = baseFor(request);
    if (const auto match = feedPath.match(request.path); match.hasMatch()) {
        const feed::Page page{match.captured(3), match.captured(1), base, match.captured(2).toInt(),
                              feedOf(match.captured(3)).value_or(withoutReviews())};
        if (match.captured(4) == "json")
            return {200, {{"Content-Type", "application/json; charset=utf-8"}}, feed::jsonPage(page), {}};
        return {200, {{"Content-Type", "text/xml; charset=utf-8"}}, feed::xmlPage(page), {}};
    }
    if (const auto match = lookupPath.match(request.path); match.hasMatch()) {
        const QString appId = QUrlQuery(match.captured(2)).queryItemValue("id");
        QList<QJsonObject> results;
        // Results set by a test win, even an empty list. A known application otherwise gets one
        // generated result, and an unknown one an empty list, still with status 200.
        if (m_lookups.contains(appId))
            results = m_lookups.value(appId);
        else if (feedOf(appId))
            results = {lookupResult(appId, match.captured(1), base)};
        return {200, {{"Content-Type", "text/javascript; charset=utf-8"}}, feed::lookupAnswer(results), {}};
    }
    if (const auto match = artworkPath.match(request.path); match.hasMatch()) {
        const int size = match.captured(2).toInt();
        // Sizes outside 1 to 1024 fall through to the 404 below, as does a number too large for an
        // int, which converts to 0.
        if (size >= 1 && size <= 1024)
            return {200, {{"Content-Type", "image/png"}}, feed::artworkPng(match.captured(1), size), {}};
    }
    return {404, {{"Content-Type", "text/html; charset=utf-8"}}, errorPage(404), {}};
}

const FakeStore::Rule *FakeStore::ruleFor(const QString &path) const
{
    // Walking backwards makes the rule added last win. A regex may match anywhere in the path
    // unless its pattern is anchored. The returned pointer leads into m_rules, so answerFor copies
    // the rule before anything can change the list.
    for (auto entry = m_rules.crbegin(); entry != m_rules.crend(); ++entry) {
        const bool matches = entry->kind == RuleEntry::Exact    ? path == entry->pattern
                           : entry->kind == RuleEntry::Prefix ? path.startsWith(entry->pattern)
                                                                : entry->regex.match(path).hasMatch();
        if (matches)
            return &entry->rule;
    }
    return nullptr;
}

FakeStore::Answer FakeStore::answerFor(const Request &request) const
{
    Answer answer = generatedAnswer(request);
    const Rule *rule = ruleFor(request.path);
    if (!rule)
        return answer;
    answer.rule = *rule;
    // A changed status of 300 or more brings its own error page, redirects included; one below 300
    // keeps the generated body.
    if (rule->status && rule->status != answer.status) {
        answer.status = rule->status;
        if (rule->status >= 300) {
            answer.body = errorPage(rule->status);
            setHeader(answer.headers, "Content-Type", "text/html; charset=utf-8");
        }
    }
    // Applied after the status, so a rule's own body replaces the error page and its headers can
    // correct the content type.
    if (rule->body)
        answer.body = *rule->body;
    for (const auto &[name, value] : rule->headers)
        setHeader(answer.headers, name, value);
    // Padding comes before compression, so padTo counts plain bytes: a body of 200 with padTo 1000
    // gains 800 blanks, and only then is the whole encoded.
    if (answer.body.size() < rule->padTo)
        answer.body.append(rule->padTo - answer.body.size(), ' ');
    if (rule->gzip) {
        answer.body = gzip(answer.body);
        setHeader(answer.headers, "Content-Encoding", "gzip");
    }
    return answer;
}

} // namespace testsupport

#include "fakestore.moc"
