/*
 * Lets the records code read and change the main window's lists, labels and progress bar through
 * an interface. The adapters keep list numbers instead of pointers and look the window up on each
 * call, so they hold no reference to a window that has been replaced.
 */
#include "mainwindow/windowtables.h"

#include "mainwindow/mainwindow.h"

namespace ZQ {
namespace {

class ListTable : public WorkingTable {
public:
    explicit ListTable(int index) : index_(index) {}

    int rowCount() const override { return list().listCount(); }
    QString cell(int row, int column) const override
    {
        const platform::ListBox &rows = list();
        // A row of -1, as when nothing is selected, gives an empty string and never reaches the
        // list.
        if (row < 0 || row >= rows.listCount() || column < 0 || column >= rows.columnCount())
            return {};
        return rows.cell(row, column);
    }
    int selectedRow() const override { return list().listIndex(); }
    void removeAllRows() override { list().deleteAllRows(); }
    void appendRow(const TableRow &cells) override { list().addRow(cells); }
    void setEnabled(bool enabled) override { list().setEnabled(enabled); }

private:
    platform::ListBox &list() const { return W1::get().L(index_); }

    int index_;
};

class MainWindowTables : public MainWindowAccess {
public:
    WorkingTable &applications() override { return applications_; }
    WorkingTable &reviews() override { return reviews_; }
    // Counts the rows now in the store list; it does not return the constant of the same name.
    int storeCount() override { return W1::get().L(2).listCount(); }
    void setProcessLine(const QString &text) override { W1::get().LX1(6).setText(text); }
    void setProgressValue(int value) override { W1::get().PB->setValue(value); }
    void setProgressMaximum(int maximum) override { W1::get().PB->setMaximum(maximum); }
    // The star number is itself the label's index, so 6 would overwrite the process line.
    void setStarCount(int stars, const QString &text) override { W1::get().LX1(stars).setText(text); }
    void setRatingsCaption(const QString &caption) override { W1::get().GB(5).setCaption(caption); }

private:
    ListTable applications_{1};
    ListTable reviews_{0};
};

} // namespace

MainWindowAccess &mainWindowTables()
{
    // Built at the first call, from two list numbers only.
    static MainWindowTables tables;
    return tables;
}

} // namespace ZQ
