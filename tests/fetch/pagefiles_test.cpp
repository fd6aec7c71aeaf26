/*
 * Feeds the extraction with good, damaged and odd pages and checks what reaches the review list,
 * the log and the data folder. Small builders write records in JSON or XML together with the row
 * each must give, so page and expectation come from the same number. Most tests go through
 * extract(), which serves the pages, runs a whole fetch and gathers rows, logged failures and
 * leftover files. The tests of leftovers put files in the data folder first, because the clean-up
 * at the start of a fetch is part of what they check.
 */
#include "support/harness.h"

#include <QFile>
#include <QTest>

#include "fetch/fieldlimits.h"
#include "fetchfixture.h"
#include "shell/texts.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;
using testsupport::storeFixture;

namespace {

// The base with which the links in the stored fixture pages were written; the expected rows must
// be generated with the same one.
const QString fixtureBase = QStringLiteral("http://store.example/");

// Review `index` of the fixture pages (application 42, store "us", page 1 unless said) as extracted for
// `store`.
QStringList fixtureRow(const QString &store, int index, int page = 1)
{
    // The review is generated for "us" whatever the store asked for, because the same fixture file
    // is served to several stores. Only the first and the last column of the row follow `store`.
    const FakeStore::Review review = FakeStore::review("42", "us", page, index, fixtureBase);
    return {store,        review.id,      review.rating,    review.version,
            review.author, review.title, review.content, review.authorUri, testsupport::applicationUrl(store)};
}

// Must give the name the program gives its page files: application, store and page joined by
// underscores, then the format, as in "_fr_2.json" after the application's identifier.
QString pageName(const QString &store, int page, const QString &format)
{
    return testsupport::fetchedAppId + "_" + store + "_" + QString::number(page) + "." + format;
}

// A JSON page of the feed holding `entries` (JSON texts of the records).
QByteArray jsonPage(const QList<QByteArray> &entries)
{
    // The entries are joined as they are, without quoting, so a test can put in "7" to get a
    // number where a record belongs.
    return "{\"feed\":{\"entry\":[" + entries.join(',') + "]}}";
}

// Builds a complete record, less the member named in `skipped`. The number runs through its texts:
// record 2 has "id2", version "1.2" and "Title 2", while the rating is 4 throughout.
QByteArray jsonRecord(int number, const QByteArray &skipped = {})
{
    // Each member brings its own trailing comma, and a skipped one brings nothing, so any of them
    // can be left out without breaking the list.
    const auto member = [&](const QByteArray &name, const QByteArray &value) -> QByteArray {
        return name == skipped ? QByteArray() : "\"" + name + "\":{\"label\":\"" + value + "\"},";
    };
    const QByteArray n = QByteArray::number(number);
    QByteArray record = "{" + member("id", "id" + n) + member("im:rating", "4") + member("im:version", "1." + n)
                      + member("title", "Title " + n) + member("content", "Text " + n);
    if (skipped != "author")
        record += "\"author\":{\"name\":{\"label\":\"Author " + n + "\"},\"uri\":{\"label\":\"http://a/" + n + "\"}}";
    // The author closes the record without a comma. When it is the one skipped, the comma of
    // "content" would be left at the end and the page would fail as bad JSON instead of as a
    // record lacking its author.
    if (record.endsWith(','))
        record.chop(1);
    return record + "}";
}

// The row that both jsonRecord(number) and xmlRecord(number) must give, in the order of the list's
// columns. A change to the texts of either builder has to be made here too.
QStringList recordRow(const QString &store, int number)
{
    const QString n = QString::number(number);
    return {store, "id" + n, "4", "1." + n, "Author " + n, "Title " + n, "Text " + n, "http://a/" + n,
            testsupport::applicationUrl(store)};
}

// The feed has an "id" child of its own ahead of the entries, so the records are not simply its
// first children.
QByteArray xmlPage(const QList<QByteArray> &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns:im=\"urn:x\">\n<id>x</id>\n"
         + entries.join('\n') + "\n</feed>\n";
}

// Like jsonRecord(), with one difference: `skipped` does not act on the content element. To change
// or lose the text, pass `contents`, which replaces the whole element and may hold several.
QByteArray xmlRecord(int number, const QByteArray &skipped = {}, const QByteArray &contents = {})
{
    const auto element = [&](const QByteArray &name, const QByteArray &value) -> QByteArray {
        return name == skipped ? QByteArray() : "<" + name + ">" + value + "</" + name + ">";
    };
    const QByteArray n = QByteArray::number(number);
    const QByteArray content = contents.isEmpty() ? "<content type=\"text\">Text " + n + "</content>" : contents;
    return "<entry>" + element("id", "id" + n) + element("title", "Title " + n) + content
         + element("im:rating", "4") + element("im:version", "1." + n)
         + (skipped == "author" ? QByteArray()
                                : "<author><name>Author " + n + "</name><uri>http://a/" + n + "</uri></author>")
         + "</entry>";
}

// With "[", "]" and 3 this gives "[[[]]]"; the text is balanced, so only its depth can be the
// reason for a refusal.
QByteArray deeplyNested(const char *open, const char *close, int depth)
{
    return QByteArray(open).repeated(depth) + QByteArray(close).repeated(depth);
}

// A row of PageFilesTest::badPages_data in the format given, its name after the format's.
QTestData &badPageRow(bool xml, const char *name)
{
    // Fills only the first column. The caller has to stream the other five in the order of
    // badPages_data: page, rows, logged, kept, readable.
    return QTest::addRow("%s: %s", xml ? "XML" : "JSON", name) << xml;
}

// The three flags that end each row are logged, kept and readable. Throughout the JSON pages the
// first two agree: a page that is logged also stays in the data folder.
void addBadJsonPages()
{
    const QList<QStringList> none;
    badPageRow(false, "truncated") << storeFixture("page_truncated.json") << none << true << true << false;
    badPageRow(false, "not JSON") << QByteArray("Service temporarily unavailable") << none << true << true << false;
    // The unit is eight bytes long, so the page is 4.8 million bytes of objects that are opened
    // and never closed.
    badPageRow(false, "HTML error body") << storeFixture("error_503.html") << none << true << true << false;
    badPageRow(false, "several megabytes of garbage")
        << QByteArray("{\"feed\":").repeated(600000) << none << true << true << false;
    // Refused as a store answer nested too deep: kept for the log like a text that is not JSON.
    badPageRow(false, "a million nested arrays") << deeplyNested("[", "]", 1000000) << none << true << true << false;
    badPageRow(false, "a million nested objects unclosed")
        << QByteArray("{\"a\":").repeated(1000000) << none << true << true << false;
    // Parsed, but not read whole: kept for the log, and the store keeps its listed reviews.
    badPageRow(false, "root array") << QByteArray("[1,2]") << none << true << true << false;
    badPageRow(false, "entry a text") << QByteArray("{\"feed\":{\"entry\":\"x\"}}") << none << true << true << false;
    // The good records on either side are lost as well: a page that cannot be read whole gives no
    // rows, not even the part before the fault.
    badPageRow(false, "record a number")
        << jsonPage({jsonRecord(1), "7", jsonRecord(2)}) << none << true << true << false;
    badPageRow(false, "missing version in the middle")
        << jsonPage({jsonRecord(1), jsonRecord(2, "im:version"), jsonRecord(3)}) << none << true << true << false;
    // Two faulty records still give a single log entry, since the failure is logged for the page.
    badPageRow(false, "two reviews lacking a field, logged once")
        << jsonPage({jsonRecord(1, "title"), jsonRecord(2), jsonRecord(3, "content")}) << none << true << true
        << false;
    // An entry without a rating, version, title or any other review text besides its id is passed
    // over as something else, and the page counts as whole. A record that lacks just one of them,
    // as above, makes the page fail.
    badPageRow(false, "an entry that is not a review first")
        << jsonPage({"{\"id\":{\"label\":\"x\"},\"link\":{\"attributes\":{}}}", jsonRecord(1), jsonRecord(2)})
        << QList<QStringList>{recordRow("fr", 1), recordRow("fr", 2)} << false << false << true;
    // The member is there, but as a bare number instead of an object with a label, and that counts
    // like a missing member.
    badPageRow(false, "a rating that is not a record member")
        << jsonPage({QByteArray(jsonRecord(1)).replace("\"im:rating\":{\"label\":\"4\"}", "\"im:rating\":4"),
                     jsonRecord(2)})
        << none << true << true << false;
    badPageRow(false, "missing author") << jsonPage({jsonRecord(1, "author")}) << none << true << true << false;
    // Answers that hold no feed: the store keeps its listed reviews.
    badPageRow(false, "0 bytes") << QByteArray() << none << false << false << false;
    // Neither logged nor kept, but not readable either: the rows of the store are withheld,
    // including the good page that follows.
    badPageRow(false, "white space") << QByteArray("   \n") << none << false << false << false;
    badPageRow(false, "{}") << QByteArray("{}") << none << false << false << false;
    badPageRow(false, "entries that are not records")
        << QByteArray("{\"feed\":{\"entry\":[1,2,null,true]}}") << none << true << true << false;
    // A feed with an empty list is a complete answer with no reviews, unlike "{}", so the next
    // page of the store still gives its row.
    badPageRow(false, "an empty entry list")
        << QByteArray("{\"feed\":{\"entry\":[]}}") << none << false << false << true;
    badPageRow(false, "no entry") << storeFixture("page_no_reviews.json") << none << false << false << true;
    // The title is an object but has no label: the field becomes an empty text and the review is
    // kept.
    badPageRow(false, "title without label")
        << jsonPage({"{\"id\":{\"label\":\"i\"},\"im:rating\":{\"label\":\"5\"},\"im:version\":{\"label\":\"v\"},"
                     "\"title\":{},\"content\":{\"label\":\"c\"},\"author\":{\"name\":{\"label\":\"a\"},"
                     "\"uri\":{\"label\":\"u\"}}}"})
        << QList<QStringList>{{"fr", "i", "5", "v", "a", "", "c", "u", testsupport::applicationUrl("fr")}} << false
        << false << true;
    // Labels that are not texts are turned into one: 12 gives "12", 4.5 gives "4.5", true gives
    // "true", null an empty text, and the array its JSON form "[1,2]".
    badPageRow(false, "labels of other kinds")
        << jsonPage({"{\"id\":{\"label\":12},\"im:rating\":{\"label\":4.5},\"im:version\":{\"label\":true},"
                     "\"title\":{\"label\":null},\"content\":{\"label\":[1,2]},\"author\":{\"name\":{\"label\":\"a\"},"
                     "\"uri\":{\"label\":\"u\"}}}"})
        << QList<QStringList>{{"fr", "12", "4.5", "true", "a", "", "[1,2]", "u", testsupport::applicationUrl("fr")}}
        << false << false << true;
    // Raw control bytes inside a JSON text are accepted and reach the list unchanged. In the C++
    // literals an escape such as \x01 runs on over hexadecimal digits, so the character after it
    // must not be one; here it is an "x" or a blank.
    badPageRow(false, "control characters")
        << jsonPage({QByteArray(jsonRecord(1)).replace("Text 1", "Te\x01xt\x1f 1")})
        << QList<QStringList>{[] {
               QStringList row = recordRow("fr", 1);
               row[6] = QString::fromLatin1("Te\x01xt\x1f 1");
               return row;
           }()}
        << false << false << true;
    // The application's own entry has an "im:name" and is skipped wherever it stands, so the
    // records on both sides of it are listed.
    badPageRow(false, "an application entry in the middle")
        << jsonPage({jsonRecord(1), "{\"im:name\":{\"label\":\"App\"},\"id\":{\"label\":\"app\"}}", jsonRecord(2)})
        << QList<QStringList>{recordRow("fr", 1), recordRow("fr", 2)} << false << false << true;
}

// Here logged and kept can differ. A text that does not parse as XML is logged but its file is
// removed; a page that parses and still cannot be used is logged and kept.
void addBadXmlPages()
{
    const QList<QStringList> none;
    badPageRow(true, "truncated") << storeFixture("page_truncated.xml") << none << true << false << false;
    badPageRow(true, "not XML") << QByteArray("Service temporarily unavailable") << none << true << false << false;
    // An empty answer is a failure in XML, while the JSON extraction passes over one without
    // logging it.
    badPageRow(true, "empty") << QByteArray("") << none << true << false << false;
    // The open "p" and "br" elements keep this from being well-formed, so it does not parse; the
    // well-formed error page further down does, and is therefore kept.
    badPageRow(true, "HTML error body")
        << QByteArray("<html><body><p>Error<br></body></html>") << none << true << false << false;
    badPageRow(true, "JSON") << storeFixture("page_today.json") << none << true << false << false;
    // The text is 4 << 20, that is 4,194,304 characters long. It is cut to ZQ::reviewTextLimit,
    // and the page counts as read whole, with nothing logged.
    badPageRow(true, "several megabytes: the text cut to its limit")
        << xmlPage({xmlRecord(1, {}, "<content type=\"text\">" + QByteArray(4 << 20, 'x') + "</content>")})
        << QList<QStringList>{[] {
               QStringList row = recordRow("fr", 1);
               row[6] = QString(ZQ::reviewTextLimit, 'x');
               return row;
           }()}
        << false << false << true;
    // Parsed, but not read whole: kept for the log, and the store keeps its listed reviews.
    badPageRow(true, "well-formed HTML error body") << storeFixture("error_503.html") << none << true << true << false;
    // The elements are balanced, so this parses in spite of its depth and is kept like other XML
    // that is not a usable feed.
    badPageRow(true, "a million nested elements")
        << deeplyNested("<a>", "</a>", 1000000) << none << true << true << false;
    badPageRow(true, "missing version in the middle")
        << xmlPage({xmlRecord(1), xmlRecord(2, "im:version"), xmlRecord(3)}) << none << true << true << false;
    badPageRow(true, "missing author") << xmlPage({xmlRecord(1, "author")}) << none << true << true << false;
    // Only content of type "text" counts as the review's text. A record that has just the HTML
    // form is treated as lacking a field.
    badPageRow(true, "no text content")
        << xmlPage({xmlRecord(1, {}, "<content type=\"html\">x</content>")}) << none << true << true << false;
    // The one case that is logged and kept although the page was read whole: it had entries but
    // gave no review. The store is not marked incomplete, so the review of the next page is
    // listed.
    badPageRow(true, "only the application's entry")
        << xmlPage({"<entry><id>app</id><im:name>App</im:name><title>App</title></entry>"}) << none << true << true
        << true;
    badPageRow(true, "an entry that is not a review first")
        << xmlPage({"<entry><id>x</id></entry>", xmlRecord(1), xmlRecord(2)})
        << QList<QStringList>{recordRow("fr", 1), recordRow("fr", 2)} << false << false << true;
    // The type decides and not the position: the HTML element is passed over and the text is taken
    // from the second one.
    badPageRow(true, "two content elements, HTML first")
        << xmlPage(
               {xmlRecord(1, {}, "<content type=\"html\">&lt;b&gt;x</content><content type=\"text\">Text 1</content>")})
        << QList<QStringList>{recordRow("fr", 1)} << false << false << true;
    badPageRow(true, "an application entry in the middle")
        << xmlPage({xmlRecord(1), "<entry><id>app</id><im:name>App</im:name><title>App</title></entry>", xmlRecord(2)})
        << QList<QStringList>{recordRow("fr", 1), recordRow("fr", 2)} << false << false << true;
    // XML 1.0 does not allow this character, yet the page is read and the character arrives in the
    // list.
    badPageRow(true, "control characters")
        << xmlPage({QByteArray(xmlRecord(1)).replace("Text 1", "Te\x01xt 1")})
        << QList<QStringList>{[] {
               QStringList row = recordRow("fr", 1);
               row[6] = QString::fromLatin1("Te\x01xt 1");
               return row;
           }()}
        << false << false << true;
    // The byte 0xFF is never valid in UTF-8 and is expected as the replacement character that
    // QString::fromUtf8 puts in its place. The byte order mark written as a reference before the
    // title must vanish, as the expected title is plain "Title 1".
    badPageRow(true, "bytes that are not UTF-8, a byte order mark first")
        << xmlPage({QByteArray(xmlRecord(1)).replace("Text 1", "Te\xFFxt 1").replace("Title 1", "&#xFEFF;Title 1")})
        << QList<QStringList>{[] {
               QStringList row = recordRow("fr", 1);
               row[6] = QString::fromUtf8("Te\xFFxt 1");
               return row;
           }()}
        << false << false << true;
}

} // namespace

// Pages as the extraction reads them: good pages of either layout, bad pages of every kind. The
// store serves the pages given for "fr" and "us" (the others of their stores without reviews); page 1
// of the JSON feed is the page-count answer, so the pages given are pages 2 and on.
class PageFilesTest : public QObject {
    Q_OBJECT

    struct ServedPage {
        QString store;
        // Counted from 1. For JSON use 2 or more, since a rule on page 1 would replace the
        // page-count answer.
        int page;
        QByteArray text;
    };

    // What one fetch left behind, gathered after it ended; a fetch that did not finish gives all
    // three lists empty.
    struct Extracted {
        QList<QStringList> rows;
        QStringList bugs;     // the paths logged as page failures
        QStringList leftOver; // page files still in the data folder
    };

    // Serves the given pages and runs one fetch over "fr" and "us". The stores and the format have
    // to be settled before the fetch begins, and the rules come on top of a feed that announces
    // enough pages to reach them.
    static Extracted extract(FetchFixture &fixture, const QList<ServedPage> &pages, bool xml)
    {
        FetchFixture::keepStores({"fr", "us"});
        if (xml)
            FetchFixture::useXml();
        QHash<QString, int> pageCounts;
        // Each store announces its highest given page: with pages 2 and 3 of "fr" it announces
        // three, and with page 3 alone pages 1 and 2 are served too, without reviews.
        for (const ServedPage &page : pages)
            pageCounts[page.store] = std::max(pageCounts.value(page.store), page.page);
        fixture.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf(pageCounts, 0));
        for (const ServedPage &page : pages)
            fixture.store.addRule(testsupport::feedPath(page.store, page.page, xml ? "xml" : "json"),
                                  testsupport::answered(200, page.text));
        Extracted extracted;
        if (!FetchFixture::fetch())
            return extracted;
        extracted.rows = FetchFixture::reviewRows();
        // A failed page is logged with this text in the status column and the path of its file in
        // the action column.
        const QString bug = xml ? ZQ::bug_xml() : ZQ::bug_json();
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(3) == bug)
                extracted.bugs << row.at(4);
        }
        extracted.leftOver = fixture.pageFiles();
        return extracted;
    }

    // The log names a page file by its shell path, so the expected name has to go through the same
    // conversion before the two are compared.
    QString shellPath(const FetchFixture &fixture, const QString &name)
    {
        return platform::FolderItem(fixture.dataPath(name)).shellPath();
    }

private slots:
    // The stored pages differ in layout, in the order of their children and in the place of the
    // application's entry, but all hold the same two reviews, so one expectation serves for each
    // row.
    void goodPagesOfBothLayouts_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("classic JSON: the application's entry first") << "page_classic.json";
        QTest::newRow("today's JSON: no application entry") << "page_today.json";
        QTest::newRow("today's JSON: the application's entry in the middle") << "page_today_app_middle.json";
        QTest::newRow("classic XML: records from child 13") << "page_classic.xml";
        QTest::newRow("today's XML: another child order") << "page_today.xml";
        QTest::newRow("today's XML: the application's entry in the middle") << "page_today_app_middle.xml";
    }
    void goodPagesOfBothLayouts()
    {
        QFETCH(QString, fixture);
        const bool xml = fixture.endsWith(".xml");
        const QString format = xml ? "xml" : "json";
        FetchFixture fetch;
        // Both stores get the same file: the result must be two reviews for "fr" and then two for
        // "us", which differ only in the columns that depend on the store.
        const Extracted extracted =
            extract(fetch, {{"fr", 2, storeFixture(fixture)}, {"us", 2, storeFixture(fixture)}}, xml);
        QCOMPARE(extracted.rows, QList<QStringList>({fixtureRow("fr", 0), fixtureRow("fr", 1), fixtureRow("us", 0),
                                                     fixtureRow("us", 1)}));
        QVERIFY(extracted.bugs.isEmpty());
        QVERIFY(extracted.leftOver.isEmpty());
    }

    // In this fixture "entry" is a single object and not a list. Its review was generated for page
    // 2, hence the last argument of fixtureRow().
    void aLoneJsonEntryIsAPageOfOneReview()
    {
        FetchFixture fetch;
        const Extracted extracted = extract(fetch, {{"fr", 2, storeFixture("page_today_single.json")}}, false);
        QCOMPARE(extracted.rows, QList<QStringList>({fixtureRow("fr", 0, 2)}));
        QVERIFY(extracted.bugs.isEmpty());
    }

    // Page files an earlier run left (a quit, a crash) are never read: those of the fetched application
    // are removed at the start, in either format; those of other applications, and names that are not
    // page files, stay untouched.
    void pageFilesLeftBeforeAreNeverRead_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::newRow("JSON") << false;
        QTest::newRow("XML") << true;
    }
    void pageFilesLeftBeforeAreNeverRead()
    {
        QFETCH(bool, xml);
        const QString format = xml ? "xml" : "json";
        const QString otherFormat = xml ? "json" : "xml";
        FetchFixture fetch;
        // Old files hold record 1 and the served page holds record 2, so a file that was wrongly
        // read would show up as a row with "id1".
        const QByteArray stale = xml ? xmlPage({xmlRecord(1)}) : jsonPage({jsonRecord(1)});
        // Covers page 10 as the highest page number, the other format, and "de", which is not
        // among the stores of this fetch: the clean-up goes by the application and not by what is
        // about to be fetched.
        const QStringList removed = {pageName("fr", 2, format), pageName("fr", 10, format), pageName("us", 1, format),
                                     pageName("fr", 1, otherFormat), pageName("de", 1, format)};
        // Another application's file, and page 11: a fetch reads ten pages at most, so that name
        // does not count as a page file.
        const QStringList untouched = {"111_fr_1." + format, pageName("fr", 11, format)};
        for (const QString &name : removed + untouched)
            fetch.program->writeDataFile(name, stale);
        const QByteArray fresh = xml ? xmlPage({xmlRecord(2)}) : jsonPage({jsonRecord(2)});
        const Extracted extracted = extract(fetch, {{"fr", 3, fresh}}, xml);
        QCOMPARE(extracted.rows, QList<QStringList>({recordRow("fr", 2)}));
        for (const QString &name : removed)
            QVERIFY2(!QFile::exists(fetch.dataPath(name)), qPrintable(name));
        for (const QString &name : untouched)
            QCOMPARE(fetch.program->readDataFile(name), stale);
    }

    // A page answered with another status than 200 (the client writes its body all the same) and the
    // ".part" file of a download serve nothing: those an earlier run left are removed at the start,
    // the others when the fetch ends. Those of another application stay.
    void pageFilesThatServeNothingAreRemoved_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<bool>("xml");
        QTest::newRow("HTTP 1.1, JSON") << true << false;
        QTest::newRow("HTTP 1.0, JSON") << false << false;
        QTest::newRow("HTTP 1.1, XML") << true << true;
        QTest::newRow("HTTP 1.0, XML") << false << true;
    }
    void pageFilesThatServeNothingAreRemoved()
    {
        QFETCH(bool, http11);
        QFETCH(bool, xml);
        const QString format = xml ? "xml" : "json";
        FetchFixture fetch;
        ZQ::b2 = http11;
        if (xml)
            FetchFixture::useXml();
        FetchFixture::keepStores({"fr", "us"});
        // Three pages for "fr" and one for "us", with one review each, so a store that lost a page
        // can be told from a complete one.
        fetch.store.setFeed(testsupport::fetchedAppId, testsupport::feedOf({{"fr", 3}, {"us", 1}}, 1));
        // Page 2 is used because page 1 in JSON is also the page-count answer; a 404 there would
        // stop the downloads of "fr" altogether.
        fetch.store.addRule(testsupport::feedPath("fr", 2, format),
                            testsupport::answered(404, QByteArray("<html>Not found</html>")));
        const QStringList leftBefore = {pageName("fr", 1, format) + ".part", pageName("us", 10, "json") + ".part",
                                        pageName("de", 2, "xml") + ".part"};
        const QString otherApplication = "111_fr_1." + format + ".part";
        for (const QString &name : leftBefore + QStringList{otherApplication})
            fetch.program->writeDataFile(name, "partial");
        // Appears while the walk asks the last store.
        const QString appearing = pageName("fr", 4, format) + ".part";
        bool appeared = false;
        // The file is written when the page count of "us" is asked, after the clean-up at the
        // start has run, so only the one at the end can remove it. In JSON the same path is asked
        // again for the page itself, and the file is simply written once more.
        QObject::connect(&fetch.store, &FakeStore::requestReceived, &fetch.store, [&](int index) {
            if (fetch.store.requests().at(index).path == testsupport::pageCountPath("us")) {
                fetch.program->writeDataFile(appearing, "partial");
                appeared = true;
            }
        });
        ZQ::action_refresh_reviews();
        // Checked before waiting for anything: the old files must be gone by the time the action
        // returns, not merely when the fetch has ended.
        for (const QString &name : leftBefore)
            QVERIFY2(!QFile::exists(fetch.dataPath(name)), qPrintable(name));
        QVERIFY(FetchFixture::waitForIdle());

        // Without this check the test would also pass if the file had never been written.
        QVERIFY(appeared);
        const QString downloadAction = http11 ? ZQ::logs_download_h11() : ZQ::logs_download_h10();
        // Shows that the 404 really came from a download and not from a page-count request, which
        // is logged with another action.
        QVERIFY(FetchFixture::logOutcomes().contains(QStringList({"404", downloadAction})));
        QCOMPARE(fetch.pageFiles(), QStringList());
        QCOMPARE(fetch.program->readDataFile(otherApplication), QByteArray("partial"));
        // "fr" lost a page: only "us" gives its review.
        QCOMPARE(FetchFixture::reviewRows(), QList<QStringList>({fetch.expectedRow("us", 1, 0)}));
    }

    // A bad page 2 of "fr", then a good page 3, in either format.
    void badPages_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("logged");
        // A page logged stays for the log, but for a text that does not parse as XML; so does an XML page
        // of entries that gave no review.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("readable"); // a page not read whole leaves its store incomplete
        // The columns have to be declared before these calls, as each row is filled in the order
        // of the columns.
        addBadJsonPages();
        addBadXmlPages();
    }
    void badPages()
    {
        QFETCH(bool, xml);
        QFETCH(QByteArray, page);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, logged);
        QFETCH(bool, kept);
        QFETCH(bool, readable);
        FetchFixture fetch;
        const QString name = pageName("fr", 2, xml ? "xml" : "json");
        // Record 9 does not occur in the bad pages, so its row can only come from page 3.
        const QByteArray good = xml ? xmlPage({xmlRecord(9)}) : jsonPage({jsonRecord(9)});
        // Take the JSON page lacking a version in the middle: page 2 is logged and its file stays,
        // and although page 3 is good, no row of "fr" appears. With an unusual but readable page,
        // its own rows come first and then the row of record 9.
        const Extracted extracted = extract(fetch, {{"fr", 2, page}, {"fr", 3, good}}, xml);
        // The page after the bad one is read all the same; a page not read whole costs its store's rows.
        QCOMPARE(extracted.rows, readable ? rows + QList<QStringList>{recordRow("fr", 9)} : QList<QStringList>());
        QCOMPARE(extracted.bugs, logged ? QStringList{shellPath(fetch, name)} : QStringList());
        QCOMPARE(extracted.leftOver, kept ? QStringList{name} : QStringList());
        QVERIFY(!ZQ::b4);
        QCOMPARE(ZQ::tb3->name(), ZQ::refresh_());
        // The list holds the UTF-8 of its texts, whatever bytes the page had.
        const platform::ListBox &list = W1::get().L(0);
        // Compares the stored bytes with a fresh encoding of the same cell. They are equal only if
        // the bytes were valid UTF-8, so a raw 0xFF from the page would be found here.
        for (int row = 0; row < list.listCount(); ++row) {
            for (int column = 0; column < list.columnCount(); ++column)
                QCOMPARE(list.cellUtf8(row, column).toByteArray(), list.cell(row, column).toUtf8());
        }
    }

    // Markup before a reference to U+0000 in a page, in a value or in the text, does not keep the
    // reference: it goes, and the rest of the review's text stays.
    void aReferenceToNulGoesWhateverMarkupComesBefore_data()
    {
        // The values contain openings of a comment, a CDATA section and an instruction that are
        // plain characters inside an attribute. Taking one for real markup would leave the
        // references after it untouched.
        QTest::addColumn<QByteArray>("attribute"); // of the review's text element
        QTest::addColumn<QByteArray>("text");      // as written
        QTest::addColumn<QString>("shown");
        // A decimal and a hexadecimal reference. Both go without a substitute, so the blanks
        // around the first one meet: "C  after !" has two in a row.
        const QByteArray references = "C &#0; after &#x0;!";
        QTest::newRow("comment opening in a value") << QByteArray("note=\"<!--\"") << references << "C  after !";
        QTest::newRow("CDATA opening in a value") << QByteArray("note=\"<![CDATA[\"") << references << "C  after !";
        QTest::newRow("instruction opening in a value") << QByteArray("note='<?'") << references << "C  after !";
        // A double quote inside single quotes does not end the value, so the comment opening after
        // it still belongs to the attribute.
        QTest::newRow("other quote in a value") << QByteArray("note='\"<!--'") << references << "C  after !";
        // The reverse case: closings with no opening before them. The sequence "]]>" may not stand
        // literally in XML text, so its last character is written as "&gt;" and shown as ">".
        QTest::newRow("closings in the text")
            << QByteArray() << QByteArray("a --> ?> ]]&gt; &#0;b") << "a --> ?> ]]> b";
    }
    void aReferenceToNulGoesWhateverMarkupComesBefore()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        FetchFixture fetch;
        const QByteArray page =
            xmlPage({xmlRecord(1, {}, "<content type=\"text\" " + attribute + ">" + text + "</content>")});
        const Extracted extracted = extract(fetch, {{"fr", 2, page}}, true);
        // Only the text column differs from the ordinary row, so damage to a neighbouring field
        // would be noticed as well.
        QStringList row = recordRow("fr", 1);
        row[6] = shown;
        QCOMPARE(extracted.rows, QList<QStringList>{row});
        // The references are illegal in XML, but the page must not be logged as a failure because
        // of them.
        QCOMPARE(extracted.bugs, QStringList());
    }

    void controlCharactersDoNotReachTheReviewsFile()
    {
        FetchFixture fetch;
        // The page holds two control characters: a raw byte 0x01 and a tab, which reaches the page
        // as the JSON escape \t.
        const QByteArray page = jsonPage({QByteArray(jsonRecord(1)).replace("Text 1", "Te\x01xt\\t 1")});
        const Extracted extracted = extract(fetch, {{"fr", 2, page}}, false);
        QCOMPARE(extracted.rows.size(), 1);
        const QByteArray written = fetch.program->readDataFile(testsupport::fetchedAppId + "_R.xml");
        // In the file the 0x01 is dropped, which joins "Te" and "xt", while the tab is written as
        // a reference so that it survives in an attribute value.
        QVERIFY(written.contains("comment=\"Text&#09; 1\""));
    }
};

ZQ_TEST(PageFilesTest)
#include "pagefiles_test.moc"
