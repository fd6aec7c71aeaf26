/*
 * Turns one parsed page of the review feed, JSON or XML, into reviews handed one by one to the
 * caller's sink, counting entries and reviews on the way. The JSON helpers throw when a step is
 * missing, and readJsonReviews catches per entry, so one bad record costs only itself; the XML
 * helper returns false for the same purpose. Fields are cut before the sink sees them. The JSON
 * loop runs on the shared in4 and in5, so a sink must not start another JSON reading.
 */
#include "fetch/pageparsers.h"

#include <QLocale>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>

#include "fetch/fieldlimits.h"
#include "platform/utf8.h"
#include "shell/state.h"

namespace ZQ {
namespace {

// ---- JSON

JSONNode requireNode(const JSONNode &node)
{
    if (!node)
        throw NilObjectException();
    return node;
}

// The node stored in the record under name, read in place: a missing member, or one that is not a
// node, throws as Child would; so does nil.
const JSO0 &memberNode(const JSO0 &record, const std::string &name)
{
    const JSONValue *member = record.Find(name);
    if (!member)
        throw KeyNotFoundException(name);
    const JSONNode *node = member->node();
    // A text or a number is a wrong cast; null passes this test and is reported as a nil object
    // below.
    if (!node && !member->isNil())
        throw IllegalCastException();
    if (!node || !*node)
        throw NilObjectException();
    // The reference points into `record`, so it holds only while that tree lives unchanged.
    return **node;
}

// The "label" of the record's member `name` (absent label: empty).
QString labelOf(const JSO0 &record, const std::string &name)
{
    // Only the label may be absent: an empty object under "title" gives an empty title, while a
    // record without "title" throws in memberNode.
    const JSONValue *label = memberNode(record, name).Find("label");
    return label ? jsonText(*label) : QString();
}

PageReview jsonReview(const JSO0 &record)
{
    const JSO0 &author = memberNode(record, "author");
    PageReview review;
    review.id = labelOf(record, "id");
    review.rating = labelOf(record, "im:rating");
    review.version = labelOf(record, "im:version");
    review.author = labelOf(author, "name");
    review.title = labelOf(record, "title");
    review.comment = labelOf(record, "content");
    review.authorUrl = labelOf(author, "uri");
    cutToLimits(review);
    return review;
}

// The records of "entry" (a node: a text, a number or null there throws): its elements, or the one
// object it holds.
std::int64_t recordCount(const JSO0 &entry) { return entry.IsObject() ? 1 : entry.Count(); }

JSONNode record(const JSONNode &entry, std::int64_t index)
{
    // A lone object is its own record, matching the count of 1 from recordCount; in a list,
    // `index` counts from 0.
    return entry->IsObject() ? entry : requireNode(entry->Child(index));
}

// ---- XML

pugi::xml_node textContent(pugi::xml_node entry)
{
    // An entry may carry its content in several types; the first marked "text" is taken. With
    // none, the null node returned makes xmlReview refuse the record.
    for (pugi::xml_node content = entry.child("content"); content; content = content.next_sibling("content")) {
        if (std::strcmp(content.attribute("type").value(), "text") == 0)
            return content;
    }
    return {};
}

// False when the record lacks one of the fields.
bool xmlReview(pugi::xml_node entry, PageReviewUtf8 &review)
{
    const pugi::xml_node author = entry.child("author");
    // The order must be that of PageReviewUtf8 and reviewFieldLimit. A missing author needs no
    // test of its own: a child of a null node is null too.
    const pugi::xml_node fields[] = {entry.child("id"),         entry.child("im:rating"), entry.child("im:version"),
                                     author.child("name"),      entry.child("title"),     textContent(entry),
                                     author.child("uri")};
    static_assert(std::size(fields) == std::tuple_size_v<PageReviewUtf8>);
    for (size_t field = 0; field < review.size(); ++field) {
        // Only an absent element fails; an empty one passes as an empty text. Fields filled before
        // a failure stay in `review`, which the caller then drops.
        if (!fields[field])
            return false;
        review[field] = platform::leadingUtf8(QByteArrayView(fields[field].child_value()), reviewFieldLimit(field));
    }
    return true;
}

} // namespace

QString jsonText(const JSONValue &value)
{
    // The type tests are exact, so a bool is never written as a number. Floating values take their
    // shortest form: 4.5 gives "4.5" and 5.0 gives "5".
    return std::visit(
        [](const auto &held) -> QString {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>)
                return QString::fromUtf8(held.data(), qsizetype(held.size()));
            else if constexpr (std::is_same_v<T, bool>)
                return held ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>)
                return QString::number(held);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return QString::number(double(held), 'g', QLocale::FloatingPointShortest);
            else if constexpr (std::is_same_v<T, Currency>)
                return QString::number(held.toDouble(), 'g', QLocale::FloatingPointShortest);
            else if constexpr (std::is_same_v<T, JSONNode>)
                return held ? QString::fromStdString(held->ToString()) : QString();
            else
                return QString();
        },
        static_cast<const JSONVariant &>(value));
}

PageReading readJsonReviews(JSO0 &root, const ReviewSink &review)
{
    PageReading reading;
    JSONNode entry;
    try {
        const JSONNode feed = requireNode(root.Child("feed"));
        // A feed without entries is an ordinary empty page, so `broken` stays false.
        if (!feed->HasName("entry"))
            return reading;
        entry = requireNode(feed->Child("entry"));
        in5 = recordCount(*entry);
    } catch (const std::exception &) {
        reading.broken = true;
        return reading;
    }
    reading.entries = int(in5);
    for (in4 = 0; in4 < in5; ++in4) {
        // Filled inside the try but handed over after it, so an exception from the sink reaches
        // the caller instead of marking the page broken.
        std::optional<PageReview> read;
        try {
            const JSONNode item = record(entry, in4);
            if (!item->IsObject())
                throw NilObjectException();
            // An entry without a rating still counts as an entry: 50 reviews and the application's
            // own entry give entries 51 and reviews 50.
            if (item->HasName("im:rating"))
                read = jsonReview(*item);
        } catch (const std::exception &) {
            reading.broken = true;
        }
        if (read) {
            review(*read);
            ++reading.reviews;
        }
    }
    return reading;
}

PageReading readXmlReviewsUtf8(pugi::xml_node feed, const ReviewUtf8Sink &review)
{
    PageReading reading;
    in3 = 0;
    if (std::strcmp(feed.name(), "feed") != 0) {
        reading.broken = true;
        return reading;
    }
    // in3 advances in the loop header, so entries passed over with `continue` are counted too.
    for (pugi::xml_node entry = feed.child("entry"); entry; entry = entry.next_sibling("entry"), ++in3) {
        ++reading.entries;
        if (!entry.child("im:rating"))
            continue;
        PageReviewUtf8 read;
        if (!xmlReview(entry, read)) {
            reading.broken = true;
            continue;
        }
        review(read);
        ++reading.reviews;
    }
    return reading;
}

PageReading readXmlReviews(pugi::xml_node feed, const ReviewSink &review)
{
    return readXmlReviewsUtf8(feed, [&review](const PageReviewUtf8 &read) {
        // The conversion copies the bytes, so the texts do not depend on the document as the views
        // do.
        const auto text = [&read](size_t field) { return QString::fromUtf8(read[field]); };
        review({text(0), text(1), text(2), text(3), text(4), text(5), text(6)});
    });
}

} // namespace ZQ
