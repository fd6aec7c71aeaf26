// The ratings-chart window redrawn with 77,500 reviews, as its timer does every second: the chart
// rebuilt from the five star counters and drawn on the window's canvas, as a bar chart and as a pie.
// The floor paints the same canvas with the same shapes recorded beforehand (a QPicture of one
// redraw), so the ratio is the cost of working the shapes out.

#include "benchmain.h"

#include <QApplication>
#include <QPainter>
#include <QPicture>

#include "charts/chartcommands.h"
#include "charts/chartwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "shell/app.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace {

// 77,500 reviews: 1 to 5 stars.
constexpr int starCounts[] = {6200, 4300, 7900, 19100, 40000};

// The program started over a fresh data folder, one review listed and the star counters set.
struct Program {
    ShellFixture shell;
    std::unique_ptr<App> app = ZQ::startApplication();

    Program()
    {
        W1 &main = W1::get();
        main.L(1).addRow(QStringLiteral("Sample"));
        main.L(1).setListIndex(0);
        main.L(0).addRow(QStringLiteral("fr"));
        for (int stars = 1; stars <= 5; ++stars)
            main.LX1(stars).setText(QString::number(starCounts[stars - 1]));
    }
};

// Opens the chart window on the given kind, as the Bar and Pie buttons leave it.
CHP &openChart(bool pie)
{
    ZQ::W6C1 = !pie;
    ZQ::W6C2 = pie;
    ZQ::action_load_chart();
    W6 &window = W6::get();
    window.TI.setMode(platform::Timer::Mode::Off); // the benchmark drives the redraws
    QCoreApplication::processEvents();
    return *window.C;
}

void ChartRedraw(benchmark::State &state)
{
    openChart(state.range(0) == 1);
    for (auto _ : state)
        ZQ::m_chart();
    W6::get().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(ChartRedraw)->ArgName("pie")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window like the chart window, whose canvas paints what it is given.
class FloorWindow : public platform::WindowOf<FloorWindow> {
public:
    platform::Canvas *C = nullptr;

protected:
    void createControls() override
    {
        setContentSize(512, 512);
        C = &add<platform::Canvas>(QStringLiteral("C"), QRect(-1, -1, 514, 514), platform::lockedAll);
    }
};

// A canvas of the same size painted with the shapes of one redraw, recorded beforehand.
void ChartShapesFloor(benchmark::State &state)
{
    CHP &chart = openChart(state.range(0) == 1);
    QPicture shapes;
    {
        QPainter recorder(&shapes);
        platform::Graphics g(recorder, chart.widget()->size());
        chart.drawToGraphics(g);
    }
    W6::get().close();
    platform::Canvas &canvas = *FloorWindow::get().C;
    canvas.onPaint = [&shapes](platform::Canvas &, platform::Graphics &g) { g.painter().drawPicture(0, 0, shapes); };
    QCoreApplication::processEvents();
    for (auto _ : state)
        canvas.redraw();
    FloorWindow::get().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(ChartShapesFloor)->ArgName("pie")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const benchsupport::Compare bar("ChartRedraw/pie:0", "ChartShapesFloor/pie:0");
const benchsupport::Compare pie("ChartRedraw/pie:1", "ChartShapesFloor/pie:1");

const benchsupport::AtStart program([] { return std::make_shared<Program>(); });

} // namespace
