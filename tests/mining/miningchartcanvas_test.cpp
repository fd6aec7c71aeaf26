#include "support/harness.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include "miningfixture.h"
#include "mining/miningchart.h"
#include "platform/graphics.h"

using namespace testsupport;

namespace {

// The band colours as the window's colour table gives them.
const QColor red(QRgb(0xEE4035));
const QColor orange(QRgb(0xF37736));
const QColor green(QRgb(0x7BC043));
const QColor white(QRgb(0xFFFFFF));

// The chart canvas drawn onto a picture of its own size (960 x 542).
struct Drawn {
    QImage image;
    int textHeight = 0;
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
};

Drawn drawChart()
{
    CHP &chart = *W12::get().CH;
    Drawn drawn;
    drawn.image = QImage(chart.widget()->size(), QImage::Format_RGB32);
    drawn.image.fill(Qt::magenta);
    QPainter painter(&drawn.image);
    platform::Graphics g(painter, drawn.image.size());
    drawn.textHeight = g.textHeight();
    chart.drawToGraphics(g);
    return drawn;
}

// Three countries: 50 reviews with a mean of 4.99, 12 with 1.00, 3 with 3.99.
void fillThreeCountries()
{
    fillMiningTable({{"fr", "050", "4.99"}, {"de", "012", "1.00"}, {"it", "003", "3.99"}});
}

} // namespace

class MiningChartCanvasTest : public QObject {
    Q_OBJECT
private slots:
    // Counts as bars on 960 x 542: u = 960 / 7, bars from trunc(u) = 137, trunc(3u) = 411 and
    // trunc(5u) = 685, each 137 wide, standing on the bottom edge, the largest (50) up to the band
    // under the top; in the count bands green (050), orange (012) and red (003).
    void countsAreDrawnAsBarsInTheirBands()
    {
        MiningFixture program;
        fillThreeCountries();
        ZQ::data_mining_chart(W12::chartPage, 2, CHP::Bar);
        QCOMPARE(W12::get().PP->value(), int(W12::chartPage));
        QCOMPARE(W12::get().CH->widget()->size(), QSize(960, 542));
        const Drawn drawn = drawChart();
        const int nearBottom = 541 - 10;
        QCOMPARE(drawn.at(137, nearBottom), green);
        QCOMPARE(drawn.at(273, nearBottom), green);
        QCOMPARE(drawn.at(136, nearBottom), white);
        QCOMPARE(drawn.at(274, nearBottom), white);
        QCOMPARE(drawn.at(411, nearBottom), orange);
        QCOMPARE(drawn.at(410, nearBottom), white);
        QCOMPARE(drawn.at(685, nearBottom), red);
        QCOMPARE(drawn.at(821, nearBottom), red);
        QCOMPARE(drawn.at(822, nearBottom), white);
        // Heights in proportion: 50 fills all but the top band, 3 a sixteenth and a bit of it.
        const double yscale = (542 - drawn.textHeight - 2) / 50.0;
        QCOMPARE(drawn.at(205, drawn.textHeight + 4), green);
        QCOMPARE(drawn.at(754, 542 - int(3 * yscale) - 2), white);
        QCOMPARE(drawn.at(754, 542 - int(3 * yscale) + 2), red);
    }

    // Means as a line: d = 960 / 4, points at x = 240, 480 and 720 for the whole parts 4, 1 and 3,
    // with 8-pixel markers in the mean bands green (4.99), red (1.00) and green (3.99).
    void meansAreDrawnAsALineOfTheirWholeParts()
    {
        MiningFixture program;
        fillThreeCountries();
        ZQ::data_mining_chart(W12::chartPage, 3, CHP::Line);
        const Drawn drawn = drawChart();
        const double yscale = (542 - drawn.textHeight - 2) / 4.0;
        const QList<std::pair<int, QColor>> points{{4, green}, {1, red}, {3, green}};
        for (int i = 1; i <= 3; ++i) {
            const int x = 240 * i;
            const int y = int(542 - points[i - 1].first * yscale);
            QCOMPARE(drawn.at(x + 1, y + 1), points[i - 1].second);
            QCOMPARE(drawn.at(x + 3, y - 2), points[i - 1].second);
            QCOMPARE(drawn.at(x + 5, y + 5), white);
        }
    }
};

ZQ_TEST(MiningChartCanvasTest)

#include "miningchartcanvas_test.moc"
