/*
 * Lets the record code read and change the window's tables, labels and progress bar through
 * interfaces instead of list boxes. mainWindowAccess() hands out either an installed replacement
 * or the one built-in object, whose two tables pass each call on to a list of W1. ListBoxTable
 * does the same for a list it is given by reference, which must outlive it. Both share the helpers
 * that check rows and columns before a cell or row is read. The base class versions further down
 * serve tables that supply just cell() and appendRow().
 */
#include "records/tableaccess.h"

#include <algorithm>

#include "mainwindow/mainwindow.h"

#include "platform/listbox.h"

namespace ZQ {
namespace {

bool holdsCell(const platform::ListBox &list, int row, int column)
{
    // Row -1, which means no selection, fails here too, so a caller may pass selectedRow() on
    // unchecked and gets an empty text.
    return row >= 0 && row < list.listCount() && column >= 0 && column < list.columnCount();
}

// The list counts its own bytes; a column outside the table holds none of the texts.
std::vector<int> countListTexts(const platform::ListBox &list, int column, std::span<const QByteArrayView> texts)
{
    // Still one count per text, so a caller can index the result by the position of its text.
    if (column < 0 || column >= list.columnCount())
        return std::vector<int>(texts.size(), 0);
    return list.countCellTexts(column, texts);
}

QString cellOf(const platform::ListBox &list, int row, int column)
{
    return holdsCell(list, row, column) ? list.cell(row, column) : QString();
}

bool rowUtf8Of(const platform::ListBox &list, int row, std::vector<QByteArrayView> &cells)
{
    // On false, `cells` is left as it was and may still hold the views of an earlier row.
    if (row < 0 || row >= list.listCount())
        return false;
    list.rowUtf8(row, cells);
    return true;
}

// One of the main window's lists, found again at each use: W1::get().L(index).
class MainWindowList : public WorkingTable {
public:
    explicit MainWindowList(int index) : index_(index) {}

    int rowCount() const override { return list().listCount(); }
    QString cell(int row, int column) const override { return cellOf(list(), row, column); }
    bool rowUtf8(int row, std::vector<QByteArrayView> &cells) const override
    {
        return rowUtf8Of(list(), row, cells);
    }
    std::vector<int> countCellTexts(int column, std::span<const QByteArrayView> texts) const override
    {
        return countListTexts(list(), column, texts);
    }
    int selectedRow() const override { return list().listIndex(); }
    void removeAllRows() override { list().deleteAllRows(); }
    void appendRow(const TableRow &cells) override { list().addRow(cells); }
    void appendRowUtf8(std::span<const QByteArrayView> cells) override { list().addRowUtf8(cells); }
    void appendRows(PackedRows rows) override { list().addRows(std::move(rows)); }
    void setEnabled(bool enabled) override { list().setEnabled(enabled); }

private:
    platform::ListBox &list() const { return W1::get().L(index_); }

    int index_;
};

class MainWindow : public MainWindowAccess {
public:
    WorkingTable &applications() override { return applications_; }
    WorkingTable &reviews() override { return reviews_; }
    int storeCount() override { return W1::get().L(2).listCount(); }
    void setProcessLine(const QString &text) override { W1::get().LX1(6).setText(text); }
    void setProgressValue(int value) override { W1::get().PB->setValue(value); }
    void setProgressMaximum(int maximum) override { W1::get().PB->setMaximum(maximum); }
    // The star number is itself the label index. It must stay within 1 to 5, because label 6 is
    // the process line.
    void setStarCount(int stars, const QString &text) override { W1::get().LX1(stars).setText(text); }
    void setRatingsCaption(const QString &caption) override { W1::get().GB(5).setCaption(caption); }

private:
    MainWindowList applications_{1};
    MainWindowList reviews_{0};
};

// Returns a reference to the pointer, so the same function serves for reading it and for setting
// it.
MainWindowAccess *&installedAccess()
{
    static MainWindowAccess *access = nullptr;
    return access;
}

} // namespace

int ListBoxTable::rowCount() const { return list_.listCount(); }

QString ListBoxTable::cell(int row, int column) const { return cellOf(list_, row, column); }

bool ListBoxTable::rowUtf8(int row, std::vector<QByteArrayView> &cells) const
{
    return rowUtf8Of(list_, row, cells);
}

std::vector<int> ListBoxTable::countCellTexts(int column, std::span<const QByteArrayView> texts) const
{
    return countListTexts(list_, column, texts);
}

// Each row adds to the first equal text at most. With texts "5", "4", "5" and rows "5", "5", "1",
// the counts are 2, 0, 0: the repeated "5" gets nothing and the "1" is not counted.
std::vector<int> TableRows::countCellTexts(int column, std::span<const QByteArrayView> texts) const
{
    std::vector<int> counts(texts.size(), 0);
    for (int row = 0; row < rowCount(); ++row) {
        const QString text = cell(row, column);
        const auto found = std::find_if(texts.begin(), texts.end(), [&text](QByteArrayView utf8) {
            return QAnyStringView::equal(text, QUtf8StringView(utf8));
        });
        if (found != texts.end())
            ++counts[std::size_t(found - texts.begin())];
    }
    return counts;
}

int ListBoxTable::selectedRow() const { return list_.listIndex(); }

void ListBoxTable::removeAllRows() { list_.deleteAllRows(); }

void ListBoxTable::appendRow(const TableRow &cells) { list_.addRow(cells); }

void ListBoxTable::appendRowUtf8(std::span<const QByteArrayView> cells) { list_.addRowUtf8(cells); }

void ListBoxTable::appendRows(PackedRows rows) { list_.addRows(std::move(rows)); }

// Unpacks each row and adds it through appendRow(), one at a time; a table that can take the
// packed rows whole overrides this.
void WorkingTable::appendRows(PackedRows rows)
{
    for (const platform::PackedCells &cells : rows) {
        TableRow row;
        row.reserve(cells.count());
        for (int column = 0; column < cells.count(); ++column)
            row << cells.text(column);
        appendRow(row);
    }
}

void WorkingTable::appendRowUtf8(std::span<const QByteArrayView> cells)
{
    TableRow row;
    row.reserve(qsizetype(cells.size()));
    // Bytes that are not valid UTF-8 become replacement characters here.
    for (const QByteArrayView cell : cells)
        row << QString::fromUtf8(cell);
    appendRow(row);
}

void ListBoxTable::setEnabled(bool enabled) { list_.setEnabled(enabled); }

MainWindowAccess &mainWindowAccess()
{
    // Building this object touches no window, since its tables hold just their list indexes. The
    // installed pointer is checked at each call, but a reference obtained earlier keeps pointing
    // to the former object.
    static MainWindow mainWindow;
    return installedAccess() ? *installedAccess() : mainWindow;
}

namespace testing {

// Only the pointer is kept, so the caller owns `access` and must reset it before destroying the
// object.
void setMainWindowAccess(MainWindowAccess *access) { installedAccess() = access; }

} // namespace testing
} // namespace ZQ
