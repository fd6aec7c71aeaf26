/*
 * Checks the modes of platform::Timer by counting calls of onAction while the event loop runs. To
 * show that a timer stays silent, the tests let a second, reference timer fire several times with
 * the same period and then compare the count. Waiting by ticks instead of a fixed time keeps the
 * check meaningful on a slow machine.
 */
#include "support/harness.h"

#include <QTest>
#include <memory>

#include "platform/thread.h"
#include "platform/timer.h"

using platform::Timer;

namespace {

// Waits, by the event loop, until a reference timer of `period` has fired `ticks` times.
void waitTicks(int period, int ticks)
{
    Timer reference;
    int fired = 0;
    reference.setPeriod(period);
    reference.onAction = [&](Timer &) { ++fired; };
    reference.setMode(Timer::Mode::Multiple);
    QTRY_VERIFY(fired >= ticks);
}

} // namespace

class TimerTest : public QObject {
    Q_OBJECT
private slots:
    void singleModeFiresOnceAndSwitchesOff()
    {
        Timer timer;
        int fired = 0;
        timer.setPeriod(5);
        timer.onAction = [&](Timer &) { ++fired; };
        timer.setMode(Timer::Mode::Single);
        QTRY_COMPARE(fired, 1);
        // The timer puts itself to Off after its single firing; the test never does.
        QCOMPARE(timer.mode(), Timer::Mode::Off);
        waitTicks(5, 5);
        QCOMPARE(fired, 1);
    }

    void multipleModeRepeatsUntilSwitchedOff()
    {
        Timer timer;
        int fired = 0;
        timer.setPeriod(5);
        timer.onAction = [&](Timer &) { ++fired; };
        timer.setMode(Timer::Mode::Multiple);
        QTRY_VERIFY(fired >= 3);
        QCOMPARE(timer.mode(), Timer::Mode::Multiple);
        timer.setMode(Timer::Mode::Off);
        // Read after the switch to Off. No event is processed between the two lines, so the count
        // can't change there.
        const int firedBeforeOff = fired;
        waitTicks(5, 5);
        QCOMPARE(fired, firedBeforeOff);
    }

    void switchingOffBeforeTheFirstPeriodCancels()
    {
        Timer timer;
        int fired = 0;
        timer.setPeriod(20);
        timer.onAction = [&](Timer &) { ++fired; };
        timer.setMode(Timer::Mode::Single);
        timer.setMode(Timer::Mode::Off);
        // Three reference periods pass, so a firing that had not been cancelled would have shown.
        waitTicks(20, 3);
        QCOMPARE(fired, 0);
    }

    void actionMaySetSingleModeAgain()
    {
        Timer timer;
        int fired = 0;
        timer.setPeriod(5);
        timer.onAction = [&](Timer &self) {
            // Firings 1 and 2 set the mode again and the third doesn't, so the count ends at 3.
            // The timer must not overwrite with Off a mode that its action has just set.
            if (++fired < 3)
                self.setMode(Timer::Mode::Single);
        };
        timer.setMode(Timer::Mode::Single);
        QTRY_COMPARE(fired, 3);
        QCOMPARE(timer.mode(), Timer::Mode::Off);
    }

    void actionMayDestroyItsTimer()
    {
        auto timer = std::make_unique<Timer>();
        bool fired = false;
        timer->setPeriod(1);
        timer->onAction = [&](Timer &) {
            fired = true;
            // The timer is in Multiple mode and would go on firing, so after the action returns it
            // must not touch its own, now destroyed, state.
            timer.reset();
        };
        timer->setMode(Timer::Mode::Multiple);
        QTRY_VERIFY(fired);
        QVERIFY(!timer);
    }

    void aTimerNeverFiresDuringAYield()
    {
        Timer timer;
        int fired = 0;
        // With a period of 0 the timer is due at once, so the yield would be its first chance to
        // fire.
        timer.setPeriod(0);
        timer.onAction = [&](Timer &) { ++fired; };
        timer.setMode(Timer::Mode::Single);
        platform::yield();
        QCOMPARE(fired, 0);
        QTRY_COMPARE(fired, 1);
    }
};
ZQ_TEST(TimerTest)

#include "timer_test.moc"
