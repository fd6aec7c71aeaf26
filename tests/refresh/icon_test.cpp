/*
 * Checks get_image_32, which turns the artwork file of the selected application into a picture
 * fitted to a box. The tests put files named after an application's identifier into the data
 * folder and then ask for the picture; the selected table row decides which file is meant. When
 * there is nothing to show, the picture comes back null.
 */
#include "support/harness.h"

#include <QImage>
#include <QTest>

#include "records/recordsfixture.h"
#include "refresh/icon.h"

using testsupport::RecordsFixture;

class IconTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture_ = std::make_unique<RecordsFixture>();
        // The fitting test selects nothing itself: it counts on row 1, identifier 2, being
        // selected once both rows are listed.
        fixture_->listApplications({RecordsFixture::applicationRow("1"), RecordsFixture::applicationRow("2")});
    }
    void cleanup() { fixture_.reset(); }

    void theArtworkIsFittedIntoTheBox_data()
    {
        QTest::addColumn<QSize>("artwork");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("512 into 128") << QSize(512, 512) << QSize(128, 128) << QSize(128, 128);
        QTest::newRow("wide into 128") << QSize(256, 128) << QSize(128, 128) << QSize(128, 64);
        QTest::newRow("small is enlarged") << QSize(100, 100) << QSize(128, 128) << QSize(128, 128);
        // The longer side sets the scale: 600 * 128 / 1000 is 76.8, and the fraction is dropped,
        // giving 76.
        QTest::newRow("sides are truncated") << QSize(1000, 600) << QSize(128, 128) << QSize(128, 76);
        QTest::newRow("512 into 512") << QSize(512, 512) << QSize(512, 512) << QSize(512, 512);
    }
    void theArtworkIsFittedIntoTheBox()
    {
        QFETCH(QSize, artwork);
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        QImage image(artwork, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(fixture_->dataPath("2_.png"), "PNG"));
        const platform::Picture icon = ZQ::get_image_32(box.width(), box.height());
        QCOMPARE(QSize(icon.width(), icon.height()), expected);
        QCOMPARE(icon.image().pixelColor(expected.width() / 2, expected.height() / 2), QColor(Qt::red));
    }

    void theFileOfTheSelectedApplicationIsShown()
    {
        QImage wide(64, 32, QImage::Format_ARGB32);
        wide.fill(Qt::blue);
        // JPEG data under a .png name, so the format has to be found from the contents. Only row 0
        // has a file here, so getting a picture also proves which row was used.
        QVERIFY(wide.save(fixture_->dataPath("1_.png"), "JPG"));
        fixture_->window.applicationTable.selected = 0;
        const platform::Picture icon = ZQ::get_image_32(128, 128);
        QCOMPARE(QSize(icon.width(), icon.height()), QSize(128, 64));
    }

    void noPicture_data()
    {
        QTest::addColumn<QByteArray>("contents"); // of "2_.png"; empty: no file
        QTest::addColumn<int>("selected");
        QTest::newRow("no artwork file") << QByteArray() << 1;
        QTest::newRow("a file that is not a picture") << QByteArray("<html>404</html>") << 1;
        QTest::newRow("no selected application") << QByteArray("unused") << -1;
    }
    void noPicture()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, selected);
        if (!contents.isEmpty())
            fixture_->writeDataFile("2_.png", contents);
        fixture_->window.applicationTable.selected = selected;
        QVERIFY(ZQ::get_image_32(128, 128).isNull());
    }

    void anIdentifierThatNamesNoFileGivesNoPicture()
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(fixture_->dataPath("_.png"), "PNG"));
        QVERIFY(image.save(fixture_->folder.path() + "/../x_.png", "PNG"));
        // Both identifiers lead to a real picture saved above, so a null result means that the
        // identifier itself was refused.
        for (const QString &id : QStringList{"", "../x"}) {
            fixture_->listApplications({RecordsFixture::applicationRow(id)});
            QVERIFY(ZQ::get_image_32(128, 128).isNull());
        }
    }

private:
    std::unique_ptr<RecordsFixture> fixture_;
};
ZQ_TEST(IconTest)

#include "icon_test.moc"
