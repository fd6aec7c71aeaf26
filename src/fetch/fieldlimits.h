#pragma once
// The longest review fields kept from a page: those of their columns in a review row
// (records/textlimits.h).

#include <cstddef>

#include "records/textlimits.h"

namespace ZQ {

struct PageReview;

inline constexpr qsizetype reviewTextLimit = longTextLimit; // UTF-8 bytes of the review's text

// The limit of field `field` of a review as a page gives it (0 id, 1 rating, 2 version, 3 author,
// 4 title, 5 text, 6 author's address).
qsizetype reviewFieldLimit(std::size_t field);

// Every field of `review` cut to its limit.
void cutToLimits(PageReview &review);

} // namespace ZQ
