#pragma once
// Review-feed pages written by hand, in JSON or XML, for what the generated feed never holds.

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

// One review of a page. `rating` is the JSON text of the rating's label (a quoted text or a number);
// an XML page holds the same text unquoted.
struct HandmadeReview {
    QByteArray id = "h1";
    QByteArray rating = "\"4\"";
    QByteArray version = "1";
    QByteArray author = "A";
    QByteArray title = "T";
    QByteArray content = "C";
    QByteArray authorUri = "http://a/";
};

inline QByteArray jsonLabel(const QByteArray &text) { return "{\"label\":\"" + text + "\"}"; }

inline QByteArray handmadeJsonRecord(const HandmadeReview &review)
{
    return "{\"id\":" + jsonLabel(review.id) + ",\"im:rating\":{\"label\":" + review.rating + "},\"im:version\":"
         + jsonLabel(review.version) + ",\"title\":" + jsonLabel(review.title) + ",\"content\":"
         + jsonLabel(review.content) + ",\"author\":{\"name\":" + jsonLabel(review.author)
         + ",\"uri\":" + jsonLabel(review.authorUri) + "}}";
}

inline QByteArray handmadeXmlRecord(const HandmadeReview &review)
{
    const QByteArray rating = review.rating.startsWith('"') ? review.rating.mid(1, review.rating.size() - 2) : review.rating;
    return "<entry><id>" + review.id + "</id><title>" + review.title + "</title><content type=\"text\">" + review.content
         + "</content><im:rating>" + rating + "</im:rating><im:version>" + review.version
         + "</im:version><author><name>" + review.author + "</name><uri>" + review.authorUri + "</uri></author></entry>";
}

// A page of `reviews`; the texts must need no escaping in either format.
inline QByteArray handmadePage(const QList<HandmadeReview> &reviews, bool xml)
{
    QList<QByteArray> records;
    for (const HandmadeReview &review : reviews)
        records << (xml ? handmadeXmlRecord(review) : handmadeJsonRecord(review));
    if (xml)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns:im=\"urn:x\">" + records.join('\n') + "</feed>\n";
    return "{\"feed\":{\"entry\":[" + records.join(',') + "]}}";
}

} // namespace testsupport
