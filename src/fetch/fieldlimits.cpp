#include "fetch/fieldlimits.h"

#include <array>

#include "fetch/pageparsers.h"

namespace ZQ {
namespace {

constexpr std::size_t textField = 5;

// The UTF-8 bytes of the character that starts at `at`, and the UTF-16 units it takes.
struct Character {
    qsizetype bytes;
    qsizetype units;
};

Character characterAt(const QString &text, qsizetype at)
{
    const char16_t unit = text.at(at).unicode();
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {4, 2};
    return {3, 1};
}

} // namespace

QString cutToLimit(const QString &text, qsizetype limit)
{
    // No UTF-16 unit takes more than three bytes.
    if (text.size() <= limit / 3)
        return text;
    qsizetype bytes = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const Character next = characterAt(text, at);
        if (bytes + next.bytes > limit)
            return text.left(at);
        bytes += next.bytes;
        at += next.units;
    }
    return text;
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
