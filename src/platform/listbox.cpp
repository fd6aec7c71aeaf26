/*
 * Shows rows of packed UTF-8 cells in a QTreeView, keeping the program's rows and selection apart
 * from what the view has been told. Data changes take effect in the model at once, while appended
 * rows and selection changes usually reach the view later, batched in the event loop. syncingView_
 * is set while this code changes rows or selection itself, so that the view's selection signals
 * are not taken for the user's. An event filter turns mouse and key events into the program's
 * callbacks, and selection changes go through changeSelection.
 */
#include "platform/listbox.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/columnwidths.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "platform/packedcells.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The cells of `cells` as a row of `columns` cells, their bytes as they are.
PackedCells repacked(const PackedCells &cells, int columns)
{
    // These are views into `cells`, which addRows overwrites only after the new row has been built
    // from them.
    std::vector<QByteArrayView> bytes;
    for (int column = 0; column < cells.count(); ++column)
        bytes.push_back(cells.textUtf8(column));
    return PackedCells(bytes, columns);
}

// What a cell shows of its text: more than the widest column holds, so that the view elides it as
// usual, yet never so much that laying out the visible cells takes long.
constexpr qsizetype shownCellBytes = 512;

// A cell is shown on one line (so rows keep one height): its line breaks show as blanks.
QString oneLine(QString text)
{
    // The pair goes first, so that CR LF becomes one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

// Holds the list's data and answers the view's questions about it. `rows` has every row the
// program added, `shownRows` how many of them the view knows of. The two differ only while
// appended rows wait to be announced; the other changes to the rows bring them level first or
// reset both.
class ListModel : public QAbstractTableModel {
public:
    // Tags are rare: a row has room for them only once one is set, so that a row stays small.
    struct Tags {
        QVariant row;
        // Empty until a cell of the row is tagged, and possibly shorter than the present column
        // count, so a reader checks the size first.
        std::vector<QVariant> cells;
    };
    struct Row {
        PackedCells cells;
        std::unique_ptr<Tags> tags;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The rows the views have been told of: appended rows are told later (showAppended).
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : shownRows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns;
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        const Qt::ItemFlags selectable = rowsSelectable ? Qt::ItemIsSelectable : Qt::NoItemFlags;
        return Qt::ItemIsEnabled | selectable | Qt::ItemNeverHasChildren;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The text is cut before it is decoded, which bounds the work for a huge cell; text() and
        // textUtf8() still read the whole of it.
        if (role == Qt::DisplayRole)
            return oneLine(textOfUtf8(leadingUtf8(textUtf8(index.row(), index.column()), shownCellBytes)));
        if (role == Qt::TextAlignmentRole)
            return alignmentFlags(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The vectors below are indexed without a check, so a section out of range has to be
        // answered here.
        if (orientation != Qt::Horizontal || section < 0 || section >= columns)
            return {};
        if (role == Qt::DisplayRole)
            return headings[size_t(section)];
        if (role == Qt::TextAlignmentRole)
            return alignmentFlags(section);
        return {};
    }

    QString text(int row, int column) const
    {
        return rows[size_t(row)].cells.text(column);
    }
    QByteArrayView textUtf8(int row, int column) const { return rows[size_t(row)].cells.textUtf8(column); }
    // Reads the rows directly, so appended rows the view has not been told of are counted too. A
    // cell counts for the first equal entry of `texts` only: cells "a", "b", "a" against texts
    // "a", "b", "a" give 2, 1, 0.
    std::vector<int> countTexts(int column, std::span<const QByteArrayView> texts) const
    {
        // Each row is a block of its own: the ones a few rows ahead are fetched while this one is read.
        constexpr std::size_t ahead = 16;
        std::vector<int> counts(texts.size(), 0);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (row + ahead < rows.size())
                rows[row + ahead].cells.prefetch();
            const QByteArrayView text = rows[row].cells.textUtf8(column);
            const auto found = std::find(texts.begin(), texts.end(), text);
            if (found != texts.end())
                ++counts[std::size_t(found - texts.begin())];
        }
        return counts;
    }
    void setText(int row, int column, const QString &value)
    {
        rows[size_t(row)].cells.set(column, value, columns);
        if (row >= shownRows)
            return; // the views read it when they are told of the row
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    // Rows appended one after the other reach the views as one insertion: when control is back in
    // the event loop, or before anything else changes the model or looks at it through a view.
    void append(Row row)
    {
        rows.push_back(std::move(row));
        showAppendedLater();
    }
    // Announces the rows from shownRows to the end: with 5 shown and 8 held, rows 5 to 7 are
    // inserted and shownRows becomes 8. The data is already in place, but rowCount() reports
    // shownRows, so the view sees the count grow between the begin and end calls, as Qt requires.
    void showAppended()
    {
        if (shownRows == int(rows.size()))
            return;
        beginInsertRows(QModelIndex(), shownRows, int(rows.size()) - 1);
        shownRows = int(rows.size());
        endInsertRows();
    }
    void insert(int position, Row row)
    {
        // The view must know of all earlier rows before it is told of a position among them, or
        // its count and the model's would disagree.
        showAppended();
        beginInsertRows(QModelIndex(), position, position);
        rows.insert(rows.begin() + position, std::move(row));
        ++shownRows;
        endInsertRows();
    }
    void removeAt(int position)
    {
        showAppended();
        beginRemoveRows(QModelIndex(), position, position);
        rows.erase(rows.begin() + position);
        --shownRows;
        endRemoveRows();
    }
    void clear()
    {
        // Appended rows not yet announced vanish with the rest; a queued showAppended() then finds
        // both counts equal and does nothing.
        beginResetModel();
        rows.clear();
        shownRows = 0;
        endResetModel();
    }
    void setColumns(int count)
    {
        // After a reset the view reads everything again, so waiting rows simply count as shown and
        // need no insertion of their own. New columns start with an empty heading and the default
        // alignment; the rows held are not repacked here.
        beginResetModel();
        columns = count;
        headings.resize(size_t(count));
        alignments.resize(size_t(count), ListBox::Alignment::Default);
        shownRows = int(rows.size());
        endResetModel();
    }
    void setAlignment(int column, ListBox::Alignment alignment)
    {
        alignments[size_t(column)] = alignment;
        emit headerDataChanged(Qt::Horizontal, column, column);
        // Without shown rows there is no last row to name, and the range would end at row -1.
        if (shownRows > 0)
            emit dataChanged(index(0, column), index(shownRows - 1, column), {Qt::TextAlignmentRole});
    }
    QVariant alignmentFlags(int column) const
    {
        switch (alignments[size_t(column)]) {
        case ListBox::Alignment::Left:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ListBox::Alignment::Center:
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        case ListBox::Alignment::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ListBox::Alignment::Default:
            break;
        }
        // An empty answer leaves the alignment to the view's own default.
        return {};
    }

    // Creates the row's tags on first use, so it is for writing only; the getters test the pointer
    // instead and leave untagged rows small.
    Tags &tagsOf(int row)
    {
        std::unique_ptr<Tags> &tags = rows[size_t(row)].tags;
        if (!tags)
            tags = std::make_unique<Tags>();
        return *tags;
    }

    std::vector<Row> rows;
    int shownRows = 0;
    int columns = 1;
    bool rowsSelectable = true;
    std::vector<QString> headings{QString()};
    std::vector<ListBox::Alignment> alignments{ListBox::Alignment::Default};

private:
    void showAppendedLater()
    {
        // One queued call serves all appends made before it runs: a loop adding 1000 rows causes
        // one insertion of 1000 rows, unless something has them shown earlier.
        if (showQueued_)
            return;
        showQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            guardedSlot([this] {
                // Cleared first, so that a row appended in response to the insertion can queue a
                // call of its own.
                showQueued_ = false;
                showAppended();
            }),
            Qt::QueuedConnection);
    }

    bool showQueued_ = false;
};

// Row height, and the cell-background paint event before the platform's own drawing.
class ListDelegate : public QStyledItemDelegate {
public:
    ListDelegate(ListBox &list, QObject *parent) : QStyledItemDelegate(parent), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 or less keeps the height the style works out.
        if (list_.rowHeight_ > 0)
            size.setHeight(list_.rowHeight_);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (list_.onCellBackgroundPaint && paintBackground(painter, option, index)) {
            // The handler has painted the background, so the cell is drawn as unselected: the
            // selection highlight would otherwise cover that painting. The text still goes on top.
            QStyleOptionViewItem plain(option);
            plain.state &= ~QStyle::State_Selected;
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    bool paintBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        painter->save();
        // The handler draws in coordinates that start at the cell's top left corner, and the clip
        // keeps it from painting over neighbouring cells. The painter is shared with the rest of
        // the view, hence the save and restore around it.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        Graphics g(*painter, option.rect.size());
        const bool handled = list_.paintCellBackground(g, index.row(), index.column());
        painter->restore();
        return handled;
    }

    ListBox &list_;
};

namespace {

// The key as the program's handlers expect it: one character.
QString keyText(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        // A key without text, such as Shift alone, gives an empty string, which keyPressed()
        // leaves to the view.
        return key.text().left(1);
    }
}

} // namespace

ListBox::ListBox(Window &window, const QString &name, int index, Control *container)
    : Control(window, new QTreeView, name, index, container), model_(new ListModel(this)),
      view_(static_cast<QTreeView *>(widget()))
{
    view_->setModel(model_);
    view_->setItemDelegate(new ListDelegate(*this, view_));
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    // The view may then measure one row and use its height for all, which matters for long lists.
    // It relies on cells being shown on one line.
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAllColumnsShowFocus(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setTextElideMode(Qt::ElideRight);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    // The style's own minimum could be wider than a column computed by applyColumnWidths(); 1 lets
    // narrow widths through.
    view_->header()->setMinimumSectionSize(1);
    view_->header()->setSectionResizeMode(QHeaderView::Fixed);
    // setModel() gives the view its selection model, so this connection has to come after it.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { viewSelectionChanged(); });
    viewport_ = view_->viewport();
    // Mouse events arrive at the viewport and key events at the view itself, so both are watched.
    watchPointerEvents(viewport_);
    view_->installEventFilter(this);
}

ListBox::~ListBox() = default;

QTreeView *ListBox::view() const
{
    // Whoever is handed the view may look at its rows, so waiting ones are announced first.
    // Members that can leave them waiting use view_ directly.
    model_->showAppended();
    return view_;
}

int ListBox::columnCount() const
{
    return model_->columns;
}

void ListBox::setColumnCount(int columns)
{
    // There is no list without columns: 0 or a negative count becomes 1.
    model_->setColumns(qMax(1, columns));
    forgetColumnMinimum();
    applyColumnWidths();
    // The model reset dropped the view's selection but not selected_, so the view is brought back
    // in line with it.
    showSelectionLater(false);
}

bool ListBox::hasHeading() const
{
    return !view_->isHeaderHidden();
}

void ListBox::setHasHeading(bool shown)
{
    view_->setHeaderHidden(!shown);
    // A heading counts towards its column's minimum width only while headings are shown.
    forgetColumnMinimum();
}

QString ListBox::heading(int column) const
{
    checkColumn(column);
    return model_->headings[size_t(column)];
}

void ListBox::setHeading(int column, const QString &text)
{
    checkColumn(column);
    model_->headings[size_t(column)] = text;
    forgetColumnMinimum(column);
    // The heading was written straight into the model's vector, so the view learns of it only
    // through this signal.
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
    applyColumnWidths();
}

ListBox::Alignment ListBox::columnAlignment(int column) const
{
    checkColumn(column);
    return model_->alignments[size_t(column)];
}

void ListBox::setColumnAlignment(int column, Alignment alignment)
{
    checkColumn(column);
    model_->setAlignment(column, alignment);
}

void ListBox::setColumnWidths(const QString &widthsText)
{
    columnWidths_ = widthsText;
    applyColumnWidths();
}

int ListBox::columnWidth(int column) const
{
    checkColumn(column);
    return view_->header()->isSectionHidden(column) ? 0 : view_->header()->sectionSize(column);
}

void ListBox::setColumnMinimumText(int column, const QString &sample)
{
    checkColumn(column);
    // The samples may cover fewer columns than the list has; measureColumnMinimum() takes a
    // missing one as no sample.
    if (minimumTexts_.size() <= size_t(column))
        minimumTexts_.resize(size_t(column) + 1);
    minimumTexts_[size_t(column)] = sample;
    forgetColumnMinimum(column);
    applyColumnWidths();
}

std::vector<int> ListBox::columnMinimums() const
{
    // A value of -1 marks a column not yet measured. Only those are measured here, the others come
    // from the cache, and a cleared cache fills up with -1 again.
    minimums_.resize(size_t(columnCount()), -1);
    for (int column = 0; column < columnCount(); ++column) {
        if (minimums_[size_t(column)] < 0)
            minimums_[size_t(column)] = measureColumnMinimum(column);
    }
    return minimums_;
}

// In pixels of the present fonts: the heading as the header draws it, the sample as a cell draws it.
int ListBox::measureColumnMinimum(int column) const
{
    // The result is the larger of the heading's and the sample's width, and 0, meaning no minimum,
    // when the column has neither.
    int minimum = 0;
    if (hasHeading() && !model_->headings[size_t(column)].isEmpty()) {
        const QHeaderView *header = view_->header();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = column;
        option.text = model_->headings[size_t(column)];
        minimum = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    }
    const QString sample = size_t(column) < minimumTexts_.size() ? minimumTexts_[size_t(column)] : QString();
    if (!sample.isEmpty()) {
        // A cell's text is inset on both sides by the focus frame margin plus one pixel: a margin
        // of 2 gives 2 * (2 + 1) = 6.
        const int cellMargins = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1);
        // Rounding up keeps a fraction of a pixel from eliding the sample: an advance of 70.2
        // becomes 71, with margins of 6 it needs 77, and a heading of 60 is then outdone.
        minimum = qMax(minimum, int(std::ceil(QFontMetricsF(view_->font()).horizontalAdvance(sample))) + cellMargins);
    }
    return minimum;
}

void ListBox::forgetColumnMinimum(int column)
{
    // A negative column forgets all minimums. A column beyond the cache needs nothing, as
    // columnMinimums() adds it unmeasured.
    if (column < 0)
        minimums_.clear();
    else if (size_t(column) < minimums_.size())
        minimums_[size_t(column)] = -1;
}

void ListBox::applyColumnWidths()
{
    // The widths are worked out anew from the stored text and the viewport's present width, which
    // is why a resize calls this again. A width the user has dragged therefore lasts only until
    // the next call.
    const std::vector<int> widths = fitColumnMinimums(
        computeColumnWidths(parseColumnWidths(columnWidths_), columnCount(), view_->viewport()->width()),
        columnMinimums());
    QHeaderView *header = view_->header();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = widths[size_t(column)];
        // A section cannot be sized below 1 pixel, so a width of 0 or less hides the column
        // instead. A later positive width shows it again before sizing it.
        header->setSectionHidden(column, width <= 0);
        if (width > 0)
            header->resizeSection(column, width);
    }
}

void ListBox::setColumnsResizable(bool resizable)
{
    view_->header()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void ListBox::setDefaultRowHeight(int height)
{
    rowHeight_ = height;
    // Makes the view ask the delegate for row heights again.
    view_->doItemsLayout();
}

void ListBox::setScrollBarAlwaysShown(bool always)
{
    view_->setVerticalScrollBarPolicy(always ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

int ListBox::listCount() const
{
    return int(model_->rows.size());
}

void ListBox::addRow(const QString &firstCell)
{
    insertRow(listCount(), firstCell);
}

void ListBox::addRow(const QStringList &cells)
{
    insertCells(listCount(), cells);
}

void ListBox::addRowUtf8(std::span<const QByteArrayView> cells)
{
    insertPacked(listCount(), PackedCells(cells, columnCount()));
}

void ListBox::addRows(std::vector<PackedCells> rows)
{
    if (rows.empty())
        return;
    model_->rows.reserve(model_->rows.size() + rows.size());
    for (PackedCells &cells : rows) {
        // Rows may arrive packed for another number of columns; they are rebuilt to match this
        // list.
        if (cells.count() != columnCount())
            cells = repacked(cells, columnCount());
        model_->rows.push_back({std::move(cells), nullptr});
    }
    // These rows are announced at once, in one insertion together with any still waiting from
    // earlier appends. All of them come after the selected row, so the selection needs no shift.
    syncingView_ = true;
    model_->showAppended();
    syncingView_ = false;
    lastIndex_ = listCount() - 1;
}

void ListBox::insertRow(int row, const QString &firstCell)
{
    insertCells(row, QStringList{firstCell});
}

void ListBox::insertCells(int row, const QStringList &cells)
{
    // A row equal to listCount() is valid and appends.
    if (row < 0 || row > listCount())
        throw OutOfBounds(QStringLiteral("%1: cannot insert at row %2").arg(name()).arg(row).toStdString());
    insertPacked(row, PackedCells(cells, columnCount()));
}

void ListBox::insertPacked(int row, PackedCells cells)
{
    ListModel::Row added;
    added.cells = std::move(cells);
    syncingView_ = true;
    // Only a row at the end can wait to be announced; one further up moves rows the view already
    // knows, so the model tells the view immediately.
    if (row == listCount())
        model_->append(std::move(added));
    else
        model_->insert(row, std::move(added));
    syncingView_ = false;
    lastIndex_ = row;
    // The selection stays with its row, not its number: with row 3 selected, inserting at 2 or 3
    // makes it 4, inserting at 4 leaves it. No selection is -1 and never passes this test.
    if (selected_ >= row)
        changeSelection(selected_ + 1);
}

void ListBox::removeRow(int row)
{
    checkRow(row);
    // Removing the selected row makes the view change its own selection; that is ignored here, and
    // the new selection is worked out below.
    syncingView_ = true;
    model_->removeAt(row);
    syncingView_ = false;
    // With lastIndex_ at 5, removing row 2 makes it 4. Removing row 5 itself moves it to the last
    // row left, or to -1 when the list is now empty.
    if (lastIndex_ > row)
        --lastIndex_;
    else if (lastIndex_ == row)
        lastIndex_ = listCount() - 1;
    // Removing the selected row leaves nothing selected; removing one above it shifts the
    // selection up. This comes last because it may run onChange, whose handler should find the
    // rows and lastIndex_ already settled.
    if (selected_ == row)
        changeSelection(-1);
    else if (selected_ > row)
        changeSelection(selected_ - 1);
}

void ListBox::deleteAllRows()
{
    syncingView_ = true;
    model_->clear();
    syncingView_ = false;
    lastIndex_ = -1;
    changeSelection(-1);
}

void ListBox::checkRow(int row) const
{
    // The model indexes its rows without a check, so a bad row must be stopped before it gets
    // there. Rows not yet announced to the view are valid too.
    if (row < 0 || row >= listCount())
        throw OutOfBounds(QStringLiteral("%1: no row %2").arg(name()).arg(row).toStdString());
}

void ListBox::checkColumn(int column) const
{
    if (column < 0 || column >= columnCount())
        throw OutOfBounds(QStringLiteral("%1: no column %2").arg(name()).arg(column).toStdString());
}

void ListBox::checkCell(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
}

QString ListBox::cell(int row, int column) const
{
    checkCell(row, column);
    return model_->text(row, column);
}

QByteArrayView ListBox::cellUtf8(int row, int column) const
{
    checkCell(row, column);
    // The result refers to bytes held by the list and not to a copy, so a caller must not keep it
    // across a change to the list.
    return model_->textUtf8(row, column);
}

std::vector<int> ListBox::countCellTexts(int column, std::span<const QByteArrayView> texts) const
{
    checkColumn(column);
    return model_->countTexts(column, texts);
}

void ListBox::rowUtf8(int row, std::vector<QByteArrayView> &cells) const
{
    checkRow(row);
    const PackedCells &held = model_->rows[size_t(row)].cells;
    // Clearing keeps the vector's capacity, so a caller passing the same one for many rows saves
    // allocations. The views put into it refer to the row's own bytes.
    cells.clear();
    for (int column = 0; column < columnCount(); ++column)
        cells.push_back(held.textUtf8(column));
}

void ListBox::setCell(int row, int column, const QString &text)
{
    checkCell(row, column);
    model_->setText(row, column, text);
}

QVariant ListBox::cellTag(int row, int column) const
{
    checkCell(row, column);
    const ListModel::Row &r = model_->rows[size_t(row)];
    // A row without tags, or with fewer tag places than this column needs, answers an empty value
    // and is not given any room by being read.
    return r.tags && size_t(column) < r.tags->cells.size() ? r.tags->cells[size_t(column)] : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant &tag)
{
    checkCell(row, column);
    std::vector<QVariant> &tags = model_->tagsOf(row).cells;
    // Makes room for all present columns at once, on the first tag or after columns were added.
    if (tags.size() <= size_t(column))
        tags.resize(size_t(columnCount()));
    tags[size_t(column)] = tag;
}

QVariant ListBox::rowTag(int row) const
{
    checkRow(row);
    const ListModel::Row &r = model_->rows[size_t(row)];
    return r.tags ? r.tags->row : QVariant();
}

void ListBox::setRowTag(int row, const QVariant &tag)
{
    checkRow(row);
    model_->tagsOf(row).row = tag;
}

void ListBox::setListIndex(int row)
{
    // A row out of range means no selection here and is no error, unlike in setSelected().
    if (row < 0 || row >= listCount())
        row = -1;
    changeSelection(row);
    // Asked for even when the row was selected already, so that setting the same index again still
    // scrolls it into view.
    showSelectionLater(true);
}

void ListBox::setSelected(int row, bool selected)
{
    checkRow(row);
    // Deselecting a row other than the selected one changes nothing.
    if (selected)
        setListIndex(row);
    else if (row == selected_)
        setListIndex(-1);
}

void ListBox::changeSelection(int row, bool fromView)
{
    // An unchanged row stops here, so onChange runs only for a real change.
    if (row == selected_)
        return;
    // Stored before onChange runs, so that the handler reads the new row and may itself select
    // another.
    selected_ = row;
    if (!fromView)
        showSelectionLater(false);
    if (onChange)
        guarded([this] { onChange(*this); });
}

// The view follows once control is back in the event loop: selecting in a view whose rows
// changed makes it lay out all its rows, which a loop adding and selecting rows would repeat.
void ListBox::showSelectionLater(bool scroll)
{
    // Requests made before the view catches up are merged: one that wants scrolling is enough, and
    // a later one without it does not cancel it.
    scrollQueued_ |= scroll;
    if (viewSyncQueued_)
        return;
    viewSyncQueued_ = true;
    QTimer::singleShot(0, this, guardedSlot([this] { showSelectionInView(); }));
}

void ListBox::showSelectionInView()
{
    viewSyncQueued_ = false;
    syncingView_ = true;
    // The selected row may be one just appended; until the view is told of it, the model has no
    // valid index for it.
    model_->showAppended();
    QItemSelectionModel *selection = view_->selectionModel();
    // A list out of reach shows no selection and no current row: nothing there to look selected or focused.
    if (outOfReach()) {
        // Unlike clearSelection() below, this drops the current row as well.
        selection->clear();
    } else if (selected_ < 0) {
        selection->clearSelection();
    } else {
        const QModelIndex row = model_->index(selected_, 0);
        const bool autoScroll = view_->hasAutoScroll();
        // Making a row current would otherwise scroll to it by itself; the view is to move only
        // when a scroll was asked for.
        view_->setAutoScroll(false);
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->setAutoScroll(autoScroll);
        if (scrollQueued_)
            view_->scrollTo(row);
    }
    scrollQueued_ = false;
    syncingView_ = false;
}

void ListBox::viewSelectionChanged()
{
    // The change comes from this code bringing the view in line, so selected_ is already right or
    // about to be set.
    if (syncingView_)
        return;
    // Whatever reaches the view of a list out of reach (an assistive tool, the view's own code), the
    // selection stays the program's.
    if (outOfReach()) {
        showSelectionLater(false);
        return;
    }
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    // Passing true tells changeSelection() that the view shows this row already and needs no
    // update.
    changeSelection(rows.isEmpty() ? -1 : rows.constFirst().row(), true);
}

int ListBox::scrollPosition() const
{
    // Goes through view(), so that the scroll bar takes appended rows into account.
    return view()->verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row)
{
    // A row still waiting to be announced has no index to scroll to. A row out of range is
    // ignored.
    model_->showAppended();
    if (row >= 0 && row < listCount())
        view_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
}

// The platform selects the clicked row itself (none below the rows) unless the handler says
// it handled the click.
void ListBox::pressed(const QMouseEvent &press)
{
    if (press.button() != Qt::LeftButton)
        return;
    const QPoint at = press.position().toPoint();
    const QModelIndex index = view_->indexAt(at);
    const int row = index.isValid() ? index.row() : -1;
    // The handler gets the position within the cell: a press at x 130 in a column starting at 100
    // gives x 30. Right of the last column, column is -1 and x stays relative to the viewport;
    // below the last row, the same goes for row and y.
    const int column = view_->header()->logicalIndexAt(at.x());
    const int x = column >= 0 ? at.x() - view_->header()->sectionViewportPosition(column) : at.x();
    const int y = index.isValid() ? at.y() - view_->visualRect(index).top() : at.y();
    // Without a handler the click counts as not handled. When one returns true, the list takes
    // neither the focus nor the selection from this click.
    const bool handled = onCellClick && guarded([&] { return onCellClick(*this, row, column, x, y); });
    if (handled)
        return;
    if (view_->focusPolicy() != Qt::NoFocus)
        view_->setFocus(Qt::MouseFocusReason);
    changeSelection(row);
}

// The second press of a double click: the row under the pointer is selected (as the first
// press did) before DoubleClick.
void ListBox::doubleClicked(const QMouseEvent &press)
{
    if (press.button() != Qt::LeftButton)
        return;
    const QModelIndex index = view_->indexAt(press.position().toPoint());
    // If this changes the row, onChange runs before onDoubleClick.
    changeSelection(index.isValid() ? index.row() : -1);
    if (onDoubleClick)
        guarded([this] { onDoubleClick(*this); });
}

bool ListBox::keyPressed(const QKeyEvent &key)
{
    const QString text = keyText(key);
    // False hands the key on to the view, whose own navigation then applies; a handler returning
    // true keeps it from the view.
    if (text.isEmpty() || !onKeyDown)
        return false;
    return guarded([&] { return onKeyDown(*this, text); });
}

bool ListBox::paintCellBackground(Graphics &g, int row, int column)
{
    // Has no test for a missing handler of its own: the delegate checks that one is set before
    // painting.
    return guarded([&] { return onCellBackgroundPaint(*this, g, row, column); });
}

// Also called while the view is being destroyed: only pointers are compared then.
bool ListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed(*static_cast<QMouseEvent *>(event));
            // The view never sees the press, so it cannot select a row by itself before or against
            // the handler's answer.
            return true;
        case QEvent::MouseButtonDblClick:
            doubleClicked(*static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::Resize:
            // The event is then passed on, as the viewport needs it too.
            applyColumnWidths();
            break;
        default:
            break;
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        return keyPressed(*static_cast<QKeyEvent *>(event));
    } else if (watched == view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        // The minimums are in pixels of the old font and style, so they must be measured again
        // before the widths are applied.
        forgetColumnMinimum();
        applyColumnWidths();
    }
    return Control::eventFilter(watched, event);
}

bool ListBox::raiseConstructContextualMenu(MenuItem &base, int x, int y)
{
    return onConstructContextualMenu && guarded([&] { return onConstructContextualMenu(*this, base, x, y); });
}

bool ListBox::raiseContextualMenuAction(MenuItem &item)
{
    return onContextualMenuAction && guarded([&] { return onContextualMenuAction(*this, item); });
}

// Nothing in the view is selectable or focusable any more, for the user or an assistive tool; the
// list keeps its own selection.
void ListBox::keptOutOfReach()
{
    // The flag makes the model report its rows as not selectable, which also reaches code that
    // asks the model and not the view; the selection mode stops the view itself.
    model_->rowsSelectable = false;
    view_->setSelectionMode(QAbstractItemView::NoSelection);
}

bool ListBox::hasContextualMenuHandler() const
{
    return bool(onConstructContextualMenu);
}

} // namespace platform
