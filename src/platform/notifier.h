#pragma once
// Desktop notifications: org.freedesktop.Notifications on the session bus, sent as raw
// asynchronous messages, so that delivering never waits for the server. Where no bus or no
// server answers, a notification is dropped without a word: notifications report results only.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct Notification {
    QString title;
    QString subtitle;
    QString informativeText;

    bool operator==(const Notification &) const = default;
};

class Notifier {
public:
    Notifier();
    virtual ~Notifier();
    Notifier(const Notifier &) = delete;
    Notifier &operator=(const Notifier &) = delete;

    // Shows the title as summary and the subtitle, followed on its own line by the informative
    // text when there is one, as body; no action, no sound. Texts are shown as plain text.
    void deliver(const Notification &notification);

protected:
    // The server has accepted the notification.
    virtual void didDeliver(const Notification &) {}

private:
    enum class Markup { Unknown, Asking, Plain, Escaped };

    void askCapabilities();
    void send(const Notification &notification);

    std::unique_ptr<QObject> replies_; // owns the pending replies: none outlives the notifier
    Markup markup_ = Markup::Unknown;
    std::vector<Notification> waiting_; // held until the server's capabilities are known
};

namespace testing {
// While set, notifications go to `sink` instead of the bus; an empty sink restores the bus.
void setNotificationSink(std::function<void(const Notification &)> sink);
} // namespace testing

} // namespace platform
