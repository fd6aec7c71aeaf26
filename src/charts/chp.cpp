#include "charts/chp.h"

#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/clipboard.h"
#include "platform/graphics.h"
#include "platform/thread.h"
#include "shell/state.h"

namespace {

constexpr double fullTurn = 6.2831852;
constexpr double valueUnitsPerArcPoint = 50.0;
// A pie of a huge total gets fewer arc points per value unit, never more than this many in all.
constexpr double maxArcPoints = 1000000.0;
constexpr double coordinateLimit = 1000000.0;

// A coordinate from a Double, the fraction dropped; a value that is not finite gives 0, and the
// result stays far inside the range of int.
int coord(double x)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<int>(std::clamp(x, -coordinateLimit, coordinateLimit));
}

// Pixels per value unit; 0 when there is no room or no range to scale.
double scaleOf(int available, double range)
{
    if (available <= 0 || range == 0.0)
        return 0.0;
    const double scale = available / range;
    return std::isfinite(scale) ? scale : 0.0;
}

constexpr double quarterTurn = 1.5707963267948966;

// The last arc step of a slice: the largest step, at most maxArcPoints, with first + step <= limit.
qint64 lastArcStep(double first, double limit)
{
    qint64 last = qint64(std::clamp(std::floor(limit - first), 0.0, maxArcPoints));
    while (last < qint64(maxArcPoints) && first + double(last + 1) <= limit)
        ++last;
    while (last > 0 && first + double(last) > limit)
        --last;
    return last;
}

// The arc points of the steps 0 to last, in order, each appended unless it repeats the point before:
// the polygon the points of every step give. Within a quarter turn each coordinate moves one way, so
// when two steps of one quarter fall on the same point, so do the steps between them, which are then
// not worked out.
struct ArcPoints {
    QVector<QPoint> &points;
    std::function<QPoint(qint64)> pointOf;
    std::function<int(qint64)> quarterOf;

    void append(qint64 last)
    {
        const QPoint start = pointOf(0);
        add(start);
        platform::yield();
        between(0, start, last, pointOf(last));
    }

private:
    void add(const QPoint &point)
    {
        if (point != points.constLast())
            points.append(point);
    }

    // The points after step a (whose point was the last added) up to step b.
    void between(qint64 a, const QPoint &pointA, qint64 b, const QPoint &pointB)
    {
        if (b - a > 1 && (pointA != pointB || quarterOf(a) != quarterOf(b))) {
            const qint64 middle = a + (b - a) / 2;
            const QPoint pointMiddle = pointOf(middle);
            platform::yield();
            between(a, pointA, middle, pointMiddle);
            between(middle, pointMiddle, b, pointB);
            return;
        }
        if (b > a)
            add(pointB);
    }
};

// A value rounded to a whole number, without separators.
QString wholeNumberText(double value)
{
    return QString::number(std::llround(std::clamp(value, -9.0e18, 9.0e18)));
}

} // namespace

CHP::CHP(platform::Window &window, const QString &name, int index, platform::Control *container)
    : Canvas(window, name, index, container)
{
}

void CHP::addColoredValue(qint64 value, const QString &caption, const QColor &colour)
{
    values.append(value);
    captions.append(caption);
    valueR.append(colour.red());
    valueG.append(colour.green());
    valueB.append(colour.blue());
    useColoredValues = true;
}

void CHP::addValue(qint64 value, const QString &caption)
{
    values.append(value);
    captions.append(caption);
    const auto randomComponent = [] { return int(QRandomGenerator::global()->generateDouble() * 255); };
    valueR.append(randomComponent());
    valueG.append(randomComponent());
    valueB.append(randomComponent());
}

void CHP::clearValues()
{
    captions.resize(1);
    values.resize(1);
    valueR.resize(1);
    valueG.resize(1);
    valueB.resize(1);
}

void CHP::resetChart()
{
    title.clear();
    autoScale = true;
    bgcolor = QColor(255, 255, 255);
    chartColor = ZQ::c_dark;
    shadowColor = ZQ::c_dark;
    titleColor = QColor(0, 0, 0);
    shadowSize = 0;
    rules = 1;
    chartLineWidth = 2;
    interval = 5.0;
    charttype = Bar;
}

void CHP::drawToGraphics(platform::Graphics &g)
{
    g.setForeColor(bgcolor);
    g.fillRect(0, 0, g.width(), g.height());
    switch (charttype) {
    case Bar: barChart(g); break;
    case Pie: pieChart(g); break;
    case Line: lineChart(g); break;
    default: break;
    }
}

void CHP::copyChart()
{
    const QImage picture = backdrop().isNull() ? widget()->grab().toImage() : backdrop();
    platform::setClipboardPicture(picture);
}

void CHP::printChart()
{
    platform::printPage(pageSetup, &window(), [this](platform::Graphics &g) { drawToGraphics(g); });
}

bool CHP::Event_MouseDown(int, int) { return false; }

void CHP::Event_Open() { resetChart(); }

void CHP::Event_Paint(platform::Graphics &g) { drawToGraphics(g); }

int CHP::titleLines() const { return title.isEmpty() ? 0 : int(title.count(QChar(13))) + 1; }

int CHP::ownTextHeight() const { return qRound(QFontMetricsF(widget()->font()).lineSpacing()); }

double CHP::valueY(qint64 value, int height) const { return height - (double(value) - min) * yscale; }

void CHP::useItemColour(int i, platform::Graphics &g)
{
    g.setForeColor(useColoredValues ? itemColor(i) : chartColor);
}

int CHP::availableHeight(platform::Graphics &g) const
{
    return g.height() - (titleLines() + 1) * g.textHeight() - 2;
}

void CHP::verticalScale(platform::Graphics &g)
{
    const int available = availableHeight(g);
    if (!autoScale) {
        yscale = scaleOf(available, max - min);
        return;
    }
    qint64 largest = 0;
    for (int i = 1; i <= itemCount(); ++i) {
        if (values[i] > largest)
            largest = values[i];
        platform::yield();
    }
    yscale = scaleOf(available, double(largest));
    min = 0;
    max = double(largest);
    interval = (double(largest) - 0) / 5;
}

void CHP::drawRules(platform::Graphics &g)
{
    if (rules <= 0 || coord(interval) <= 0)
        return;
    g.setForeColor(titleColor);
    g.setPenSize(chartLineWidth);
    const int right = rules == 1 ? coord(0.03 * g.width()) : g.width();
    const double lastRule = (max - min) / interval;
    int previousY = 0;
    for (qint64 i = 0; double(i) <= lastRule; ++i) {
        const int y = coord(g.height() - double(i) * interval * yscale);
        // Rules above the top edge, or all on one line when there is no scale, add nothing to see.
        if (y < 0 || (i > 0 && y == previousY))
            break;
        g.drawLine(0, y, right, y);
        if (i != 0 || coord(min) != 0)
            g.drawText(wholeNumberText(double(i) * interval + min), 1, y - 1, g.width());
        previousY = y;
        platform::yield();
    }
}

void CHP::drawCenteredString(const QString &text, int x, int y, platform::Graphics &g)
{
    const QColor remembered = g.foreColor();
    g.setForeColor(titleColor);
    const QStringList lines = text.split(QChar(13));
    for (int k = 0; k < lines.size(); ++k) {
        const double width = g.textWidth(lines[k]);
        g.drawText(lines[k], coord(x - width / 2), y + g.textHeight() * k, g.width());
        platform::yield();
    }
    g.setForeColor(remembered);
}

void CHP::barChart(platform::Graphics &g)
{
    verticalScale(g);
    if (availableHeight(g) <= 0)
        return; // no room for the values under the title band
    drawRules(g);
    const int n = itemCount();
    const double u = double(g.width()) / (2 * n + 1);
    for (int i = 1; i <= n; ++i) {
        const double top = valueY(values[i], g.height());
        const int height = coord(double(values[i]) * yscale);
        g.setForeColor(shadowColor);
        g.fillRect(coord((2 * i - 1) * u + shadowSize), coord(top + shadowSize), coord(u), height);
        useItemColour(i, g);
        g.fillRect(coord((2 * i - 1) * u), coord(top), coord(u), height);
        drawCenteredString(captions[i], coord((2 * i - 0.5) * u), coord(top - 2), g);
        platform::yield();
    }
}

void CHP::lineChart(platform::Graphics &g)
{
    const int n = itemCount();
    verticalScale(g);
    if (availableHeight(g) <= 0)
        return; // no room for the values under the title band
    drawRules(g);
    g.setPenSize(chartLineWidth);
    const double d = double(g.width()) / (n + 1);
    const auto pointOf = [&](int i) { return QPoint(coord(i * d), coord(valueY(values[i], g.height()))); };

    QPoint previous(0, 0);
    for (int i = 1; i <= n; ++i) {
        if (previous != QPoint(0, 0)) {
            g.setForeColor(shadowColor);
            g.drawLine(previous.x() + shadowSize, previous.y() + shadowSize, coord(i * d + shadowSize),
                       coord(valueY(values[i], g.height()) + shadowSize));
            g.setForeColor(chartColor);
            g.drawLine(previous.x(), previous.y(), pointOf(i).x(), pointOf(i).y());
        }
        previous = pointOf(i);
        platform::yield();
    }

    const int s = chartLineWidth;
    for (int i = 1; i <= n; ++i) {
        const QPoint point = pointOf(i);
        g.setForeColor(shadowColor);
        g.fillRect(point.x() + shadowSize - 2 * s, point.y() + shadowSize - 2 * s, 4 * s, 4 * s);
        useItemColour(i, g);
        g.fillRect(point.x() - 2 * s, point.y() - 2 * s, 4 * s, 4 * s);
        platform::yield();
    }

    for (int i = 1; i <= n; ++i) {
        drawCenteredString(captions[i], coord(i * d), coord(valueY(values[i], g.height()) - 6), g);
        platform::yield();
    }
}

void CHP::pieChart(platform::Graphics &g)
{
    const int n = itemCount();
    // Summed as Doubles, so that no total of Integers can overflow.
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += double(values[i]);
    const int band = (titleLines() + 1) * ownTextHeight() - 2;
    const int cx = coord(g.width() / 2.0);
    const int cy = coord(g.height() - (g.height() - band) / 2.0);
    const int t = g.width() - 20 < g.height() - band - 20 ? g.width() - 20 : g.height() - band - 20;
    if (t <= 0)
        return; // no room for a pie
    const double left = cx - t / 2.0;
    const double top = cy - t / 2.0;
    if (shadowSize > 0) {
        g.setForeColor(shadowColor);
        g.fillOval(coord(left + shadowSize), coord(top + shadowSize), t, t);
    }
    if (!useColoredValues) {
        g.setForeColor(chartColor);
        g.fillOval(coord(left), coord(top), t, t);
    }
    if (sum <= 0)
        return; // no angles without a positive total
    g.setPenSize(chartLineWidth);
    g.setForeColor(titleColor);
    double total = 0;
    for (int j = 1; j <= n; ++j) {
        drawPieSlice(j, total, t, cx, cy, sum, g);
        const double middle = (total + double(values[j]) / 2) * fullTurn / sum;
        drawCenteredString(captions[j], coord(cx + std::sin(middle) * t / 3),
                           coord(g.textHeight() / 2.0 + (cy + std::cos(middle) * t / 3)), g);
        total += double(values[j]);
        platform::yield();
    }
}

void CHP::drawPieSlice(int j, double total, double t, double cx, double cy, double sum, platform::Graphics &g)
{
    const auto pointAt = [&](double angle) {
        return QPoint(coord(cx + std::sin(angle) * t / 2), coord(cy + std::cos(angle) * t / 2));
    };
    const auto angleOf = [&](double position) { return position * fullTurn / sum; };
    const double end = total + double(values[j]);
    if (!useColoredValues) {
        const QPoint edge = pointAt(angleOf(end));
        g.drawLine(coord(cx), coord(cy), edge.x(), edge.y());
        return;
    }
    QVector<QPoint> points{QPoint(coord(cx), coord(cy))};
    const double s = std::min(t / valueUnitsPerArcPoint, maxArcPoints / sum);
    const double first = std::trunc(total * s);
    if (first <= end * s) {
        const auto stepAngle = [&](qint64 step) { return angleOf((first + double(step)) / s); };
        ArcPoints arc{points, [&](qint64 step) { return pointAt(stepAngle(step)); },
                      [&](qint64 step) { return int(std::floor(stepAngle(step) / quarterTurn)); }};
        arc.append(lastArcStep(first, end * s));
    }
    const QPoint closing = pointAt(j == itemCount() ? 0.0 : angleOf(end));
    if (closing != points.constLast())
        points.append(closing);
    g.setForeColor(itemColor(j));
    g.fillPolygon(points);
}
