/*
 * Turns the reviews listed in W1 into one row per store code in W12's table, then derives band
 * tags and totals from the texts of those rows. build_ratings_country empties the table, calls
 * build_country for each code in ar1 and finishes with build_ratings_stat, which the filters also
 * call after removing rows. The counters are shared state: build_country needs in13 set beforehand
 * and in14 and in15 at zero, and it leaves both at zero for the next code.
 */
#include "mining/countrystatistics.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "mining/miningwindow.h"
#include "platform/thread.h"
#include "shell/state.h"

namespace ZQ {
namespace {

constexpr int countColumn = 2;
constexpr int meanColumn = 3;

struct BandLimits {
    double redAtMost;
    double orangeFrom;
    double orangeAtMost;
    double greenFrom;
};

// Tested red, then orange, then green; a value between two bands is in none.
std::optional<QColor> bandOf(double value, const BandLimits &limits)
{
    if (value <= limits.redAtMost)
        return c_red;
    if (value >= limits.orangeFrom && value <= limits.orangeAtMost)
        return c_orange;
    if (value >= limits.greenFrom)
        return c_green;
    return std::nullopt;
}

// Nothing is written for a value without a band, so a tag the cell already carries stays.
void setBandTag(platform::ListBox &table, int row, int column, const std::optional<QColor> &band)
{
    if (band)
        table.setCellTag(row, column, *band);
}

void showTotals(W12 &window, qint64 countSum, double meanSum)
{
    platform::ListBox &table = *window.AL_;
    const int rows = table.listCount();
    window.L_(3).setText(rows == 0 ? QString() : QString::number(countSum));
    window.L_(4).setText(rows == 0 ? QString() : QString::number(rows));
    QString sum;
    QString score;
    // A single row passes its mean on as text. With more rows the score is the plain mean of the
    // row means, not weighted by count: 4.00 and 2.00 give the sum 6.00 and the score 3.00,
    // however many reviews each has.
    if (rows == 1) {
        sum = table.cell(0, meanColumn);
        score = sum;
    } else if (rows > 1) {
        sum = meanText(meanSum);
        score = meanText(meanSum / rows);
    }
    window.L_(7).setText(sum);
    window.L_(5).setText(score);
}

} // namespace

double numericReading(const QString &text)
{
    // The match is anchored and knows no exponent or leading space: ".50" reads as 0.5, "12abc" as
    // 12, "1e5" as 1 and " 7" as 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

qint64 wholeNumberPart(const QString &text)
{
    const double whole = std::trunc(numericReading(text));
    if (std::isnan(whole))
        return 0;
    // 2^63 is the first Double beyond qint64; the smallest qint64 is a Double exactly.
    if (whole >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    // The cast is defined only for values within qint64, which is why both ends have returned
    // above; -2.7 arrives here as -2.
    return qint64(whole);
}

QString countText(qint64 count)
{
    return QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0'));
}

QString meanText(double mean)
{
    // Rounding comes before the prefix test, so 0.999 becomes "1.00" and keeps its integer digit.
    QString text = QString::number(mean, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

std::optional<QColor> countBand(const QString &countCell)
{
    static const BandLimits limits{numericReading(QStringLiteral("009")), numericReading(QStringLiteral("010")),
                                   numericReading(QStringLiteral("049")), numericReading(QStringLiteral("050"))};
    return bandOf(numericReading(countCell), limits);
}

std::optional<QColor> meanBand(const QString &meanCell)
{
    // Limits and cells pass through the same reading, so a cell "2.98" equals its limit exactly
    // and is red, while "2.99" is orange.
    static const BandLimits limits{numericReading(QStringLiteral("2.98")), numericReading(QStringLiteral("2.99")),
                                   numericReading(QStringLiteral("3.98")), numericReading(QStringLiteral("3.99"))};
    return bandOf(numericReading(meanCell), limits);
}

void build_ratings_country()
{
    W12 &window = W12::get();
    W12CB1 = false;
    W12CB = false;
    window.AC_(0).setValue(false);
    window.AC_(1).setValue(false);
    // The index of the last review, taken once for the whole run; an empty review table gives -1,
    // and build_country's loop then never starts.
    in13 = W1::get().L(0).listCount() - 1;
    window.AL_->deleteAllRows();
    for (int i = 0; i < ar1.size(); ++i) {
        // ar2 runs parallel to ar1; a code beyond its end is still counted, under an empty name.
        build_country(ar1[i], i < ar2.size() ? ar2[i] : QString());
        platform::yield();
    }
    build_ratings_stat();
    window.AL_->setListIndex(-1);
    window.enableColourOptions();
    // The page changes last, when rows, tags and totals are in place.
    window.PP->setValue(0);
}

void build_country(const QString &code, const QString &name)
{
    const platform::ListBox &reviews = W1::get().L(0);
    for (in9 = 0; in9 <= in13; ++in9) {
        // The bound was taken at the start; rows removed since are no longer read. A review without a
        // star rating counts nowhere, as in the star counters.
        if (in9 < reviews.listCount() && reviews.cell(int(in9), 0) == code) {
            if (const std::optional<int> stars = starRating(reviews.cell(int(in9), 2))) {
                ++in15;
                in14 += *stars;
            }
        }
        platform::yield();
    }
    if (in15 == 0)
        return;
    // Without the conversion to double the division would drop the fraction: 9 stars in 2 reviews
    // must give "4.50".
    W12::get().AL_->addRow({name, code, countText(in15), meanText(double(in14) / double(in15))});
    in15 = 0;
    in14 = 0;
}

void build_ratings_stat()
{
    W12 &window = W12::get();
    platform::ListBox &table = *window.AL_;
    qint64 countSum = 0;
    double meanSum = 0;
    // The sums use the cell texts, so a mean of 4.333 enters as 4.33.
    for (int row = 0; row < table.listCount(); ++row) {
        countSum += wholeNumberPart(table.cell(row, countColumn));
        meanSum += numericReading(table.cell(row, meanColumn));
        platform::yield();
    }
    // The chart and the map take their colours from these tags, so they have to follow every
    // change of the rows.
    for (int row = 0; row < table.listCount(); ++row) {
        setBandTag(table, row, meanColumn, meanBand(table.cell(row, meanColumn)));
        setBandTag(table, row, countColumn, countBand(table.cell(row, countColumn)));
        platform::yield();
    }
    showTotals(window, countSum, meanSum);
}

} // namespace ZQ
