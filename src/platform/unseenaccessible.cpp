#include "platform/unseenaccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {
namespace {

const char *const unseenProperty = "platformUnseen";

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
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->property(unseenProperty).toBool())
        return nullptr;
    return new UnseenAccessible(widget);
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
        part->setProperty(unseenProperty, true);
        forgetAccessibleForm(part);
    }
}

} // namespace platform
