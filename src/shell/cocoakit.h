#pragma once
// Stand-ins, on the Linux desktop, for the few desktop services the program takes from its
// binding kit: user notifications and their centre, the application's badge (the Dock tile) and the
// byte-count formatter. The standard Edit items are the platform's menu items of the edit kinds.

#include <QString>
#include <memory>

#include "platform/notifier.h"

// One user notification: shown with its title and subtitle (and informative text when there is one),
// with no action button, no sound and no picture.
class NSUserNotification {
public:
    enum class Activation { None, ContentsClicked, ActionButtonClicked };

    QString Title;
    QString Subtitle;
    QString InformativeText;
    bool HasActionButton = true;
    Activation ActivationType = Activation::None;
};

// The desktop's notification centre with the program's delegate events.
class NSUserNotificationCenter : private platform::Notifier {
public:
    NSUserNotificationCenter() = default;
    ~NSUserNotificationCenter() override = default;

    // Hands the notification to the desktop at once. While the program is the active application it is
    // shown only when Event_ShouldPresentNotificationInForeground agrees.
    void DeliverNotification(const NSUserNotification &notification);

protected:
    virtual void Event_DidActivateNotification(NSUserNotification &) {}
    virtual void Event_DidDeliverNotification(const NSUserNotification &) {}
    virtual bool Event_ShouldPresentNotificationInForeground(const NSUserNotification &) { return false; }

private:
    void didDeliver(const platform::Notification &delivered) override;
};

// The badge on the application's icon: a label, the empty text for none.
class NSDockTile {
public:
    QString BadgeLabel() const;
    void setBadgeLabel(const QString &label);
};

struct NSApplication {
    // The running application's tile.
    static std::shared_ptr<NSDockTile> dockTile();
};

// Byte counts as text: "512 bytes", "1.5 KB", "12.3 MB" (powers of 1000, "." as decimal point).
class NSByteCountFormatter {
public:
    void setAllowedUnits(int units) { allowedUnits_ = units; }
    QString stringFromByteCount(qint64 bytes) const;

private:
    int allowedUnits_ = 0xFFFF;
};
