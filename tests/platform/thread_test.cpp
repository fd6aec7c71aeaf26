/*
 * Pins down when platform::Thread runs its body. start() only queues a run; platform::yield() or
 * the event loop carries it out later, in the order of the starts. Each start counts as one run, a
 * body is not entered again while it is running, and destroying a thread drops its queued runs.
 * The tests count runs in locals captured by reference, and the last one shows that a yield leaves
 * ordinary Qt events waiting.
 */
#include "support/harness.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/thread.h"

using platform::Thread;

class ThreadTest : public QObject {
    Q_OBJECT
private slots:
    void startedBodyRunsExactlyOnceAtTheNextYield()
    {
        Thread thread;
        int runs = 0;
        thread.onRun = [&](Thread &) { ++runs; };
        thread.start();
        QCOMPARE(runs, 0);
        platform::yield();
        QCOMPARE(runs, 1);
        platform::yield();
        // A pass of the event loop would bring out a second, leftover trigger for the same start.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void aSecondStartIsNeverDroppedOrMerged()
    {
        Thread thread;
        int runs = 0;
        thread.onRun = [&](Thread &) { ++runs; };
        thread.start();
        thread.start();
        platform::yield();
        QCOMPARE(runs, 2);
        thread.start();
        thread.start();
        thread.start();
        // No yield follows these three starts, so the event loop has to run them: 2 + 3 = 5. The
        // pass after it would show a surplus run.
        QTRY_COMPARE(runs, 5);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 5);
    }

    void returningToTheEventLoopRunsAStartedBody()
    {
        Thread thread;
        int runs = 0;
        thread.onRun = [&](Thread &) { ++runs; };
        thread.start();
        QTRY_COMPARE(runs, 1);
    }

    void bodiesRunInTheOrderOfTheirStarts()
    {
        Thread first;
        Thread second;
        QString order;
        first.onRun = [&](Thread &) { order += 'A'; };
        second.onRun = [&](Thread &) { order += 'B'; };
        first.start();
        second.start();
        first.start();
        platform::yield();
        // Runs are not grouped by thread: "AAB" would mean that the second start of `first` had
        // overtaken `second`.
        QCOMPARE(order, QString("ABA"));
    }

    void bodySeesItsThreadRunning()
    {
        Thread thread;
        // Starts as the opposite of the expected state, so a body that never ran can't pass.
        Thread::State seen = Thread::State::NotRunning;
        thread.onRun = [&](Thread &self) { seen = self.state(); };
        thread.start();
        platform::yield();
        QCOMPARE(seen, Thread::State::Running);
        QCOMPARE(thread.state(), Thread::State::NotRunning);
    }

    // A body that yields lets other started threads run, but never runs inside itself.
    void aBodyNeverRunsInsideItself()
    {
        Thread self;
        Thread other;
        int depth = 0;
        int deepest = 0;
        int selfRuns = 0;
        int otherRuns = 0;
        self.onRun = [&](Thread &thread) {
            ++selfRuns;
            ++depth;
            deepest = std::max(deepest, depth);
            // The first run queues another run of its own thread and then yields with that run
            // pending, which is the case that could nest. The condition keeps the body from
            // restarting itself forever.
            if (selfRuns == 1)
                thread.start();
            platform::yield();
            --depth;
        };
        other.onRun = [&](Thread &) { ++otherRuns; };
        self.start();
        other.start();
        platform::yield();
        QCOMPARE(otherRuns, 1);
        QCOMPARE(deepest, 1);
        // The run queued from inside the body is kept, not lost, and comes once the first has
        // returned. The depth is checked again after it.
        QTRY_COMPARE(selfRuns, 2);
        QCOMPARE(deepest, 1);
    }

    // A yield runs what was started before it; what its bodies start runs at the next chance.
    void aStartDuringAYieldRunsAtTheNextOne()
    {
        Thread starter;
        Thread started;
        int startedRuns = 0;
        starter.onRun = [&](Thread &) { started.start(); };
        started.onRun = [&](Thread &) { ++startedRuns; };
        starter.start();
        platform::yield();
        QCOMPARE(startedRuns, 0);
        platform::yield();
        QCOMPARE(startedRuns, 1);
    }

    void aDestroyedThreadNeverRuns()
    {
        int runs = 0;
        auto thread = std::make_unique<Thread>();
        thread->onRun = [&](Thread &) { ++runs; };
        thread->start();
        // The thread goes while a run is still queued. Both ways of running it, the yield and the
        // event loop, must then find nothing to call.
        thread.reset();
        platform::yield();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }

    void aBodyMayDestroyItsOwnThread()
    {
        auto thread = std::make_unique<Thread>();
        int runs = 0;
        thread->onRun = [&](Thread &) {
            ++runs;
            // The thread is destroyed while its own body is on the stack, and the closure may go
            // with it, so the count is raised first and nothing captured is used afterwards.
            thread.reset();
        };
        thread->start();
        thread->start();
        platform::yield();
        // The second start was queued before the thread was destroyed and must be dropped with it,
        // hence 1 and not 2.
        QCOMPARE(runs, 1);
        QVERIFY(!thread);
    }

    void yieldProcessesNoInputTimerOrNetworkEvent()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(client.waitForConnected(5000));
        QVERIFY(server.waitForNewConnection(5000));
        QTcpSocket *accepted = server.nextPendingConnection();
        // The spy is attached before the client writes, so no arrival can be missed.
        QSignalSpy networkEvents(accepted, &QTcpSocket::readyRead);
        QLineEdit field;
        bool timerFired = false;
        QTimer::singleShot(0, &field, [&] { timerFired = true; });
        // The event must be allocated with new, because the Qt event queue takes it over and
        // deletes it after delivery.
        QCoreApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        client.write("page");
        // Waiting here makes sure the data has left the client, so there is something for the
        // yield to ignore.
        QVERIFY(client.waitForBytesWritten(5000));
        Thread thread;
        int runs = 0;
        thread.onRun = [&](Thread &) { ++runs; };
        thread.start();

        platform::yield();

        QCOMPARE(runs, 1);
        QCOMPARE(field.text(), QString());
        QVERIFY(!timerFired);
        QCOMPARE(networkEvents.count(), 0);
        // The same events do arrive from the event loop.
        QTRY_COMPARE(field.text(), QString("a"));
        QTRY_VERIFY(timerFired);
        QTRY_VERIFY(networkEvents.count() > 0);
    }
};
ZQ_TEST(ThreadTest)

#include "thread_test.moc"
