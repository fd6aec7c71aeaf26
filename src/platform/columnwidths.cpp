/*
 * Turns a comma-separated list of column widths into whole-number widths for the room available.
 * parseColumnWidths() reads the entries, computeColumnWidths() settles points and percentages
 * first and divides what is left among the shares, and fitColumnMinimums() can then move width
 * from roomy columns to those below their minimum. The functions keep no state, so each result
 * depends on the arguments alone.
 */
#include "platform/columnwidths.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// "80" is read as points, "25%" as a percentage and "2*" as two shares; a lone "*" keeps the
// default value of ColumnWidth.
ColumnWidth parseEntry(const QString &entry)
{
    QString text = entry.trimmed();
    ColumnWidth width;
    if (text.endsWith(QLatin1Char('*'))) {
        width.kind = ColumnWidth::Kind::Share;
        text.chop(1);
        if (text.isEmpty())
            return width;
    } else if (text.endsWith(QLatin1Char('%'))) {
        width.kind = ColumnWidth::Kind::Percent;
        text.chop(1);
    } else {
        width.kind = ColumnWidth::Kind::Points;
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return ColumnWidth{};
    width.value = value;
    return width;
}

} // namespace

std::vector<ColumnWidth> parseColumnWidths(const QString &widthsText)
{
    std::vector<ColumnWidth> widths;
    // Splitting a blank text would yield one empty entry instead of none.
    if (widthsText.trimmed().isEmpty())
        return widths;
    for (const QString &entry : widthsText.split(QLatin1Char(',')))
        widths.push_back(parseEntry(entry));
    return widths;
}

// With 400 available, "100, 25%, 1*, 2*" gives 100 and 100, then divides the remaining 200 into 66
// and 134.
std::vector<int> computeColumnWidths(const std::vector<ColumnWidth> &widths, int columns, int available)
{
    std::vector<int> result(size_t(qMax(0, columns)), 0);
    double shares = 0;
    double fixed = 0;
    for (size_t column = 0; column < result.size(); ++column) {
        const ColumnWidth width = column < widths.size() ? widths[column] : ColumnWidth{};
        if (width.value <= 0)
            continue;
        if (width.kind == ColumnWidth::Kind::Share) {
            shares += width.value;
            continue;
        }
        const double points = width.kind == ColumnWidth::Kind::Points ? width.value : available * width.value / 100;
        // The cap keeps a huge value within the range of int.
        result[column] = int(std::floor(qMin(points, 1e9)));
        fixed += result[column];
    }
    const double remaining = available - fixed;
    // When the fixed columns use up the room, share columns stay at 0 and the fixed ones are not
    // shrunk, so the total may exceed what is available.
    if (shares <= 0 || remaining <= 0)
        return result;
    // Shares are given out cumulatively so that they fill the remainder exactly.
    double given = 0;
    double sharesSoFar = 0;
    for (size_t column = 0; column < result.size(); ++column) {
        const ColumnWidth width = column < widths.size() ? widths[column] : ColumnWidth{};
        if (width.kind != ColumnWidth::Kind::Share || width.value <= 0)
            continue;
        sharesSoFar += width.value;
        // Rounds the running total, not the single share: 100 among three equal shares reaches 33,
        // 66 and 100, giving 33, 33 and 34.
        const double upTo = std::floor(remaining * sharesSoFar / shares);
        result[column] = int(upTo - given);
        given = upTo;
    }
    return result;
}

// Columns of width 0 stay at 0: they are neither raised nor asked to give. For widths 100, 300, 20
// and minimums 50, 50, 60, the third column needs 40; the others give 10 and 30, leaving 90, 270,
// 60 and the same total.
std::vector<int> fitColumnMinimums(std::vector<int> widths, const std::vector<int> &minimums)
{
    const auto minimum = [&minimums](size_t column) { return column < minimums.size() ? minimums[column] : 0; };
    const auto slack = [&](size_t column) { return widths[column] > 0 ? qMax(0, widths[column] - minimum(column)) : 0; };
    long long needed = 0;
    for (size_t column = 0; column < widths.size(); ++column) {
        if (widths[column] > 0 && widths[column] < minimum(column)) {
            needed += minimum(column) - widths[column];
            widths[column] = minimum(column);
        }
    }
    // Proportional rounds; a donor that reaches its minimum drops out of the next round.
    while (needed > 0) {
        long long donorWidths = 0;
        for (size_t column = 0; column < widths.size(); ++column) {
            if (slack(column) > 0)
                donorWidths += widths[column];
        }
        // Nobody can give any more: the raised minimums stay, and the total grows by what is still
        // needed.
        if (donorWidths == 0)
            break;
        long long taken = 0;
        for (size_t column = 0; column < widths.size() && taken < needed; ++column) {
            if (slack(column) == 0)
                continue;
            // At least 1, because the division can round down to 0 and the loop would then never
            // end.
            const long long share = qMax(1LL, needed * widths[column] / donorWidths);
            // Limited by the donor's slack and by what is still missing, so no donor falls below
            // its minimum and no more is taken than needed.
            const int give = int(std::min({share, (long long)slack(column), needed - taken}));
            widths[column] -= give;
            taken += give;
        }
        needed -= taken;
    }
    return widths;
}

} // namespace platform
