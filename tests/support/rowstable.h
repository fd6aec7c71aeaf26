#pragma once
// A working table held in a plain vector of rows, for tests and fuzzing without windows.

#include <QMap>
#include <vector>

#include "records/tableaccess.h"

namespace testsupport {

// Cells of a row by column.
using CellsByColumn = QMap<int, QString>;

// `row` with the cells of `cells` in place of its own.
inline ZQ::TableRow withCells(ZQ::TableRow row, const CellsByColumn &cells)
{
    for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell)
        row[cell.key()] = cell.value();
    return row;
}

class RowsTable : public ZQ::WorkingTable {
public:
    int rowCount() const override { return static_cast<int>(rows.size()); }
    QString cell(int row, int column) const override
    {
        return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].value(column) : QString();
    }
    int selectedRow() const override { return selected < rowCount() ? selected : -1; }
    void removeAllRows() override
    {
        rows.clear();
        selected = -1;
    }
    void appendRow(const ZQ::TableRow &cells) override { rows.push_back(cells); }
    void setEnabled(bool) override {}

    std::vector<ZQ::TableRow> rows;
    int selected = -1;
};

} // namespace testsupport
