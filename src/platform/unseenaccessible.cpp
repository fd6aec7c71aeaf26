#include "platform/unseenaccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace platform {
namespace {

// The widgets hidden, by object: the factory is asked about every object, some of them being built or
// torn down, and so must not call into an object it does not know.
QHash<const QObject *, QWidget *> &unseenWidgets()
{
    static QHash<const QObject *, QWidget *> widgets;
    return widgets;
}

class UnseenAccessible : public QAccessibleWidget {
public:
    explicit UnseenAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType) override { return nullptr; }
};

QAccessibleInterface *unseenFormOf(const QString &, QObject *object)
{
    QWidget *widget = unseenWidgets().value(object);
    return widget ? new UnseenAccessible(widget) : nullptr;
}

// An interface made before the widget was hidden goes; the next query makes the unseen one.
void forgetAccessibleForm(QWidget *widget)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void hideFromAssistiveTools(QWidget *widget)
{
    static const bool installed = (QAccessible::installFactory(unseenFormOf), true);
    Q_UNUSED(installed);
    QList<QWidget *> parts = widget->findChildren<QWidget *>();
    parts.prepend(widget);
    for (QWidget *part : std::as_const(parts)) {
        if (unseenWidgets().contains(part))
            continue;
        unseenWidgets().insert(part, part);
        QObject::connect(part, &QObject::destroyed, [part] { unseenWidgets().remove(part); });
        forgetAccessibleForm(part);
    }
}

} // namespace platform
