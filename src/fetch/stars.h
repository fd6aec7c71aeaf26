#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace ZQ {

class TableRows;

// The stars of a rating cell: 1 to 5 when the cell is exactly the text of that number. Any other
// cell ("7", "-1", "5.9", "4.0", " 4", "NaN", empty) has no star rating: its review stays listed but
// counts in no total, no star counter and no mean.
std::optional<int> starRating(QStringView ratingCell);

// The listed reviews that have a star rating.
qint64 ratedReviewCount(const TableRows &reviews);

// The ratings caption: "Ratings", then " : " and the number of rated reviews when there is one.
QString ratingsCaption(qint64 ratedReviews);

// Recounts the listed reviews: ZQ::in11 (the reviews with a star rating), the ratings caption, the
// launcher badge and the five star counters, which therefore always add up to ZQ::in11.
void m_stars();

} // namespace ZQ
