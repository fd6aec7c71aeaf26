#pragma once
// The data-mining chart: one bar or point per table row, the whole-number part of its count or mean,
// captioned with the store code and coloured by the band tag of the charted column.

#include <QColor>
#include <QList>
#include <QString>

namespace ZQ {

struct MiningChartItem {
    qint64 value;
    QString caption;
    QColor colour;
};

// The items of the chart of `column` (2 counts, 3 means), in table order.
QList<MiningChartItem> miningChartItems(int column);

// Shows `page` of W12.PP, then draws the chart of `column` as `kind` (1 bar, 3 line) on W12.CH.
void data_mining_chart(int page, int column, int kind);

} // namespace ZQ
