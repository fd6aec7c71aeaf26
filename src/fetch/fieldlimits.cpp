/*
 * Cuts a review's seven fields to the limits of their columns in a review row; field 4, for
 * example, takes the limit of column 5.
 */
#include "fetch/fieldlimits.h"

#include <array>

#include "fetch/pageparsers.h"

namespace ZQ {

qsizetype reviewFieldLimit(std::size_t field) { return reviewCellLimit(pageReviewFirstColumn + int(field)); }

void cutToLimits(PageReview &review)
{
    // The order is the numbering reviewFieldLimit expects; two swapped entries would be cut to
    // each other's limits.
    const std::array<QString *, 7> fields = {&review.id,    &review.rating,  &review.version,  &review.author,
                                             &review.title, &review.comment, &review.authorUrl};
    for (std::size_t field = 0; field < fields.size(); ++field)
        *fields[field] = cutToLimit(*fields[field], reviewFieldLimit(field));
}

} // namespace ZQ
