/*
 * Wraps Qt's combo box, check box, push button and progress bar as controls. The menu keeps the
 * chosen row in selected_, apart from the combo box's own index: code changes the box with its
 * signals blocked, then sends any new selection through chosenByUser, which records it and runs
 * onChange. A choice made by the user enters at chosenByUser directly. The two buttons pass Qt's
 * signals on to onAction, and the progress bar keeps its numbers within the range before Qt sees
 * them.
 */
#include "platform/simplecontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include "platform/plaintext.h"
#include "platform/window.h"

namespace platform {

PopupMenu::PopupMenu(Window &window, const QString &name, int index, Control *container)
    : Control(window, new QComboBox, name, index, container)
{
    comboBox()->setCurrentIndex(-1);
    connect(comboBox(), &QComboBox::currentIndexChanged, this, [this](int row) { chosenByUser(row); });
}

QComboBox *PopupMenu::comboBox() const
{
    return static_cast<QComboBox *>(widget());
}

// Changes made here do not reach chosenByUser: QComboBox selects a first row by itself.
void PopupMenu::show(int row)
{
    const QSignalBlocker blocker(comboBox());
    comboBox()->setCurrentIndex(row);
}

// Both the combo box's signal and the methods below end here. The row is recorded before onChange
// runs, so the handler reads the new listIndex(), and a handler that selects the same row again
// stops at the comparison.
void PopupMenu::chosenByUser(int row)
{
    if (row == selected_)
        return;
    selected_ = row;
    if (onChange)
        guarded([this] { onChange(*this); });
}

void PopupMenu::addRow(const QString &text)
{
    insertRow(listCount(), text);
}

// A row equal to listCount() is allowed and appends, which addRow relies on. The new row has no
// tag until setRowTag gives it one.
void PopupMenu::insertRow(int row, const QString &text)
{
    if (row < 0 || row > listCount())
        throw OutOfBounds(QStringLiteral("%1: cannot insert at row %2").arg(name()).arg(row).toStdString());
    {
        const QSignalBlocker blocker(comboBox());
        comboBox()->insertItem(row, text);
    }
    // The selection stays on the same text, so its index moves: with row 2 selected, inserting at
    // 1 or 2 makes it 3, and onChange runs because the index is new.
    if (selected_ >= row) {
        show(selected_ + 1);
        chosenByUser(selected_ + 1);
    } else {
        // The box may have selected the first row it received; this puts back the recorded index,
        // -1 included.
        show(selected_);
    }
}

void PopupMenu::removeRow(int row)
{
    checkRow(row);
    {
        const QSignalBlocker blocker(comboBox());
        comboBox()->removeItem(row);
    }
    // With row 3 selected, removing row 1 gives 2, removing row 3 gives -1, and removing row 5
    // leaves 3, in which case chosenByUser raises nothing.
    const int selected = selected_ == row ? -1 : (selected_ > row ? selected_ - 1 : selected_);
    show(selected);
    chosenByUser(selected);
}

void PopupMenu::deleteAllRows()
{
    {
        const QSignalBlocker blocker(comboBox());
        comboBox()->clear();
    }
    // Raises onChange only if a row was selected before.
    chosenByUser(-1);
}

int PopupMenu::listCount() const
{
    return comboBox()->count();
}

// QComboBox answers a missing row with an empty text or an invalid tag; this makes it an exception
// instead.
void PopupMenu::checkRow(int row) const
{
    if (row < 0 || row >= listCount())
        throw OutOfBounds(QStringLiteral("%1: no row %2").arg(name()).arg(row).toStdString());
}

QString PopupMenu::list(int row) const
{
    checkRow(row);
    return comboBox()->itemText(row);
}

QVariant PopupMenu::rowTag(int row) const
{
    checkRow(row);
    return comboBox()->itemData(row);
}

// The tag is stored in the combo box's item, so it moves with its row when others are inserted or
// removed.
void PopupMenu::setRowTag(int row, const QVariant &tag)
{
    checkRow(row);
    comboBox()->setItemData(row, tag);
}

void PopupMenu::setListIndex(int row)
{
    if (row < 0 || row >= listCount())
        row = -1;
    show(row);
    chosenByUser(row);
}

QString PopupMenu::text() const
{
    return selected_ >= 0 ? comboBox()->itemText(selected_) : QString();
}

CaptionedButton::CaptionedButton(Window &window, QAbstractButton *button, const QString &name, int index,
                                 Control *container)
    : Control(window, button, name, index, container)
{
}

void CaptionedButton::setCaption(const QString &caption)
{
    // The caption is kept as given, because the widget holds only the escaped form.
    caption_ = caption;
    static_cast<QAbstractButton *>(widget())->setText(escapeMnemonics(caption));
}

CheckBox::CheckBox(Window &window, const QString &name, int index, Control *container)
    : CaptionedButton(window, new QCheckBox, name, index, container)
{
    // toggled comes only when the state really changes, so setValue with the present value does
    // not run onAction.
    connect(checkBox(), &QCheckBox::toggled, this, [this] {
        if (onAction)
            guarded([this] { onAction(*this); });
    });
}

QCheckBox *CheckBox::checkBox() const
{
    return static_cast<QCheckBox *>(widget());
}

bool CheckBox::value() const
{
    return checkBox()->isChecked();
}

void CheckBox::setValue(bool checked)
{
    checkBox()->setChecked(checked);
}

PushButton::PushButton(Window &window, const QString &name, int index, Control *container)
    : CaptionedButton(window, new QPushButton, name, index, container)
{
    // In a dialog, Qt would otherwise let a focused button take over Return; here only setDefault
    // decides.
    button()->setAutoDefault(false);
    connect(button(), &QPushButton::clicked, this, [this] {
        if (onAction)
            guarded([this] { onAction(*this); });
    });
}

QPushButton *PushButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

void PushButton::press()
{
    if (button()->isEnabled())
        button()->click();
}

// The shortcuts belong to the window's widget and so work wherever the focus is in that window.
// The caller keeps the list to delete them later.
QList<QObject *> PushButton::keysFor(const QList<Qt::Key> &keys)
{
    QList<QObject *> shortcuts;
    for (Qt::Key key : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), window().widget());
        connect(shortcut, &QShortcut::activated, this, [this] { press(); });
        shortcuts << shortcut;
    }
    return shortcuts;
}

void PushButton::setDefault(bool isDefault)
{
    button()->setDefault(isDefault);
    // Old shortcuts go before new ones are made: two for the same key would be ambiguous to Qt,
    // and neither would raise activated.
    qDeleteAll(defaultKeys_);
    defaultKeys_ = isDefault ? keysFor({Qt::Key_Return, Qt::Key_Enter}) : QList<QObject *>();
}

void PushButton::setCancel(bool isCancel)
{
    qDeleteAll(cancelKeys_);
    cancelKeys_ = isCancel ? keysFor({Qt::Key_Escape}) : QList<QObject *>();
}

ProgressBar::ProgressBar(Window &window, const QString &name, int index, Control *container)
    : Control(window, new QProgressBar, name, index, container)
{
    bar()->setRange(0, 100);
    bar()->setValue(0);
    bar()->setTextVisible(false);
}

QProgressBar *ProgressBar::bar() const
{
    return static_cast<QProgressBar *>(widget());
}

int ProgressBar::value() const
{
    return bar()->value();
}

void ProgressBar::setValue(int value)
{
    // QProgressBar ignores a value outside its range; clamped, 150 with a maximum of 100 shows as
    // 100.
    bar()->setValue(qBound(0, value, qMax(0, bar()->maximum())));
}

int ProgressBar::maximum() const
{
    return bar()->maximum();
}

// QProgressBar resets a value that falls outside a new range; here it is kept within it.
void ProgressBar::setMaximum(int maximum)
{
    // Read before the range changes, since the old value is lost afterwards: 80 under a new
    // maximum of 50 becomes 50. A negative maximum counts as 0.
    const int kept = qMin(bar()->value(), qMax(0, maximum));
    bar()->setMaximum(qMax(0, maximum));
    bar()->setValue(kept);
}

} // namespace platform
