/*
 * Sends desktop notifications over the session bus without blocking. The first one waits in a
 * queue while the server is asked for its capabilities; the answer settles, once per notifier,
 * whether bodies are escaped, and the queue is then sent in order. Replies come back through
 * watchers owned by the notifier's helper object, so destroying the notifier ends the callbacks. A
 * sink, while set, takes the place of the bus, and what it gets counts as delivered at once.
 */
#include "platform/notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "buildsettings.h"
#include "platform/guard.h"

namespace platform {
namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

std::function<void(const Notification &)> &notificationSink()
{
    static std::function<void(const Notification &)> sink;
    return sink;
}

QDBusMessage notificationCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, objectPath, service, method);
}

// Calls `method` without waiting; `done` runs with the finished reply unless `owner` is gone.
void callAsync(const QDBusMessage &message, QObject *owner, std::function<void(QDBusPendingCallWatcher &)> done)
{
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [done = std::move(done)](QDBusPendingCallWatcher *finished) {
                         // Deletion waits for the event loop, so `done` can still read the reply.
                         finished->deleteLater();
                         guarded([&] { done(*finished); });
                     });
}

QString body(const Notification &notification)
{
    if (notification.informativeText.isEmpty())
        return notification.subtitle;
    return notification.subtitle + "\n" + notification.informativeText;
}

} // namespace

// Notifier is no QObject; this one serves as owner and context of the callbacks.
Notifier::Notifier() : replies_(std::make_unique<QObject>()) {}

Notifier::~Notifier() = default;

void Notifier::deliver(const Notification &notification)
{
    if (notificationSink()) {
        notificationSink()(notification);
        didDeliver(notification);
        return;
    }
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    if (markup_ == Markup::Plain || markup_ == Markup::Escaped) {
        send(notification);
        return;
    }
    waiting_.push_back(notification);
    // While the answer is pending, further notifications only join the queue, so the question goes
    // out once.
    if (markup_ == Markup::Unknown)
        askCapabilities();
}

// A server that reads markup in the body would take "<" or "&" of data as markup: the body is
// escaped for such servers only, since the others show it as it stands.
void Notifier::askCapabilities()
{
    markup_ = Markup::Asking;
    callAsync(notificationCall("GetCapabilities"), replies_.get(), [this](QDBusPendingCallWatcher &reply) {
        const QDBusPendingReply<QStringList> capabilities = reply;
        // An error reply counts as no markup, so the queue is still sent. The mode must be set
        // before that, as send() reads it.
        const bool readsMarkup = capabilities.isValid() && capabilities.value().contains("body-markup");
        markup_ = readsMarkup ? Markup::Escaped : Markup::Plain;
        const std::vector<Notification> waiting = std::exchange(waiting_, {});
        for (const Notification &notification : waiting)
            send(notification);
    });
}

void Notifier::send(const Notification &notification)
{
    const QString desktopEntry = QString::fromUtf8(buildsettings::bundleIdentifier);
    const QVariantMap hints{{"suppress-sound", true}, {"desktop-entry", desktopEntry}};
    // Only the body is escaped, not the title: "a<b" becomes "a&lt;b" for a server that reads
    // markup.
    const QString text = markup_ == Markup::Escaped ? body(notification).toHtmlEscaped() : body(notification);
    QDBusMessage call = notificationCall("Notify");
    // The explicit uint and int keep the argument types the protocol demands; 0 replaces no
    // earlier notification, and -1 leaves the duration to the server.
    call << QCoreApplication::applicationName() << uint(0) << desktopEntry << notification.title << text
         << QStringList() << hints << int(-1);
    callAsync(call, replies_.get(), [this, notification](QDBusPendingCallWatcher &reply) {
        if (!reply.isError())
            didDeliver(notification);
    });
}

namespace testing {
void setNotificationSink(std::function<void(const Notification &)> sink) { notificationSink() = std::move(sink); }
} // namespace testing

} // namespace platform
