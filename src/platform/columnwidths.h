#pragma once
// Column-width texts of lists: one entry per column, separated by commas.
//   "130"        points
//   "17.09402%"  a percentage of the list's width (the percentages may add up to more than 100)
//   "1*", "2*"   shares of what the other columns leave ("*" alone is "1*")
//   "0", "0*", "-1*" (any zero or negative entry) hide the column
// Columns beyond the entries, and entries that are not numbers, count as "1*".

#include <QString>
#include <vector>

namespace platform {

struct ColumnWidth {
    enum class Kind { Points, Percent, Share };
    Kind kind = Kind::Share;
    double value = 1;
};

std::vector<ColumnWidth> parseColumnWidths(const QString &widthsText);

// Widths in points for `columns` columns in a list `available` points wide; 0 hides a column.
// The shares divide what remains after the points and percentages, if anything remains.
std::vector<int> computeColumnWidths(const std::vector<ColumnWidth> &widths, int columns, int available);

// Widens every shown column narrower than its minimum (0: none) to that minimum, and takes the width
// it needs from the other shown columns in proportion to their widths, none below its own minimum.
// Hidden columns (0) stay hidden. When the minimums take more than there is, the columns keep them.
std::vector<int> fitColumnMinimums(std::vector<int> widths, const std::vector<int> &minimums);

} // namespace platform
