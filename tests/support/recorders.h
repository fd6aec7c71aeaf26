#pragma once
// Recording sinks: while one lives, what the program would send to the desktop (browser,
// notifications, launcher badge) is recorded here instead.

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/notifier.h"

namespace testsupport {

class BrowserRecorder {
public:
    BrowserRecorder();
    ~BrowserRecorder();
    BrowserRecorder(const BrowserRecorder &) = delete;
    BrowserRecorder &operator=(const BrowserRecorder &) = delete;

    QList<QUrl> opened; // in order
};

class NotificationRecorder {
public:
    NotificationRecorder();
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder &) = delete;
    NotificationRecorder &operator=(const NotificationRecorder &) = delete;

    QList<platform::Notification> delivered; // in order
};

// Starts from an empty label; the application's badge keeps the last label too.
class BadgeRecorder {
public:
    BadgeRecorder();
    ~BadgeRecorder();
    BadgeRecorder(const BadgeRecorder &) = delete;
    BadgeRecorder &operator=(const BadgeRecorder &) = delete;

    QStringList labels; // every label set, in order
};

} // namespace testsupport
