#include "records/tableaccess.h"

#include "mainwindow/mainwindow.h"

namespace ZQ {
namespace {

// One of the main window's lists, found again at each use: W1::get().L(index).
class MainWindowList : public WorkingTable {
public:
    explicit MainWindowList(int index) : index_(index) {}

    int rowCount() const override { return list().listCount(); }
    QString cell(int row, int column) const override
    {
        const platform::ListBox &box = list();
        if (row < 0 || row >= box.listCount() || column < 0 || column >= box.columnCount())
            return {};
        return box.cell(row, column);
    }
    int selectedRow() const override { return list().listIndex(); }
    void removeAllRows() override { list().deleteAllRows(); }
    void appendRow(const TableRow &cells) override { list().addRow(cells); }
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
    // PLACEHOLDER: the main-window issue sets W1.LX1(6), W1.PB, W1.LX1(1) to W1.LX1(5) and W1.GB(5) here;
    // the placeholder window has none of them yet.
    void setProcessLine(const QString &) override {}
    void setProgressValue(int) override {}
    void setProgressMaximum(int) override {}
    void setStarCount(int, const QString &) override {}
    void setRatingsCaption(const QString &) override {}

private:
    MainWindowList applications_{1};
    MainWindowList reviews_{0};
};

MainWindowAccess *&installedAccess()
{
    static MainWindowAccess *access = nullptr;
    return access;
}

} // namespace

MainWindowAccess &mainWindowAccess()
{
    static MainWindow mainWindow;
    return installedAccess() ? *installedAccess() : mainWindow;
}

namespace testing {

void setMainWindowAccess(MainWindowAccess *access) { installedAccess() = access; }

} // namespace testing
} // namespace ZQ
