#include "records/tableaccess.h"

#include <QDebug>

#include "platform/listbox.h"

namespace ZQ {
namespace {

// PLACEHOLDER: stands for the main window until its three lists exist; it holds no row and drops
// what it is given. The glue over W1::get() replaces it.
class NoTable : public WorkingTable {
public:
    int rowCount() const override { return 0; }
    QString cell(int, int) const override { return {}; }
    int selectedRow() const override { return -1; }
    void removeAllRows() override {}
    void appendRow(const TableRow &) override { qWarning("The main window's tables do not exist yet."); }
    void setEnabled(bool) override {}
};

class NoMainWindow : public MainWindowAccess {
public:
    WorkingTable &applications() override { return applications_; }
    WorkingTable &reviews() override { return reviews_; }
    int storeCount() override { return 0; }
    void setProcessLine(const QString &) override {}
    void setProgressValue(int) override {}
    void setProgressMaximum(int) override {}
    void setStarCount(int, const QString &) override {}
    void setRatingsCaption(const QString &) override {}

private:
    NoTable applications_;
    NoTable reviews_;
};

MainWindowAccess *&installedAccess()
{
    static MainWindowAccess *access = nullptr;
    return access;
}

} // namespace

int ListBoxTable::rowCount() const { return list_.listCount(); }

QString ListBoxTable::cell(int row, int column) const
{
    if (row < 0 || row >= list_.listCount() || column < 0 || column >= list_.columnCount())
        return {};
    return list_.cell(row, column);
}

int ListBoxTable::selectedRow() const { return list_.listIndex(); }

void ListBoxTable::removeAllRows() { list_.deleteAllRows(); }

void ListBoxTable::appendRow(const TableRow &cells) { list_.addRow(cells); }

void ListBoxTable::setEnabled(bool enabled) { list_.setEnabled(enabled); }

MainWindowAccess &mainWindowAccess()
{
    static NoMainWindow placeholder;
    return installedAccess() ? *installedAccess() : placeholder;
}

namespace testing {

void setMainWindowAccess(MainWindowAccess *access) { installedAccess() = access; }

} // namespace testing
} // namespace ZQ
