/*
 * Carries out a choice from a chart drop-down by finding the entry with the same text, then
 * drawing a chart or showing the world map. data_mining_chart gets its data from W12's table
 * through miningChartItems: values from the cell texts, colours from the tags that
 * build_ratings_stat has set.
 */
#include "mining/miningchart.h"

#include "mining/countrystatistics.h"
#include "mining/miningwindow.h"
#include "mining/worldmap.h"
#include "platform/menu.h"
#include "platform/thread.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace {

constexpr int countColumn = 2;
constexpr int meanColumn = 3;
constexpr int barChart = 1;
constexpr int lineChart = 3;

} // namespace

void W12::TB1_DropDownMenuAction(TB &, platform::ToolButton &, platform::MenuItem &chosen)
{
    struct Entry {
        QString text;
        int column;
        int kind; // 0: the world map
    };
    const Entry entries[] = {
        {ZQ::meanEntry(ZQ::graph_bar_()), meanColumn, barChart},
        {ZQ::countEntry(ZQ::graph_bar_()), countColumn, barChart},
        {ZQ::meanEntry(ZQ::graph_line_()), meanColumn, lineChart},
        {ZQ::countEntry(ZQ::graph_line_()), countColumn, lineChart},
        {ZQ::meanEntry(ZQ::world_map_()), meanColumn, 0},
        {ZQ::countEntry(ZQ::world_map_()), countColumn, 0},
    };
    for (const Entry &entry : entries) {
        // Only the suffix tells a mean entry from a count entry, so the whole text has to match.
        if (chosen.text() != entry.text)
            continue;
        if (AL_->listCount() == 0) {
            ZQ::message_(ZQ::message_data_title(), ZQ::message_data_1(), *this);
            return;
        }
        if (entry.kind == 0)
            ZQ::showWorldMap(entry.column == meanColumn ? ZQ::MapBand::Mean : ZQ::MapBand::Count);
        else
            ZQ::data_mining_chart(chartPage, entry.column, entry.kind);
        return;
    }
}

namespace ZQ {

QList<MiningChartItem> miningChartItems(int column)
{
    const platform::ListBox &table = *W12::get().AL_;
    QList<MiningChartItem> items;
    for (int row = 0; row < table.listCount(); ++row) {
        // A mean of 3.98 is charted as 3 but keeps the orange of its band; a cell without a colour
        // tag gives an invalid QColor.
        items.append({wholeNumberPart(table.cell(row, column)), table.cell(row, 1),
                      table.cellTag(row, column).value<QColor>()});
        platform::yield();
    }
    return items;
}

void data_mining_chart(int page, int column, int kind)
{
    W12 &window = W12::get();
    window.PP->setValue(page);
    // The items are gathered before the chart is emptied, because gathering yields on each row;
    // clearing and refilling then run without a yield between them.
    const QList<MiningChartItem> items = miningChartItems(column);
    CHP &chart = *window.CH;
    chart.resetChart();
    chart.clearValues();
    for (const MiningChartItem &item : items)
        chart.addColoredValue(item.value, item.caption, item.colour);
    chart.charttype = kind;
    chart.redraw();
}

} // namespace ZQ
