#include "fetch/fieldlimits.h"

#include <array>

#include "fetch/pageparsers.h"
#include "platform/utf8.h"

namespace ZQ {
namespace {

constexpr std::size_t textField = 5;

} // namespace

QString cutToLimit(const QString &text, qsizetype limit)
{
    // No UTF-16 unit takes more than three bytes: most fields need no conversion.
    if (text.size() <= limit / 3)
        return text;
    const QByteArray bytes = text.toUtf8();
    return bytes.size() <= limit ? text : QString::fromUtf8(platform::leadingUtf8(bytes, limit));
}

qsizetype reviewFieldLimit(std::size_t field) { return field == textField ? reviewTextLimit : shortFieldLimit; }

void cutToLimits(PageReview &review)
{
    const std::array<QString *, 7> fields = {&review.id,    &review.rating,  &review.version,  &review.author,
                                             &review.title, &review.comment, &review.authorUrl};
    for (std::size_t field = 0; field < fields.size(); ++field)
        *fields[field] = cutToLimit(*fields[field], reviewFieldLimit(field));
}

} // namespace ZQ
