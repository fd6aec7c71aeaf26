#pragma once
// A message box's text, shown as plain text that wraps at blanks only: a path or an address that fits
// on a line stays whole on one, and a word wider than the line breaks between any two characters.
// The lines are made by the layout, so the text itself is never changed: what the user selects and
// copies (mouse, double-click, Ctrl+A, Ctrl+C, the context menu) is exactly the text given.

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
    // Where each shown line starts in the text, at the widget's width.
    QList<qsizetype> lineStarts() const;
    // The middle of the left edge of the character at `position`, in the widget.
    QPoint pointAt(qsizetype position) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QList<qsizetype> lineStartsAt(int width) const;
    qsizetype lineEnd(const QList<qsizetype> &starts, int line) const;
    qreal lineHeight() const;
    qsizetype positionAt(const QPoint &point) const;
    void select(qsizetype anchor, qsizetype cursor);
    void copy() const;

    QString text_;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
};

} // namespace platform
