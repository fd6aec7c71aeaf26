/*
 * Opens the ratings chart window through the program's own command and compares its title, toolbar
 * and chart with the five star counters of the main window. Data flows one way: a redraw reads the
 * counter texts in W1, turns the non-zero ones into items of the canvas C and draws them, and the
 * helpers here read those items back or grab the picture. Changing a counter alone changes no
 * chart: a redraw must follow, started by the command, by ZQ::m_chart, by a toolbar button or by
 * the window's timer.
 */
#include "support/harness.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include "charts/chartcommands.h"
#include "charts/chartwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/dialogscript.h"
#include "shell/state.h"
#include "support/timescale.h"

namespace {

using testsupport::startWithThreeApplications;

// The list must hold five texts, for one to five stars in that order, because each is read by
// index without a length check.
void setCounters(const QStringList &counts)
{
    for (int stars = 1; stars <= 5; ++stars)
        W1::get().LX1(stars).setText(counts[stars - 1]);
}

// Index 0 of the canvas's lists belongs to no item, so mid(1) drops it and the result starts with
// the first item.
QList<qint64> chartValues()
{
    const CHP &chart = *W6::get().C;
    return chart.values.mid(1);
}

QStringList chartCaptions()
{
    const CHP &chart = *W6::get().C;
    return chart.captions.mid(1);
}

QList<QColor> chartColours()
{
    const CHP &chart = *W6::get().C;
    QList<QColor> colours;
    // itemColor counts from 1 like the lists, so the loop includes itemCount() itself.
    for (int i = 1; i <= chart.itemCount(); ++i)
        colours << chart.itemColor(i);
    return colours;
}

QImage shownChart() { return W6::get().C->widget()->grab().toImage(); }

// The chart is drawn on the screen once the window is exposed there.
bool openExposedChart()
{
    ZQ::action_load_chart();
    return W6::exists() && QTest::qWaitForWindowExposed(W6::get().C->widget()->window());
}

} // namespace

class RatingsChartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theRatingsCommandShowsTheStarCountsAsBars()
    {
        // The result is held in a variable so that the program lives until the test returns, also
        // when a failed check returns early.
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        QVERIFY(W6::exists());
        W6 &window = W6::get();
        QVERIFY(ZQ::W6B);
        QVERIFY(window.visible());
        QCOMPARE(window.title(), QStringLiteral("Ratings : Night Sky Atlas (333333333)"));
        QCOMPARE(window.TB1->count(), 2);
        QCOMPARE(window.TB1->item(0), ZQ::tb11.data());
        QCOMPARE(window.TB1->item(1), ZQ::tb12.data());
        QCOMPARE(ZQ::tb11->name(), QStringLiteral("Bar"));
        QCOMPARE(ZQ::tb11->caption(), QStringLiteral("Bar  "));
        QCOMPARE(ZQ::tb12->helpTag(), QStringLiteral("Pie"));
        QVERIFY(ZQ::tb11->pushed());
        QVERIFY(!ZQ::tb12->pushed());

        // The expected lists come from the same texts the program was fed: a counter of "0" gets
        // no item, and a caption is the number of stars, not the position in the chart.
        QStringList expectedCaptions;
        QList<qint64> expectedValues;
        const QStringList counters = testsupport::starCounters();
        for (int stars = 1; stars <= 5; ++stars) {
            if (counters[stars - 1] != QStringLiteral("0")) {
                expectedCaptions << QString::number(stars);
                expectedValues << counters[stars - 1].toLongLong();
            }
        }
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!expectedValues.isEmpty());
        QCOMPARE(chartCaptions(), expectedCaptions);
        QCOMPARE(chartValues(), expectedValues);
        QCOMPARE(window.C->charttype, int(CHP::Bar));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void onlyNonZeroCountersBecomeBarsInTheirStarColours()
    {
        auto program = startWithThreeApplications();
        QVERIFY(openExposedChart());
        setCounters({"0", "3", "0", "12", "40"});
        // Redraws at once instead of waiting for the timer.
        ZQ::m_chart();
        QCOMPARE(chartCaptions(), QStringList({"2", "4", "5"}));
        QCOMPARE(chartValues(), QList<qint64>({3, 12, 40}));
        QCOMPARE(chartColours(), QList<QColor>({QColor(QRgb(0xDA781D)), QColor(QRgb(0xA8E149)), QColor(QRgb(0x344C84))}));
        const CHP &chart = *W6::get().C;
        QCOMPARE(chart.max, 40.0);
        // The interval between rules is a fifth of the largest value: 40 / 5 = 8.
        QCOMPARE(chart.interval, 8.0);
        // The highest count reaches the top band, in its colour, in the rightmost of the seven slots.
        const QImage image = shownChart();
        // Three bars with a gap before, between and after them make 2 * 3 + 1 = 7 slots; counted
        // from 0, the bars stand in slots 1, 3 and 5.
        const int slot = image.width() / 7;
        QCOMPARE(image.pixelColor(5 * slot + slot / 2, image.height() - 30), QColor(QRgb(0x344C84)));
        // The first bar is 3 / 40 of the highest, so it is sampled only 5 pixels above the bottom.
        QCOMPARE(image.pixelColor(slot + slot / 2, image.height() - 5), QColor(QRgb(0xDA781D)));
    }

    void allCountersZeroLeaveAnEmptyChart()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        setCounters({"0", "0", "0", "0", "0"});
        // W6C1 selects bars and W6C2 the pie; they are kept opposite, here by hand because no
        // button is pressed.
        for (const bool pie : {false, true}) {
            ZQ::W6C1 = !pie;
            ZQ::W6C2 = pie;
            ZQ::m_chart();
            QCOMPARE(W6::get().C->itemCount(), 0);
            const QImage image = shownChart();
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
        }
    }

    void theToolbarTogglesTheChartKind()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        setCounters({"1", "0", "0", "0", "2"});
        ZQ::tb12->press();
        QVERIFY(ZQ::tb12->pushed());
        QVERIFY(!ZQ::W6C1);
        QVERIFY(ZQ::W6C2);
        QCOMPARE(W6::get().C->charttype, int(CHP::Pie));
        // Only the counters for one and five stars are non-zero.
        QCOMPARE(W6::get().C->itemCount(), 2);

        ZQ::tb12->press(); // the pushed one again: the same kind
        QVERIFY(ZQ::tb12->pushed());
        QCOMPARE(W6::get().C->charttype, int(CHP::Pie));

        ZQ::tb11->press();
        QVERIFY(ZQ::tb11->pushed());
        QVERIFY(ZQ::W6C1);
        QVERIFY(!ZQ::W6C2);
        QCOMPARE(W6::get().C->charttype, int(CHP::Bar));
    }

    void theChosenKindSurvivesClosingAndOpening()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        ZQ::tb12->press();
        QPointer<W6> first = &W6::get();
        QVERIFY(first->close());
        QVERIFY(!ZQ::W6B);
        QVERIFY(!W6::exists());
        // Closing makes exists() false at once, but the object itself is deleted later from the
        // event loop, which QTRY_VERIFY keeps running while it waits.
        QTRY_VERIFY(first.isNull());

        // The kind is kept in ZQ, outside the closed window, so the new window starts as a pie.
        ZQ::action_load_chart();
        QVERIFY(ZQ::W6B);
        QVERIFY(ZQ::tb12->pushed());
        QVERIFY(!ZQ::tb11->pushed());
        QCOMPARE(W6::get().C->charttype, int(CHP::Pie));
    }

    void aSecondRatingsCommandReusesTheOpenWindow()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        QPointer<W6> first = &W6::get();
        // The command has to overwrite this title, which shows that it sets up the open window
        // anew; the pointer comparison shows that it made no second one.
        first->setTitle(QStringLiteral("changed"));
        setCounters({"0", "0", "9", "0", "0"});
        ZQ::action_load_chart();
        QCOMPARE(&W6::get(), first.data());
        QCOMPARE(first->title(), QStringLiteral("Ratings : Night Sky Atlas (333333333)"));
        QCOMPARE(chartValues(), QList<qint64>({9}));
    }

    void theRatingsCommandRefusesWithoutReviews()
    {
        auto program = startWithThreeApplications();
        W1::get().L(1).setListIndex(1); // Pocket Ledger: no reviews
        QCOMPARE(W1::get().L(0).listCount(), 0);
        // The expectation has to be in place before the command, which opens the box.
        ProgramFixture::expectMessageBox();
        ZQ::action_load_chart();
        QVERIFY(!W6::exists());
        QVERIFY(!ZQ::W6B);
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].message, QStringLiteral("You can't create a chart."));
        QCOMPARE(boxes[0].explanation, QStringLiteral("You can't create a chart because there is no ratings."));
        QCOMPARE(boxes[0].ownerWindow, &W1::get());
    }

    void theTimerRedrawsFromTheCounters()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        QCOMPARE(W6::get().TI.mode(), platform::Timer::Mode::Multiple);
        QCOMPARE(W6::get().TI.period(), 1000);
        setCounters({"0", "0", "0", "0", "17"});
        // No redraw is called here, so the new value has to arrive through the timer, and the
        // check is repeated until it does.
        QTRY_COMPARE_WITH_TIMEOUT(chartValues(), QList<qint64>({17}), testsupport::patientWaitMs);
        QCOMPARE(W6::get().title(), QStringLiteral("Ratings : Night Sky Atlas (333333333)"));
        const QImage image = shownChart();
        // A single bar stands in the middle one of three slots and, being the largest value, is
        // far higher than 30 pixels.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 30), QColor(QRgb(0x344C84)));
    }

    void closingStopsTheTimer()
    {
        auto program = startWithThreeApplications();
        ZQ::action_load_chart();
        W6 &window = W6::get();
        QPointer<W6> closed = &window;
        QVERIFY(window.close());
        // This is read before the event loop runs again, because the window is deleted there and
        // the reference would then dangle.
        QCOMPARE(window.TI.mode(), platform::Timer::Mode::Off);
        QTRY_VERIFY(closed.isNull());
        QVERIFY(!W6::exists());
    }
};

// A class with Q_OBJECT in a .cpp file needs moc's output included below its definition, or its
// meta-object would be missing when linking.
ZQ_TEST(RatingsChartWindowTest)

#include "chartwindow_test.moc"
