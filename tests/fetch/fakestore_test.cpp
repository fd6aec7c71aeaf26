/*
 * Checks the fake store over loopback connections: tests configure a store, send it requests, and
 * compare the answers and the store's own request log with what they expect. init() builds a new
 * store and network manager for every test function and data row, so rules, logs and connection
 * counts do not carry over. Ordinary requests go through fetch(), while tests that depend on exact
 * bytes, pieces or the end of a connection use RawClient, whose stream answersIn() cuts into
 * answers. Expected review fields come from FakeStore::review(), so the tests check where records
 * stand and how they are numbered rather than fixed texts.
 */
#include "support/fakestore.h"
#include "support/harness.h"
#include "support/timescale.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using testsupport::FakeStore;

namespace {

// What fetch() brings back. If its wait runs out, status stays 0 and error stays NoError, so the
// status is the field that tells this case from a success.
struct Fetched {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    int readyReads = 0;
};

// A GET through the given manager, waited for on the event loop.
Fetched fetch(QNetworkAccessManager &manager, const QString &address, int timeoutMs = testsupport::scaled(10000),
              const QByteArray &contentType = {})
{
    QNetworkRequest request{QUrl(address)};
    // Aborts the request when no bytes move for this long, and the reply then finishes with an
    // error.
    request.setTransferTimeout(timeoutMs);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    Fetched fetched;
    // Reads each piece as it arrives, which is what makes readyReads a count of arrivals; the
    // readAll() after the wait takes whatever is left.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] { fetched.body += reply->readAll(); ++fetched.readyReads; });
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Waits five seconds longer than the transfer timeout, so that a stalled request normally ends
    // through its own timeout and still reports an error.
    if (!finished.wait(timeoutMs + 5000))
        return fetched;
    fetched.body += reply->readAll();
    // Without an HTTP answer the attribute is invalid and toInt() gives 0.
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fetched.error = reply->error();
    fetched.contentType = reply->rawHeader("Content-Type");
    return fetched;
}

// Tests never go through a proxy of the machine's own, and see redirections as they come.
std::unique_ptr<QNetworkAccessManager> directManager()
{
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setProxy(QNetworkProxy::NoProxy);
    // Qt 6 follows redirections by default; with the manual policy the 301 row of statusRules gets
    // the 301 itself back.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return manager;
}

// A body that is not JSON, or not an object at the top, gives an empty object. Lookups in it yield
// undefined values, so the comparisons fail without a crash.
QJsonObject jsonOf(const QByteArray &body) { return QJsonDocument::fromJson(body).object(); }

// The base address ends with a slash, so the store code follows it directly. store_ is the code in
// the path, store the server: "us", 1, "42" and "json" end in
// us/rss/customerreviews/page=1/id=42/json.
QString feedAddress(const FakeStore &store, const QString &store_, int page, const QString &id, const QString &format)
{
    return store.baseAddress() + store_ + "/rss/customerreviews/page=" + QString::number(page) + "/id=" + id + "/" + format;
}

// The answers in a raw byte stream: each a head and the body its Content-Length announces.
struct RawAnswer {
    // The head leaves out the blank line that ends it; the body is exactly as long as announced.
    QByteArray head, body;
};
// Takes the stream by value because it eats its way through it. An answer that has not fully
// arrived is left out, so callers can poll until the count is right, and truncatedBodyClosesEarly
// can expect an empty list.
QList<RawAnswer> answersIn(QByteArray stream)
{
    QList<RawAnswer> answers;
    for (;;) {
        const qsizetype headEnd = stream.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return answers;
        const QByteArray head = stream.left(headEnd);
        // Header names may come in any case. Lowering the case does not move anything, so the
        // offset found here also holds in the original head.
        const qsizetype lengthAt = head.toLower().indexOf("content-length:");
        // 15 is the length of "content-length:". If the header starts at offset 17 and reads
        // "Content-Length: 100", the line ends at 36, so 36 - 17 - 15 = 4 characters are taken, "
        // 100", and trimmed to 100. A head without the header counts as having no body.
        const qsizetype length = lengthAt < 0 ? 0 : head.mid(lengthAt + 15, head.indexOf('\r', lengthAt) - lengthAt - 15).trimmed().toLongLong();
        if (stream.size() < headEnd + 4 + length)
            return answers;
        answers += {head, stream.mid(headEnd + 4, length)};
        // Drops the head, the four bytes of the blank line and the body, so that the next answer
        // on the same connection starts at 0.
        stream.remove(0, headEnd + 4 + length);
    }
}

// A plain TCP client, to send requests exactly as written.
class RawClient {
public:
    // The signals are connected before the connection is started, so no data or close is missed.
    // connectToHost() returns at once; a send() right after it is buffered by the socket until the
    // connection stands. The lambdas hold this, so the object must stay where it was made.
    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); ++readyReads; });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray &bytes) { socket.write(bytes); }
    // Parses everything received since the start, so the count grows over the life of the client:
    // after two answers, a third request makes it three.
    QList<RawAnswer> answers() const { return answersIn(received); }

    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    int readyReads = 0;
};

// Every line in headers must bring its own line end, because the last one added here is the blank
// line that closes the head. No Host header is sent unless the caller puts one in.
QByteArray getRequest(const QString &path, const QByteArray &version = "HTTP/1.1", const QByteArray &headers = {})
{
    return "GET " + path.toUtf8() + ' ' + version + "\r\n" + headers + "\r\n";
}

// Child elements of an XML element, by position (whitespace between them is not a child).
QList<QDomElement> elementsOf(const QDomElement &parent)
{
    QList<QDomElement> elements;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        elements += e;
    return elements;
}

// Tag names keep their prefix, as in "im:name", and repeated names stay in document order, so the
// list can be compared with a whole expected record.
QStringList namesOf(const QList<QDomElement> &elements)
{
    QStringList names;
    for (const QDomElement &e : elements)
        names += e.tagName();
    return names;
}

// By default the application entry stands before the reviews, so a page of 2 reviews holds 3
// entries. Tests that count entries rely on this.
FakeStore::Feed feedOf(int pages, int reviews, FakeStore::Layout layout = FakeStore::Layout::Classic,
                       FakeStore::AppEntry appEntry = FakeStore::AppEntry::First)
{
    FakeStore::Feed feed;
    feed.pages = pages;
    feed.reviewsPerPage = reviews;
    feed.layout = layout;
    feed.appEntry = appEntry;
    return feed;
}

} // namespace

// Makes the enumeration known to QVariant, which carries the data columns of jsonLayouts and
// xmlLayouts. The macro has to stand at global scope.
Q_DECLARE_METATYPE(FakeStore::Layout)
Q_DECLARE_METATYPE(FakeStore::AppEntry)

class FakeStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, and skips the test if it
    // fails. Many counts below come from this feed: application "42" has 3 pages of 2 reviews, and
    // with the application entry that makes 3 entries a page.
    void init()
    {
        store = std::make_unique<FakeStore>();
        QVERIFY(store->isListening());
        store->setFeed("42", feedOf(3, 2));
        manager = directManager();
    }
    void cleanup()
    {
        // The manager goes first, so the connections it keeps open end while the store still
        // exists.
        manager.reset();
        store.reset();
    }

    void routesByPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("json page") << "us/rss/customerreviews/page=1/id=42/json" << 200 << QByteArray("application/json");
        QTest::newRow("xml page") << "fr/rss/customerreviews/page=3/id=42/xml" << 200 << QByteArray("text/xml");
        QTest::newRow("lookup") << "us/lookup?id=42" << 200 << QByteArray("text/javascript");
        QTest::newRow("artwork") << "artwork/42/512.png" << 200 << QByteArray("image/png");
        // Each row from here to the id with letters breaks one part of a valid feed path: the
        // format, the length of the store code, or the digits of the id.
        QTest::newRow("other format") << "us/rss/customerreviews/page=1/id=42/html" << 404 << QByteArray("text/html");
        QTest::newRow("three-letter store") << "usa/rss/customerreviews/page=1/id=42/json" << 404 << QByteArray("text/html");
        QTest::newRow("letters in the id") << "us/rss/customerreviews/page=1/id=4x/json" << 404 << QByteArray("text/html");
        QTest::newRow("root") << "" << 404 << QByteArray("text/html");
    }
    void routesByPath()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        const Fetched fetched = fetch(*manager, store->baseAddress() + path);
        QCOMPARE(fetched.status, status);
        // Only the start is compared, so a charset after the type does not matter.
        QVERIFY2(fetched.contentType.startsWith(contentType), fetched.contentType.constData());
        QCOMPARE(store->requests().size(), 1);
        // The logged path keeps its query: the lookup row expects "/us/lookup?id=42".
        QCOMPARE(store->requests().first().path, "/" + path);
        QCOMPARE(store->requests().first().method, QByteArray("GET"));
        QVERIFY(!store->requests().first().absoluteForm);
    }

    void pageCountAnswerLinksTheLastPage_data()
    {
        QTest::addColumn<QString>("storeCode");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("lastPageField"); // empty: no last-page link
        QTest::addColumn<int>("entries");
        // Feed of "42": 3 pages of 2 reviews, the application first; "de" has 10 pages, "jp" none.
        QTest::newRow("3 pages, page 1") << "us" << 1 << "page=3" << 3;
        QTest::newRow("3 pages, last page") << "us" << 3 << "page=3" << 3;
        // A page past the end is still a 200 with the link to the last page, but it has no
        // entries, not even the one of the application.
        QTest::newRow("past the last page") << "us" << 4 << "page=3" << 0;
        QTest::newRow("store with 10 pages") << "de" << 1 << "page=10" << 3;
        QTest::newRow("store with 1 page") << "ch" << 1 << "page=1" << 3;
        QTest::newRow("store without reviews") << "jp" << 1 << "" << 0;
    }
    void pageCountAnswerLinksTheLastPage()
    {
        QFETCH(QString, storeCode);
        QFETCH(int, page);
        QFETCH(QString, lastPageField);
        QFETCH(int, entries);
        FakeStore::Feed feed = feedOf(3, 2);
        // Page counts for single stores take the place of feed.pages; "us" is not listed and keeps
        // the 3 pages.
        feed.storePages = {{"de", 10}, {"ch", 1}, {"jp", 0}};
        store->setFeed("42", feed);

        const Fetched fetched = fetch(*manager, feedAddress(*store, storeCode, page, "42", "json"));
        QCOMPARE(fetched.status, 200);
        const QJsonObject root = jsonOf(fetched.body);
        const QJsonArray links = root["feed"]["link"].toArray();
        // A store without pages gives just two links, and the one to the last page is not among
        // them.
        if (lastPageField.isEmpty()) {
            QCOMPARE(links.size(), 2);
        } else {
            QCOMPARE(links[3]["attributes"]["rel"].toString(), "last");
            // Split at the slashes, the address gives the scheme, an empty field, the host, the
            // store code, "rss", "customerreviews" and "page=3", so the code is field 3 and the
            // page field 6.
            const QStringList fields = links[3]["attributes"]["href"].toString().split('/');
            QCOMPARE(fields.value(3), storeCode);
            QCOMPARE(fields.value(6), lastPageField);
        }
        QCOMPARE(root["feed"]["entry"].toArray().size(), entries);
        // A missing key and an empty array both have size 0 above. This line makes sure that a
        // page without entries has no "entry" key at all.
        QCOMPARE(root["feed"].toObject().contains("entry"), entries > 0);
    }

    void unknownApplicationHasNoReviews()
    {
        // Nothing is set for application "7", yet the answer is a proper feed object with two
        // links, not an error.
        const QJsonObject root = jsonOf(fetch(*manager, feedAddress(*store, "us", 1, "7", "json")).body);
        QVERIFY(root["feed"].isObject());
        QVERIFY(!root["feed"].toObject().contains("entry"));
        QCOMPARE(root["feed"]["link"].toArray().size(), 2);

        // The default feed covers applications without a feed of their own: 5 reviews and the
        // application entry make 6.
        store->setDefaultFeed(feedOf(2, 5));
        const QJsonObject known = jsonOf(fetch(*manager, feedAddress(*store, "us", 1, "7", "json")).body);
        QCOMPARE(known["feed"]["entry"].toArray().size(), 6);
    }

    void jsonLayouts_data()
    {
        QTest::addColumn<FakeStore::Layout>("layout");
        QTest::addColumn<FakeStore::AppEntry>("appEntry");
        QTest::addColumn<int>("reviews");
        QTest::addColumn<bool>("entryIsObject");
        QTest::addColumn<int>("appEntryAt"); // -1: none
        using L = FakeStore::Layout;
        using A = FakeStore::AppEntry;
        QTest::newRow("classic, application first") << L::Classic << A::First << 3 << false << 0;
        QTest::newRow("classic, one review") << L::Classic << A::First << 1 << false << 0;
        QTest::newRow("classic, no application entry") << L::Classic << A::None << 3 << false << -1;
        QTest::newRow("today, three reviews") << L::Today << A::None << 3 << false << -1;
        // In this layout a single record is written as a bare object, not as an array of one. The
        // last row shows that the records count, not the reviews: one review and the application
        // make two, so an array comes back.
        QTest::newRow("today, one review") << L::Today << A::None << 1 << true << -1;
        // Of the 5 records the application is at index 2, with two reviews on each side.
        QTest::newRow("today, application in the middle") << L::Today << A::Middle << 4 << false << 2;
        QTest::newRow("today, application and one review") << L::Today << A::First << 1 << false << 0;
    }
    void jsonLayouts()
    {
        QFETCH(FakeStore::Layout, layout);
        QFETCH(FakeStore::AppEntry, appEntry);
        QFETCH(int, reviews);
        QFETCH(bool, entryIsObject);
        QFETCH(int, appEntryAt);
        store->setFeed("42", feedOf(2, reviews, layout, appEntry));

        // Asks for page 2 of another store than "us", so records made for the wrong page or store
        // would not match the expected reviews.
        const QJsonObject root = jsonOf(fetch(*manager, feedAddress(*store, "fr", 2, "42", "json")).body);
        const QJsonValue entry = root["feed"]["entry"];
        QCOMPARE(entry.isObject(), entryIsObject);
        // Wraps the bare object so that one loop checks both shapes.
        const QJsonArray entries = entryIsObject ? QJsonArray{entry} : entry.toArray();
        QCOMPARE(entries.size(), reviews + (appEntryAt >= 0 ? 1 : 0));

        int review = 0;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QJsonObject record = entries[i].toObject();
            const bool isApplication = record.contains("im:name");
            // The application entry is known by "im:name" and has no "im:rating"; for reviews it
            // is the other way round.
            QCOMPARE(isApplication, i == appEntryAt);
            QCOMPARE(record.contains("im:rating"), !isApplication);
            if (isApplication)
                continue;
            // review advances only on reviews, so the application entry takes no number: with the
            // application at index 2, the record at index 3 is review 2.
            const FakeStore::Review expected = FakeStore::review("42", "fr", 2, review++, store->baseAddress());
            QCOMPARE(record["id"]["label"].toString(), expected.id);
            QCOMPARE(record["im:rating"]["label"].toString(), expected.rating);
            QCOMPARE(record["im:version"]["label"].toString(), expected.version);
            QCOMPARE(record["author"]["name"]["label"].toString(), expected.author);
            QCOMPARE(record["author"]["uri"]["label"].toString(), expected.authorUri);
            QCOMPARE(record["title"]["label"].toString(), expected.title);
            QCOMPARE(record["content"]["label"].toString(), expected.content);
        }
    }

    void reviewsDifferAcrossStoresPagesAndPositions()
    {
        const QString base = store->baseAddress();
        // The other three calls each differ from the first in one argument: position, page or
        // store. The set drops equal identifiers, so a size of 4 proves that each of these
        // arguments counts.
        const QSet<QString> ids = {FakeStore::review("42", "fr", 1, 0, base).id, FakeStore::review("42", "fr", 1, 1, base).id,
                                   FakeStore::review("42", "fr", 2, 0, base).id, FakeStore::review("42", "us", 1, 0, base).id};
        QCOMPARE(ids.size(), 4);
        // The line break here and the accented letter in the title below make the layout tests
        // also cover escaping and text encoding.
        QVERIFY(FakeStore::review("42", "fr", 1, 0, base).content.contains('\n'));
        QVERIFY(FakeStore::review("42", "fr", 1, 0, base).title.contains(QChar(0xE8)));
    }

    void xmlLayouts_data()
    {
        QTest::addColumn<FakeStore::Layout>("layout");
        QTest::addColumn<FakeStore::AppEntry>("appEntry");
        QTest::addColumn<int>("firstEntryAt"); // position of the first entry among the feed's children
        QTest::addColumn<int>("appEntryAt");   // among the entries; -1: none
        QTest::addColumn<QStringList>("reviewChildren");
        // The order matters, since whole lists are compared. "content" stands twice in both
        // layouts; the first is the plain text.
        const QStringList classic = {"updated", "id", "title", "content", "content", "im:voteSum", "im:voteCount",
                                     "im:rating", "im:version", "author", "link", "im:contentType"};
        const QStringList today = {"id", "title", "content", "content", "im:contentType", "im:voteSum",
                                   "im:voteCount", "im:rating", "updated", "im:version", "author", "link"};
        using L = FakeStore::Layout;
        using A = FakeStore::AppEntry;
        // Twelve children of the feed come before the first entry. With the application at entry
        // 0, the first review of the classic layout is child 13.
        QTest::newRow("classic") << L::Classic << A::First << 12 << 0 << classic;
        QTest::newRow("today") << L::Today << A::None << 12 << -1 << today;
        QTest::newRow("today, application in the middle") << L::Today << A::Middle << 12 << 2 << today;
    }
    void xmlLayouts()
    {
        QFETCH(FakeStore::Layout, layout);
        QFETCH(FakeStore::AppEntry, appEntry);
        QFETCH(int, firstEntryAt);
        QFETCH(int, appEntryAt);
        QFETCH(QStringList, reviewChildren);
        const int reviews = 3;
        store->setFeed("42", feedOf(2, reviews, layout, appEntry));

        QDomDocument document;
        QVERIFY(document.setContent(fetch(*manager, feedAddress(*store, "gb", 1, "42", "xml")).body));
        const QList<QDomElement> children = elementsOf(document.documentElement());
        // For the classic row this is 12 + 3 + 1 = 16 children; without the application entry it
        // is 15.
        QCOMPARE(children.size(), firstEntryAt + reviews + (appEntryAt >= 0 ? 1 : 0));
        QCOMPARE(namesOf(children.mid(0, firstEntryAt)).count("entry"), 0);

        int review = 0;
        for (qsizetype i = firstEntryAt; i < children.size(); ++i) {
            const QList<QDomElement> record = elementsOf(children[i]);
            const bool isApplication = namesOf(record).contains("im:name");
            // The position is taken relative to the first entry: in the middle row the application
            // is child 14, and 14 - 12 = 2.
            QCOMPARE(isApplication, i - firstEntryAt == appEntryAt);
            if (isApplication)
                continue;
            QCOMPARE(namesOf(record), reviewChildren);
            const FakeStore::Review expected = FakeStore::review("42", "gb", 1, review++, store->baseAddress());
            // firstChildElement() gives the first match, so "content" means the plain text one, as
            // the check of its type below confirms.
            const auto text = [&](const char *name) { return children[i].firstChildElement(name).text(); };
            QCOMPARE(text("id"), expected.id);
            QCOMPARE(text("title"), expected.title);
            QCOMPARE(children[i].firstChildElement("content").attribute("type"), "text");
            QCOMPARE(text("content"), expected.content);
            QCOMPARE(text("im:rating"), expected.rating);
            QCOMPARE(text("im:version"), expected.version);
            const QList<QDomElement> author = elementsOf(children[i].firstChildElement("author"));
            QCOMPARE(namesOf(author), QStringList({"name", "uri"}));
            QCOMPARE(author[0].text(), expected.author);
            QCOMPARE(author[1].text(), expected.authorUri);
        }
    }

    // Reads the page by position alone, as a reader that does not look at names would. The indices
    // 1, 2, 3, 7, 8 and 9 are those of id, title, content, rating, version and author in the
    // classic list of xmlLayouts_data, so a child added or moved there breaks this test.
    void classicXmlRecordsStandAtTheirPositions()
    {
        QDomDocument document;
        QVERIFY(document.setContent(fetch(*manager, feedAddress(*store, "us", 1, "42", "xml")).body));
        const QList<QDomElement> children = elementsOf(document.documentElement());
        QCOMPARE(children.size(), 15); // 13 not read, then the two reviews
        const QList<QDomElement> record = elementsOf(children[13]);
        const FakeStore::Review expected = FakeStore::review("42", "us", 1, 0, store->baseAddress());
        QCOMPARE(record[1].text(), expected.id);
        QCOMPARE(record[2].text(), expected.title);
        QCOMPARE(record[3].text(), expected.content);
        QCOMPARE(record[7].text(), expected.rating);
        QCOMPARE(record[8].text(), expected.version);
        QCOMPARE(elementsOf(record[9])[0].text(), expected.author);
        QCOMPARE(elementsOf(record[9])[1].text(), expected.authorUri);
    }

    void lookupAnswersKnownApplications()
    {
        const Fetched fetched =
            fetch(*manager, store->baseAddress() + "fr/lookup?id=42", testsupport::scaled(10000), "text/javascript; charset=UTF-8");
        QCOMPARE(fetched.status, 200);
        QCOMPARE(store->requests().first().header("content-type"), QByteArray("text/javascript; charset=UTF-8"));
        const QJsonObject answer = jsonOf(fetched.body);
        QCOMPARE(answer["resultCount"].toInt(), 1);
        const QJsonObject result = answer["results"][0].toObject();
        // The JSON types are part of the check: the identifier and the average rating are numbers,
        // while the file size is a string of digits.
        QVERIFY(result["trackId"].isDouble());
        QCOMPARE(result["trackId"].toInteger(), 42);
        QVERIFY(result["fileSizeBytes"].isString());
        QVERIFY(result["averageUserRating"].isDouble());
        // The store code of the request, "fr", comes back in the address of the application's
        // page.
        QCOMPARE(result["trackViewUrl"].toString(), store->baseAddress() + "fr/app/id42");

        for (const auto &[field, size] : {std::pair{"artworkUrl512", 512}, std::pair{"artworkUrl60", 60}}) {
            const QString artwork = result[field].toString();
            QVERIFY2(artwork.startsWith(store->baseAddress()), qPrintable(artwork));
            // Follows the address from the answer instead of building one, so the link itself is
            // tested. Data that is no PNG gives a null image of size 0 by 0, and the comparison
            // fails.
            const QImage image = QImage::fromData(fetch(*manager, artwork).body, "PNG");
            QCOMPARE(image.size(), QSize(size, size));
        }
    }

    void lookupOfUnknownOrConfiguredResults()
    {
        QJsonObject unknown = jsonOf(fetch(*manager, store->baseAddress() + "us/lookup?id=7").body);
        QCOMPARE(unknown["resultCount"].toInt(), 0);
        // An unknown application still gets a "results" array, present but empty.
        QVERIFY(unknown["results"].isArray());
        QCOMPARE(unknown["results"].toArray().size(), 0);

        // The store hands out configured results as they are: the count follows the list, and the
        // second result may carry an identifier that was not asked for.
        store->setLookupResults("7", {QJsonObject{{"trackId", 7}, {"trackName", "Seven"}}, QJsonObject{{"trackId", 8}}});
        const QJsonObject configured = jsonOf(fetch(*manager, store->baseAddress() + "us/lookup?id=7").body);
        QCOMPARE(configured["resultCount"].toInt(), 2);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(configured["results"][0].toObject(), (QJsonObject{{"trackId", 7}, {"trackName", "Seven"}}));
    }

    void statusRules_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : {403, 404, 503, 500, 301})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }
    void statusRules()
    {
        QFETCH(int, status);
        FakeStore::Rule rule;
        rule.status = status;
        // The rule covers only paths of the "fr" store; the request for "us" at the end shows that
        // others still get their normal answer.
        store->addPrefixRule("/fr/rss/", rule);
        const Fetched fetched = fetch(*manager, feedAddress(*store, "fr", 1, "42", "json"));
        QCOMPARE(fetched.status, status);
        // A rule with a status and no body gets a generated body that names the status, and
        // nothing of the feed is left in it.
        QVERIFY(fetched.body.contains(QByteArray::number(status)));
        QVERIFY(!fetched.body.contains("feed"));
        QCOMPARE(fetch(*manager, feedAddress(*store, "us", 1, "42", "json")).status, 200);
    }

    void rulesMatchExactPrefixAndRegex()
    {
        FakeStore::Rule notFound;
        notFound.status = 404;
        FakeStore::Rule exact;
        exact.body = "exact";
        FakeStore::Rule unavailable;
        unavailable.status = 503;
        FakeStore::Rule forbidden;
        forbidden.status = 403;
        // The order of adding is part of the test, since a later rule holds over an earlier one.
        // Page 1 of "fr" meets the exact rule and page 2 falls back to the 404 of "/fr/". The
        // expression ends in xml, so the json page of "de" is not touched.
        store->addPrefixRule("/fr/", notFound);
        store->addRule("/fr/rss/customerreviews/page=1/id=42/json", exact);
        store->addRegexRule("^/de/.*/xml$", unavailable);
        store->addPrefixRule("/fr/lookup", forbidden); // added last: holds over "/fr/"

        QCOMPARE(fetch(*manager, feedAddress(*store, "fr", 1, "42", "json")).body, QByteArray("exact"));
        QCOMPARE(fetch(*manager, feedAddress(*store, "fr", 2, "42", "json")).status, 404);
        QCOMPARE(fetch(*manager, store->baseAddress() + "fr/lookup?id=42").status, 403);
        QCOMPARE(fetch(*manager, feedAddress(*store, "de", 1, "42", "xml")).status, 503);
        QCOMPARE(fetch(*manager, feedAddress(*store, "de", 1, "42", "json")).status, 200);

        // Without rules, the page of "fr" that gave 404 is answered from the feed again.
        store->clearRules();
        QCOMPARE(fetch(*manager, feedAddress(*store, "fr", 2, "42", "json")).status, 200);
    }

    void customBodyHeadersAndFixtures()
    {
        FakeStore::Rule rule;
        rule.body = "<html>not a feed</html>";
        // The type given by the rule stands in place of the one a json path would get. No status
        // is set, and the answer is still 200.
        rule.headers = {{"Content-Type", "text/html"}, {"X-Served-By", "fake"}};
        store->addRule("/us/rss/customerreviews/page=2/id=42/json", rule);
        const Fetched custom = fetch(*manager, feedAddress(*store, "us", 2, "42", "json"));
        QCOMPARE(custom.status, 200);
        QCOMPARE(custom.body, QByteArray("<html>not a feed</html>"));
        QCOMPARE(custom.contentType, QByteArray("text/html"));

        QVERIFY(store->serveFile("/us/rss/customerreviews/page=1/id=42/json", "page_today.json"));
        // fixture() gives the path of the same file, so the answer can be compared byte for byte
        // with the file.
        QFile fixture(FakeStore::fixture("page_today.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const Fetched served = fetch(*manager, feedAddress(*store, "us", 1, "42", "json"));
        QCOMPARE(served.body, fixture.readAll());
        QVERIFY(served.contentType.startsWith("application/json"));
        // A missing fixture is reported by the return value, so a test should check it rather than
        // find out from the answer.
        QVERIFY(!store->serveFile("/x", "no such fixture.json"));
    }

    void oversizedBody()
    {
        FakeStore::Rule rule;
        // The body is filled up to exactly 3 MiB, 3145728 bytes, and must stay valid JSON: the 3
        // entries below are found only if the padding does not break the parse.
        rule.padTo = 3 * 1024 * 1024;
        store->addPrefixRule("/us/rss/", rule);
        const Fetched fetched = fetch(*manager, feedAddress(*store, "us", 1, "42", "json"));
        QCOMPARE(fetched.body.size(), 3 * 1024 * 1024);
        const QJsonObject root = jsonOf(fetched.body);
        QCOMPARE(root["feed"]["entry"].toArray().size(), 3);
    }

    void delayAndLatencyHoldTheAnswer()
    {
        FakeStore::Rule rule;
        rule.delayMs = 200;
        store->addPrefixRule("/us/", rule);
        store->setLatency(150);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(fetch(*manager, feedAddress(*store, "us", 1, "42", "json")).status, 200);
        // The rule's delay and the store's latency add up: 200 + 150 = 350 ms. The second request
        // matches no rule and waits for the latency alone. Only lower bounds are checked, as a
        // busy machine can always be slower.
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        clock.restart();
        QCOMPARE(fetch(*manager, feedAddress(*store, "fr", 1, "42", "json")).status, 200);
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    }

    void hangingRequestNeverAnswers()
    {
        FakeStore::Rule hang;
        hang.hang = true;
        store->addRule("/us/rss/customerreviews/page=1/id=42/json", hang);
        QNetworkRequest request{QUrl(feedAddress(*store, "us", 1, "42", "json"))};
        // Far above what the other request takes.
        request.setTransferTimeout(testsupport::scaled(2000));
        std::unique_ptr<QNetworkReply> hanging(manager->get(request));
        QSignalSpy finished(hanging.get(), &QNetworkReply::finished);

        // Another connection is answered while the first one waits.
        auto other = directManager();
        // A manager of its own means a connection of its own, so this shows that one hanging
        // request does not block the store.
        QCOMPARE(fetch(*other, feedAddress(*store, "fr", 1, "42", "json")).status, 200);
        QVERIFY(finished.isEmpty());

        // The store does not end the request; it finishes through the client's transfer timeout
        // set above.
        QVERIFY(finished.wait(testsupport::patientWaitMs));
        QVERIFY(hanging->error() != QNetworkReply::NoError);
        // No status at all, so not even the head of an answer had arrived.
        QVERIFY(!hanging->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        // A hanging request is still logged. The count takes a prefix, so the request for "fr" is
        // not in it.
        QCOMPARE(store->countRequests("/us/rss/"), 1);
    }

    void trickledBodyComesInPieces()
    {
        // Fetched before the rule is added, to have the whole body for comparison.
        const QByteArray whole = fetch(*manager, feedAddress(*store, "us", 1, "42", "json")).body;
        FakeStore::Rule rule;
        rule.trickleBytes = 512;
        rule.trickleMs = 30;
        store->addPrefixRule("/us/", rule);
        // Division rounded up: a body of 2000 bytes gives 2511 / 512 = 4 pieces.
        const qsizetype pieces = (whole.size() + 511) / 512;
        QVERIFY(pieces >= 4);

        RawClient client(store->port());
        QElapsedTimer clock;
        clock.start();
        client.send(getRequest("/us/rss/customerreviews/page=1/id=42/json"));
        QTRY_COMPARE_WITH_TIMEOUT(client.answers().size(), 1, testsupport::patientWaitMs);
        QCOMPARE(client.answers().first().body, whole);
        // There is one pause fewer than there are pieces, so 4 pieces take at least 3 * 30 = 90
        // ms.
        QVERIFY2(clock.elapsed() >= (pieces - 1) * 30, qPrintable(QString::number(clock.elapsed())));
        // Pieces may be joined on the way, so the number of arrivals is not compared with the
        // number of pieces.
        QVERIFY(client.readyReads >= 3);
    }

    void truncatedBodyClosesEarly()
    {
        FakeStore::Rule rule;
        rule.truncateAt = 100;
        store->addPrefixRule("/us/", rule);
        RawClient client(store->port());
        client.send(getRequest("/us/rss/customerreviews/page=1/id=42/json"));
        QTRY_VERIFY(client.closed);
        const qsizetype headEnd = client.received.indexOf("\r\n\r\n");
        QVERIFY(headEnd > 0);
        // The 4 bytes are the blank line after the head; exactly 100 bytes of body must follow it.
        QCOMPARE(client.received.size() - headEnd - 4, 100);
        QVERIFY(client.answers().isEmpty()); // less than the announced length arrived

        // A normal client must see the early end as an error, not as a short but complete answer.
        const Fetched fetched = fetch(*manager, feedAddress(*store, "us", 1, "42", "json"));
        QVERIFY(fetched.error != QNetworkReply::NoError);
    }

    // The request is taken and logged, and the connection ends without a byte of answer.
    void closeUnansweredTakesTheRequestAndSendsNothing()
    {
        FakeStore::Rule rule;
        rule.closeUnanswered = true;
        store->addPrefixRule("/us/", rule);
        RawClient client(store->port());
        client.send(getRequest("/us/rss/customerreviews/page=1/id=42/json"));
        QTRY_VERIFY(client.closed);
        QVERIFY(client.received.isEmpty());
        QCOMPARE(store->countRequests("/us/rss/"), 1);
    }

    void manyConnectionsAtOnce()
    {
        const int count = 100;
        const int latency = 400;
        store->setLatency(latency);
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(store->port()));
            // Pages 1 to 100 are asked for although the feed has 3; pages past the end are
            // answered too, and here only the answer counts.
            clients.back()->send(getRequest(QStringLiteral("/us/rss/customerreviews/page=%1/id=42/json").arg(i + 1)));
        }
        QElapsedTimer clock;
        clock.start();
        // -1 stands for a client that has no answer yet.
        QList<qint64> answeredAt(count, -1);
        // The condition is evaluated again and again while events are handled, and it notes the
        // time at which each client is first seen with an answer. all_of stops at the first client
        // without one, so a later client's time may be noted somewhat after its answer came.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(clients.cbegin(), clients.cend(), [&](const auto &client) {
            // Works out the index from the element's address. This needs the parameter to be a
            // reference into the vector, and the vector must not change meanwhile.
            const auto i = &client - clients.data();
            if (answeredAt[i] < 0 && client->answers().size() == 1)
                answeredAt[i] = clock.elapsed();
            return answeredAt[i] >= 0;
        }), testsupport::patientWaitMs);
        // The peak equals the count only if all 100 connections were open at the same moment.
        QCOMPARE(store->peakOpenConnections(), count);
        QCOMPARE(store->requests().size(), count);
        // Answered side by side: one after the other they would be spread over count * latency.
        const auto [first, last] = std::minmax_element(answeredAt.cbegin(), answeredAt.cend());
        // The limit is 100 * 400 / 4 = 10000 ms between the first and the last answer. Answered
        // one by one, they would lie 99 * 400 = 39600 ms apart, so the limit leaves room for a
        // slow machine and still tells the two apart.
        QVERIFY2(*last - *first < count * latency / 4, qPrintable(QStringLiteral("%1 ms").arg(*last - *first)));
    }

    void keepAliveServesSeveralRequests()
    {
        for (int page = 1; page <= 5; ++page)
            QCOMPARE(fetch(*manager, feedAddress(*store, "us", page, "42", "json")).status, 200);
        // The five requests follow one another, so the manager can use its first connection for
        // all of them.
        QCOMPARE(store->connectionsAccepted(), 1);

        RawClient client(store->port());
        // Both requests go out in one write, the second without waiting for the first answer. The
        // store has to split them and answer in order: the lookup first, then the XML page.
        client.send(getRequest("/us/lookup?id=42") + getRequest("/us/rss/customerreviews/page=1/id=42/xml"));
        QTRY_COMPARE(client.answers().size(), 2);
        QVERIFY(client.answers()[0].head.contains("Connection: keep-alive"));
        QVERIFY(client.answers()[1].body.startsWith("<?xml"));
        QCOMPARE(store->connectionsAccepted(), 2);
        // The manager's requests are entries 0 to 4 of the log, so these two are 5 and 6.
        QCOMPARE(store->requests()[5].connection, store->requests()[6].connection);

        // Asking for the close must still bring a full answer first: three answers in all, and
        // then the end of the connection.
        client.send(getRequest("/us/lookup?id=42", "HTTP/1.1", "Connection: close\r\n"));
        QTRY_VERIFY(client.closed);
        QCOMPARE(client.answers().size(), 3);
        QVERIFY(client.answers()[2].head.contains("Connection: close"));
    }

    void http10Requests_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("keptOpen");
        // HTTP/1.0 closes after each answer unless the client asks to keep the connection, the
        // reverse of HTTP/1.1.
        QTest::newRow("closes after the answer") << QByteArray() << false;
        QTest::newRow("keep-alive asked for") << QByteArray("Connection: keep-alive\r\n") << true;
    }
    void http10Requests()
    {
        QFETCH(QByteArray, headers);
        QFETCH(bool, keptOpen);
        RawClient client(store->port());
        client.send("GET /us/rss/customerreviews/page=1/id=42/json HTTP/1.0\r\n" + headers + "\r\n");
        QTRY_COMPARE(client.answers().size(), 1);
        const RawAnswer answer = client.answers().first();
        // The answer carries the version of the request.
        QVERIFY(answer.head.startsWith("HTTP/1.0 200 OK\r\n"));
        const QJsonObject root = jsonOf(answer.body);
        QCOMPARE(root["feed"]["entry"].toArray().size(), 3);
        QCOMPARE(store->requests().first().version, QByteArray("HTTP/1.0"));
        // Without a Host header the links point at the store's own address.
        QVERIFY(answer.body.contains(store->baseAddress().toUtf8() + "us/rss/customerreviews/page=3/"));
        if (!keptOpen) {
            QTRY_VERIFY(client.closed);
            return;
        }
        // Only the keep-alive row gets here; the second answer on the same connection proves that
        // it was really kept.
        client.send("GET /us/lookup?id=42 HTTP/1.0\r\n" + headers + "\r\n");
        QTRY_COMPARE(client.answers().size(), 2);
        QVERIFY(!client.closed);
        QCOMPARE(store->connectionsAccepted(), 1);
    }

    void proxyModeTakesAbsoluteAddresses()
    {
        store->setProxyMode(true);
        QNetworkAccessManager proxied;
        proxied.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", store->port()));
        // The host does not exist: only the proxy can answer.
        const QString address = "http://store.invalid/us/rss/customerreviews/page=1/id=42/json";
        const Fetched throughProxy = fetch(proxied, address);
        QCOMPARE(throughProxy.status, 200);
        const FakeStore::Request request = store->requests().first();
        QVERIFY(request.absoluteForm);
        // target is what stood in the request line, the full address in the form sent to a proxy;
        // path is the part that rules and routes work with.
        QCOMPARE(request.target, address.toUtf8());
        QCOMPARE(request.path, "/us/rss/customerreviews/page=1/id=42/json");
        const QJsonObject root = jsonOf(throughProxy.body);
        // Links are built on the host that was asked for, not on the store's own address, so a
        // client that follows them stays behind the proxy.
        const QString last = root["feed"]["link"][3]["attributes"]["href"].toString();
        QVERIFY2(last.startsWith("http://store.invalid/us/rss/customerreviews/page=3/"), qPrintable(last));

        // In proxy mode a request with a bare path is refused with 400, yet it is still logged.
        const Fetched direct = fetch(*manager, feedAddress(*store, "us", 1, "42", "json"));
        QCOMPARE(direct.status, 400);
        QVERIFY(!store->requests().last().absoluteForm);

        // With the mode off both forms are answered, so proxy mode only adds the refusal of bare
        // paths.
        store->setProxyMode(false);
        QCOMPARE(fetch(proxied, address).status, 200);
        QVERIFY(store->requests().last().absoluteForm);
        QCOMPARE(fetch(*manager, feedAddress(*store, "us", 1, "42", "json")).status, 200);
    }

    void malformedRequestIsRefused()
    {
        RawClient client(store->port());
        // One word is no request line. The store answers 400, closes the connection and logs
        // nothing, unlike the refused request in proxyModeTakesAbsoluteAddresses.
        client.send("NONSENSE\r\n\r\n");
        QTRY_VERIFY(client.closed);
        QVERIFY(client.received.startsWith("HTTP/1.1 400 "));
        QVERIFY(store->requests().isEmpty());
    }

private:
    // Both objects are made anew by init() and dropped by cleanup(), so nothing taken from them
    // may be kept for another test or row.
    std::unique_ptr<FakeStore> store;
    std::unique_ptr<QNetworkAccessManager> manager;
};
ZQ_TEST(FakeStoreTest)

#include "fakestore_test.moc"
