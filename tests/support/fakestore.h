#pragma once
// A stand-in for the store's two services (the review feed and the lookup), served over HTTP on
// 127.0.0.1. Everything runs on the event loop: delays and trickles are timers, never sleeps, so
// the server keeps answering while the code under test waits in its own event loop.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <atomic>
#include <optional>

class QTcpServer;

namespace testsupport {

class StoreConnection;

class FakeStore : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Order of members and children on a generated page.
    enum class Layout {
        Classic, // the classic feed: with the application first, XML records start at child 13
        Today,   // today's feed: other child order in XML entries; a lone JSON entry is an object
    };
    // Where the entry that describes the application itself stands on a page.
    enum class AppEntry { First, None, Middle };

    // The generated review feed of one application.
    struct Feed {
        int pages = 10;                 // pages of every store
        QHash<QString, int> storePages; // store code -> pages, where a store differs
        int reviewsPerPage = 50;
        Layout layout = Layout::Classic;
        AppEntry appEntry = AppEntry::First;
        int pagesOf(const QString &store) const { return storePages.value(store, pages); }
    };

    // One review of a generated page, as a page parser should read it.
    struct Review {
        QString id, rating, version, author, authorUri, title, content;
    };

    // What to do with the answers to matching requests. Unset fields keep the generated answer.
    struct Rule {
        int status = 0;                 // 0: the generated status
        int delayMs = 0;                // added to the store's latency
        bool hang = false;              // take the request, never answer it
        bool closeUnanswered = false;   // take the request, close the connection without a byte of answer
        int trickleBytes = 0;           // > 0: send the body this many bytes at a time...
        int trickleMs = 0;              // ...one piece every this many milliseconds
        qint64 truncateAt = -1;         // >= 0: announce the whole body, send this many bytes, close
        qint64 padTo = 0;               // pad the body with blanks up to this many bytes
        bool gzip = false;              // send the body gzip-encoded (truncateAt counts encoded bytes)
        bool endless = false;           // after the head, body bytes without end and without a length:
                                        // the body repeated (blanks when it is empty) while the client reads
        bool endlessHead = false;       // after the status line, header lines without end while the client reads
        std::optional<QByteArray> body; // replaces the generated body
        Headers headers;                // set on the answer, replacing headers of the same name
    };

    // One request as it arrived.
    struct Request {
        QByteArray method;
        QByteArray target;          // as on the request line: a path, or an absolute address
        QString path;               // path and query, whichever form the target had
        bool absoluteForm = false;  // the target was an absolute address (a request through a proxy)
        QByteArray version;         // "HTTP/1.1" or "HTTP/1.0"
        Headers headers;
        qint64 receivedMs = 0;      // since the store started
        int connection = 0;         // the connection it came on, numbered from 1
        QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    };

    explicit FakeStore(quint16 port = 0, QObject *parent = nullptr);
    ~FakeStore() override;

    bool isListening() const;
    quint16 port() const;
    QString baseAddress() const; // "http://127.0.0.1:<port>/", the value of the "url" preference

    // Generated answers. An identifier is known when it has a feed of its own or a default feed is
    // set; an unknown one gets feeds without reviews and a lookup answer without results.
    void setFeed(const QString &appId, const Feed &feed);
    void setDefaultFeed(std::optional<Feed> feed);
    void setLookupResults(const QString &appId, const QList<QJsonObject> &results);
    void setLatency(int ms); // waited before every answer
    // Closes each connection after its first answer without saying so: no "Connection" header, as
    // some servers and fronts do.
    void setClosesSilently(bool on) { m_closesSilently = on; }

    // Rules by path (with its query); when several match, the one added last holds.
    void addRule(const QString &path, const Rule &rule);
    void addPrefixRule(const QString &prefix, const Rule &rule);
    void addRegexRule(const QString &pattern, const Rule &rule);
    // Answers the exact path with a file: a name in tests/fixtures/store, or a full path.
    bool serveFile(const QString &path, const QString &fileName);
    void clearRules();

    // In proxy mode only absolute-address requests are answered; others get 400. Out of it both
    // forms are answered. Either way each request records which form it had.
    void setProxyMode(bool on);

    const QList<Request> &requests() const { return m_requests; }
    int countRequests(const QString &pathPrefix) const;
    void clearRequests() { m_requests.clear(); }
    int connectionsAccepted() const { return m_accepted; }
    int openConnections() const { return m_open; }
    int peakOpenConnections() const { return m_peakOpen; }
    // Bytes handed to the network for endless answers and heads so far (may be read from any thread).
    qint64 endlessBytesSent() const { return m_endlessBytes; }
    // Connections still open that an endless answer or head was sent on (may be read from any thread).
    int endlessConnections() const { return m_endlessConnections; }

    // `data` as a gzip stream, as a server sends it with "Content-Encoding: gzip".
    static QByteArray gzip(const QByteArray &data);

    // The generated content, for tests to compare with what the program extracted.
    static Review review(const QString &appId, const QString &store, int page, int index,
                         const QString &baseAddress);
    static QJsonObject lookupResult(const QString &appId, const QString &store,
                                    const QString &baseAddress);
    static QString fixture(const QString &name); // path of a file in tests/fixtures/store

signals:
    void requestReceived(int index); // index into requests()

private:
    friend class StoreConnection;
    struct Answer {
        int status = 200;
        Headers headers;
        QByteArray body;
        Rule rule;
    };
    struct RuleEntry {
        enum Kind { Exact, Prefix, Regex } kind;
        QString pattern;
        QRegularExpression regex;
        Rule rule;
    };

    void acceptConnections();
    int record(Request request);
    Answer answerFor(const Request &request) const;
    Answer generatedAnswer(const Request &request) const;
    const Rule *ruleFor(const QString &path) const;
    std::optional<Feed> feedOf(const QString &appId) const;
    QString baseFor(const Request &request) const;
    void connectionClosed();

    QTcpServer *m_server;
    QElapsedTimer m_clock;
    QHash<QString, Feed> m_feeds;
    std::optional<Feed> m_defaultFeed;
    QHash<QString, QList<QJsonObject>> m_lookups;
    QList<RuleEntry> m_rules;
    QList<Request> m_requests;
    int m_latencyMs = 0;
    bool m_proxyMode = false;
    bool m_closesSilently = false;
    int m_accepted = 0;
    int m_open = 0;
    int m_peakOpen = 0;
    std::atomic<qint64> m_endlessBytes = 0;
    std::atomic<int> m_endlessConnections = 0;
};

} // namespace testsupport
