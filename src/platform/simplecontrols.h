#pragma once
// Pop-up menus, check boxes, push buttons and progress bars. Change and Action are raised
// whenever the value changes, by the user or by code (a push button's Action by a press).

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/control.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

namespace platform {

class PopupMenu : public Control {
    Q_OBJECT
public:
    PopupMenu(Window &window, const QString &name, int index, Control *container);

    // Adding rows selects none of them.
    void addRow(const QString &text);
    void insertRow(int row, const QString &text);
    void removeRow(int row);
    void deleteAllRows();
    int listCount() const;
    // The text of a row; throws OutOfBounds outside the rows.
    QString list(int row) const;
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // -1 for none; an index that names no row selects none.
    int listIndex() const { return selected_; }
    void setListIndex(int row);
    // The selected row's text, "" when none is selected.
    QString text() const;

    QComboBox *comboBox() const;

    std::function<void(PopupMenu &)> onChange;

private:
    void checkRow(int row) const;
    void show(int row);
    void chosenByUser(int row);

    int selected_ = -1;
};

// A button control with a caption, shown as it stands ("&" included).
class CaptionedButton : public Control {
    Q_OBJECT
public:
    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption);

protected:
    CaptionedButton(Window &window, QAbstractButton *button, const QString &name, int index, Control *container);

private:
    QString caption_;
};

class CheckBox : public CaptionedButton {
    Q_OBJECT
public:
    CheckBox(Window &window, const QString &name, int index, Control *container);

    bool value() const;
    void setValue(bool checked);

    QCheckBox *checkBox() const;

    std::function<void(CheckBox &)> onAction;
};

class PushButton : public CaptionedButton {
    Q_OBJECT
public:
    PushButton(Window &window, const QString &name, int index, Control *container);

    // The default button is pressed by Return, the cancel button by Escape, in its window.
    void setDefault(bool isDefault);
    void setCancel(bool isCancel);
    // As if the user clicked it.
    void press();

    QPushButton *button() const;

    std::function<void(PushButton &)> onAction;

private:
    QList<QObject *> keysFor(const QList<Qt::Key> &keys);

    QList<QObject *> defaultKeys_;
    QList<QObject *> cancelKeys_;
};

class ProgressBar : public Control {
    Q_OBJECT
public:
    ProgressBar(Window &window, const QString &name, int index, Control *container);

    int value() const;
    void setValue(int value);
    // A maximum of 0 shows a bar that runs without a known end.
    int maximum() const;
    void setMaximum(int maximum);

    QProgressBar *bar() const;
};

} // namespace platform
