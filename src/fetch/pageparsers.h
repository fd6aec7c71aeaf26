#pragma once
// The reviews on one page of the review feed, JSON or XML, in the feed's older layout and in today's.
// Records are read by name, never by position. An entry without an im:rating is not a review (the
// entry that describes the application itself, wherever it stands) and is passed over. A review is
// given whole or not at all: a review that lacks another field, or an entry that is not a record, is
// passed over alone and marks the page broken; the entries after it are read. Every field is cut to
// its limit (fetch/fieldlimits.h).

#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <pugixml.hpp>

#include "json/jso0.h"

namespace ZQ {

// One review as a page gives it: cells 1 to 7 of a review row.
struct PageReview {
    QString id, rating, version, author, title, comment, authorUrl;
};
inline constexpr int pageReviewFirstColumn = 1; // the review row's column of `id`

using ReviewSink = std::function<void(const PageReview &)>;

// The same cells as UTF-8, valid during the sink's call.
using PageReviewUtf8 = std::array<QByteArrayView, 7>;
using ReviewUtf8Sink = std::function<void(const PageReviewUtf8 &)>;

struct PageReading {
    int entries = 0;     // the page's entries, reviews or not
    int reviews = 0;     // the reviews given
    bool broken = false; // the page, or some of its entries, do not fit the layout
};

// The page's root object holds "feed", which may hold "entry": a list of records, or one record.
// A page whose feed has no "entry" holds no review. Keeps ZQ::in5 (entries) and ZQ::in4 (the entry
// being read) up to date.
PageReading readJsonReviews(JSO0 &root, const ReviewSink &review);
// The records are the "entry" elements of the document element, which is "feed". Keeps ZQ::in3 (the record being
// read, from 0) up to date.
PageReading readXmlReviews(pugi::xml_node feed, const ReviewSink &review);
// The same with the cells as the document holds them.
PageReading readXmlReviewsUtf8(pugi::xml_node feed, const ReviewUtf8Sink &review);

// A JSON value as a cell shows it: a text as it stands, a number or a Boolean as JSON writes it,
// nothing for null, an object or array as its compact JSON text.
QString jsonText(const JSONValue &value);

} // namespace ZQ
