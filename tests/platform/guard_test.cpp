#include "support/harness.h"

#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "platform/asynchttpclient.h"
#include "platform/guard.h"
#include "platform/thread.h"
#include "platform/timer.h"
#include "support/fakestore.h"

namespace {

// A client whose answer handler fails.
class FailingClient : public platform::AsyncHttpClient {
protected:
    void pageReceived(const QString &, int, const QByteArray &) override { throw std::runtime_error("answer failed"); }
};

// Starts what ends in a handler that throws `what`, from the event loop.
using Start = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Start)

// Every entry from the event loop into a handler runs guarded: an exception is reported, and the
// event loop, and everything after it, goes on.
class HandlerGuardTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        reports.clear();
        platform::testing::setHandlerErrorReporter([this](const QString &what) { reports << what; });
    }
    void cleanup() { platform::testing::setHandlerErrorReporter(nullptr); }

    void anExceptionNeverLeavesTheEventLoop_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("what");
        QTest::newRow("network answer") << Start([this] {
            auto client = std::make_shared<FailingClient>();
            client->send(QStringLiteral("GET"), store.baseAddress() + QStringLiteral("anything"));
        }) << "answer failed";
        QTest::newRow("timer") << Start([this] {
            timer = std::make_unique<platform::Timer>();
            timer->setPeriod(1);
            timer->onAction = [](platform::Timer &) { throw std::runtime_error("timer failed"); };
            timer->setMode(platform::Timer::Mode::Single);
        }) << "timer failed";
        QTest::newRow("thread body") << Start([this] {
            thread = std::make_unique<platform::Thread>();
            thread->onRun = [](platform::Thread &) { throw platform::OutOfBounds("L: no row -1"); };
            thread->start();
        }) << "L: no row -1";
    }
    void anExceptionNeverLeavesTheEventLoop()
    {
        QFETCH(Start, start);
        QFETCH(QString, what);
        start();
        QTRY_COMPARE(reports, QStringList{what});
        bool later = false;
        QTimer::singleShot(0, this, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(reports.size(), 1);
    }

    // A thread whose body failed runs again at its next start.
    void aThreadRunsAgainAfterItsBodyFailed()
    {
        platform::Thread failing;
        int runs = 0;
        failing.onRun = [&](platform::Thread &) {
            if (++runs == 1)
                throw std::runtime_error("first run failed");
        };
        failing.start();
        platform::yield();
        failing.start();
        platform::yield();
        QCOMPARE(runs, 2);
        QCOMPARE(reports, QStringList{"first run failed"});
    }

private:
    testsupport::FakeStore store;
    std::unique_ptr<platform::Timer> timer;
    std::unique_ptr<platform::Thread> thread;
    QStringList reports;
};
ZQ_TEST(HandlerGuardTest)

#include "guard_test.moc"
