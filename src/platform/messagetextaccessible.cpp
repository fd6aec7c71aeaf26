/*
 * Presents the message text widget to assistive tools as static text that can be read, measured
 * and selected. Qt calls the registered factory for an object, which wraps a matching widget in an
 * adapter; the adapter keeps no text or selection of its own and asks the widget instead.
 * Positions are character offsets, while points and rectangles are converted here between screen
 * and widget coordinates.
 */
#include "platform/messagetextaccessible.h"

#include <QAccessibleWidget>

#include "platform/messagetext.h"

namespace platform {
namespace {

class AccessibleMessageText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleMessageText(MessageText *shown) : QAccessibleWidget(shown, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return shown().text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes, the text interface lies at another address than
        // the object itself.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One selection at most, as with the mouse.
    void selection(int index, int *start, int *end) const override
    {
        const bool selected = index == 0 && selectionCount() == 1;
        *start = selected ? int(shown().selectionStart()) : 0;
        *end = selected ? int(shown().selectionEnd()) : 0;
    }
    int selectionCount() const override { return shown().selectionStart() < shown().selectionEnd() ? 1 : 0; }
    // Replaces the selection there is, since the widget holds one at most.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            shown().clearSelection();
    }
    // The tool's selection is the one Ctrl+C copies, as a selection with the mouse is.
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            shown().selectForCopy(start, end);
    }

    int cursorPosition() const override { return int(shown().cursorPosition()); }
    // Moves both ends, which drops the selection, and leaves the focus where it is.
    void setCursorPosition(int position) override { shown().select(position, position); }

    QString text(int start, int end) const override
    {
        const QString &all = shown().text();
        start = qBound(0, start, int(all.size()));
        // Bounded by the start already clamped, so a reversed range is empty: 3 to 1 in five
        // characters becomes 3 to 3.
        end = qBound(start, end, int(all.size()));
        return all.sliced(start, end - start);
    }
    int characterCount() const override { return int(shown().text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect inWidget = shown().characterRect(offset);
        return inWidget.translated(shown().mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inWidget = shown().mapFromGlobal(point);
        // Tested first because positionAt() answers with the nearest position even for points
        // outside.
        return shown().rect().contains(inWidget) ? int(shown().positionAt(inWidget)) : -1;
    }

    void scrollToSubstring(int, int) override {} // all of it is always shown
    // The whole text has one look, with nothing to tell.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    MessageText &shown() const { return *static_cast<MessageText *>(widget()); }
};

QAccessibleInterface *accessibleFormOf(const QString &className, QObject *object)
{
    auto *shown = qobject_cast<MessageText *>(object);
    // Qt also asks with the names of base classes; null leaves those to other factories.
    if (!shown || className != QLatin1String(MessageText::staticMetaObject.className()))
        return nullptr;
    return new AccessibleMessageText(shown);
}

} // namespace

void makeMessageTextsAccessible()
{
    // A function's static is initialized once, so each new widget can call this.
    static const bool installed = (QAccessible::installFactory(accessibleFormOf), true);
    Q_UNUSED(installed);
}

} // namespace platform
