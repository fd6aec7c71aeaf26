/*
 * Builds the bytes a fake app store answers with: review feeds in two formats, lookup results and
 * artwork. Values are constants or computed from the request, without clock or random numbers, so
 * a test can work out the expected review with FakeStore::review. jsonPage and xmlPage follow one
 * path: links() and entryOrder() decide which links and entries a page has, and the writers of
 * each format turn them into text. The layout changes the order and shape of what is written, not
 * the review's values. No state is kept between calls.
 */
#include "fakestore_feed.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamWriter>

namespace testsupport {
namespace {

using Layout = FakeStore::Layout;
using AppEntry = FakeStore::AppEntry;

// One fixed time for the feed and its entries, so that a page does not depend on the clock.
const char *const updatedDate = "2024-05-06T07:00:00-07:00";
const char *const imNamespace = "urn:x-store:rss";

// Reads two lower-case letters as a number in base 26: "us" gives 20 * 26 + 18 = 538. A code of
// another form gives 0, which is also the number of "aa", so 0 does not tell a bad code from a
// good one.
qint64 storeNumber(const QString &store)
{
    if (store.size() != 2 || !store[0].isLower() || !store[1].isLower())
        return 0;
    return (store[0].unicode() - 'a') * 26 + (store[1].unicode() - 'a');
}

// Used by the lookup answer and by both feed forms, so that the name agrees wherever a test reads
// it.
QString appName(const QString &appId) { return QStringLiteral("Application %1").arg(appId); }
QString sellerName(const QString &appId) { return QStringLiteral("Seller of %1").arg(appId); }
QString appPage(const QString &base, const QString &store, const QString &appId)
{
    return base + store + "/app/id" + appId;
}

} // namespace

// Depends on its arguments alone: the pages and a test that checks them can each call it and get
// the same review.
FakeStore::Review FakeStore::review(const QString &appId, const QString &store, int page, int index,
                                    const QString &baseAddress)
{
    const qint64 code = storeNumber(store);
    // Each part has its own decimal digits: "us", page 2, index 3 give 1538020003. Ids stay
    // distinct within a store while index is below 10000 and page below 100; past that, one part
    // runs into the next. appId takes no part, so two applications have the same ids in the same
    // store.
    const qint64 id = 1000000000LL + code * 1000000 + page * 10000LL + index;
    Review review;
    review.id = QString::number(id);
    // Runs through 1 to 5 as the index grows: "us" (538), page 2, index 3 give 1 + 543 % 5 = 4.
    review.rating = QString::number(1 + (code + page + index) % 5);
    review.version = QStringLiteral("2.%1").arg(index % 3);
    review.author = QStringLiteral("Reviewer %1-%2-%3").arg(store).arg(page).arg(index);
    // The number differs from the review's own id, so a reader that takes one for the other gets a
    // visibly wrong value.
    review.authorUri = baseAddress + store + "/reviews/id" + QString::number(id + 7);
    review.title = QStringLiteral("Review %1 of page %2 (%3) – très bien").arg(index + 1).arg(page).arg(store);
    // The quotes, ampersand, angle bracket and line break test a reader's unescaping in JSON and
    // XML. The text counts reviews from 1, while index counts from 0.
    review.content = QStringLiteral("Works \"well\" & fast <3\nApplication %1, store %2, page %3, review %4.")
                         .arg(appId, store)
                         .arg(page)
                         .arg(index + 1);
    return review;
}

// QJsonObject keeps its members sorted by key, so the order written here does not reach the
// answer, unlike in the feed. An appId that is not a number makes trackId 0, as toLongLong then
// fails.
QJsonObject FakeStore::lookupResult(const QString &appId, const QString &store, const QString &baseAddress)
{
    const QString artwork = baseAddress + "artwork/" + appId + "/";
    return QJsonObject{
        {"trackId", appId.toLongLong()},
        {"trackName", appName(appId)},
        {"bundleId", "com.example.app" + appId},
        {"sellerName", sellerName(appId)},
        {"artistName", sellerName(appId)},
        {"artistViewUrl", baseAddress + store + "/developer/id" + appId},
        {"sellerUrl", baseAddress + "seller/" + appId},
        {"trackViewUrl", appPage(baseAddress, store, appId)},
        {"formattedPrice", "$1.99"},
        {"price", 1.99},
        {"currency", "USD"},
        {"kind", "software"},
        {"wrapperType", "software"},
        {"primaryGenreName", "Productivity"},
        {"primaryGenreId", 6007},
        {"releaseDate", "2015-03-02T08:00:00Z"},
        {"currentVersionReleaseDate", "2024-05-06T07:00:00Z"},
        {"version", "2.4.1"},
        {"averageUserRating", 4.5},
        {"userRatingCount", 1234},
        {"averageUserRatingForCurrentVersion", 4.25},
        {"userRatingCountForCurrentVersion", 321},
        {"trackContentRating", "4+"},
        {"contentAdvisoryRating", "4+"},
        {"fileSizeBytes", "52428800"},
        {"minimumOsVersion", "11.0"},
        {"description", "Keeps your notes in order.\n\nSyncs & shares – “quickly”."},
        {"releaseNotes", "Fixes a crash when opening <large> files."},
        {"artworkUrl60", artwork + "60.png"},
        {"artworkUrl512", artwork + "512.png"},
    };
}

namespace feed {
namespace {

// ---- JSON, written by hand: the member order is part of a layout.

using Members = QList<QPair<QByteArray, QByteArray>>;

QByteArray quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\' + QByteArray(1, c);
        else if (c == '\n')
            out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QChar('0')).toLatin1();
        else
            out += c;
    }
    return out + '"';
}

// The values must already be JSON text, from quoted() or another builder here. Names are written
// as they are, so they must need no escaping.
QByteArray object(const Members &members)
{
    QList<QByteArray> parts;
    for (const auto &[name, value] : members)
        parts += '"' + name + "\":" + value;
    return '{' + parts.join(',') + '}';
}

QByteArray array(const QList<QByteArray> &items) { return '[' + QByteArray(items.join(',')) + ']'; }
// The feed wraps its values in such an object, so that even a rating travels as a string.
QByteArray label(const QString &value) { return object({{"label", quoted(value)}}); }
QByteArray labelled(const QString &value, const Members &attributes)
{
    return object({{"label", quoted(value)}, {"attributes", object(attributes)}});
}
QByteArray attributesOnly(const Members &attributes) { return object({{"attributes", object(attributes)}}); }

// The classic order is the base and today's is made from it, so a member added or moved in the
// classic list also shifts the positions used for today's.
QByteArray reviewJson(const FakeStore::Review &review, Layout layout)
{
    const Members classic = {
        {"author", object({{"uri", label(review.authorUri)}, {"name", label(review.author)}, {"label", quoted("")}})},
        {"im:version", label(review.version)},
        {"im:rating", label(review.rating)},
        {"id", label(review.id)},
        {"title", label(review.title)},
        {"content", labelled(review.content, {{"type", quoted("text")}})},
        {"link", attributesOnly({{"rel", quoted("related")}, {"href", quoted(review.authorUri)}})},
        {"im:voteSum", label("0")},
        {"im:contentType", attributesOnly({{"term", quoted("Application")}, {"label", quoted("Application")}})},
        {"im:voteCount", label("0")},
    };
    if (layout == Layout::Classic)
        return object(classic);
    // Today's order: author, updated, rating, version, id, title, content, ...
    Members today = classic;
    // After the insertion the order is author, updated, version, rating, id; swapping 2 and 3 then
    // puts the rating before the version. The insertion must come first for these positions to
    // hold.
    today.insert(1, {"updated", label(updatedDate)});
    today.swapItemsAt(2, 3);
    return object(today);
}

// Has no im:rating, im:version or author member, which is how a reader can tell it from a review.
// It looks the same in both layouts.
QByteArray appEntryJson(const Page &page)
{
    const QString view = appPage(page.base, page.store, page.appId);
    return object({
        {"im:name", label(appName(page.appId))},
        {"im:image", array({labelled(page.base + "artwork/" + page.appId + "/60.png", {{"height", quoted("60")}})})},
        {"summary", label("Keeps your notes in order.")},
        {"im:price", labelled("Get", {{"amount", quoted("0.00")}, {"currency", quoted("USD")}})},
        {"im:contentType", attributesOnly({{"term", quoted("Application")}, {"label", quoted("Application")}})},
        {"rights", label("© 2024 " + sellerName(page.appId))},
        {"title", label(appName(page.appId) + " - " + sellerName(page.appId))},
        {"link", attributesOnly({{"rel", quoted("alternate")}, {"type", quoted("text/html")}, {"href", quoted(view)}})},
        {"id", labelled(view, {{"im:id", quoted(page.appId)}, {"im:bundleId", quoted("com.example.app" + page.appId)}})},
        {"im:artist", labelled(sellerName(page.appId), {{"href", quoted(page.base + "developer/" + page.appId)}})},
        {"category", attributesOnly({{"im:id", quoted("6007")}, {"term", quoted("Productivity")}, {"label", quoted("Productivity")}})},
        {"im:releaseDate", labelled("2015-03-02T00:00:00-07:00", {{"label", quoted("March 2, 2015")}})},
    });
}

// ---- What both forms share.

int pageCount(const Page &page) { return page.feed.pagesOf(page.store); }

QString pageAddress(const Page &page, int number, const char *format)
{
    return page.base + page.store + "/rss/customerreviews/page=" + QString::number(number) + "/id=" + page.appId
         + "/sortby=mostrecent/" + format;
}

struct Link {
    QString rel, href;
};

// alternate, self, first, last, previous, next: the last-page link is element 3. A store without
// reviews has only the first two.
QList<Link> links(const Page &page, const char *format)
{
    // The self link repeats the number asked for, even when the store has no such page.
    QList<Link> result = {{"alternate", appPage(page.base, page.store, page.appId)},
                          {"self", pageAddress(page, page.number, format)}};
    const int pages = pageCount(page);
    if (pages > 0) {
        result += {"first", pageAddress(page, 1, format)};
        result += {"last", pageAddress(page, pages, format)};
        // At the ends the links point back to the page itself: of 3 pages, page 1 has itself as
        // previous and page 3 has itself as next. Asking for page 9 gives 3 for both. The check on
        // pages above also keeps qBound's upper limit from falling below 1.
        result += {"previous", pageAddress(page, qBound(1, page.number - 1, pages), format)};
        result += {"next", pageAddress(page, qBound(1, page.number + 1, pages), format)};
    }
    return result;
}

// A page number outside 1 to the store's page count gives an empty page, not an error.
int reviewsOn(const Page &page)
{
    return page.number >= 1 && page.number <= pageCount(page) ? page.feed.reviewsPerPage : 0;
}

// Entries of a page in order: the reviews (by index) and the application's own entry (-1).
QList<int> entryOrder(const Page &page)
{
    const int reviews = reviewsOn(page);
    QList<int> order;
    for (int i = 0; i < reviews; ++i)
        order += i;
    // A page without reviews has no application entry either, whatever the feed's setting.
    if (reviews == 0 || page.feed.appEntry == AppEntry::None)
        return order;
    // In the middle means after the larger half: 5 reviews give 0, 1, 2, -1, 3, 4, and a single
    // review comes before the entry.
    order.insert(page.feed.appEntry == AppEntry::First ? 0 : (reviews + 1) / 2, -1);
    return order;
}

} // namespace

// The "entry" member changes shape with the number of entries, so a reader has to cope with an
// array, a lone object and no member at all.
QByteArray jsonPage(const Page &page)
{
    QList<QByteArray> entries;
    for (const int index : entryOrder(page)) {
        entries += index < 0 ? appEntryJson(page)
                             : reviewJson(FakeStore::review(page.appId, page.store, page.number, index, page.base),
                                          page.feed.layout);
    }
    QList<QByteArray> linkObjects;
    for (const Link &link : links(page, "json"))
        linkObjects += attributesOnly({{"rel", quoted(link.rel)}, {"href", quoted(link.href)}});

    Members members = {{"author", object({{"name", label("Store")}, {"uri", label(page.base)}})}};
    // Only today's layout writes a lone entry as a bare object; the classic one keeps an array of
    // one. As the application's entry comes only beside reviews, this needs one review per page
    // and no such entry.
    if (page.feed.layout == Layout::Today && entries.size() == 1)
        members += {"entry", entries.first()};
    else if (!entries.isEmpty())
        members += {"entry", array(entries)};
    members += {
        {"updated", label(updatedDate)},
        {"rights", label("Copyright 2024")},
        {"title", label("Customer Reviews")},
        {"icon", label(page.base + "favicon.ico")},
        {"link", array(linkObjects)},
        {"id", label(pageAddress(page, page.number, "json"))},
    };
    return object({{"feed", object(members)}});
}

namespace {

// The attributes must directly follow writeEmptyElement, as the writer closes the tag at the next
// element or text.
void writeLink(QXmlStreamWriter &xml, const Link &link)
{
    xml.writeEmptyElement("link");
    xml.writeAttribute("rel", link.rel);
    xml.writeAttribute("href", link.href);
}

void writeXmlHeader(QXmlStreamWriter &xml, const Page &page)
{
    // Elements 0 and 1 exist even for a store without reviews; the later ones may be missing, and
    // the loop below then writes nothing.
    const QList<Link> feedLinks = links(page, "xml");
    xml.writeTextElement("id", pageAddress(page, page.number, "xml"));
    xml.writeTextElement("title", "Customer Reviews");
    xml.writeTextElement("updated", updatedDate);
    const auto writeOthers = [&] {
        xml.writeTextElement("icon", page.base + "favicon.ico");
        xml.writeStartElement("author");
        xml.writeTextElement("name", "Store");
        xml.writeTextElement("uri", page.base);
        xml.writeEndElement();
        xml.writeTextElement("rights", "Copyright 2024");
    };
    // Classic: alternate, self, icon, author, rights, first..next (twelve children with the above).
    // Today: all links first.
    writeLink(xml, feedLinks[0]);
    writeLink(xml, feedLinks[1]);
    if (page.feed.layout == Layout::Classic)
        writeOthers();
    for (qsizetype i = 2; i < feedLinks.size(); ++i)
        writeLink(xml, feedLinks[i]);
    if (page.feed.layout == Layout::Today)
        writeOthers();
}

// The position of a child is part of the layout: the text content is child 3 in the classic one
// and 2 in today's, and the version moves from 8 to 9, while the rating is child 7 in both.
void writeXmlReview(QXmlStreamWriter &xml, const FakeStore::Review &review, Layout layout)
{
    const auto text = [&](const char *name, const QString &value) { xml.writeTextElement(name, value); };
    const auto content = [&](const char *type, const QString &value) {
        xml.writeStartElement("content");
        xml.writeAttribute("type", type);
        xml.writeCharacters(value);
        xml.writeEndElement();
    };
    const auto author = [&] {
        xml.writeStartElement("author");
        text("name", review.author);
        text("uri", review.authorUri);
        xml.writeEndElement();
    };
    const auto link = [&] { writeLink(xml, {"related", review.authorUri}); };
    const auto contentType = [&] {
        xml.writeEmptyElement("im:contentType");
        xml.writeAttribute("term", "Application");
        xml.writeAttribute("label", "Application");
    };
    // Escaped here as HTML and once more by writeCharacters, so the markup travels as text: "<3"
    // becomes "&lt;3" here and "&amp;lt;3" in the feed. Reading the XML undoes one step only.
    const QString html = "<table><tr><td>" + review.content.toHtmlEscaped() + "</td></tr></table>";

    xml.writeStartElement("entry");
    if (layout == Layout::Classic) {
        // Children 1 id, 2 title, 3 text content, 7 rating, 8 version, 9 author.
        text("updated", updatedDate);
        text("id", review.id);
        text("title", review.title);
        content("text", review.content);
        content("html", html);
        text("im:voteSum", "0");
        text("im:voteCount", "0");
        text("im:rating", review.rating);
        text("im:version", review.version);
        author();
        link();
        contentType();
    } else {
        text("id", review.id);
        text("title", review.title);
        content("text", review.content);
        content("html", html);
        contentType();
        text("im:voteSum", "0");
        text("im:voteCount", "0");
        text("im:rating", review.rating);
        text("updated", updatedDate);
        text("im:version", review.version);
        author();
        link();
    }
    xml.writeEndElement();
}

// Takes the same place in the feed as a review and the same element name, but has no im:rating,
// author or content. Its order does not depend on the layout.
void writeXmlAppEntry(QXmlStreamWriter &xml, const Page &page)
{
    const QString view = appPage(page.base, page.store, page.appId);
    xml.writeStartElement("entry");
    xml.writeTextElement("updated", updatedDate);
    xml.writeStartElement("id");
    xml.writeAttribute("im:id", page.appId);
    xml.writeCharacters(view);
    xml.writeEndElement();
    xml.writeTextElement("title", appName(page.appId) + " - " + sellerName(page.appId));
    xml.writeTextElement("summary", "Keeps your notes in order.");
    xml.writeTextElement("im:name", appName(page.appId));
    writeLink(xml, {"alternate", view});
    xml.writeTextElement("im:artist", sellerName(page.appId));
    xml.writeStartElement("im:price");
    xml.writeAttribute("amount", "0.00");
    xml.writeAttribute("currency", "USD");
    xml.writeCharacters("Get");
    xml.writeEndElement();
    xml.writeStartElement("im:image");
    xml.writeAttribute("height", "60");
    xml.writeCharacters(page.base + "artwork/" + page.appId + "/60.png");
    xml.writeEndElement();
    xml.writeTextElement("rights", "© 2024 " + sellerName(page.appId));
    xml.writeTextElement("im:releaseDate", "2015-03-02T00:00:00-07:00");
    xml.writeEndElement();
}

} // namespace

QByteArray xmlPage(const Page &page)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // Adds line breaks and indentation between elements, so a reader meets whitespace between the
    // children.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("feed");
    // Declares the prefix for the "im:" names, which the writers below pass as ready-made
    // qualified names. Attributes must be written before the first child.
    xml.writeAttribute("xmlns:im", imNamespace);
    xml.writeAttribute("xmlns", "http://www.w3.org/2005/Atom");
    xml.writeAttribute("xml:lang", "en");
    writeXmlHeader(xml, page);
    for (const int index : entryOrder(page)) {
        if (index < 0)
            writeXmlAppEntry(xml, page);
        else
            writeXmlReview(xml, FakeStore::review(page.appId, page.store, page.number, index, page.base),
                           page.feed.layout);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// The count is taken from the list, so the two agree; no results give a count of 0 and an empty
// array, as for an unknown application.
QByteArray lookupAnswer(const QList<QJsonObject> &results)
{
    QJsonArray array;
    for (const QJsonObject &result : results)
        array.append(result);
    const QJsonObject answer{{"resultCount", int(results.size())}, {"results", array}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

QByteArray artworkPng(const QString &appId, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // The remainder is a hue from 0 to 359, the range fromHsv accepts. It comes from appId alone,
    // so an application has the same colour at each size.
    image.fill(QColor::fromHsv(int(qHash(appId) % 360), 160, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace feed
} // namespace testsupport
