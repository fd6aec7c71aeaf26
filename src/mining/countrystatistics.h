#pragma once
// The per-country statistics of the listed reviews: one row per store country with reviews (name,
// code, count as "000", mean as "#.00"), the colour bands of count and mean as cell tags, and the
// four totals. Every figure is read back from the cell texts.

#include <QColor>
#include <QString>
#include <optional>

namespace ZQ {

// The decimal number at the start of `text`, a point as separator; 0 when there is none.
double numericReading(const QString &text);
// The numeric reading truncated toward zero, held to the range of qint64 (0 for no number).
qint64 wholeNumberPart(const QString &text);

// "000": at least three digits (7 gives "007", 1234 gives "1234").
QString countText(qint64 count);
// "#.00": two decimals, no integer digit below 1 (0.5 gives ".50").
QString meanText(double mean);

// The colour band of a count or a mean cell text; none between two bands.
std::optional<QColor> countBand(const QString &countCell);
std::optional<QColor> meanBand(const QString &meanCell);

// Rebuilds the data-mining table, its tags and totals from the review table, then shows the table page.
void build_ratings_country();
// Appends the row of the store `code` when the review table holds reviews of it with a star rating
// (ZQ::starRating); the others count in no row and no total.
void build_country(const QString &code, const QString &name);
// The band tags of every row and the four totals, from the rows the table holds now.
void build_ratings_stat();

} // namespace ZQ
