#include "support/harness.h"

#include <QTest>

#include "miningfixture.h"
#include "mining/miningchart.h"

using namespace testsupport;

class MiningChartCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void theChartCanvasDrawsTheChosenColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<qint64>>("values");
        QTest::newRow("counts as bars") << 2 << int(CHP::Bar) << QList<qint64>({50, 12, 3});
        QTest::newRow("means as a line") << 3 << int(CHP::Line) << QList<qint64>({4, 1, 3});
    }
    void theChartCanvasDrawsTheChosenColumn()
    {
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(QList<qint64>, values);
        MiningFixture program;
        fillMiningTable({{"fr", "050", "4.99"}, {"de", "012", "1.00"}, {"it", "003", "3.99"}});
        ZQ::data_mining_chart(W12::chartPage, column, kind);
        const CHP &chart = *W12::get().CH;
        QCOMPARE(W12::get().PP->value(), int(W12::chartPage));
        QCOMPARE(chart.charttype, kind);
        QCOMPARE(chart.values.mid(1), values);
        QCOMPARE(chart.captions.mid(1), QStringList({"fr", "de", "it"}));
        const QList<ZQ::MiningChartItem> items = ZQ::miningChartItems(column);
        for (int i = 1; i <= chart.itemCount(); ++i)
            QCOMPARE(chart.itemColor(i), items[i - 1].colour);
        QCOMPARE(chart.bgcolor, QColor(Qt::white));
    }
};

ZQ_TEST(MiningChartCanvasTest)

#include "miningchartcanvas_test.moc"
