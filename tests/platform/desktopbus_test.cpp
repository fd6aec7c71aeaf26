/*
 * Checks desktop notifications and launcher badges by reading what arrives on a real D-Bus session
 * bus. Each test class opens a second, named bus connection that plays the desktop's side: a fake
 * notification server or a listener for badge updates. The code under test sends, and the
 * assertions then read the arguments the fake side stored. Both sides share one thread, so a test
 * has to run the event loop (QTRY_* or processEvents) before a call or signal can show up. Cleanup
 * closes the named connection before it destroys the object that received on it.
 */
#include "support/harness.h"
#include "support/recorders.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "buildsettings.h"
#include "platform/badge.h"
#include "platform/notifier.h"

// These tests talk over the session bus: the test command gives them a private one (dbus-run-session).
namespace {

// Names for connectToBus, which opens connections apart from QDBusConnection::sessionBus(). The
// same name is needed again in cleanup to close the connection.
const char *const serverConnection = "fake-notification-server";
const char *const listenerConnection = "badge-listener";

bool sessionBusAnswers() { return QDBusConnection::sessionBus().isConnected(); }

// Waits until everything sent on `bus` before this call has reached the bus daemon.
void roundTrip(QDBusConnection bus) { (void)bus.interface()->isServiceRegistered("org.freedesktop.DBus"); }

// Filled by position from the arguments of Notify, so the fields must keep that order. Four of
// them are QString, and swapping two would still compile.
struct NotifyCall {
    QString appName;
    uint replacesId;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

} // namespace

class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities{"body"};
    QList<NotifyCall> calls;

public slots:
    // Slot names and parameter types here form the D-Bus interface: ExportAllSlots publishes them
    // as they are spelled, so renaming a slot renames the remote method.
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        calls << NotifyCall{appName, replacesId, icon, summary, body, actions, hints, timeout};
        // The size after the append serves as the id: the first call gets 1, the second 2. Zero is
        // never returned, as in Notify it stands for "replaces nothing".
        return uint(calls.size());
    }
};

// Records what the notifier reports as delivered, which tests compare with what the server
// received.
class CountingNotifier : public platform::Notifier {
public:
    QList<platform::Notification> delivered;

protected:
    void didDeliver(const platform::Notification &notification) override { delivered << notification; }
};

class NotifierTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeNotificationServer> server;

    void startServer(const QStringList &capabilities)
    {
        server = std::make_unique<FakeNotificationServer>();
        // The capabilities and the object are in place before the service name is claimed, so a
        // client that finds the name also finds a server ready to answer.
        server->capabilities = capabilities;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, serverConnection);
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", server.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
    }

private slots:
    void init()
    {
        if (!sessionBusAnswers())
            QSKIP("no session bus");
    }
    void cleanup()
    {
        // Closing the connection also gives up the service name, so a later test that starts no
        // server finds none.
        QDBusConnection::disconnectFromBus(serverConnection);
        server.reset();
    }

    void aNotificationReachesTheServerAsPlainText()
    {
        // Without "body-markup" the body must arrive unescaped, with "&" and "<b>" as typed.
        startServer({"body", "actions"});
        CountingNotifier notifier;
        const platform::Notification notification{"Vurova Quorvane", "Tom & <b>Jerry</b> application added.", ""};
        notifier.deliver(notification);
        QTRY_COMPARE(server->calls.size(), 1);
        const NotifyCall &call = server->calls.first();
        QCOMPARE(call.summary, notification.title);
        QCOMPARE(call.body, notification.subtitle);
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.icon, QString(buildsettings::bundleIdentifier));
        QVERIFY(call.actions.isEmpty());
        QCOMPARE(call.hints.value("suppress-sound"), QVariant(true));
        QCOMPARE(call.hints.value("desktop-entry"), QVariant(QString(buildsettings::bundleIdentifier)));
        QCOMPARE(call.timeout, -1);
        // Waits again, because the server stores the call before its reply has travelled back to
        // the notifier.
        QTRY_COMPARE(notifier.delivered, QList<platform::Notification>{notification});
    }

    void aMarkupServerGetsTheBodyEscaped()
    {
        startServer({"body", "body-markup"});
        platform::Notifier notifier;
        // Only the body is escaped; the title keeps its "<i>". Subtitle and third text are joined
        // by a line feed that stays a plain line feed, and "1 < 2" becomes "1 &lt; 2".
        notifier.deliver({"A <i>title</i>", "Tom & <b>Jerry</b>", "1 < 2"});
        QTRY_COMPARE(server->calls.size(), 1);
        QCOMPARE(server->calls.first().summary, QString("A <i>title</i>"));
        QCOMPARE(server->calls.first().body, QString("Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;\n1 &lt; 2"));
    }

    void theInformativeTextFollowsOnItsOwnLine()
    {
        startServer({"body"});
        platform::Notifier notifier;
        notifier.deliver({"Vurova Quorvane", "Fetch ended.", "42 reviews"});
        QTRY_COMPARE(server->calls.size(), 1);
        QCOMPARE(server->calls.first().body, QString("Fetch ended.\n42 reviews"));
    }

    void severalNotificationsAllArriveInOrder()
    {
        startServer({"body"});
        platform::Notifier notifier;
        // The first ones wait for the server's capabilities, the last goes out at once.
        notifier.deliver({"t", "one", ""});
        notifier.deliver({"t", "two", ""});
        // Once both have arrived the capabilities are known, so the third notification takes the
        // direct path.
        QTRY_COMPARE(server->calls.size(), 2);
        notifier.deliver({"t", "three", ""});
        QTRY_COMPARE(server->calls.size(), 3);
        QStringList bodies;
        for (const NotifyCall &call : server->calls)
            bodies << call.body;
        QCOMPARE(bodies, (QStringList{"one", "two", "three"}));
    }

    void withoutAServerNothingIsDeliveredAndNothingWaits()
    {
        CountingNotifier notifier;
        notifier.deliver({"t", "lost", ""});
        // Two round trips let the failed capability query and the failed call come back.
        for (int i = 0; i < 2; ++i) {
            roundTrip(QDBusConnection::sessionBus());
            QCoreApplication::processEvents();
        }
        // An absence cannot be waited for with QTRY, hence the fixed number of round trips before
        // this check.
        QVERIFY(notifier.delivered.isEmpty());
    }

    void theRecorderTakesNotificationsOffTheBus()
    {
        startServer({"body"});
        testsupport::NotificationRecorder recorder;
        CountingNotifier notifier;
        notifier.deliver({"Vurova Quorvane", "recorded", ""});
        // Compared without waiting: a live recorder takes the notification inside deliver()
        // itself, and didDeliver still runs.
        QCOMPARE(recorder.delivered, (QList<platform::Notification>{{"Vurova Quorvane", "recorded", ""}}));
        QCOMPARE(notifier.delivered.size(), 1);
        // Gives a call sent by mistake the time to reach the server before the list is checked for
        // being empty.
        roundTrip(QDBusConnection::sessionBus());
        QCoreApplication::processEvents();
        QVERIFY(server->calls.isEmpty());
    }
};
ZQ_TEST(NotifierTest)

class BadgeListener : public QObject {
    Q_OBJECT
public:
    // Parallel to `properties`: the same index in both lists belongs to one signal.
    QStringList uris;
    QList<QVariantMap> properties;

public slots:
    // The signature must match the SLOT() string in BadgeTest::init, which is looked up at run
    // time, not by the compiler.
    void Update(const QString &uri, const QVariantMap &values)
    {
        uris << uri;
        properties << values;
    }
};

class BadgeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<BadgeListener> listener;

private slots:
    void init()
    {
        if (!sessionBusAnswers())
            QSKIP("no session bus");
        // The badge belongs to the whole application and outlives a test, so it is reset both
        // before and after each one.
        platform::testing::resetBadge();
        listener = std::make_unique<BadgeListener>();
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, listenerConnection);
        // The empty service and path accept the signal from any sender and any object path.
        QVERIFY(bus.connect({}, {}, "com.canonical.Unity.LauncherEntry", "Update", listener.get(),
                            SLOT(Update(QString, QVariantMap))));
        // The subscription must have reached the daemon before a test sets a label, or the signal
        // could pass unheard.
        roundTrip(bus);
    }
    void cleanup()
    {
        QDBusConnection::disconnectFromBus(listenerConnection);
        listener.reset();
        platform::testing::resetBadge();
    }

    void labelsBecomeLauncherCounts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("visible");
        QTest::newRow("a count") << "12" << qint64(12) << true;
        // 5000000000 exceeds 4294967295, the largest unsigned 32-bit value, so a narrower count
        // would be cut off.
        QTest::newRow("beyond 32 bits") << "5000000000" << qint64(5000000000) << true;
        // Even an empty label set straight after the reset must send one update, with count 0 and
        // the badge hidden.
        QTest::newRow("empty: no badge") << "" << qint64(0) << false;
        QTest::newRow("not a number: no badge") << "new" << qint64(0) << false;
    }
    void labelsBecomeLauncherCounts()
    {
        QFETCH(QString, label);
        QFETCH(qint64, count);
        QFETCH(bool, visible);
        platform::Badge::application().setLabel(label);
        // The label reads back as set even when it is no number: "new" stays "new" while the count
        // sent is 0.
        QCOMPARE(platform::Badge::application().label(), label);
        QTRY_COMPARE(listener->properties.size(), 1);
        QCOMPARE(listener->uris.first(), "application://" + QString(buildsettings::bundleIdentifier) + ".desktop");
        const QVariant sentCount = listener->properties.first().value("count");
        // The type is checked apart from the value, since toLongLong() would also convert a 32-bit
        // integer and hide a wrong type on the bus.
        QCOMPARE(sentCount.metaType(), QMetaType::fromType<qlonglong>());
        QCOMPARE(sentCount.toLongLong(), count);
        QCOMPARE(listener->properties.first().value("count-visible"), QVariant(visible));
    }

    void theRecorderKeepsEveryLabelOffTheBus()
    {
        {
            // The inner scope ends the recorder before the bus is checked, so labels held back and
            // sent on its destruction would be noticed too.
            testsupport::BadgeRecorder recorder;
            platform::Badge::application().setLabel("3");
            platform::Badge::application().setLabel("");
            QCOMPARE(recorder.labels, (QStringList{"3", ""}));
        }
        roundTrip(QDBusConnection::sessionBus());
        QCoreApplication::processEvents();
        QVERIFY(listener->properties.isEmpty());
    }
};
ZQ_TEST(BadgeTest)

#include "desktopbus_test.moc"
