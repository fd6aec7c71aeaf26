#pragma once
// A multi-column list: rows of text cells with cell and row tags, headings, column widths from
// a column-width text (columnwidths.h), column alignment, and one selected row at most.
//
// Change is raised whenever the selected row's index changes: by the user, by code, or by a
// removal; never when a value is set to what it already is. Rows are numbered from 0 and -1
// means "no row". Reading or writing a cell outside the rows or columns throws OutOfBounds.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <span>
#include <vector>

#include "platform/control.h"
#include "platform/packedcells.h"

class QKeyEvent;
class QMouseEvent;
class QTreeView;

namespace platform {

class Graphics;
class ListModel;

class ListBox : public Control {
    Q_OBJECT
public:
    enum class Alignment { Default, Left, Center, Right };

    ListBox(Window &window, const QString &name, int index, Control *container);
    ~ListBox() override;

    // Columns
    int columnCount() const;
    void setColumnCount(int columns);
    bool hasHeading() const;
    void setHasHeading(bool shown);
    QString heading(int column) const;
    void setHeading(int column, const QString &text);
    Alignment columnAlignment(int column) const;
    void setColumnAlignment(int column, Alignment alignment);
    const QString &columnWidths() const { return columnWidths_; }
    void setColumnWidths(const QString &widthsText);
    // The width a column has now, 0 when hidden.
    int columnWidth(int column) const;
    // A shown column is at least wide enough for its heading and for `sample` in the list's font,
    // whatever the width text gives it; the other columns make room in proportion to their widths.
    void setColumnMinimumText(int column, const QString &sample);
    void setColumnsResizable(bool resizable);
    // Automatic (-1) or a height in points.
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    // The vertical scroll bar: always shown, or only when needed (the default).
    void setScrollBarAlwaysShown(bool always);

    // Rows
    int listCount() const;
    void addRow(const QString &firstCell);
    void addRow(const QStringList &cells);
    // The same with the cells as UTF-8 bytes.
    void addRowUtf8(std::span<const QByteArrayView> cells);
    // Appends rows already packed, as one change.
    void addRows(std::vector<PackedCells> rows);
    void insertRow(int row, const QString &firstCell);
    void removeRow(int row);
    void deleteAllRows();
    // The row added (appended or inserted) last, -1 before any; it follows its row when rows
    // above it are removed, and names the last row when its own row is removed.
    int lastIndex() const { return lastIndex_; }

    QString cell(int row, int column) const;
    // The same as UTF-8, without a copy; valid until the list changes.
    QByteArrayView cellUtf8(int row, int column) const;
    // The texts of a row's cells, one per column, as the UTF-8 bytes the list holds, into `cells`;
    // valid until the row changes.
    void rowUtf8(int row, std::vector<QByteArrayView> &cells) const;
    // How many rows hold exactly each of `texts` (UTF-8) in column `column`: one pass over the rows'
    // own bytes, no cell converted.
    std::vector<int> countCellTexts(int column, std::span<const QByteArrayView> texts) const;
    void setCell(int row, int column, const QString &text);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // Selection: -1 for none. An index that names no row selects none.
    int listIndex() const { return selected_; }
    void setListIndex(int row);
    bool selected(int row) const { return row >= 0 && row == selected_; }
    void setSelected(int row, bool selected);
    // Scrolling: the row shown at the top.
    int scrollPosition() const;
    void setScrollPosition(int row);

    QTreeView *view() const;

    std::function<void(ListBox &)> onChange;
    // Row -1 for a click below the rows; x, y inside the cell. True skips the platform's own
    // handling (selecting the row).
    std::function<bool(ListBox &, int row, int column, int x, int y)> onCellClick;
    std::function<void(ListBox &)> onDoubleClick;
    // The key as one character: Backspace is chr(8), Return chr(13), the arrows chr(28) to chr(31).
    std::function<bool(ListBox &, const QString &key)> onKeyDown;
    // Paints a cell's background into g (the cell's size). True means the handler painted it
    // all: the platform then draws the text without its own background or selection colour.
    std::function<bool(ListBox &, Graphics &g, int row, int column)> onCellBackgroundPaint;
    std::function<bool(ListBox &, MenuItem &base, int x, int y)> onConstructContextualMenu;
    std::function<bool(ListBox &, MenuItem &item)> onContextualMenuAction;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool raiseConstructContextualMenu(MenuItem &base, int x, int y) override;
    bool raiseContextualMenuAction(MenuItem &item) override;
    bool hasContextualMenuHandler() const override;
    void keptOutOfReach() override;

private:
    friend class ListDelegate;
    void checkRow(int row) const;
    void checkColumn(int column) const;
    void checkCell(int row, int column) const;
    void insertCells(int row, const QStringList &cells);
    void insertPacked(int row, PackedCells cells);
    void changeSelection(int row, bool fromView = false);
    void showSelectionLater(bool scroll);
    void showSelectionInView();
    void viewSelectionChanged();
    void applyColumnWidths();
    std::vector<int> columnMinimums() const;
    int measureColumnMinimum(int column) const;
    // Measures again, at the next need, column `column` (every column for -1).
    void forgetColumnMinimum(int column = -1);
    void pressed(const QMouseEvent &press);
    void doubleClicked(const QMouseEvent &press);
    bool keyPressed(const QKeyEvent &key);
    bool paintCellBackground(Graphics &g, int row, int column);

    ListModel *model_;
    QTreeView *view_;
    QWidget *viewport_;
    QString columnWidths_;
    std::vector<QString> minimumTexts_;
    // Each column's minimum as last measured (-1: not measured), kept until its heading, its sample, the
    // fonts or the style change: widths are applied at every resize.
    mutable std::vector<int> minimums_;
    int rowHeight_ = -1;
    int selected_ = -1;
    int lastIndex_ = -1;
    bool syncingView_ = false;
    bool viewSyncQueued_ = false;
    bool scrollQueued_ = false;
};

} // namespace platform
