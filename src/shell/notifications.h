#pragma once
// The program's notification centre and its notifications: results only, never errors.

#include <QString>

#include "shell/cocoakit.h"

namespace ZQ {

// The class of ZQ::c4: the notification centre with the program's delegate.
class MNC : public NSUserNotificationCenter {
protected:
    void Event_DidActivateNotification(NSUserNotification &notification) override;
    void Event_DidDeliverNotification(const NSUserNotification &notification) override;
    // The program's notifications are shown while it is the active application too.
    bool Event_ShouldPresentNotificationInForeground(const NSUserNotification &notification) override;
};

// A new notification, not yet delivered: no action button, silent.
NSUserNotification m_not(const QString &title, const QString &subtitle, const QString &informativeText);

} // namespace ZQ
