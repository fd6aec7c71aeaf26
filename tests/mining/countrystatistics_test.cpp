/*
 * Checks how ratings become a count and a mean for each country, from reading a number out of text
 * to the finished table. The first three tests call the reading, formatting and band functions
 * directly on text or numbers. The others start the program with MiningFixture, put reviews in the
 * main window's table, run build_ratings_country and read back rows, tags and totals from the
 * mining window. The fixture comes first because the review table and the country names belong to
 * the running program.
 */
#include "support/harness.h"

#include <QTest>
#include <limits>

#include "miningfixture.h"
#include "mining/countrystatistics.h"

using namespace testsupport;

class CountryStatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("reading");
        QTest::addColumn<qint64>("whole");
        const qint64 largest = std::numeric_limits<qint64>::max();
        // 400 nines lie far above the largest double, about 1.8e308, so the reading is infinite
        // while the whole part stays at the 64-bit limit.
        const QString manyNines(400, QLatin1Char('9'));
        QTest::newRow("padded count") << "007" << 7.0 << qint64(7);
        QTest::newRow("mean") << "4.29" << 4.29 << qint64(4);
        QTest::newRow("no integer digit") << ".50" << 0.5 << qint64(0);
        QTest::newRow("empty") << "" << 0.0 << qint64(0);
        QTest::newRow("no number") << "five" << 0.0 << qint64(0);
        QTest::newRow("stops at a comma") << "3,75" << 3.0 << qint64(3);
        QTest::newRow("stops at text") << "4stars" << 4.0 << qint64(4);
        QTest::newRow("negative truncates toward zero") << "-2.7" << -2.7 << qint64(-2);
        // Truncation goes toward zero, so -0.5 gives 0 and not -1.
        QTest::newRow("just below zero") << "-0.5" << -0.5 << qint64(0);
        QTest::newRow("highest rating") << "5.99" << 5.99 << qint64(5);
        QTest::newRow("above the range") << "6" << 6.0 << qint64(6);
        // 1e20 does not fit in 64 bits, whose largest value is about 9.2e18, so the whole part
        // stops at the limit instead of wrapping round.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 1e20 << largest;
        QTest::newRow("beyond 64 bits, negative")
            << "-99999999999999999999" << -1e20 << std::numeric_limits<qint64>::min();
        QTest::newRow("beyond a Double") << manyNines << qInf() << largest;
        // Many number parsers accept NaN and inf as values. Here they read as 0 like other text
        // without a leading digit.
        QTest::newRow("not a number") << "NaN" << 0.0 << qint64(0);
        QTest::newRow("infinity") << "inf" << 0.0 << qint64(0);
        // Reading stops at the letter e, so the exponent is ignored and 1 is left.
        QTest::newRow("no exponent") << "1e400" << 1.0 << qint64(1);
    }
    void readsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, reading);
        QFETCH(qint64, whole);
        QCOMPARE(ZQ::numericReading(text), reading);
        QCOMPARE(ZQ::wholeNumberPart(text), whole);
    }

    void formatsCountsAndMeans()
    {
        QCOMPARE(ZQ::countText(7), QStringLiteral("007"));
        QCOMPARE(ZQ::countText(42), QStringLiteral("042"));
        QCOMPARE(ZQ::countText(1234), QStringLiteral("1234"));
        // 30 / 7 is 4.2857, rounded to two decimals. The count test below reaches the same mean
        // from seven reviews.
        QCOMPARE(ZQ::meanText(30.0 / 7.0), QStringLiteral("4.29"));
        QCOMPARE(ZQ::meanText(3), QStringLiteral("3.00"));
        // A mean below one is shown without its zero. The reading test above turns the same ".50"
        // back into 0.5.
        QCOMPARE(ZQ::meanText(0.5), QStringLiteral(".50"));
        // 224 / 75 is 2.9867, which lies under 2.99 until it is rounded for display.
        QCOMPARE(ZQ::meanText(224.0 / 75.0), QStringLiteral("2.99"));
    }

    void bandsFollowTheDisplayedText_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QColor>("countColour");
        QTest::addColumn<QColor>("meanColour");
        // The rows stand on the edges of the bands. Counts are red up to 009, orange from 010 to
        // 049 and green from 050; means are red up to 2.98, orange from 2.99 to 3.98 and green
        // from 3.99.
        QTest::newRow("lowest") << "009" << "2.98" << ZQ::c_red << ZQ::c_red;
        QTest::newRow("orange from") << "010" << "2.99" << ZQ::c_orange << ZQ::c_orange;
        QTest::newRow("orange to") << "049" << "3.98" << ZQ::c_orange << ZQ::c_orange;
        QTest::newRow("green from") << "050" << "3.99" << ZQ::c_green << ZQ::c_green;
        QTest::newRow("large") << "1234" << "5.00" << ZQ::c_green << ZQ::c_green;
        // 9.5 falls between 9 and 10, and 2.985 between 2.98 and 2.99, so neither text belongs to
        // a band.
        QTest::newRow("between bands") << "9.5" << "2.985" << QColor() << QColor();
    }
    void bandsFollowTheDisplayedText()
    {
        QFETCH(QString, count);
        QFETCH(QString, mean);
        QFETCH(QColor, countColour);
        QFETCH(QColor, meanColour);
        // The band functions return an optional. A missing band becomes an invalid colour, which
        // is what the last data row expects.
        QCOMPARE(ZQ::countBand(count).value_or(QColor()), countColour);
        QCOMPARE(ZQ::meanBand(mean).value_or(QColor()), meanColour);
    }

    void oneCountryGivesItsRowAndTags()
    {
        MiningFixture program;
        // The seven ratings add up to 30, giving the mean 4.29. Seven reviews are few enough for
        // red, while the mean is green.
        listReviews({{"fr", "5"}, {"fr", "4"}, {"fr", "4"}, {"fr", "3"}, {"fr", "5"}, {"fr", "5"}, {"fr", "4"}});
        ZQ::build_ratings_country();
        QCOMPARE(miningRows(), QList<QStringList>({{nameOf("fr"), "fr", "007", "4.29"}}));
        QCOMPARE(tagColour(0, 3), ZQ::c_green);
        QCOMPARE(tagColour(0, 2), ZQ::c_red);
        // Only the count and mean columns carry a colour tag; the name and code cells have none.
        QVERIFY(!W12::get().AL_->cellTag(0, 0).isValid());
        QVERIFY(!W12::get().AL_->cellTag(0, 1).isValid());
        // A single row: the total sum and the final score are its mean cell.
        QCOMPARE(miningTotals(), QStringList({"7", "1", "4.29", "4.29"}));
        QCOMPARE(W12::get().PP->value(), int(W12::tablePage));
    }

    void extractionCountsEveryCountry_data()
    {
        QTest::addColumn<QList<Review>>("reviews");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("displayed mean decides the band")
            << reviewsOf("de", 75, 224) << QList<QStringList>{{"", "de", "075", "2.99"}}
            << QStringList{"75", "1", "2.99", "2.99"};
        QTest::newRow("four-digit count")
            << reviewsOf("us", 1234, 1234 * 4) << QList<QStringList>{{"", "us", "1234", "4.00"}}
            << QStringList{"1234", "1", "4.00", "4.00"};
        // The total sum adds the country means, 5.00 + 1.00, and the final score divides that by
        // the two countries. Weighting by reviews would give 105 / 101, or 1.04, instead of 3.00.
        QTest::newRow("unweighted final score")
            << reviewsOf("gb", 100, 100) + reviewsOf("ae", 1, 5)
            << QList<QStringList>{{"", "ae", "001", "5.00"}, {"", "gb", "100", "1.00"}}
            << QStringList{"101", "2", "6.00", "3.00"};
        // An empty code, an unlisted one and the upper-case "FR" give no row. Of the three
        // Japanese reviews only the one rated "4" counts, so the count is 001 and not 003.
        QTest::newRow("unknown countries and unreadable ratings")
            << QList<Review>{{"", "5"}, {"xx", "5"}, {"FR", "5"}, {"jp", ""}, {"jp", "4"}, {"jp", "three"}}
            << QList<QStringList>{{"", "jp", "001", "4.00"}} << QStringList{"1", "1", "4.00", "4.00"};
        // Ratings such as "5.9", "4.0" and " 4" are left out although a number can be seen in
        // them. For de the 7 is dropped, and 5 and 2 give 3.50 over two reviews.
        QTest::newRow("ratings other than 1 to 5 count nowhere")
            << QList<Review>{{"fr", "99999999999999999999"}, {"fr", "-99999999999999999999"}, {"fr", QString(400, '9')},
                             {"fr", "-1"}, {"fr", "6"}, {"fr", "NaN"}, {"fr", "inf"}, {"fr", "-inf"},
                             {"fr", "5.9"}, {"fr", "0"}, {"fr", "4e+300"}, {"fr", "4.0"}, {"fr", " 4"},
                             {"de", "7"}, {"de", "5"}, {"de", "2"}}
            << QList<QStringList>{{"", "de", "002", "3.50"}} << QStringList{"2", "1", "3.50", "3.50"};
        // With no row left the totals are empty texts, not zeros.
        QTest::newRow("a country with no star rating has no row")
            << QList<Review>{{"fr", "7"}, {"fr", ""}} << QList<QStringList>{} << QStringList{"", "", "", ""};
        // The reviews are listed as zw, ag, ae, fr, so the expected order cannot come from the
        // order of listing. The means add up to 10.00, and over four countries that is 2.50.
        QTest::newRow("store-code order")
            << QList<Review>{{"zw", "1"}, {"ag", "2"}, {"ae", "3"}, {"fr", "4"}}
            << QList<QStringList>{{"", "ae", "001", "3.00"},
                                  {"", "ag", "001", "2.00"},
                                  {"", "fr", "001", "4.00"},
                                  {"", "zw", "001", "1.00"}}
            << QStringList{"4", "4", "10.00", "2.50"};
    }
    void extractionCountsEveryCountry()
    {
        QFETCH(QList<Review>, reviews);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, totals);
        MiningFixture program;
        listReviews(reviews);
        ZQ::build_ratings_country();
        for (QStringList &row : rows)
            row[0] = nameOf(row[1]); // the names are known once the program runs
        QCOMPARE(miningRows(), rows);
        QCOMPARE(miningTotals(), totals);
        // Both globals have to be back at zero once the build returns.
        QCOMPARE(ZQ::in14, qint64(0));
        QCOMPARE(ZQ::in15, qint64(0));
    }

    void bandTagsOfExtractedRows()
    {
        MiningFixture program;
        // The counts 9, 10, 49 and 50 sit on either side of the two band edges. The sums are
        // chosen to give means of 3.00, 3.00, 4.00 and 4.00.
        listReviews(reviewsOf("ae", 9, 27) + reviewsOf("ag", 10, 30) + reviewsOf("ai", 49, 49 * 4) +
                    reviewsOf("al", 50, 200));
        ZQ::build_ratings_country();
        const QList<QColor> counts{ZQ::c_red, ZQ::c_orange, ZQ::c_orange, ZQ::c_green};
        for (int row = 0; row < counts.size(); ++row)
            QCOMPARE(tagColour(row, 2), counts[row]);
        QCOMPARE(tagColour(0, 3), ZQ::c_orange); // 3.00
        QCOMPARE(tagColour(2, 3), ZQ::c_green);  // 4.00
    }

    void anEmptyReviewTableGivesNoRowAndEmptyTotals()
    {
        MiningFixture program;
        W12 &window = W12::get();
        // Starting on the loading page shows that the build turns to the table page itself, even
        // when it has nothing to list.
        window.PP->setValue(W12::loadingPage);
        ZQ::build_ratings_country();
        QCOMPARE(window.AL_->listCount(), 0);
        QCOMPARE(miningTotals(), QStringList({"", "", "", ""}));
        QCOMPARE(window.PP->value(), int(W12::tablePage));
        QVERIFY(!window.AC_(0).enabled());
    }

    void extractingAgainGivesTheSameTableAndUnchecksTheOptions()
    {
        MiningFixture program;
        listReviews(reviewsOf("fr", 12, 50) + reviewsOf("it", 3, 7));
        ZQ::build_ratings_country();
        const QList<QStringList> first = miningRows();
        W12 &window = W12::get();
        QVERIFY(window.AC_(0).enabled());
        window.AC_(0).setValue(true);
        window.AC_(1).setValue(true);
        // Setting the two boxes also sets these global flags. The second build has to clear the
        // boxes and the flags together.
        QVERIFY(ZQ::W12CB && ZQ::W12CB1);
        ZQ::build_ratings_country();
        QCOMPARE(miningRows(), first);
        QVERIFY(!window.AC_(0).value() && !window.AC_(1).value());
        QVERIFY(!ZQ::W12CB && !ZQ::W12CB1);
        QCOMPARE(window.AL_->listIndex(), -1);
    }
};

ZQ_TEST(CountryStatisticsTest)
#include "countrystatistics_test.moc"
