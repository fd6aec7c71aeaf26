/*
 * Checks how platform::Picture loads, decodes, draws and saves images. The helpers at the top make
 * input bytes in memory, some encoded by Qt and one gzip stream put together by hand. The tests
 * pass such bytes to Picture directly or through a file in a temporary folder, then compare null
 * state, size and single pixels. A picture that can't be had is expected as a null Picture, while
 * a failed save is expected as an Outcome that carries an error text.
 */
#include "support/datafolder.h"
#include "support/harness.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <optional>

#include "platform/picture.h"

using platform::Picture;

namespace {

// Goes through QImage::pixelColor, so colours come back unpremultiplied and comparable whatever
// the image's own format is.
QColor pixel(const Picture &picture, int x, int y) { return picture.image().pixelColor(x, y); }

// The result of save() isn't checked here. Without an encoder for the format the array stays
// empty, and the row that uses it then fails because an empty input decodes to null.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// CRC-32 as gzip wants it, taken bit by bit with the low bit first. It starts from all ones and is
// inverted at the end, so empty data gives 0.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise extend its
        // sign and flip the upper 24 bits of the sum too.
        crc ^= quint8(byte);
        // Subtracting the low bit from 0 gives all ones when that bit is 1 and zero when it is 0,
        // so the constant is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the low `size` bytes of the value, lowest first: 300 (0x012C) with size 2 becomes 0x2C,
// 0x01. Higher bytes are dropped.
void appendLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int at = 0; at < size; ++at)
        bytes.append(char((value >> (8 * at)) & 0xFF));
}

// A gzip file of `data` (under 64 KiB) in one stored deflate block.
QByteArray gzipped(const QByteArray &data)
{
    // The length is passed because the header contains zero bytes, and without it the array would
    // end at the first of them.
    QByteArray bytes("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // This byte marks the block as the last one and as stored, so the data follows uncompressed.
    bytes.append('\x01');
    appendLittleEndian(bytes, quint32(data.size()), 2);
    // A stored block gives its length twice, the second time with the bits inverted: 5 is followed
    // by 0xFFFA. Both fields have 16 bits, which is why the data must stay under 64 KiB.
    appendLittleEndian(bytes, quint32(~data.size() & 0xFFFF), 2);
    bytes.append(data);
    // The gzip trailer holds the checksum and then the size of the uncompressed data. A reader
    // that checks them would reject the stream if either were wrong or they were swapped.
    appendLittleEndian(bytes, crc32Of(data), 4);
    appendLittleEndian(bytes, quint32(data.size()), 4);
    return bytes;
}

} // namespace

// The folder is an optional so that it can be built and destroyed repeatedly on one test object:
// QtTest calls init() before and cleanup() after each test function and each data row. Tests can
// therefore reuse a file name such as 123_.png.
class PictureTest : public QObject {
    Q_OBJECT
    std::optional<testsupport::TemporaryDataFolder> folder;
private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    void newPictureIsTransparentAndNeedsPositiveSides_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("null");
        QTest::newRow("128 by 76") << 128 << 76 << false;
        QTest::newRow("1 by 1") << 1 << 1 << false;
        QTest::newRow("zero width") << 0 << 76 << true;
        QTest::newRow("zero height") << 128 << 0 << true;
        QTest::newRow("negative") << -5 << 10 << true;
    }
    void newPictureIsTransparentAndNeedsPositiveSides()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, null);
        const Picture picture(width, height);
        QCOMPARE(picture.isNull(), null);
        if (!null) {
            QCOMPARE(picture.width(), width);
            QCOMPARE(picture.height(), height);
            // The far corner is the last valid pixel, so this also shows that the clearing reaches
            // the end of the image.
            QCOMPARE(pixel(picture, width - 1, height - 1).alpha(), 0);
        }
    }

    void resourcesAreFoundByNameWithEitherExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("PNG by its name") << "test_strip.png" << QSize(30, 10) << QColor(Qt::blue);
        QTest::newRow("PNG without extension") << "test_strip" << QSize(30, 10) << QColor(Qt::blue);
        QTest::newRow("SVG by its name") << "test_square.svg" << QSize(40, 20) << QColor(Qt::red);
        // The extension asked for need not be that of the resource: .svg, .png and no extension
        // must all give the same red 40 by 20 picture.
        QTest::newRow("SVG asked as PNG") << "test_square.png" << QSize(40, 20) << QColor(Qt::red);
        QTest::newRow("SVG without extension") << "test_square" << QSize(40, 20) << QColor(Qt::red);
    }
    void resourcesAreFoundByNameWithEitherExtension()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        const Picture picture = Picture::fromResource(name);
        QVERIFY(!picture.isNull());
        QCOMPARE(QSize(picture.width(), picture.height()), size);
        // The middle pixel, (15, 5) for the strip, lies away from the edges, where smoothing could
        // blend the colour.
        QCOMPARE(pixel(picture, size.width() / 2, size.height() / 2), colour);
    }

    void anAbsentResourceIsNull()
    {
        QVERIFY(Picture::fromResource("img_absent_32.png").isNull());
        QVERIFY(Picture::fromResource("").isNull());
    }

    void everyDecodeIsCounted()
    {
        // The count is compared with its value before the calls, so decodes made by earlier tests
        // don't matter.
        const int before = platform::testing::pictureDecodeCount();
        (void)Picture::fromResource("test_strip.png");
        (void)Picture::fromResource("test_square");
        (void)Picture::fromResource("img_absent_32.png");
        // Three requests but two decodes: the absent resource finds nothing to decode and must not
        // be counted.
        QCOMPARE(platform::testing::pictureDecodeCount(), before + 2);
    }

    void filesThatAreNoPictureDecodeToNull_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("HTML error page") << QByteArray("<html><body>404 Not Found</body></html>");
        // Sixteen bytes are the signature (8), a chunk length (4) and the chunk's type (4), so the
        // data breaks off before the picture's width and height. The explicit length keeps the
        // zero bytes in the array.
        QTest::newRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void filesThatAreNoPictureDecodeToNull()
    {
        QFETCH(QByteArray, contents);
        const QString path = folder->filePath("123_.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // QFile buffers its writes. Closing flushes them, so that fromFile() below reads the whole
        // contents.
        file.close();
        QVERIFY(Picture::fromFile(path).isNull());
        QVERIFY(Picture::fromData(contents).isNull());
    }

    // fromData() is given no name or format, so the JPEG has to be recognised from its bytes
    // alone.
    void bytesDecodeWhateverTheirFormat()
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, "JPG"));
        const Picture decoded = Picture::fromData(jpeg);
        // Only the size is compared, because JPEG is lossy and need not give back the exact green.
        QCOMPARE(QSize(decoded.width(), decoded.height()), QSize(6, 4));
    }

    void onlyRasterPicturesDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "%FOLDER%" stands for the test's folder
        QTest::addColumn<QSize>("size");       // empty: no picture
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        for (const char *format : {"PNG", "JPG", "BMP", "PPM", "ICO"})
            QTest::newRow(format) << encoded(image, format) << QSize(6, 4);
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
                               "<rect width=\"6\" height=\"4\" fill=\"green\"/></svg>";
        // A default QSize counts as empty and stands for a null picture. An SVG loads through
        // fromResource(), yet the same kind of data must be refused by fromData() and fromFile().
        QTest::newRow("SVG") << svg << QSize();
        // The declaration pushes the root tag away from the start, so a test for "<svg" as the
        // first bytes would not catch this one.
        QTest::newRow("SVG with a declaration") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg << QSize();
        QTest::newRow("SVG drawing a local file")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"6\" height=\"4\"><image width=\"6\" height=\"4\" "
                          "xlink:href=\"file://%FOLDER%/secret.png\"/></svg>")
            << QSize();
        // Compressed data starts with the gzip header and shows no markup, so this row covers an
        // SVG that can't be told by looking for text.
        QTest::newRow("compressed SVG") << gzipped(svg) << QSize();
    }
    void onlyRasterPicturesDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QImage secret(6, 4, QImage::Format_RGB32);
        secret.fill(Qt::red);
        // The SVG row that refers to a local file needs a real image there. Otherwise its null
        // result could come merely from a missing file.
        QVERIFY(secret.save(folder->filePath("secret.png"), "PNG"));
        // Filled in before both decodes, so memory and file hold the same bytes. Rows without the
        // marker are left as they are.
        bytes.replace("%FOLDER%", folder->path().toUtf8());
        // The name ends in .png for each row, so a BMP or SVG is decoded or refused by its
        // contents and not by its extension.
        const QString path = folder->filePath("123_.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        for (const Picture &decoded : {Picture::fromData(bytes), Picture::fromFile(path)}) {
            QCOMPARE(decoded.isNull(), size.isEmpty());
            if (!size.isEmpty())
                QCOMPARE(QSize(decoded.width(), decoded.height()), size);
        }
    }

    void aMissingFileIsNull() { QVERIFY(Picture::fromFile(folder->filePath("absent.png")).isNull()); }

    void savedPngDecodesToTheSamePixels()
    {
        Picture picture(3, 2);
        QImage image = picture.image();
        image.setPixelColor(0, 0, Qt::red);
        image.setPixelColor(2, 1, QColor(0, 0, 255, 128));
        // QImage detaches when written to, so the two coloured pixels exist in `image` alone until
        // it is wrapped in a Picture again.
        picture = Picture(image);
        const QString path = folder->filePath("123_.png");
        QVERIFY(picture.savePng(path).ok());
        const Picture decoded = Picture::fromFile(path);
        QCOMPARE(decoded.width(), 3);
        QCOMPARE(decoded.height(), 2);
        QCOMPARE(pixel(decoded, 0, 0), QColor(Qt::red));
        QCOMPARE(pixel(decoded, 2, 1).alpha(), 128);
        // An untouched pixel must still be transparent after the round trip. Its colour carries no
        // meaning at alpha 0, so only alpha is compared.
        QCOMPARE(pixel(decoded, 1, 0).alpha(), 0);
    }

    void savingFailsWithAReason()
    {
        // The parent folder doesn't exist, and saving must report that instead of creating it.
        const platform::Outcome missingFolder = Picture(2, 2).savePng(folder->filePath("absent/x.png"));
        QVERIFY(!missingFolder.ok());
        QVERIFY(missingFolder.error.contains("absent"));
        QVERIFY(!Picture().savePng(folder->filePath("x.png")).ok());
        // A null picture has to be refused without leaving an empty file behind.
        QVERIFY(!QFile::exists(folder->filePath("x.png")));
    }

    void drawingScalesTheSourceRectangleIntoTheTarget()
    {
        // Left half red, right half blue; only the right half is drawn, enlarged.
        QImage source(100, 50, QImage::Format_ARGB32);
        source.fill(Qt::red);
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x)
                source.setPixelColor(x, y, Qt::blue);
        Picture target(128, 64);
        // The target rectangle comes first, then the source rectangle. Here 50 by 50 source pixels
        // fill 128 by 64, a stretch of 2.56 across and 1.28 down, so the proportions are not kept.
        target.drawPicture(Picture(source), 0, 0, 128, 64, 50, 0, 50, 50);
        // The points lie just inside two opposite corners and in the middle. Had the whole source
        // been drawn, (2, 2) would be red.
        QCOMPARE(pixel(target, 2, 2), QColor(Qt::blue));
        QCOMPARE(pixel(target, 125, 61), QColor(Qt::blue));
        QCOMPARE(pixel(target, 64, 32), QColor(Qt::blue));

        Picture fitted(128, 64);
        fitted.drawPicture(Picture(source), 0, 0, 128, 64, 0, 0, 100, 50);
        // With the whole source drawn, the colours meet at x = 64. Points 10 and 118 are far
        // enough from there not to catch a blend.
        QCOMPARE(pixel(fitted, 10, 32), QColor(Qt::red));
        QCOMPARE(pixel(fitted, 118, 32), QColor(Qt::blue));
    }

    void drawingLeavesTheSharedSourceUntouched()
    {
        const Picture cached = Picture::fromResource("test_strip.png");
        // The copy may share pixels with the original until it is drawn on. The drawing must then
        // separate them, or a picture held elsewhere would change too.
        Picture copy = cached;
        copy.drawPicture(Picture::fromResource("test_square"), 0, 0, 30, 10, 0, 0, 40, 20);
        QCOMPARE(pixel(copy, 15, 5), QColor(Qt::red));
        QCOMPARE(pixel(cached, 15, 5), QColor(Qt::blue));
    }
};
ZQ_TEST(PictureTest)

#include "picture_test.moc"
