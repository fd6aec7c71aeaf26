// The colouring of the data-mining table by its bands, the colour options and the four filters.
#include <QTreeView>
#include <functional>

#include "mining/countrystatistics.h"
#include "mining/miningwindow.h"
#include "platform/graphics.h"
#include "platform/thread.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

constexpr int countColumn = 2;
constexpr int meanColumn = 3;

void fillWith(platform::Graphics &g, const std::optional<QColor> &colour)
{
    if (!colour)
        return;
    g.setForeColor(*colour);
    g.fillRect(0, 0, g.width(), g.height());
}

// The filters' conditions, strict, on the numeric reading of a cell.
struct Filter {
    int column;
    std::function<bool(double)> removes;
};

// The index is that of the pressed button in P. As an example of the strict bounds, button 0
// removes "051" and keeps "050", and button 1 removes "048" and keeps "049".
Filter filterOf(int button)
{
    switch (button) {
    case 0: return {countColumn, [](double count) { return count > ZQ::numericReading(QStringLiteral("050")); }};
    case 1: return {countColumn, [](double count) { return count < ZQ::numericReading(QStringLiteral("049")); }};
    case 2: return {meanColumn, [](double mean) { return mean < ZQ::numericReading(QStringLiteral("2.98")); }};
    default: return {meanColumn, [](double mean) { return mean > ZQ::numericReading(QStringLiteral("3.99")); }};
    }
}

// The first row, from the top, that the filter removes; -1 when none.
int firstRemovedRow(const platform::ListBox &table, const Filter &filter)
{
    for (int row = 0; row < table.listCount(); ++row) {
        const bool removed = filter.removes(ZQ::numericReading(table.cell(row, filter.column)));
        platform::yield();
        if (removed)
            return row;
    }
    return -1;
}

} // namespace

bool W12::AL__CellBackgroundPaint(platform::ListBox &list, platform::Graphics &g, int row, int column)
{
    if (row < 0 || row >= list.listCount())
        return false;
    // The bands are worked out from the cell texts at each painting, not from the tags, and only
    // for the cells that need them.
    const auto meanColour = [&] { return ZQ::meanBand(list.cell(row, meanColumn)); };
    const auto countColour = [&] { return ZQ::countBand(list.cell(row, countColumn)); };
    // With both options on, each of the two columns shows its own band; with one, that band fills
    // the whole row. For a count of "007" and a mean of "4.50", both options give a red count cell
    // and a green mean cell, while the count option alone gives a red row.
    if (ZQ::W12CB && ZQ::W12CB1) {
        if (column == meanColumn)
            fillWith(g, meanColour());
        else if (column == countColumn)
            fillWith(g, countColour());
    } else if (ZQ::W12CB) {
        fillWith(g, meanColour());
    } else if (ZQ::W12CB1) {
        fillWith(g, countColour());
    } else {
        fillWith(g, ZQ::c_white);
    }
    return false;
}

void W12::AC__Action(platform::CheckBox &box)
{
    // Box 0 stands for the colours by mean, box 1 for those by count; the painting reads these two
    // flags, not the boxes.
    if (box.index() == 0)
        ZQ::W12CB = box.value();
    else
        ZQ::W12CB1 = box.value();
    // Selecting every row in turn has the list draw each one again under the new option.
    for (int row = 0; row < AL_->listCount(); ++row) {
        AL_->setListIndex(row);
        platform::yield();
    }
    AL_->setListIndex(-1);
    AL_->view()->viewport()->update();
}

void W12::P_Action(platform::PushButton &button)
{
    if (AL_->listCount() == 0) {
        ZQ::message_(ZQ::message_data_title(), ZQ::message_data_1(), *this);
        return;
    }
    const Filter filter = filterOf(button.index());
    // Each removal moves the later rows up, so the search starts again from the top instead of
    // going on from an index that would skip one. It ends with -1, which an emptied table gives as
    // well.
    for (int row = firstRemovedRow(*AL_, filter); row >= 0; row = firstRemovedRow(*AL_, filter)) {
        AL_->removeRow(row);
        if (AL_->listCount() == 0)
            ZQ::message_(ZQ::message_data_title(), ZQ::message_data_1(), *this);
    }
    // The totals still describe the removed rows until this call; with no rows left it blanks
    // them.
    ZQ::build_ratings_stat();
}
