/*
 * Checks the built-in pictures and the scaling of pictures into a box. The list of getters is
 * generated from the same macro that names the pictures, so one loop covers them all: each opens
 * at the size its name promises and is decoded once. The scaling tests use plain coloured images
 * made on the spot, with sizes whose results can be worked out by hand.
 */
#include "support/harness.h"

#include <QTest>

#include "shell/pictures.h"

namespace {

// Joins a getter with its name for failure messages. The name points to a string literal made by
// the macro, so nobody has to free it.
struct Getter {
    const char *name;
    const platform::Picture &(*get)();
};

QList<Getter> allGetters()
{
    // ZQ_PICTURES applies the given macro to its entries, and each becomes a pair of name and
    // function address. A new picture joins the list by itself, but the count of 30 in
    // everyPictureOpensAtItsSize has to be raised with it.
    return {
#define ZQ_LIST_GETTER(getter, resource) {#getter, &getter},
        ZQ_PICTURES(ZQ_LIST_GETTER)
#undef ZQ_LIST_GETTER
    };
}

// Reads the side from the end of the name: "img_stop_32" gives 32 x 32. The underscore is part of
// the comparison, and names without such an ending must be handled separately, as the first and
// last returns do.
QSize expectedSize(const QString &getter)
{
    if (getter == "img_background")
        return {200, 152};
    for (int side : {128, 32, 16}) {
        if (getter.endsWith("_" + QString::number(side)))
            return {side, side};
    }
    return {16, 16}; // img_reviews, a menu icon
}

platform::Picture solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before use.
    image.fill(colour);
    return platform::Picture(image);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPictureOpensAtItsSize()
    {
        QCOMPARE(allGetters().size(), 30);
        for (const Getter &getter : allGetters()) {
            const platform::Picture &picture = getter.get();
            QVERIFY2(!picture.isNull(), getter.name);
            QCOMPARE(QSize(picture.width(), picture.height()), expectedSize(getter.name));
        }
    }

    // A getter must return the same object each time, and repeated calls must not decode again.
    void eachPictureIsDecodedOnce()
    {
        // Loads each picture once, so that the count taken next already includes the first
        // decoding, whichever tests ran before.
        for (const Getter &getter : allGetters())
            (void)getter.get();
        const int decoded = platform::testing::pictureDecodeCount();
        for (int round = 0; round < 3; ++round) {
            // Compares addresses, not pixels: a fresh copy with the same content would fail.
            for (const Getter &getter : allGetters())
                QCOMPARE(&getter.get(), &getter.get());
        }
        QCOMPARE(platform::testing::pictureDecodeCount(), decoded);
    }

    void aMissingPictureIsNullAndLookedForAgain()
    {
        // No resource has this name. A failed load yields a null picture on the first call and on
        // the next, without an error.
        ZQ::CachedPicture missing("img_nowhere_32.png");
        QVERIFY(missing.get().isNull());
        QVERIFY(missing.get().isNull());
        ZQ::CachedPicture present("img_stop_32.png");
        QVERIFY(!present.get().isNull());
    }

    void fitting_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("result"); // empty: a null picture
        QTest::newRow("512 x 512") << QSize(512, 512) << QSize(128, 128) << QSize(128, 128);
        // The smaller of the two ratios applies: 128 / 1000 is 0.128 and 600 * 0.128 is 76.8, cut
        // to 76 and not rounded to 77.
        QTest::newRow("1000 x 600: 76.8 truncated") << QSize(1000, 600) << QSize(128, 128) << QSize(128, 76);
        QTest::newRow("512 x 384") << QSize(512, 384) << QSize(128, 128) << QSize(128, 96);
        QTest::newRow("100 x 50 is enlarged") << QSize(100, 50) << QSize(128, 128) << QSize(128, 64);
        // Here the height limits: 128 / 600 is smaller than 512 / 300, and 300 * 128 / 600 gives a
        // width of 64.
        QTest::newRow("tall into wide box") << QSize(300, 600) << QSize(512, 128) << QSize(64, 128);
        // 1 * 0.128 is cut to 0, and a picture without height cannot exist, so the result is a
        // null picture.
        QTest::newRow("a side truncated to 0") << QSize(1000, 1) << QSize(128, 128) << QSize();
        QTest::newRow("empty box") << QSize(512, 512) << QSize(0, 128) << QSize();
    }
    void fitting()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, box);
        QFETCH(QSize, result);
        const platform::Picture picture = solid(source.width(), source.height(), Qt::red);
        const platform::Picture fitted = ZQ::m_prop(picture, box.width(), box.height());
        // The scaling must leave its source at the old size.
        QCOMPARE(QSize(picture.width(), picture.height()), source);
        // A default QSize counts as empty, which is how the rows mark a null result. The return is
        // needed because a null picture has no pixel to read below.
        if (result.isEmpty()) {
            QVERIFY(fitted.isNull());
            return;
        }
        QCOMPARE(QSize(fitted.width(), fitted.height()), result);
        // The size alone would also be right for a blank picture; the pixel in the middle shows
        // that the content was scaled too.
        QCOMPARE(fitted.image().pixelColor(result.width() / 2, result.height() / 2), QColor(Qt::red));
    }

    // Three ways to a picture without content: built empty, read from a file that does not exist,
    // and made from a null image. Each comes back as null, so callers can pass on a failed load
    // and test only the result.
    void brokenAndEmptyPicturesGiveNoPicture()
    {
        QVERIFY(ZQ::m_prop(platform::Picture(), 128, 128).isNull());
        QVERIFY(ZQ::m_prop(platform::Picture::fromFile(ZQ_TEST_FIXTURES "/nothing-here.png"), 128, 128).isNull());
        QVERIFY(ZQ::m_prop(platform::Picture(QImage()), 128, 128).isNull());
    }
};
ZQ_TEST(PicturesTest)

#include "pictures_test.moc"
