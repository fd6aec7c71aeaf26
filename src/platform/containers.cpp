/*
 * Puts two kinds of control on screen that others can lie in: a captioned group box and a
 * rectangle that paints itself. Rectangle keeps its colours and border width in its Frame widget,
 * so getters read them there, and setters change them there and ask for a repaint. GroupBox keeps
 * the caption as given and hands Qt an escaped copy.
 */
#include "platform/containers.h"

#include <QGroupBox>
#include <QPainter>

#include "platform/plaintext.h"

namespace platform {

class Rectangle::Frame : public QWidget {
public:
    QColor fill{Qt::white};
    QColor border{Qt::black};
    int borderWidth = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), fill);
        if (borderWidth <= 0)
            return;
        QPen pen(border, borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen paints half its width on each side of its line, so the outline moves in by that
        // much: a width of 4 puts it 2 inside the edge, where it covers 0 to 4.
        const qreal inset = borderWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

GroupBox::GroupBox(Window &window, const QString &name, int index, Control *container)
    : PointerControl(window, new QGroupBox, name, index, container)
{
}

QGroupBox *GroupBox::groupBox() const
{
    return static_cast<QGroupBox *>(widget());
}

void GroupBox::setCaption(const QString &caption)
{
    caption_ = caption;
    groupBox()->setTitle(escapeMnemonics(caption));
}

Rectangle::Rectangle(Window &window, const QString &name, int index, Control *container)
    : PointerControl(window, new Frame, name, index, container)
{
}

Rectangle::Frame *Rectangle::frame() const
{
    return static_cast<Frame *>(widget());
}

QColor Rectangle::fillColor() const
{
    return frame()->fill;
}

void Rectangle::setFillColor(const QColor &color)
{
    frame()->fill = color;
    refresh();
}

QColor Rectangle::borderColor() const
{
    return frame()->border;
}

void Rectangle::setBorderColor(const QColor &color)
{
    frame()->border = color;
    refresh();
}

int Rectangle::borderWidth() const
{
    return frame()->borderWidth;
}

void Rectangle::setBorderWidth(int width)
{
    // A negative width is kept as 0, which paintEvent() takes as no border.
    frame()->borderWidth = qMax(0, width);
    refresh();
}

} // namespace platform
