#pragma once
// The longest review fields kept from a page. The limits lie far above what the store allows, so a
// page of the store never meets them; a damaged or hostile page cannot make one field so long that
// the list, the review text area or the reviews file stall on it.

#include <QString>

namespace ZQ {

struct PageReview;

inline constexpr qsizetype shortFieldLimit = 4 * 1024;  // UTF-8 bytes of every field but the text
inline constexpr qsizetype reviewTextLimit = 64 * 1024; // UTF-8 bytes of the review's text

// The longest start of `text` that takes at most `limit` bytes in UTF-8, never cut inside a
// character (a surrogate pair included): what platform::leadingUtf8 keeps of its UTF-8.
QString cutToLimit(const QString &text, qsizetype limit);

// The limit of field `field` of a review as a page gives it (0 id, 1 rating, 2 version, 3 author,
// 4 title, 5 text, 6 author's address).
qsizetype reviewFieldLimit(std::size_t field);

// Every field of `review` cut to its limit.
void cutToLimits(PageReview &review);

} // namespace ZQ
