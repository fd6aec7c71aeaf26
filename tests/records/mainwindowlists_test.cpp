/*
 * Runs the record files against the main window's real lists, with a new ProgramFixture for each
 * test. The row selected in the application list gives the identifier that names the review and
 * details files, so a row has to be selected before those are read or written. One test loads
 * files and writes them back, one writes the same reviews from the list and again through a fake
 * window, and one loads a broken index to check the message box.
 */
#include "support/harness.h"

#include <QImage>
#include <QTest>

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "records/appindex.h"
#include "records/detailsfile.h"
#include "records/recordsfixture.h"
#include "records/reviewsfile.h"
#include "refresh/icon.h"
#include "shell/programfixture.h"
#include "shell/state.h"

// The record files over the main window's own lists, with the program started as usual.
class MainWindowListsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        program_ = std::make_unique<ProgramFixture>();
        ZQ::ar3 = testsupport::applicationFieldNames();
        ZQ::ar4 = testsupport::reviewFieldNames();
    }
    void cleanup() { program_.reset(); }

    void filesFillTheListsAndComeBackByteForByte()
    {
        const QByteArray index = testsupport::recordsFixtureFile("index_one.xml");
        const QByteArray reviews = testsupport::recordsFixtureFile("reviews_three.xml");
        program_->writeDataFile("_ZQ.xml", index);
        program_->writeDataFile("284882215_R.xml", reviews);
        QImage artwork(512, 512, QImage::Format_ARGB32);
        artwork.fill(Qt::green);
        QVERIFY(artwork.save(program_->dataPath("284882215_.png"), "PNG"));

        W1 &window = W1::get();
        ZQ::xml_load_app();
        QCOMPARE(window.L(1).listCount(), 1);
        QCOMPARE(window.L(1).cell(0, 0), QString::fromUtf8("Caf\u00e9 & \"Bar\" <1>"));
        // The reviews file is found by the selected row's identifier, so without this selection
        // xml_load_reviews would have no file name to go by.
        window.L(1).setListIndex(0);
        ZQ::xml_load_reviews();
        QCOMPARE(window.L(0).listCount(), 3);
        QCOMPARE(window.L(0).cell(1, 6), QString("Crashes.\nEvery time.\tSad."));
        const platform::Picture icon = ZQ::get_image_32(128, 128);
        QCOMPARE(QSize(icon.width(), icon.height()), QSize(128, 128));
        // The details file takes its zq_total from in11, so this has to run before the writes
        // below: in11 becomes 3 here and the file then holds a zq_total of 3.
        ZQ::m_stars();
        QCOMPARE(ZQ::in11, 3);

        // With the loaded files gone, the equal bytes checked below can come only from the writes.
        QFile::remove(program_->dataPath("_ZQ.xml"));
        QFile::remove(program_->dataPath("284882215_R.xml"));
        QCOMPARE(ZQ::xml_create_applications(), ZQ::WriteResult::Written);
        QCOMPARE(ZQ::xml_create_app(), ZQ::WriteResult::Written);
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        QCOMPARE(program_->readDataFile("_ZQ.xml"), index);
        QCOMPARE(program_->readDataFile("284882215_R.xml"), reviews);
        QVERIFY(program_->readDataFile("284882215_A.xml").contains("\t<zq_total>3</zq_total>\n"));
        QVERIFY(window.L(1).enabled() && window.L(0).enabled());
        QVERIFY(program_->dialogFailures.isEmpty());
    }

    // The reviews file written from the UTF-8 the list holds is the file its cells' texts give, also
    // for texts set with forbidden code points and unpaired surrogates and for bytes added that are
    // not well-formed UTF-8.
    void theReviewsFileFromTheListsBytesIsTheFileOfItsTexts()
    {
        W1 &window = W1::get();
        window.L(1).addRow(testsupport::RecordsFixture::applicationRow("284882215"));
        window.L(1).setListIndex(0);
        platform::ListBox &reviews = window.L(0);
        // XML 1.0 does not allow U+0001, U+000B, U+FFFE and U+FFFF, so they are dropped, while
        // U+1F600 and U+FEFF are allowed. The author therefore comes out as abcd followed by those
        // two characters.
        const QString forbidden = QString::fromUtf16(u"a\u0001b\uFFFEc\uFFFF\u000Bd\U0001F600\uFEFF");
        const QString surrogates = QString(QChar(0xD800)) + "x" + QChar(0xDC00) + QChar(0xD83D);
        reviews.addRow(QStringList{"fr", "1", "5", "1.0", forbidden, surrogates, "Fine & <ok> \"yes\"\t\r\n", "u", "v"});
        reviews.addRow("us");
        reviews.setCell(1, 6, surrogates + forbidden);
        reviews.setCell(1, 5, QString(QChar(0xFEFF)) + "title");
        // From the third cell on come an overlong form, an encoded surrogate, a stray continuation
        // byte, a value past U+10FFFF, a cut-off sequence and two bytes that UTF-8 never uses. The
        // literals are split where the following 2 or b would otherwise be read as part of the hex
        // escape.
        const QByteArrayView notWellFormed[] = {"de", "\xEF\xBB\xBF" "2", "\xC0\xAF", "\xED\xA0\x80", "a\x80" "b",
                                                "\xF4\x90\x80\x80", "\xE4\xB8", "\xF8\xFF", "w"};
        reviews.addRowUtf8(notWellFormed);
        QCOMPARE(ZQ::xml_create_reviews(), ZQ::WriteResult::Written);
        // The second write goes to the same file name, so these bytes have to be read before it.
        const QByteArray fromBytes = program_->readDataFile("284882215_R.xml");

        testsupport::FakeMainWindow texts;
        texts.applicationTable.rows = {testsupport::RecordsFixture::applicationRow("284882215")};
        texts.applicationTable.selected = 0;
        for (int row = 0; row < reviews.listCount(); ++row) {
            ZQ::TableRow cells;
            for (int column = 0; column < reviews.columnCount(); ++column)
                cells << reviews.cell(row, column);
            texts.reviewTable.rows.push_back(cells);
        }
        ZQ::testing::setMainWindowAccess(&texts);
        // The result is stored and the fake window detached before the comparison, because a
        // failing QCOMPARE returns from the test at once and would leave the window access
        // pointing at a local object that is gone.
        const ZQ::WriteResult fromTexts = ZQ::xml_create_reviews();
        ZQ::testing::setMainWindowAccess(nullptr);
        QCOMPARE(fromTexts, ZQ::WriteResult::Written);
        QCOMPARE(fromBytes, program_->readDataFile("284882215_R.xml"));
        QVERIFY(fromBytes.contains("author=\"abcd\xF0\x9F\x98\x80\xEF\xBB\xBF\""));
        QVERIFY(fromBytes.contains("comment=\"Fine &amp; &lt;ok> &quot;yes&quot;&#09;&#13;&#10;\""));
        // Unpaired surrogates are left out; a cell's leading U+FEFF is text and stays.
        QVERIFY(fromBytes.contains("title=\"x\""));
        QVERIFY(fromBytes.contains("title=\"\xEF\xBB\xBFtitle\""));
        QVERIFY(fromBytes.contains("comment=\"xabcd\xF0\x9F\x98\x80\xEF\xBB\xBF\""));
        QVERIFY(program_->dialogFailures.isEmpty());
    }

    void aFileThatCannotBeReadIsToldOverTheMainWindow()
    {
        program_->writeDataFile("_ZQ.xml", "<applications><application name=\"cut");
        W1 &window = W1::get();
        window.L(1).addRow("stale");
        ProgramFixture::expectMessageBox();
        ZQ::xml_load_app();
        QCOMPARE(window.L(1).listCount(), 0);
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        const platform::testing::ShownBox &box = platform::testing::shownBoxes().first();
        QCOMPARE(box.ownerWindow, static_cast<const platform::Window *>(&window));
        QCOMPARE(box.message, QString("The file could not be read."));
        // No earlier bad file exists in this test, so the plain .bad name is used, without a
        // number.
        QVERIFY(box.explanation.contains("\"_ZQ.xml.bad\""));
        QVERIFY(program_->dialogFailures.isEmpty());
    }

private:
    std::unique_ptr<ProgramFixture> program_;
};
ZQ_TEST(MainWindowListsTest)

#include "mainwindowlists_test.moc"
