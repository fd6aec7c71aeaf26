/*
 * Checks how ZQ::m_stars turns the ratings of a review table into five star counts, a total, a
 * caption and a badge, and how ZQ::starRating reads a single cell. The counting tests put rows
 * with the rating in their third cell into a table, run the count and compare what it published.
 * One set of data rows serves both the fixture's window and the real main window. QTest runs init
 * and cleanup around each data row, so each starts with its own fixture and badge recorder.
 */
#include "support/harness.h"

#include <QLocale>
#include <QTest>

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "records/recordsfixture.h"
#include "shell/state.h"
#include "support/recorders.h"

using testsupport::RecordsFixture;

namespace {

// Derives the expected total from the expected labels: "1", "0", "0", "0", "2" gives 3. Table rows
// whose rating is no star's text therefore must not enter ZQ::in11.
int sumOf(const QStringList &counts)
{
    int sum = 0;
    for (const QString &count : counts)
        sum += count.toInt();
    return sum;
}

} // namespace

class StarCountsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture_ = std::make_unique<RecordsFixture>();
        badges_ = std::make_unique<testsupport::BadgeRecorder>();
    }
    void cleanup()
    {
        // Released in reverse order of creation, so the recorder is gone before the fixture it was
        // made under.
        badges_.reset();
        fixture_.reset();
    }

    void counts_data()
    {
        QTest::addColumn<QStringList>("ratings");
        QTest::addColumn<QStringList>("stars"); // the labels of 1 to 5 stars
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("badge");
        // A total of zero leaves the caption without a number and the badge empty, rather than
        // showing 0.
        QTest::newRow("no review") << QStringList() << QStringList{"0", "0", "0", "0", "0"} << "Ratings" << "";
        QTest::newRow("5, 5 and 1") << QStringList{"5", "5", "1"} << QStringList{"1", "0", "0", "0", "2"}
                                    << "Ratings : 3" << "3";
        // Thirteen rows, but just the plain "4" counts, so the total is 1.
        QTest::newRow("ratings that are not exactly a star's text count nowhere")
            << QStringList{"4.0", " 4", "4 ", "0", "6", "", "four", "4", "7", "-1", "NaN", "5.9", "4e+300"}
            << QStringList{"0", "0", "0", "1", "0"} << "Ratings : 1" << "1";
        QTest::newRow("no rating is a star's text") << QStringList{"7", "0"} << QStringList{"0", "0", "0", "0", "0"}
                                                    << "Ratings" << "";
        QTest::newRow("every star") << QStringList{"1", "2", "3", "4", "5", "3"} << QStringList{"1", "1", "2", "1", "1"}
                                    << "Ratings : 6" << "6";
    }
    void counts()
    {
        QFETCH(QStringList, ratings);
        QFETCH(QStringList, stars);
        QFETCH(QString, caption);
        QFETCH(QString, badge);
        for (const QString &rating : ratings)
            fixture_->window.reviewTable.rows.push_back({"fr", "id", rating, "", "", "", "", "", ""});
        // Counted twice: each count starts again from nothing.
        ZQ::m_stars();
        ZQ::m_stars();
        QCOMPARE(ZQ::in11, sumOf(stars));
        QCOMPARE(fixture_->window.starCounts, stars);
        QCOMPARE(fixture_->window.ratingsCaption, caption);
        // QList::last needs a non-empty list, so a badge label must have been reported even when
        // that label is empty.
        QCOMPARE(badges_->labels.last(), badge);
    }

    // The same counts read from the main window's own lists and shown in its sidebar.
    void countsOnTheMainWindow_data() { counts_data(); }
    void countsOnTheMainWindow()
    {
        QFETCH(QStringList, ratings);
        QFETCH(QStringList, stars);
        QFETCH(QString, caption);
        QFETCH(QString, badge);
        // Without this the count would go to the fixture's window set up in init, not to the lists
        // and labels of W1.
        ZQ::testing::setMainWindowAccess(nullptr);
        W1 &window = W1::get();
        for (const QString &rating : ratings)
            window.L(0).addRow({"fr", "id", rating, "", "", "", "", "", ""});
        ZQ::m_stars();
        ZQ::m_stars();
        QStringList shown;
        // LX1 is addressed by star, from 1, while starCounts in the fixture is indexed from 0.
        for (int star = 1; star <= 5; ++star)
            shown << window.LX1(star).text();
        QCOMPARE(ZQ::in11, sumOf(stars));
        QCOMPARE(shown, stars);
        QCOMPARE(window.GB(5).caption(), caption);
        QCOMPARE(badges_->labels.last(), badge);
        platform::testing::destroyAllWindows();
    }

    void starRatings_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("stars"); // 0: no star rating
        for (int star = 1; star <= 5; ++star)
            QTest::newRow(qPrintable(QString::number(star))) << QString::number(star) << star;
        // Includes a digit four from outside ASCII and a number too large for 64 bits; neither may
        // pass as a star.
        const QStringList unrated{"", "0", "6", "7", "-1", "NaN", "inf", "5.9", "4.0", " 4", "4 ", "+4",
                                  "04", "4e+300", "four", "\u0664", "99999999999999999999"};
        for (const QString &cell : unrated)
            QTest::newRow(qPrintable("\"" + cell + "\"")) << cell << 0;
    }
    void starRatings()
    {
        QFETCH(QString, cell);
        QFETCH(int, stars);
        // An empty result is mapped to 0, which is no valid star, so one int column covers both
        // outcomes.
        QCOMPARE(ZQ::starRating(cell).value_or(0), stars);
    }

    void numbersDoNotFollowTheLocale()
    {
        // A default-constructed QLocale takes the current default, which is put back below.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        for (int i = 0; i < 1234; ++i)
            fixture_->window.reviewTable.rows.push_back({"fr", "id", "3", "", "", "", "", "", ""});
        ZQ::m_stars();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave French in force for later tests.
        QLocale::setDefault(saved);
        QCOMPARE(fixture_->window.ratingsCaption, QString("Ratings : 1234"));
        QCOMPARE(fixture_->window.starCounts[2], QString("1234"));
        QCOMPARE(badges_->labels.last(), QString("1234"));
    }

    void theCaptionWordFollowsTheLanguage()
    {
        RecordsFixture::useLanguage("fr");
        fixture_->window.reviewTable.rows = {{"fr", "id", "5", "", "", "", "", "", ""}};
        ZQ::m_stars();
        // Checks the number's suffix and that the word is not the English one, without fixing the
        // translation.
        QVERIFY(fixture_->window.ratingsCaption.endsWith(" : 1"));
        QVERIFY(!fixture_->window.ratingsCaption.startsWith("Ratings"));
    }

private:
    std::unique_ptr<RecordsFixture> fixture_;
    std::unique_ptr<testsupport::BadgeRecorder> badges_;
};
ZQ_TEST(StarCountsTest)

#include "stars_test.moc"
