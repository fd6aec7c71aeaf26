#pragma once
// A message box's text, shown as plain text that wraps at blanks only: a path or an address that fits
// on a line stays whole on one, and a word wider than the line breaks between any two characters.
// The lines are made by the layout, so the text itself is never changed: what the user selects and
// copies (mouse, double-click, Ctrl+A, Ctrl+C, the context menu) is exactly the text given.
// Only the text with the keyboard focus, the one Ctrl+C copies, shows a selection; a selection made
// by an assistive tool gives its text the focus.
// Screen readers see it as static text with the text as its name, and read and select it through
// the accessible text interface.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QFontMetricsF;

namespace platform {

// Where each line of `text` starts when it wraps at `width` in `metrics`: at blanks only, and inside a
// word only when the word alone is wider than the line. A line feed always starts a line.
QList<qsizetype> messageLineStarts(const QString &text, const QFontMetricsF &metrics, qreal width);

class MessageText : public QWidget {
    Q_OBJECT
public:
    explicit MessageText(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    QString selectedText() const;
    qsizetype selectionStart() const { return qMin(anchor_, cursor_); }
    qsizetype selectionEnd() const { return qMax(anchor_, cursor_); }
    qsizetype cursorPosition() const { return cursor_; }
    // Selects from `anchor` to `cursor` (an empty selection when equal), each kept within the text.
    void select(qsizetype anchor, qsizetype cursor);
    // Selects as the user's own selection does, for a selection made from outside (an assistive tool):
    // a selection is the one Ctrl+C copies, so the text takes the focus and the window's other message
    // texts lose theirs.
    void selectForCopy(qsizetype anchor, qsizetype cursor);
    void clearSelection() { select(cursor_, cursor_); }

    // Where each shown line starts in the text, at the widget's width.
    QList<qsizetype> lineStarts() const;
    // The middle of the left edge of the character at `position`, in the widget.
    QPoint pointAt(qsizetype position) const;
    // The box of the character at `position`, in the widget.
    QRect characterRect(qsizetype position) const;
    // The position nearest to `point`, in the widget.
    qsizetype positionAt(const QPoint &point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QList<qsizetype> lineStartsAt(int width) const;
    qsizetype lineEnd(const QList<qsizetype> &starts, int line) const;
    qreal lineHeight() const;
    // The line that shows the character at `position`, and its edges' distances from the left.
    struct CharacterPlace {
        int line;
        qreal left;
        qreal right;
    };
    CharacterPlace placeOf(qsizetype position) const;
    void tellSelectionChanged();
    void copy() const;
    void selectAll();
    void offerSelection();

    QString text_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    // The line starts for each width asked, until the font changes.
    mutable QHash<int, QList<qsizetype>> lineStartsByWidth_;
};

namespace testing {
// How many times the lines of a message text have been worked out since the program started.
qint64 messageLineLayouts();
} // namespace testing

} // namespace platform
