/*
 * Draws a read-only text that wraps at blanks, and lets the user select and copy it with the
 * mouse, keys or a context menu. Wrapping yields only a list of start positions in the untouched
 * text; sizes, painting and the conversions between points and positions are worked out from that
 * list, which is remembered per width until the font changes. Painting and hit testing lay each
 * line out again by itself, unwrapped, so that both see the same character places. The selection
 * is an anchor and a cursor, changed through one method that clamps them, repaints and tells
 * assistive tools.
 */
#include "platform/messagetext.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <cmath>

#include "platform/messagetextaccessible.h"

namespace platform {
namespace {

qint64 lineLayouts = 0;

// Past this many widths the remembered line starts are dropped (a box being resized).
constexpr qsizetype rememberedWidths = 16;

bool fits(const QString &text, qsizetype from, qsizetype to, const QFontMetricsF &metrics, qreal width)
{
    // A text exactly as wide as the line still fits. Callers measure up to the end of a word, so
    // the blanks after it can hang over the edge without forcing a break.
    return metrics.horizontalAdvance(text.sliced(from, to - from)) <= width;
}

qsizetype skipBlanks(const QString &text, qsizetype at, qsizetype end)
{
    while (at < end && text.at(at).isSpace())
        ++at;
    return at;
}

qsizetype skipWord(const QString &text, qsizetype at, qsizetype end)
{
    while (at < end && !text.at(at).isSpace())
        ++at;
    return at;
}

// Breaks the word that ends at `wordEnd`, on the line from `lineStart`, between characters until its
// rest fits; returns where its last line starts.
qsizetype breakInsideWord(const QString &text, qsizetype lineStart, qsizetype wordEnd, const QFontMetricsF &metrics,
                          qreal width, QList<qsizetype> &starts)
{
    // Boundaries are those of graphemes, so a surrogate pair or a letter with combining marks is
    // not cut in two.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // Each round takes the longest piece that fits. With characters 10 wide and a width of 40, a
    // ten-letter word from 0 is cut at 4 and 8; the two letters left over fit, so 8 is returned.
    while (!fits(text, lineStart, wordEnd, metrics, width)) {
        characters.setPosition(lineStart);
        qsizetype cut = characters.toNextBoundary(); // one character at least
        for (qsizetype next = characters.toNextBoundary(); next > 0 && next <= wordEnd; next = characters.toNextBoundary()) {
            if (!fits(text, lineStart, next, metrics, width))
                break;
            cut = next;
        }
        // Nothing is left to cut once the first character reaches the word's end, so a character
        // wider than the line stays on it. At width 0, "abc" from 0 gives starts at 1 and 2 and
        // none at 3.
        if (cut < 0 || cut >= wordEnd)
            break;
        lineStart = cut;
        starts << lineStart;
    }
    return lineStart;
}

// The line starts of the paragraph [from, to), which starts a line.
void wrapParagraph(const QString &text, qsizetype from, qsizetype to, const QFontMetricsF &metrics, qreal width,
                   QList<qsizetype> &starts)
{
    qsizetype lineStart = from;
    qsizetype at = from;
    while (true) {
        const qsizetype wordStart = skipBlanks(text, at, to);
        if (wordStart == to)
            return;
        at = skipWord(text, wordStart, to);
        if (fits(text, lineStart, at, metrics, width))
            continue;
        // A line holding only blanks so far, such as an indented start, is kept: moving the word
        // down would leave a blank line above it.
        if (skipBlanks(text, lineStart, wordStart) < wordStart) { // the line holds a word already
            lineStart = wordStart;
            starts << lineStart;
        }
        // Changes nothing when the word fits on its new line; otherwise its last piece opens a
        // line that the next words can join.
        lineStart = breakInsideWord(text, lineStart, at, metrics, width, starts);
    }
}

// The break was already chosen by messageLineStarts, so wrapping is switched off and one line
// takes all the characters; callers then use lineAt(0) or draw it.
void layOutOneLine(QTextLayout &layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setNumColumns(int(layout.text().size()));
    layout.endLayout();
}

} // namespace

qint64 testing::messageLineLayouts() { return lineLayouts; }

QList<qsizetype> messageLineStarts(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    ++lineLayouts;
    // Position 0 starts a line even in an empty text, so the list is never empty and callers can
    // index it.
    QList<qsizetype> starts{0};
    qsizetype paragraph = 0;
    while (true) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), paragraph);
        wrapParagraph(text, paragraph, feed < 0 ? text.size() : feed, metrics, width, starts);
        if (feed < 0)
            return starts;
        paragraph = feed + 1;
        // The line after a feed counts even when nothing follows: "a\n" gives 0 and 2, two lines.
        starts << paragraph;
    }
}

MessageText::MessageText(const QString &text, QWidget *parent) : QWidget(parent), text_(text)
{
    // Keys go to the widget with the focus, so a click must give it for Ctrl+C to work; Tab passes
    // the text by.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    makeMessageTextsAccessible();
}

QString MessageText::selectedText() const
{
    return text_.sliced(qMin(anchor_, cursor_), qAbs(cursor_ - anchor_));
}

QList<qsizetype> MessageText::lineStarts() const { return lineStartsAt(width()); }

QList<qsizetype> MessageText::lineStartsAt(int width) const
{
    if (const auto known = lineStartsByWidth_.constFind(width); known != lineStartsByWidth_.constEnd())
        return *known;
    if (lineStartsByWidth_.size() >= rememberedWidths)
        lineStartsByWidth_.clear();
    return lineStartsByWidth_[width] = messageLineStarts(text_, QFontMetricsF(font()), width);
}

// The lines depend on the font: a new one lays the text out anew, and may change the size it needs.
void MessageText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Cleared before the layout is told, since it will ask for sizes again and must not get
        // lines of the old font.
        lineStartsByWidth_.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

// The end of the line's text, without its line feed.
qsizetype MessageText::lineEnd(const QList<qsizetype> &starts, int line) const
{
    if (line + 1 == starts.size())
        return text_.size();
    const qsizetype next = starts.at(line + 1);
    return next > 0 && text_.at(next - 1) == QLatin1Char('\n') ? next - 1 : next;
}

qreal MessageText::lineHeight() const { return QFontMetricsF(font()).lineSpacing(); }

int MessageText::heightForWidth(int width) const
{
    return int(std::ceil(lineHeight() * qreal(lineStartsAt(width).size())));
}

QSize MessageText::sizeHint() const
{
    // The longest line when only feeds break the text, rounded up because a fraction less would
    // make it wrap.
    const int natural = int(std::ceil(QFontMetricsF(font()).size(0, text_).width()));
    return {natural, heightForWidth(natural)};
}

QSize MessageText::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth(), int(std::ceil(lineHeight()))};
}

MessageText::CharacterPlace MessageText::placeOf(qsizetype position) const
{
    const QList<qsizetype> starts = lineStarts();
    int line = 0;
    while (line + 1 < starts.size() && starts.at(line + 1) <= position)
        ++line;
    const qsizetype start = starts.at(line);
    const qsizetype end = lineEnd(starts, line);
    QTextLayout layout(text_.sliced(start, end - start), font());
    layOutOneLine(layout);
    // Clamped to the line, so a line feed or the end of the text has both edges at the line's end
    // and no width.
    const auto xAt = [&](qsizetype at) { return layout.lineAt(0).cursorToX(int(qBound(start, at, end) - start)); };
    return {line, xAt(position), xAt(position + 1)};
}

QPoint MessageText::pointAt(qsizetype position) const
{
    const CharacterPlace place = placeOf(position);
    return {qRound(place.left), int(lineHeight() * (place.line + 0.5))};
}

QRect MessageText::characterRect(qsizetype position) const
{
    const CharacterPlace place = placeOf(position);
    const qreal top = lineHeight() * place.line;
    const QRectF box(QPointF(place.left, top), QPointF(place.right, top + lineHeight()));
    // In right-to-left text the second edge lies left of the first, so they are swapped; rounding
    // goes outwards to cover the whole character.
    return box.normalized().toAlignedRect();
}

qsizetype MessageText::positionAt(const QPoint &point) const
{
    const QList<qsizetype> starts = lineStarts();
    // A drag can leave the widget: above it the first line counts, while below the last line x no
    // longer matters and the text's end is returned.
    const int line = qBound(0, int(std::floor(point.y() / lineHeight())), int(starts.size()) - 1);
    const qsizetype start = starts.at(line);
    const qsizetype end = lineEnd(starts, line);
    if (point.y() >= lineHeight() * qreal(starts.size()))
        return end;
    QTextLayout layout(text_.sliced(start, end - start), font());
    layOutOneLine(layout);
    return start + layout.lineAt(0).xToCursor(point.x());
}

void MessageText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QList<qsizetype> starts = lineStarts();
    const qsizetype selectedFrom = qMin(anchor_, cursor_);
    const qsizetype selectedTo = qMax(anchor_, cursor_);
    for (int line = 0; line < starts.size(); ++line) {
        const qsizetype start = starts.at(line);
        const qsizetype end = lineEnd(starts, line);
        QTextLayout layout(text_.sliced(start, end - start), font());
        layOutOneLine(layout);
        QList<QTextLayout::FormatRange> selection;
        // The part of the selection on this line, counted from the line's start as the layout
        // expects. Selecting 5 to 12 on a line from 8 to 15 gives offset 0 and length 4; a line
        // outside the selection gets no range.
        const qsizetype from = qMax(selectedFrom, start);
        const qsizetype to = qMin(selectedTo, end);
        if (from < to) {
            QTextLayout::FormatRange range{int(from - start), int(to - from), {}};
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection << range;
        }
        layout.draw(&painter, QPointF(0, lineHeight() * line), selection);
    }
}

void MessageText::select(qsizetype anchor, qsizetype cursor)
{
    anchor = qBound(qsizetype(0), anchor, text_.size());
    cursor = qBound(qsizetype(0), cursor, text_.size());
    // Without this, each mouse move within one character would repaint the text and send events to
    // assistive tools.
    if (anchor == anchor_ && cursor == cursor_)
        return;
    anchor_ = anchor;
    cursor_ = cursor;
    update();
    tellSelectionChanged();
}

void MessageText::selectForCopy(qsizetype anchor, qsizetype cursor)
{
    select(anchor, cursor);
    // Tested after clamping: a request that selects nothing takes neither the focus nor the other
    // texts' selections.
    if (anchor_ == cursor_)
        return;
    // The focus moving clears the other text's selection, but not while the window is inactive.
    for (MessageText *other : window()->findChildren<MessageText *>()) {
        if (other != this)
            other->clearSelection();
    }
    setFocus(Qt::OtherFocusReason);
}

void MessageText::tellSelectionChanged()
{
    QAccessibleTextSelectionEvent selection(this, int(selectionStart()), int(selectionEnd()));
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent cursor(this, int(cursor_));
    QAccessible::updateAccessibility(&cursor);
}

void MessageText::copy() const
{
    if (anchor_ != cursor_)
        QGuiApplication::clipboard()->setText(selectedText());
}

void MessageText::mousePressEvent(QMouseEvent *event)
{
    // A right click must not reach select(), or the context menu would find nothing to copy.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const qsizetype at = positionAt(event->position().toPoint());
    select(at, at);
}

void MessageText::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    select(anchor_, positionAt(event->position().toPoint()));
}

// As in other text, a selection made by mouse or by Select All is offered to the system's selection.
void MessageText::offerSelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (anchor_ != cursor_ && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void MessageText::selectAll()
{
    select(0, text_.size());
    offerSelection();
}

void MessageText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        offerSelection();
    QWidget::mouseReleaseEvent(event);
}

// Selects the text between blanks around the click: a whole path or address.
void MessageText::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // With "see /tmp/a b" and a click at 7, the start goes back to 4 and the end runs on to 10.
    // Between two blanks nothing is selected.
    qsizetype from = positionAt(event->position().toPoint());
    while (from > 0 && !text_.at(from - 1).isSpace())
        --from;
    select(from, skipWord(text_, from, text_.size()));
}

namespace {

bool isOwnKey(const QKeyEvent &key) { return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll); }

} // namespace

// Copy and Select All act here, before any shortcut of the same keys.
bool MessageText::event(QEvent *event)
{
    // Accepting the override makes Qt send the keys as an ordinary key press, which keyPressEvent
    // then handles.
    if (event->type() == QEvent::ShortcutOverride && isOwnKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void MessageText::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        QWidget::keyPressEvent(event); // Return, Escape and the rest go to the box
}

// The focus moving on clears the selection, but not a menu opening over it nor another window being
// activated: the selection is still the one to copy. The system's selection keeps what it holds.
void MessageText::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        clearSelection();
    QWidget::focusOutEvent(event);
}

void MessageText::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // Qt's own captions for these, translated with the framework's texts.
    QAction *copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] { copy(); });
    // Decided before exec(), which blocks until the menu closes.
    copyAction->setEnabled(anchor_ != cursor_);
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

} // namespace platform
