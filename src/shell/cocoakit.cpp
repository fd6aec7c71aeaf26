/*
 * Maps the program's notification, badge and byte-count calls onto the platform layer and Qt. A
 * notification goes out through deliver(), and the platform's report comes back through
 * didDeliver(), which rebuilds the program's own type for the delegate event.
 */
#include "shell/cocoakit.h"

#include <QGuiApplication>
#include <QLocale>

#include "platform/badge.h"

void NSUserNotificationCenter::DeliverNotification(const NSUserNotification &notification)
{
    // The base delegate answers false, so without an override a notification is dropped while the
    // program is active.
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (active && !Event_ShouldPresentNotificationInForeground(notification))
        return;
    deliver({notification.Title, notification.Subtitle, notification.InformativeText});
}

void NSUserNotificationCenter::didDeliver(const platform::Notification &delivered)
{
    NSUserNotification notification;
    notification.Title = delivered.title;
    notification.Subtitle = delivered.subtitle;
    notification.InformativeText = delivered.informativeText;
    // Cleared explicitly because the field defaults to true.
    notification.HasActionButton = false;
    Event_DidDeliverNotification(notification);
}

QString NSDockTile::BadgeLabel() const { return platform::Badge::application().label(); }

void NSDockTile::setBadgeLabel(const QString &label) { platform::Badge::application().setLabel(label); }

// Each call makes a new object, but the label lives in the shared application badge, so all tiles
// agree.
std::shared_ptr<NSDockTile> NSApplication::dockTile() { return std::make_shared<NSDockTile>(); }

QString NSByteCountFormatter::stringFromByteCount(qint64 bytes) const
{
    // One decimal at most: 12345678 gives "12.3 MB".
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
