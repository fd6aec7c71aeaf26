/*
 * Checks the notifications, the badge on the program's icon and the wording of byte counts. These
 * tests need no running program: recorders collect what would reach the desktop, and the tests
 * compare the collected lists. A recorder has to exist before the first delivery it is meant to
 * see.
 */
#include "support/harness.h"

#include <QTest>
#include <QWidget>

#include "shell/notifications.h"
#include "support/recorders.h"

namespace {

// A window of the program in front: the program is the active application.
class ActiveApplication {
public:
    // A constructor has no way to end the test, so the result of the wait is kept in a field and
    // the test checks it with QVERIFY.
    ActiveApplication()
    {
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
    // Stays open as long as the object lives; the program counts as active only while one of its
    // windows is.
    QWidget window;
    bool active = false;
};

// Adds nothing to the base class and so shows its default behaviour, against which the program's
// own centre is compared.
class PlainCentre : public NSUserNotificationCenter {};

} // namespace

class NotificationsTest : public QObject {
    Q_OBJECT
private slots:
    void aNotificationHasNoActionButton()
    {
        const NSUserNotification notification = ZQ::m_not("Vurova Quorvane", "Application added.", "");
        QCOMPARE(notification.Title, QString("Vurova Quorvane"));
        QCOMPARE(notification.Subtitle, QString("Application added."));
        QCOMPARE(notification.InformativeText, QString());
        QVERIFY(!notification.HasActionButton);
    }

    // The second notification must neither replace the first nor be merged with it. The list
    // comparison checks the order as well.
    void notificationsInARowAreEachDelivered()
    {
        testsupport::NotificationRecorder recorder;
        ZQ::MNC centre;
        centre.DeliverNotification(ZQ::m_not("Vurova Quorvane", "12 reviews extracted for application X", ""));
        centre.DeliverNotification(ZQ::m_not("Vurova Quorvane", "X application added.", ""));
        const QList<platform::Notification> expected{
            {"Vurova Quorvane", "12 reviews extracted for application X", ""},
            {"Vurova Quorvane", "X application added.", ""}};
        QCOMPARE(recorder.delivered, expected);
    }

    void theProgramsNotificationsShowWhileItIsActive()
    {
        ActiveApplication application;
        // Without an active window the plain centre would have no reason to hold anything back, so
        // the rest of the test would mean nothing.
        QVERIFY(application.active);
        testsupport::NotificationRecorder recorder;
        ZQ::MNC programs;
        PlainCentre plain;
        // Both centres get the same kind of notification in the same situation, so the one
        // delivery recorded below comes down to the class of the centre.
        programs.DeliverNotification(ZQ::m_not("Vurova Quorvane", "shown", ""));
        plain.DeliverNotification(ZQ::m_not("Vurova Quorvane", "held back", ""));
        QCOMPARE(recorder.delivered.size(), 1);
        QCOMPARE(recorder.delivered.first().subtitle, QString("shown"));
    }

    void theBadgeShowsTheLabelAndTheEmptyTextRemovesIt()
    {
        testsupport::BadgeRecorder recorder;
        const std::shared_ptr<NSDockTile> tile = NSApplication::dockTile();
        tile->setBadgeLabel("12");
        // The tile is fetched again on purpose: the label must be visible through each handle, not
        // only the one that set it.
        QCOMPARE(NSApplication::dockTile()->BadgeLabel(), QString("12"));
        tile->setBadgeLabel("");
        // Removing the badge is passed on as an empty label, so the recorder sees two entries and
        // not one.
        QCOMPARE(recorder.labels, QStringList({"12", ""}));
        QCOMPARE(tile->BadgeLabel(), QString());
    }

    void byteCounts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(512) << "512 bytes";
        // Units are counted in thousands, not in 1024: 1500 / 1000 gives 1.5.
        QTest::newRow("kilobytes") << qint64(1500) << "1.5 kB";
        // 12345678 / 1000000 is 12.345678, shown with one decimal as 12.3. Below 1000 the count is
        // written in whole bytes.
        QTest::newRow("megabytes") << qint64(12345678) << "12.3 MB";
    }
    void byteCounts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        NSByteCountFormatter formatter;
        formatter.setAllowedUnits(0xFFFF);
        QCOMPARE(formatter.stringFromByteCount(bytes), text);
    }
};
ZQ_TEST(NotificationsTest)

#include "notifications_test.moc"
