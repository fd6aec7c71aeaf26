/*
 * Draws the chart canvas CHP with known items and compares the result with positions worked out by
 * hand. A test fills the canvas through freshChart, then draws it either with render, into an
 * image whose pixels are compared, or with record, onto a paint device that keeps texts and lines.
 * Drawing also derives max, min, interval and yscale and stores them in the canvas, so a test
 * reads them only after a drawing. The canvas belongs to one hidden ChartHost window, which is
 * destroyed after each test so that no state carries over.
 */
#include "support/harness.h"

#include <QImage>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <cmath>

#include <QClipboard>
#include <QGuiApplication>

#include "charts/chp.h"
#include "platform/dialogscript.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "shell/state.h"

namespace {

const QColor white(255, 255, 255);
const QColor red(QRgb(0x901D1D));
const QColor blue(QRgb(0x344C84));
const QColor green(QRgb(0xA8E149));

// A hidden window holding one chart canvas, the size of the ratings chart's.
class ChartHost : public platform::WindowOf<ChartHost> {
public:
    // Null until createControls has run; it points to the control added there.
    CHP *C = nullptr;

protected:
    void createControls() override
    {
        setContentSize(514, 514);
        // A hidden window keeps the canvas from drawing on its own, so the tests decide when it is
        // drawn; those that need a window on the screen call show().
        setVisibleAtCreation(false);
        C = &add<CHP>(QStringLiteral("C"), QRect(0, 0, 514, 514), platform::lockedAll);
    }
};

// The text height is kept with the image because the layout depends on it and it differs with the
// platform's font.
struct Rendering {
    QImage image;
    int textHeight = 0;

    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    // The match is exact: a pixel blended from two colours does not count.
    bool contains(const QColor &colour) const
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    }
    // Any pixel of the column x between the rows top and bottom (inclusive) in that colour.
    bool columnHas(int x, int top, int bottom, const QColor &colour) const
    {
        for (int y = top; y <= bottom; ++y) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
        return false;
    }
};

Rendering render(CHP &chart, int width = 514, int height = 514)
{
    Rendering result;
    result.image = QImage(width, height, QImage::Format_RGB32);
    // Magenta is used by no chart here, so a pixel that the background failed to cover shows up in
    // comparisons with white.
    result.image.fill(Qt::magenta);
    QPainter painter(&result.image);
    platform::Graphics g(painter, result.image.size());
    // Measured on the same Graphics that draws, so expected positions use the height the chart
    // itself sees.
    result.textHeight = g.textHeight();
    chart.drawToGraphics(g);
    return result;
}

// Gives the canvas the listed items, captioned "1", "2" and so on by position. Both calls are
// needed first, as resetChart leaves the items in place and clearValues removes them. The type is
// set last so that the reset cannot replace it. The reference is valid until the host window is
// destroyed after the test.
CHP &freshChart(int type, const QList<std::pair<qint64, QColor>> &items)
{
    CHP &chart = *ChartHost::get().C;
    chart.resetChart();
    chart.clearValues();
    int caption = 1;
    for (const auto &[value, colour] : items)
        chart.addColoredValue(value, QString::number(caption++), colour);
    chart.charttype = type;
    return chart;
}

// A paint device that keeps the texts and lines drawn on it: the items that reach the surface.
class RecordingEngine : public QPaintEngine {
public:
    struct Text {
        QString text;
        QPoint baselineStart;
    };
    // With all features claimed, QPainter hands its primitives over as they are instead of
    // emulating some of them by others.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter becomes active only if begin returns true.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override { texts.append({item.text(), p.toPoint()}); }
    // Both line overloads are overridden because QPainter may use either; these coordinates are
    // rounded to whole pixels, so both fill one list.
    void drawLines(const QLineF *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(drawn[i].toLine());
    }
    void drawLines(const QLine *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(drawn[i]);
    }
    // The base class turns each form of a polygon into the other.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // If neither form were overridden, the two would call each other without end. Polygons are
    // dropped, since only texts and lines are compared.
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    // Both lists keep the order of drawing, which the tests rely on when they pick entries by
    // index.
    QList<Text> texts;
    QList<QLine> lines;
};

class RecordingSurface : public QPaintDevice {
public:
    explicit RecordingSurface(QSize size) : size_(size) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but has to hand out a pointer through which QPainter
    // changes the engine.
    mutable RecordingEngine engine;

protected:
    // Fixed answers of 96 dots per inch and a device pixel ratio of 1 keep text sizes and
    // positions independent of the screen.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio multiplied by its own scale factor, so a ratio of 1 is reported as
        // the factor itself.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size_;
};

// A font whose text height (its line spacing, rounded) is 16 pixels, the height the worked examples use.
QFont fontOfTextHeight16()
{
    QFont font;
    // The pixel size that gives a line spacing of 16 depends on the installed font, so sizes are
    // tried from small to large and the first match is taken.
    for (int pixels = 8; pixels <= 24; ++pixels) {
        font.setPixelSize(pixels);
        if (qRound(QFontMetricsF(font).lineSpacing()) == 16)
            return font;
    }
    // Without a match the default font is returned, and a test that compares the text height with
    // 16 then fails.
    return QFont();
}

// The chart drawn on a 514 x 514 surface with a text height of 16, its own canvas's included.
struct Recorded {
    QList<RecordingEngine::Text> texts;
    QList<QLine> lines;
    int textHeight = 0;
    // Measured in the font used for recording, so a test can work out where a centred caption
    // starts: its centre minus half this width.
    double width(const QString &text) const { return QFontMetricsF(fontOfTextHeight16()).horizontalAdvance(text); }
};

Recorded record(CHP &chart)
{
    const QFont font = fontOfTextHeight16();
    // The canvas's own font is set as well as the painter's, so both have the same text height.
    chart.widget()->setFont(font);
    RecordingSurface surface(QSize(514, 514));
    Recorded result;
    {
        QPainter painter(&surface);
        painter.setFont(font);
        platform::Graphics g(painter, QSize(514, 514));
        result.textHeight = g.textHeight();
        chart.drawToGraphics(g);
    }
    result.texts = surface.engine.texts;
    result.lines = surface.engine.lines;
    return result;
}

} // namespace

class ChartCanvasTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after each test function and each data row, so the next ChartHost::get()
    // starts with a new window and canvas.
    void cleanup() { platform::testing::destroyAllWindows(); }

    // Nothing is drawn here, so max, min and interval still hold their stored values and not those
    // a drawing derives from the items.
    void aNewCanvasHoldsTheResetValuesAndNoItem()
    {
        const CHP &chart = *ChartHost::get().C;
        QCOMPARE(chart.itemCount(), 0);
        QCOMPARE(chart.title, QString());
        QVERIFY(chart.autoScale);
        QCOMPARE(chart.bgcolor, white);
        QCOMPARE(chart.chartColor, ZQ::c_dark);
        QCOMPARE(chart.shadowColor, ZQ::c_dark);
        QCOMPARE(chart.shadowSize, 0);
        QCOMPARE(chart.rules, 1);
        QCOMPARE(chart.chartLineWidth, 2);
        QCOMPARE(chart.interval, 5.0);
        QCOMPARE(chart.charttype, int(CHP::Bar));
        // Untouched by the reset: the creation values.
        QCOMPARE(chart.min, 100.0);
        QCOMPARE(chart.max, 99999.0);
    }

    void itemsSplitTheirColourAndSurviveAReset()
    {
        CHP &chart = *ChartHost::get().C;
        // Switched off first, so that the check below proves that adding a coloured value switches
        // it on.
        chart.useColoredValues = false;
        chart.addColoredValue(12, QStringLiteral("3"), QColor(QRgb(0xE7BA3E)));
        QCOMPARE(chart.itemCount(), 1);
        QCOMPARE(chart.values[1], qint64(12));
        QCOMPARE(chart.captions[1], QStringLiteral("3"));
        // 0xE7BA3E splits into 0xE7 = 231, 0xBA = 186 and 0x3E = 62.
        QCOMPARE(chart.valueR[1], 231);
        QCOMPARE(chart.valueG[1], 186);
        QCOMPARE(chart.valueB[1], 62);
        QVERIFY(chart.useColoredValues);

        // Switched off again to show that the reset neither removes the item nor turns the item
        // colours back on.
        chart.useColoredValues = false;
        chart.resetChart();
        QCOMPARE(chart.itemCount(), 1);
        QVERIFY(!chart.useColoredValues);

        chart.addValue(4, QStringLiteral("x"));
        QCOMPARE(chart.itemCount(), 2);
        // addValue is given no colour and chooses one itself, so only the range of a component can
        // be checked.
        QVERIFY(chart.valueR[2] >= 0 && chart.valueR[2] <= 254);
        QVERIFY(!chart.useColoredValues);

        chart.clearValues();
        QCOMPARE(chart.itemCount(), 0);
        // Each list keeps its unused entry at index 0, so that item i is always found at index i.
        for (const auto size : {chart.captions.size(), chart.valueR.size(), chart.valueG.size(), chart.valueB.size()})
            QCOMPARE(size, qsizetype(1));
    }

    void oneBarFillsTheMiddleSlotUpToTheTopBand()
    {
        CHP &chart = freshChart(CHP::Bar, {{8, red}});
        const Rendering r = render(chart);
        const int top = r.textHeight + 2;
        QCOMPARE(chart.max, 8.0);
        QCOMPARE(chart.min, 0.0);
        // A fifth of the largest value: 8 / 5 = 1.6.
        QCOMPARE(chart.interval, 1.6);
        QCOMPARE(chart.yscale, (514 - r.textHeight - 2) / 8.0);
        // One bar makes three slots of 514 / 3 = 171.33 pixels. Left edge and width are both cut
        // to 171, so the bar covers columns 171 to 341 and the columns on either side stay white.
        QCOMPARE(r.at(171, 300), red);
        QCOMPARE(r.at(341, 300), red);
        QCOMPARE(r.at(170, 300), white);
        QCOMPARE(r.at(342, 300), white);
        QCOMPARE(r.at(200, top), red);
        QCOMPARE(r.at(200, top - 1), white);
        QCOMPARE(r.at(200, 513), red);
        // Rules are short ticks at the left edge: the first above the bottom at 514 - 1.6 * yscale.
        const int firstRule = int(514 - 1.6 * chart.yscale);
        // A tick is 0.03 * 514 = 15 pixels long, so column 14 meets it and column 20 does not; one
        // row of tolerance allows for the truncated position.
        QVERIFY(r.columnHas(14, firstRule - 1, firstRule + 1, Qt::black));
        QVERIFY(!r.columnHas(20, 0, 513, Qt::black));
    }

    // Five bars make 11 slots of 514 / 11 = 46.73 pixels. The first bar starts at 46 and is 46
    // wide, so it ends at column 91; the fifth starts at 9 * 46.73 = 420.5, cut to 420.
    void fiveBarsAlternateWithGaps()
    {
        CHP &chart = freshChart(CHP::Bar, {{5, red}, {5, green}, {5, blue}, {5, red}, {5, blue}});
        const Rendering r = render(chart);
        QCOMPARE(r.at(45, 500), white);
        QCOMPARE(r.at(46, 500), red);
        QCOMPARE(r.at(91, 500), red);
        QCOMPARE(r.at(92, 500), white);
        QCOMPARE(r.at(419, 500), white);
        QCOMPARE(r.at(420, 500), blue);
    }

    void aLargestValueBelowFiveDrawsNoRule()
    {
        CHP &chart = freshChart(CHP::Bar, {{4, red}});
        const Rendering r = render(chart);
        // 4 / 5 = 0.8 is less than 1, and then neither ticks nor labels are drawn; column 5 would
        // cross both.
        QCOMPARE(chart.interval, 0.8);
        QVERIFY(!r.columnHas(5, 0, 513, Qt::black));
        QVERIFY(!r.columnHas(14, 0, 513, Qt::black));
    }

    void fullWidthRulesCrossTheChart()
    {
        CHP &chart = freshChart(CHP::Bar, {{10, red}});
        // The value 2 stretches each rule over the full width. Columns 100 and 510 lie on either
        // side of the bar, which starts at 171, so the bar cannot hide the rule there.
        chart.rules = 2;
        const Rendering r = render(chart);
        const int firstRule = int(514 - 2.0 * chart.yscale);
        QVERIFY(r.columnHas(100, firstRule - 1, firstRule + 1, Qt::black));
        QVERIFY(r.columnHas(510, firstRule - 1, firstRule + 1, Qt::black));
    }

    // One bar of value 8 on 514 x 514 with a text height of 16: avail = 514 - 16 - 2 = 496, yscale 62,
    // interval 1.6. Rules at y = 514 - i * 1.6 * 62: 414.8, 315.6, 216.4, 117.2 and 18 for i = 1 to 5,
    // truncated, each 0.03 * 514 = 15 pixels long; labels 1.6, 3.2, 4.8, 6.4 and 8 rounded (2, 3, 5, 6,
    // 8) at x = 1, one pixel above their rule; no label for the bottom rule. The caption is centred on
    // (2 - 0.5) * 514 / 3 = 257, its baseline 2 pixels above the bar's top 18.
    void aBarChartLabelsItsRulesAndCaptionsItsBar()
    {
        CHP &chart = freshChart(CHP::Bar, {{8, red}});
        const Recorded r = record(chart);
        QCOMPARE(r.textHeight, 16);
        // The first line, at y = 514, lies just below the last row 513; it is recorded all the
        // same because the engine does not clip.
        QCOMPARE(r.lines, QList<QLine>({QLine(0, 514, 15, 514), QLine(0, 414, 15, 414), QLine(0, 315, 15, 315),
                                        QLine(0, 216, 15, 216), QLine(0, 117, 15, 117), QLine(0, 18, 15, 18)}));
        QStringList labels;
        QList<QPoint> places;
        // The five labels are drawn before the caption, so they are the first five texts.
        for (const RecordingEngine::Text &text : r.texts.mid(0, 5)) {
            labels << text.text;
            places << text.baselineStart;
        }
        QCOMPARE(labels, QStringList({"2", "3", "5", "6", "8"}));
        QCOMPARE(places, QList<QPoint>({{1, 413}, {1, 314}, {1, 215}, {1, 116}, {1, 17}}));
        QCOMPARE(r.texts.size(), 6);
        QCOMPARE(r.texts[5].text, QString("1"));
        QCOMPARE(r.texts[5].baselineStart, QPoint(int(257 - r.width("1") / 2), 16));
    }

    // Two items of 1 and 3 on 514 x 514 with a text height of 16: band 14, centre (257, 264), t = 480.
    // Slice middles at a turn of 0.5 / 4 and 2.5 / 4 (6.2831852 a turn): sin and cos 0.7071 and
    // -0.7071, times t / 3 = 160: 113.137. Captions centred on 257 + 113.137 and 257 - 113.137, that is
    // 370 and 143, with baselines at 8 + 264 + 113.137 and 8 + 264 - 113.137, that is 385 and 158.
    void aPieCaptionsEachSliceAtAThirdOfItsDiameter()
    {
        CHP &chart = freshChart(CHP::Pie, {{1, red}, {3, blue}});
        const Recorded r = record(chart);
        QCOMPARE(r.texts.size(), 2);
        QCOMPARE(r.texts[0].text, QString("1"));
        QCOMPARE(r.texts[0].baselineStart, QPoint(int(370 - r.width("1") / 2), 385));
        QCOMPARE(r.texts[1].text, QString("2"));
        QCOMPARE(r.texts[1].baselineStart, QPoint(int(143 - r.width("2") / 2), 158));
    }

    // A pie of 77,500 values drawn as the Part draws it: for each slice the centre, an arc point for
    // every step k from trunc(total * s) while k <= (total + a) * s, with s = t / 50, at the angle
    // k / s * 6.2831852 / sum, and its end point; 514 x 514, text height 16: centre (257, 264), t = 480.
    void aLargePieIsThePolygonOfEveryArcStep()
    {
        const QList<std::pair<qint64, QColor>> items{
            {6200, red}, {4300, blue}, {7900, green}, {19100, QColor(QRgb(0xF3B63B))}, {40000, QColor(QRgb(0x7BC043))}};
        CHP &chart = freshChart(CHP::Pie, items);
        // Empties the texts but keeps the entries, so the number of items stays the same and no
        // caption disturbs the comparison of pixels.
        for (int i = 1; i <= chart.itemCount(); ++i)
            chart.captions[i].clear();
        chart.widget()->setFont(fontOfTextHeight16());
        const Rendering drawn = render(chart);

        QImage expected(514, 514, QImage::Format_RGB32);
        expected.fill(white);
        QPainter painter(&expected);
        platform::Graphics g(painter, expected.size());
        const double sum = 77500;
        const double t = 480;
        const double s = t / 50;
        // With sine for x and cosine for y, angle 0 points straight down, a quarter turn points
        // right and half a turn up, so slices run counter-clockwise from the bottom. The
        // truncation to int is part of the result.
        const auto point = [&](double angle) {
            return QPoint(int(257 + std::sin(angle) * t / 2), int(264 + std::cos(angle) * t / 2));
        };
        double total = 0;
        for (int j = 0; j < items.size(); ++j) {
            const double a = double(items[j].first);
            QVector<QPoint> polygon{QPoint(257, 264)};
            // s = 480 / 50 = 9.6 steps for each unit of value, so the first slice of 6200 takes
            // about 59,520 steps. The factors are applied in this order because another rounding
            // could move a truncated point by a pixel.
            for (double k = std::trunc(total * s); k <= (total + a) * s; k += 1)
                polygon << point(k / s * 6.2831852 / sum);
            // The last slice ends exactly at the bottom of the circle, (257, 504). Since 6.2831852
            // is slightly less than a full turn, the formula would give (256, 503) after
            // truncation.
            polygon << (j == items.size() - 1 ? QPoint(257, 264 + 240) : point((total + a) * 6.2831852 / sum));
            g.setForeColor(items[j].second);
            g.fillPolygon(polygon);
            total += a;
        }
        // Painting has to be finished before the image is compared.
        painter.end();
        QCOMPARE(drawn.image, expected);
    }

    void twoEqualSlicesShareThePieLeftAndRight()
    {
        CHP &chart = freshChart(CHP::Pie, {{3, red}, {3, blue}});
        const Rendering r = render(chart);
        // The centre lies below the middle to leave room at the top: with a text height of 16 it
        // is 514 - (514 - 14) / 2 = 264.
        const int cy = int(514 - (514 - (r.textHeight - 2)) / 2.0);
        // The first half runs from the bottom over the right side to the top, the second comes
        // back down on the left.
        QCOMPARE(r.at(257 + 100, cy), red);
        QCOMPARE(r.at(257 + 100, cy + 60), red);
        QCOMPARE(r.at(257 - 100, cy), blue);
        QCOMPARE(r.at(257 - 100, cy - 60), blue);
        // Outside the disc of diameter 494 - text height, centred at (257, cy).
        QCOMPARE(r.at(3, 3), white);
        QCOMPARE(r.at(257, cy - 245), white);
        QCOMPARE(r.at(237, cy - 220), blue);
    }

    void oneNonZeroSliceIsTheWholeDisc()
    {
        CHP &chart = freshChart(CHP::Pie, {{0, red}, {7, blue}});
        const Rendering r = render(chart);
        const int cy = int(514 - (514 - (r.textHeight - 2)) / 2.0);
        // The points lie in five directions from the centre, so a missing sector would be noticed;
        // a value of 0 may not leave even a thin red line.
        for (const QPoint &point : {QPoint(257 + 150, cy), QPoint(257 - 150, cy), QPoint(257, cy + 150),
                                    QPoint(257, cy - 100), QPoint(257 + 100, cy + 100)})
            QCOMPARE(r.at(point.x(), point.y()), blue);
        QVERIFY(!r.contains(red));
    }

    void aPieWithoutColouredItemsIsOneDiscWithRadii()
    {
        CHP &chart = freshChart(CHP::Pie, {{1, red}, {3, blue}});
        // This has to follow freshChart, because adding the coloured values switches it on.
        chart.useColoredValues = false;
        const Rendering r = render(chart);
        const int cy = int(514 - (514 - (r.textHeight - 2)) / 2.0);
        // Without item colours the disc takes the chart colour; the point is in the lower left,
        // inside the larger slice and away from both radii.
        QCOMPARE(r.at(257 - 100, cy + 40), ZQ::c_dark);
        QVERIFY(!r.contains(red));
        QVERIFY(!r.contains(blue));
        // The first slice ends at a quarter turn: the radius to the right of the centre.
        QVERIFY(r.columnHas(257 + 120, cy - 2, cy + 2, Qt::black));
    }

    void aLineChartConnectsItsMarkers()
    {
        CHP &chart = freshChart(CHP::Line, {{2, red}, {4, blue}});
        const Rendering r = render(chart);
        // Two items divide the width into three parts, so the markers stand at x = 171 and 342 and
        // the middle of their connecting line at 257.
        const double d = 514 / 3.0;
        const int y1 = int(514 - 2 * chart.yscale);
        const int y2 = int(514 - 4 * chart.yscale);
        QCOMPARE(r.at(int(d), y1), red);
        QCOMPARE(r.at(int(2 * d), y2), blue);
        const int middleX = int(1.5 * d);
        // A few rows of tolerance allow for the line's width and the truncated coordinates.
        QVERIFY(r.columnHas(middleX, (y1 + y2) / 2 - 3, (y1 + y2) / 2 + 3, ZQ::c_dark));
    }

    void aLineChartOfOneItemHasNoSegment()
    {
        CHP &chart = freshChart(CHP::Line, {{6, red}});
        const Rendering r = render(chart);
        const int y = int(514 - 6 * chart.yscale);
        // One item divides the width in two, so its marker is at 514 / 2 = 257.
        QCOMPARE(r.at(257, y), red);
        QVERIFY(!r.contains(ZQ::c_dark));
    }

    // The bar and pie rows each run as a separate test, with the cleanup between them.
    void zeroValuesDrawNoShapeAndDivideByNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("bar") << int(CHP::Bar);
        QTest::newRow("pie") << int(CHP::Pie);
    }
    void zeroValuesDrawNoShapeAndDivideByNothing()
    {
        QFETCH(int, type);
        CHP &chart = freshChart(type, {{0, red}, {0, blue}});
        const Rendering r = render(chart);
        // Dividing by a largest value of 0 would give infinity or NaN, and this check catches
        // both.
        QVERIFY(std::isfinite(chart.yscale));
        QVERIFY(!r.contains(red));
        QVERIFY(!r.contains(blue));
        QCOMPARE(r.at(257, 257), white);
    }

    void zeroValuesPutTheLineOnTheBottomEdge()
    {
        CHP &chart = freshChart(CHP::Line, {{0, red}, {0, blue}});
        const Rendering r = render(chart);
        QCOMPARE(chart.yscale, 0.0);
        // With a scale of 0 both markers are centred on y = 514, just below the image, and their
        // upper parts reach row 512.
        QCOMPARE(r.at(514 / 3, 512), red);
        QCOMPARE(r.at(2 * 514 / 3, 512), blue);
        QCOMPARE(r.at(514 / 3 + 12, 500), white);
    }

    void noItemDrawsTheBackgroundOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("bar") << int(CHP::Bar);
        QTest::newRow("line") << int(CHP::Line);
        QTest::newRow("pie") << int(CHP::Pie);
        // 4 and 0 are none of the three known kinds.
        QTest::newRow("other kind") << 4;
        QTest::newRow("kind 0") << 0;
    }
    void noItemDrawsTheBackgroundOnly()
    {
        QFETCH(int, type);
        CHP &chart = freshChart(type, {});
        const QImage image = render(chart).image;
        // Size and format are taken from the drawn image because QImage's comparison takes both
        // into account.
        QImage background(image.size(), image.format());
        background.fill(white);
        QCOMPARE(image, background);
    }

    void anUnknownKindIgnoresItsItems()
    {
        CHP &chart = freshChart(4, {{5, red}});
        // Set after freshChart, whose reset would bring back white. The background is painted for
        // an unknown kind too, and only the item is ignored.
        chart.bgcolor = green;
        const QImage image = render(chart).image;
        QImage background(image.size(), image.format());
        background.fill(green);
        QCOMPARE(image, background);
    }

    void aSurfaceTooSmallForTheChartDrawsNoShape_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("bar") << int(CHP::Bar);
        QTest::newRow("line") << int(CHP::Line);
        QTest::newRow("pie") << int(CHP::Pie);
    }
    void aSurfaceTooSmallForTheChartDrawsNoShape()
    {
        QFETCH(int, type);
        CHP &chart = freshChart(type, {{3, red}, {9, blue}});
        // With a text height of 16 the chart needs 18 rows for its top band alone, so 12 - 18
        // leaves less than nothing for a shape.
        const Rendering r = render(chart, 12, 12);
        QVERIFY(std::isfinite(chart.yscale));
        QVERIFY(!r.contains(red));
        QVERIFY(!r.contains(blue));
    }

    void hugeValuesStayOnTheCanvas()
    {
        // The two values add up to 2^63, one more than a qint64 can hold, so the equal halves
        // below appear only if the sum is not kept in that type.
        CHP &chart = freshChart(CHP::Pie, {{qint64(1) << 62, red}, {qint64(1) << 62, blue}});
        const Rendering r = render(chart);
        const int cy = int(514 - (514 - (r.textHeight - 2)) / 2.0);
        QCOMPARE(r.at(357, cy), red);
        QCOMPARE(r.at(157, cy), blue);
        chart.charttype = CHP::Bar;
        const Rendering bars = render(chart);
        // Two bars make five slots of about 102 pixels, so column 112 is inside the first bar.
        QCOMPARE(bars.at(514 / 5 + 10, 500), red);
    }

    void copyingPutsTheChartOnTheClipboard()
    {
        CHP &chart = freshChart(CHP::Bar, {{8, red}});
        ChartHost::get().show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.widget()->window()));
        chart.copyChart();
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        // Positions come from the copied image's own size, which may differ from 514 on a screen
        // with a higher pixel ratio.
        QCOMPARE(copied.pixelColor(copied.width() / 2, copied.height() - 10), red);

        QImage backdrop(20, 10, QImage::Format_RGB32);
        backdrop.fill(green);
        // Once a backdrop is set, copying delivers it in its own size instead of the chart.
        chart.setBackdrop(backdrop);
        chart.copyChart();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(20, 10));
        QCOMPARE(QGuiApplication::clipboard()->image().pixelColor(5, 5), green);
    }

    void printingDrawsTheChartOnThePageOnlyWhenConfirmed()
    {
        QStringList failures;
        // The script has to run before printChart opens its dialog, since it supplies the answer;
        // its complaints are collected and checked at the end.
        platform::testing::startDialogScript([&failures](const QString &failure) { failures << failure; });
        CHP &chart = freshChart(CHP::Pie, {{1, red}});
        platform::testing::ScriptedAnswer cancel;
        cancel.kind = platform::testing::ShownBox::Kind::Print;
        cancel.button = platform::MessageDialog::Button::Cancel;
        platform::testing::queueAnswer(cancel);
        chart.printChart();
        // Cancelling is tried first, while no page exists yet, so a null page proves that nothing
        // was printed.
        QVERIFY(platform::testing::lastPrintedPage().isNull());

        platform::testing::ScriptedAnswer print = cancel;
        print.button = platform::MessageDialog::Button::Action;
        platform::testing::queueAnswer(print);
        chart.printChart();
        const QImage page = platform::testing::lastPrintedPage();
        // Stopped and cleared before the remaining checks, which return at once on failure and
        // would otherwise leave the script running for later tests.
        platform::testing::stopDialogScript();
        platform::testing::clearShownBoxes();
        QVERIFY(failures.isEmpty());
        QVERIFY(!page.isNull());
        // The disc of the one slice fills the page's width, under the band left for the title.
        QCOMPARE(page.pixelColor(page.width() / 2, page.height() / 2 + 50), red);
        // Left of the disc at half height, so the page's background shows.
        QCOMPARE(page.pixelColor(5, page.height() / 2), white);
    }

    void aHiddenCanvasIsNotRedrawn()
    {
        CHP &chart = freshChart(CHP::Bar, {{8, red}});
        // No drawing of the value 8 gives a negative scale, so -1 shows whether a drawing has
        // taken place.
        chart.yscale = -1;
        chart.redraw(); // the host window is not shown: nothing is drawn, so nothing is scaled
        QCOMPARE(chart.yscale, -1.0);
        ChartHost::get().show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.widget()->window()));
        chart.redraw();
        QVERIFY(chart.yscale > 0);
    }
};

ZQ_TEST(ChartCanvasTest)

#include "chp_test.moc"
