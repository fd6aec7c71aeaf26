#pragma once
// What the record files, the star counts and the icon reach of the main window: its application
// table W1.L(1), its review table W1.L(0), the row count of its store list W1.L(2), its "Process :"
// line W1.LX1(6), its progress bar W1.PB, its star counters W1.LX1(1) to W1.LX1(5) and its ratings
// caption W1.GB(5). The tables are the only copy of the data; nothing here keeps rows of its own.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "platform/packedcells.h"

namespace platform {
class ListBox;
}

namespace ZQ {

// The cells of one row of a working table.
using TableRow = QStringList;
// Rows with their cells packed as the lists keep them.
using PackedRows = std::vector<platform::PackedCells>;

inline constexpr int applicationColumns = 28; // an application row, fields named by ZQ::ar3
inline constexpr int reviewColumns = 9;       // a review row, fields named by ZQ::ar4

// Rows of text cells, as a record writer reads them.
class TableRows {
public:
    virtual ~TableRows() = default;

    virtual int rowCount() const = 0;
    // The text of a cell; empty outside the table.
    virtual QString cell(int row, int column) const = 0;
    // How many rows hold exactly each of `texts` (UTF-8) in column `column`, in one pass.
    virtual std::vector<int> countCellTexts(int column, std::span<const QByteArrayView> texts) const;
    // The cells of a row, one per column, as the UTF-8 bytes the table holds them in, into `cells`;
    // valid until the row changes. False when the table holds its cells otherwise (read cell() then)
    // or has no such row.
    virtual bool rowUtf8(int, std::vector<QByteArrayView> &) const { return false; }
};

class WorkingTable : public TableRows {
public:
    // The selected row, -1 when none.
    virtual int selectedRow() const = 0;
    virtual void removeAllRows() = 0;
    // Appends a row: its column-0 text, then the other cells.
    virtual void appendRow(const TableRow &cells) = 0;
    // The same with the cells as UTF-8 bytes.
    virtual void appendRowUtf8(std::span<const QByteArrayView> cells);
    // Appends `rows` in their order, as one change.
    virtual void appendRows(PackedRows rows);
    virtual void setEnabled(bool enabled) = 0;
};

// A list box of a window seen as a working table.
class ListBoxTable : public WorkingTable {
public:
    explicit ListBoxTable(platform::ListBox &list) : list_(list) {}

    int rowCount() const override;
    QString cell(int row, int column) const override;
    std::vector<int> countCellTexts(int column, std::span<const QByteArrayView> texts) const override;
    bool rowUtf8(int row, std::vector<QByteArrayView> &cells) const override;
    int selectedRow() const override;
    void removeAllRows() override;
    void appendRow(const TableRow &cells) override;
    void appendRowUtf8(std::span<const QByteArrayView> cells) override;
    void appendRows(PackedRows rows) override;
    void setEnabled(bool enabled) override;

private:
    platform::ListBox &list_;
};

class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    virtual WorkingTable &applications() = 0; // W1.L(1)
    virtual WorkingTable &reviews() = 0;      // W1.L(0)
    virtual int storeCount() = 0;             // rows of W1.L(2)
    virtual void setProcessLine(const QString &text) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    // `stars` from 1 to 5.
    virtual void setStarCount(int stars, const QString &text) = 0;
    virtual void setRatingsCaption(const QString &caption) = 0;
};

// The main window as the code above sees it.
MainWindowAccess &mainWindowAccess();

namespace testing {
// While set, the code above works on `access` instead of the main window; nullptr restores it.
void setMainWindowAccess(MainWindowAccess *access);
} // namespace testing

} // namespace ZQ
