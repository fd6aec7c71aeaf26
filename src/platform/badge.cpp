/*
 * Keeps the badge label and announces it, either to the test sink or as a launcher signal on the
 * session bus.
 */
#include "platform/badge.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "buildsettings.h"

namespace platform {
namespace {

std::function<void(const QString &)> &badgeSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

void signalCount(qint64 count, bool visible)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the update is dropped silently; label() still returns the new text.
    if (!bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/Unity/LauncherEntry"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    const QString appUri = "application://" + QString::fromUtf8(buildsettings::bundleIdentifier) + ".desktop";
    update << appUri << QVariantMap{{"count", count}, {"count-visible", visible}};
    bus.send(update);
}

} // namespace

Badge &Badge::application()
{
    static Badge badge;
    return badge;
}

void Badge::setLabel(const QString &label)
{
    // Stored before the sink is consulted, so label() is right on either route.
    label_ = label;
    if (badgeSink()) {
        badgeSink()(label);
        return;
    }
    // "12" sends count 12, visible; "" and "new" fail to parse and send count 0, not visible.
    bool numeric = false;
    const qint64 count = label.toLongLong(&numeric);
    signalCount(numeric ? count : 0, numeric);
}

namespace testing {
void setBadgeSink(std::function<void(const QString &)> sink) { badgeSink() = std::move(sink); }
void resetBadge() { Badge::application().label_.clear(); }
} // namespace testing

} // namespace platform
