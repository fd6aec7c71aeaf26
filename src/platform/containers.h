#pragma once
// Controls that hold other controls: group boxes (with a caption; disabling one disables its
// contents) and filled rectangles.

#include <QColor>
#include <QString>

#include "platform/control.h"

class QGroupBox;

namespace platform {

class GroupBox : public PointerControl<GroupBox> {
public:
    GroupBox(Window &window, const QString &name, int index, Control *container);

    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption);
    QGroupBox *groupBox() const;

private:
    QString caption_;
};

class Rectangle : public PointerControl<Rectangle> {
public:
    Rectangle(Window &window, const QString &name, int index, Control *container);

    QColor fillColor() const;
    void setFillColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    int borderWidth() const;
    void setBorderWidth(int width);

private:
    class Frame;
    Frame *frame() const;
};

} // namespace platform
