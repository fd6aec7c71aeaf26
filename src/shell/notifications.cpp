#include "shell/notifications.h"

namespace ZQ {

// Clicking a notification changes nothing in the program, whatever the kind of click.
void MNC::Event_DidActivateNotification(NSUserNotification &) {}

void MNC::Event_DidDeliverNotification(const NSUserNotification &) {}

bool MNC::Event_ShouldPresentNotificationInForeground(const NSUserNotification &) { return true; }

NSUserNotification m_not(const QString &title, const QString &subtitle, const QString &informativeText)
{
    NSUserNotification notification;
    notification.Title = title;
    notification.Subtitle = subtitle;
    notification.InformativeText = informativeText;
    notification.HasActionButton = false;
    return notification;
}

} // namespace ZQ
