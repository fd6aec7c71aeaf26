#include "support/harness.h"

#include <QTest>

#include "fetch/fetchfixture.h"
#include "fetch/handmadepages.h"
#include "miningfixture.h"
#include "mining/miningcommands.h"
#include "platform/dialogscript.h"
#include "records/reviewsfile.h"
#include "shell/texts.h"
#include "support/timescale.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;

namespace {

// Ratings as a hostile or damaged page gives them, then ratings of 5, 4, 3 and 1 stars.
const QList<QByteArray> unratedLabels = {"\"7\"", "\"-1\"", "\"NaN\"", "\"5.9\"", "4e300", "\"\"", "\"4.0\""};
const QList<QByteArray> starLabels = {"\"5\"", "\"4\"", "\"3\"", "\"1\""};
constexpr int starSum = 5 + 4 + 3 + 1;

QList<testsupport::HandmadeReview> reviewsRated(const QList<QByteArray> &ratings)
{
    QList<testsupport::HandmadeReview> reviews;
    for (int i = 0; i < ratings.size(); ++i) {
        testsupport::HandmadeReview review;
        review.id = "h" + QByteArray::number(i);
        review.rating = ratings[i];
        reviews << review;
    }
    return reviews;
}

QString starTotal()
{
    int total = 0;
    for (int star = 1; star <= 5; ++star)
        total += W1::get().LX1(star).text().toInt();
    return QString::number(total);
}

} // namespace

// Reviews whose rating is not a whole number of stars from 1 to 5, fetched from the store: they stay
// listed and saved, and count in no star line, no total and no mean.
class FetchedRatingsTest : public QObject {
    Q_OBJECT
private slots:
    void ratingsOutsideOneToFiveCountNowhere_data() { testsupport::addFeedFormatRows(); }
    void ratingsOutsideOneToFiveCountNowhere()
    {
        QFETCH(bool, xml);
        FetchFixture fixture;
        // Page 1 as the store generates it, page 2 the hostile one.
        QVERIFY(fixture.fetchWithHandmadePage(reviewsRated(unratedLabels + starLabels), xml));

        int sum = starSum;
        for (int index = 0; index < 2; ++index)
            sum += fixture.expectedRow("fr", 1, index).at(2).toInt();
        const int rated = 2 + int(starLabels.size());
        QCOMPARE(W1::get().L(0).listCount(), rated + int(unratedLabels.size()));
        QCOMPARE(starTotal(), QString::number(rated));
        QCOMPARE(W1::get().GB(5).caption(), ZQ::ratings_() + " : " + QString::number(rated));
        QCOMPARE(fixture.badges.labels.last(), QString::number(rated));
        QCOMPARE(ZQ::in11, qint64(rated));

        // Kept as they came, through the reviews file too.
        ZQ::xml_load_reviews();
        QStringList ratings;
        for (const QStringList &row : FetchFixture::reviewRowsOf("fr"))
            ratings << row.at(2);
        QCOMPARE(ratings.size(), rated + int(unratedLabels.size()));
        for (const char *kept : {"7", "-1", "NaN", "5.9", "", "4.0"})
            QVERIFY2(ratings.contains(kept), kept);
        QVERIFY(ratings.contains(xml ? "4e300" : "4e+300"));

        ZQ::action_load_data_mining();
        W12 &mining = W12::get();
        mining.TB1_Action(*mining.TB1, *ZQ::tb18);
        QTRY_COMPARE_WITH_TIMEOUT(mining.PP->value(), int(W12::tablePage), testsupport::patientWaitMs);
        const QString mean = QString::number(double(sum) / rated, 'f', 2);
        QCOMPARE(testsupport::miningRows(),
                 QList<QStringList>({{testsupport::nameOf("fr"), "fr", "00" + QString::number(rated), mean}}));
        QCOMPARE(testsupport::miningTotals(), QStringList({QString::number(rated), "1", mean, mean}));
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }
};
ZQ_TEST(FetchedRatingsTest)

#include "fetchedratings_test.moc"
