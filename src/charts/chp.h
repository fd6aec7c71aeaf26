#pragma once
// The chart control: a canvas that keeps a list of chart items (a value, a caption and a colour each)
// and draws them over the whole canvas as a bar, pie or line chart. Owners refill it with
// resetChart, clearValues, one addColoredValue per item, a chart kind in `charttype`, then redraw.
//
// The item lists start with a placeholder at index 0 that nothing reads; items are 1 to itemCount().

#include <QColor>
#include <QList>
#include <QString>

#include "platform/canvas.h"
#include "platform/printing.h"

namespace platform {
class Graphics;
}

class CHP : public platform::Canvas {
public:
    enum ChartType { Bar = 1, Pie = 2, Line = 3 };

    CHP(platform::Window &window, const QString &name, int index, platform::Control *container);

    bool autoScale = false;
    QColor bgcolor{QRgb(0x000000)};
    QList<QString> captions{QString()};
    QColor chartColor{QRgb(0x000000)};
    int chartLineWidth = 1;
    int charttype = Bar;
    double interval = 1.0;
    double max = 99999.0;
    double min = 100.0;
    platform::PageSetup pageSetup;
    int rules = 0;
    QColor shadowColor{QRgb(0x000000)};
    int shadowSize = 1;
    QString title = QStringLiteral("ChartPart Title");
    QColor titleColor{QRgb(0x000000)};
    bool useColoredValues = true;
    QList<int> valueB{0};
    QList<int> valueG{0};
    QList<int> valueR{0};
    QList<qint64> values{0};
    double yscale = 0.0;

    int itemCount() const { return int(values.size()) - 1; }
    QColor itemColor(int i) const { return QColor(valueR[i], valueG[i], valueB[i]); }

    void addColoredValue(qint64 value, const QString &caption, const QColor &colour);
    // The item takes a random colour.
    void addValue(qint64 value, const QString &caption);
    void clearValues();
    void resetChart();

    // Draws the chart onto the canvas now, when the canvas is visible.
    using Canvas::redraw;
    // Fills the surface with the background and draws the chart kind over it.
    void drawToGraphics(platform::Graphics &g);
    // Puts the chart's picture on the clipboard: the backdrop when there is one, else the chart as drawn.
    void copyChart();
    // Shows the print dialog and, when the user confirms, draws the chart on the printed page.
    void printChart();

    void verticalScale(platform::Graphics &g);
    void drawRules(platform::Graphics &g);
    void barChart(platform::Graphics &g);
    void lineChart(platform::Graphics &g);
    void pieChart(platform::Graphics &g);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(platform::Graphics &g) override;

private:
    void drawCenteredString(const QString &text, int x, int y, platform::Graphics &g);
    void useItemColour(int i, platform::Graphics &g);
    void drawPieSlice(int j, double total, double t, double cx, double cy, double sum, platform::Graphics &g);
    int titleLines() const;
    // The height left to the values under the title band.
    int availableHeight(platform::Graphics &g) const;
    // The text height of the canvas's own surface, which places the pie under the title band.
    int ownTextHeight() const;
    double valueY(qint64 value, int height) const;
};
