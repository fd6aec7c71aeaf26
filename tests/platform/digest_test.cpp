/*
 * Checks SHA-1 digests written as hex, the hex encoding by itself, the limits of the random
 * numbers and the order of the clock's readings. The tests share no state, so none relies on
 * another having run.
 */
#include "support/harness.h"

#include <QTest>

#include "platform/digest.h"

class DigestTest : public QObject {
    Q_OBJECT
private slots:
    void sha1InHex_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QByteArray() << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
        QTest::newRow("abc") << QByteArray("abc") << "a9993e364706816aba3e25717850c26c9cd0d89d";
        // The length 2 is needed: read as a C string, this literal would end at its zero byte and
        // give empty input.
        QTest::newRow("bytes 0 and 255") << QByteArray("\x00\xff", 2) << "aa3e5dcdd77b153f2e59bd0d8794fde33cb4e486";
    }
    void sha1InHex()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, hex);
        QCOMPARE(platform::encodeHex(platform::sha1(input)), hex);
    }

    void hexHasTwoDigitsPerByteInOrder()
    {
        QCOMPARE(platform::encodeHex(QByteArray("\x00\x0a\xff", 3)), QString("000aff"));
        QCOMPARE(platform::encodeHex({}), QString());
    }

    void randomStaysInItsRangeAndReachesBothEnds()
    {
        platform::Random random;
        bool low = false;
        bool high = false;
        // Stops once both ends have come up. With 256 equally likely values, 20000 draws miss a
        // given end with a chance of about e^-78.
        for (int i = 0; i < 20000 && !(low && high); ++i) {
            const int value = random.inRange(0, 255);
            QVERIFY(value >= 0 && value <= 255);
            low |= value == 0;
            high |= value == 255;
        }
        QVERIFY(low && high);
        QCOMPARE(random.inRange(7, 7), 7);
        // At the top of int, an exclusive bound of high + 1 would overflow.
        const int extreme = random.inRange(INT_MAX - 1, INT_MAX);
        QVERIFY(extreme >= INT_MAX - 1);
    }

    void microsecondsNeverGoBack()
    {
        double last = platform::microseconds();
        QVERIFY(last >= 0);
        for (int i = 0; i < 1000; ++i) {
            const double now = platform::microseconds();
            QVERIFY(now >= last);
            last = now;
        }
    }
};
ZQ_TEST(DigestTest)

#include "digest_test.moc"
