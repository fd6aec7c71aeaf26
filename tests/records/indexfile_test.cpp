/*
 * Checks how the application table is saved to _ZQ.xml by xml_create_app and filled again by
 * xml_load_app. Writes are compared with a golden file or read back, and the load is also fed
 * hand-made files with reordered attributes, overlong fields, broken XML or identifiers that
 * cannot name a file. The outcome is read from the rows, the process lines, the files left in the
 * data folder and the problems the fixture collects. An index the load cannot fully use is kept
 * under _ZQ.xml.bad or a numbered name beside it.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "records/appindex.h"
#include "records/detailsfile.h"
#include "records/reviewsfile.h"
#include "records/recordsfixture.h"
#include "support/overlongtexts.h"

using testsupport::OverlongText;
using testsupport::RecordsFixture;
using testsupport::overlongText;

class IndexFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<RecordsFixture>(); }
    void cleanup() { fixture_.reset(); }

    void oneApplicationGivesTheGoldenFile()
    {
        ZQ::TableRow row = RecordsFixture::applicationRow("284882215");
        // The name holds characters that need escaping in an XML attribute, and the description
        // holds the tab and line breaks that a parser would turn into spaces if they were written
        // as they are.
        row[0] = QString::fromUtf8("Caf\u00e9 & \"Bar\" <1>");
        row[13] = "never written";
        row[22] = "Line one\nLine\ttwo\r\nend";
        fixture_->listApplications({row});
        QCOMPARE(ZQ::xml_create_app(), ZQ::WriteResult::Written);
        QCOMPARE(fixture_->readDataFile("_ZQ.xml"), testsupport::recordsFixtureFile("index_one.xml"));
        QCOMPARE(fixture_->window.processLines, (QStringList{testsupport::processCreating, testsupport::processIdle}));
        // The index write clears these globals when it is done, whereas the details write leaves
        // rnn set, as its own test expects.
        QVERIFY(!ZQ::rnxd && !ZQ::rnr && !ZQ::rnn);
        QVERIFY(ZQ::str20.isEmpty());
    }

    void anEmptyTableWritesNothing()
    {
        // The old contents show that an empty table leaves an existing index as it was. The
        // process line goes straight to idle, since nothing is being created.
        fixture_->writeDataFile("_ZQ.xml", "old contents");
        QCOMPARE(ZQ::xml_create_app(), ZQ::WriteResult::NothingToWrite);
        QCOMPARE(fixture_->readDataFile("_ZQ.xml"), QByteArray("old contents"));
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processIdle});
    }

    void threeApplicationsComeBackInOrder()
    {
        std::vector<ZQ::TableRow> rows;
        // The identifiers are out of order, so a write or load that sorted them would not give 3,
        // 1, 2 back.
        for (const QString &id : QStringList{"3", "1", "2"}) {
            ZQ::TableRow row = RecordsFixture::applicationRow(id, "-" + id);
            row[0] = QString::fromUtf16(u"Name \"&<>\" \u0416 \U0001F600 ") + id;
            row[23] = "Notes\r\n\tindented\rlast";
            rows.push_back(row);
        }
        fixture_->listApplications(rows);
        QCOMPARE(ZQ::xml_create_app(), ZQ::WriteResult::Written);
        // A different row and an empty process log before the load make sure that what is compared
        // comes from the load: row 999 must be replaced, not added to.
        fixture_->window.applicationTable.rows = {RecordsFixture::applicationRow("999")};
        fixture_->window.processLines.clear();

        ZQ::xml_load_app();
        QCOMPARE(fixture_->window.applicationTable.rows, rows);
        QCOMPARE(fixture_->window.applicationTable.selectedRow(), -1);
        QCOMPARE(fixture_->window.processLines, QStringList{testsupport::processIdle});
        QVERIFY(fixture_->problems.isEmpty());
    }

    void theReaderGoesByElementsAndNames()
    {
        // Both top-level applications carry n="5" and keep the file's order, so n neither sorts
        // nor merges them. Attributes are matched by name wherever they stand, an unknown one such
        // as extra is passed over, and an absent one leaves its cell empty. The nested element
        // becomes a row despite its capital A and the group around it, while the element called
        // other does not.
        fixture_->writeDataFile("_ZQ.xml", "<?xml version=\"1.0\"?>\n<applications>"
                                           "<application n=\"5\" kind=\"k\" id=\"2\" name=\"second\" extra=\"x\"/>"
                                           "<application n=\"5\" id=\"1\" name=\"first\" seller=\"s\"/>"
                                           "<group><Application id=\"3\" name=\"nested\"/></group>"
                                           "<other id=\"4\" name=\"ignored\"/></applications>");
        ZQ::xml_load_app();
        const auto &rows = fixture_->window.applicationTable.rows;
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].size(), ZQ::applicationColumns);
        QCOMPARE((QStringList{rows[0][0], rows[1][0], rows[2][0]}), (QStringList{"second", "first", "nested"}));
        QCOMPARE(rows[0][25], QString("k"));
        QCOMPARE(rows[1][2], QString("s"));
        QCOMPARE(rows[0][2], QString());
        QCOMPARE(rows[0][13], QString());
    }

    // An index saved with a field past its limit gives the field back cut, never inside a character;
    // the description and the release notes take the long limit.
    void overlongFieldsAreCutAsTheFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept");
        const auto addRow = [](const char *tag, const QByteArray &attribute, int column, const OverlongText &overlong) {
            QTest::newRow(tag) << attribute << column << overlong.text << overlong.kept;
        };
        addRow("name, two-byte characters", "name", 0, overlongText(testsupport::eAcute, ZQ::shortFieldLimit));
        addRow("title, four-byte characters", "title", 7, overlongText(testsupport::grinning, ZQ::shortFieldLimit));
        addRow("description", "description", 22, overlongText("d", ZQ::longTextLimit));
        addRow("release notes, three-byte characters", "release_notes", 23,
               overlongText(testsupport::euro, ZQ::longTextLimit));
        // One-byte letters that fill the limit exactly come back whole, so the limit itself is
        // still allowed and cutting starts one past it.
        const QByteArray atLimit(ZQ::shortFieldLimit, 's');
        QTest::newRow("seller, at its limit") << QByteArray("seller") << 2 << atLimit << QString::fromUtf8(atLimit);
    }
    void overlongFieldsAreCutAsTheFileIsRead()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(int, column);
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);
        fixture_->writeDataFile("_ZQ.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<applications>\n\t<application n=\"0\" "
                                           "id=\"7\" " + attribute + "=\"" + text + "\"/>\n</applications>\n");
        ZQ::xml_load_app();
        QCOMPARE(fixture_->window.applicationTable.rows,
                 std::vector<ZQ::TableRow>{testsupport::withCells(ZQ::TableRow(ZQ::applicationColumns), {{1, "7"}, {column, kept}})});
        QVERIFY(fixture_->problems.isEmpty());
    }

    void aMissingFileEmptiesTheTableOnly()
    {
        fixture_->listApplications({RecordsFixture::applicationRow("1")});
        // A missing index is no error: the old rows go, but nothing is reported and the process
        // line is not touched, whereas a load that succeeds sets it to idle.
        ZQ::xml_load_app();
        QCOMPARE(fixture_->window.applicationTable.rowCount(), 0);
        QVERIFY(fixture_->window.processLines.isEmpty());
        QVERIFY(fixture_->problems.isEmpty());
    }

    void aFileThatDoesNotParseIsKeptAsideAndNamed_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray("<applications>\n\t<application n=\"0\" name=\"a\" id=\"1\"/>\n\t<appli");
        QTest::newRow("not XML") << QByteArray("name=a id=1");
        // With no declaration the bytes are taken as UTF-8, where 0xE9 opens a three-byte
        // sequence; the quote that follows cannot continue it, so the parse fails.
        QTest::newRow("Latin-1 without a declaration")
            << QByteArray("<applications><application n=\"0\" name=\"Caf\xe9\" id=\"1\"/></applications>");
    }
    void aFileThatDoesNotParseIsKeptAsideAndNamed()
    {
        QFETCH(QByteArray, contents);
        // The name ending in .bad is already taken, so the new file has to go to .bad.1 with the
        // earlier one left alone.
        fixture_->writeDataFile("_ZQ.xml.bad", "an earlier bad file");
        fixture_->writeDataFile("_ZQ.xml", contents);
        fixture_->listApplications({RecordsFixture::applicationRow("1")});
        ZQ::xml_load_app();

        QCOMPARE(fixture_->window.applicationTable.rowCount(), 0);
        QVERIFY(!QFile::exists(fixture_->dataPath("_ZQ.xml")));
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad"), QByteArray("an earlier bad file"));
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad.1"), contents);
        QCOMPARE(fixture_->problems.size(), 1);
        QCOMPARE(fixture_->problems[0].message, QString("The file could not be read."));
        QVERIFY(fixture_->problems[0].explanation.contains(fixture_->dataPath("_ZQ.xml") + "\""));
        QVERIFY(fixture_->problems[0].explanation.contains("\"_ZQ.xml.bad.1\""));
        QVERIFY(fixture_->window.processLines.isEmpty());
    }

    void aSecondBadFileIsKeptBesideTheFirst()
    {
        // Each load moves the broken file away before the next one is written, giving .bad, .bad.1
        // and .bad.2 for attempts 0, 1 and 2.
        for (int attempt = 0; attempt < 3; ++attempt) {
            fixture_->writeDataFile("_ZQ.xml", "<broken " + QByteArray::number(attempt));
            ZQ::xml_load_app();
        }
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad"), QByteArray("<broken 0"));
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad.1"), QByteArray("<broken 1"));
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad.2"), QByteArray("<broken 2"));
    }

    void identifiersThatCannotNameFilesAreLeftOut()
    {
        // Identifiers become parts of file names. The two made of 9 and 18 digits are accepted,
        // while the one of 19 digits is left out, as are the empty one and those with dots, a
        // slash or a leading space.
        const QByteArray contents = "<applications>"
                                    "<application name=\"good\" id=\"284882215\"/>"
                                    "<application name=\"up\" id=\"../../escape\"/>"
                                    "<application name=\"dots\" id=\"..\"/>"
                                    "<application name=\"slash\" id=\"12/34\"/>"
                                    "<application name=\"none\" id=\"\"/>"
                                    "<application name=\"long\" id=\"1234567890123456789\"/>"
                                    "<application name=\"spaced\" id=\" 12\"/>"
                                    "<application name=\"eighteen\" id=\"123456789012345678\"/>"
                                    "</applications>";
        fixture_->writeDataFile("_ZQ.xml", contents);
        ZQ::xml_load_app();

        const auto &rows = fixture_->window.applicationTable.rows;
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0][0], QString("good"));
        QCOMPARE(rows[1][0], QString("eighteen"));
        // Because usable rows remain, the index stays in place and .bad is a copy of it. The six
        // rejected rows share one problem report that names them.
        QCOMPARE(fixture_->readDataFile("_ZQ.xml"), contents);
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad"), contents);
        QCOMPARE(fixture_->problems.size(), 1);
        for (const char *name : {"\"up\"", "\"dots\"", "\"slash\"", "\"none\"", "\"long\"", "\"spaced\""})
            QVERIFY2(fixture_->problems[0].explanation.contains(name), name);
        QVERIFY(!fixture_->problems[0].explanation.contains("\"good\""));
    }

    // With no usable row left the index is moved away, not copied as it is when some rows survive.
    void aFileWhoseEveryIdentifierIsBadIsSetAside()
    {
        const QByteArray contents = "<applications><application name=\"up\" id=\"../x\"/></applications>";
        fixture_->writeDataFile("_ZQ.xml", contents);
        ZQ::xml_load_app();
        QCOMPARE(fixture_->window.applicationTable.rowCount(), 0);
        QVERIFY(!QFile::exists(fixture_->dataPath("_ZQ.xml")));
        QCOMPARE(fixture_->readDataFile("_ZQ.xml.bad"), contents);
        QCOMPARE(fixture_->problems.size(), 1);
        // The next start finds no index: nothing more is kept or told.
        ZQ::xml_load_app();
        QCOMPARE(fixture_->problems.size(), 1);
    }

    void noFileIsMadeFromABadIdentifier()
    {
        // Rows that did not come from the index file, e.g. typed in by another command.
        for (const QString &id : QStringList{"../outside", "..", "a/b", "", "12 "}) {
            fixture_->listApplications({RecordsFixture::applicationRow(id)});
            fixture_->window.reviewTable.rows = {{"fr", "1", "5", "", "", "", "", "", ""}};
            ZQ::xml_create_applications();
            ZQ::xml_create_reviews();
            // This row must still be there after the load, so a bad identifier has to stop
            // xml_load_reviews before it empties the review table.
            fixture_->window.reviewTable.rows = {{"kept"}};
            ZQ::xml_load_reviews();
            QCOMPARE(fixture_->window.reviewTable.rows.size(), size_t(1));
        }
        const QDir dataFolder(fixture_->folder.path());
        QCOMPARE(dataFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // An identifier of ../outside would give ../outside_A.xml, a file next to the data folder,
        // so the parent is searched as well. It must hold no files at all, which needs the fixture
        // to place its data folder inside a folder without any.
        QDir parent = dataFolder;
        parent.cdUp();
        QCOMPARE(parent.entryList(QDir::Files), QStringList());
    }

    void aFailedWriteIsReportedAndKeepsTheOldFile()
    {
        // A folder under the index's name makes the write fail, since a file cannot take its
        // place. Such a failure gives NotWritten, kept apart from the NothingToWrite of an empty
        // table.
        QVERIFY(QDir(fixture_->folder.path()).mkdir("_ZQ.xml"));
        fixture_->listApplications({RecordsFixture::applicationRow("1")});
        QCOMPARE(ZQ::xml_create_app(), ZQ::WriteResult::NotWritten);
        QCOMPARE(fixture_->problems.size(), 1);
        QCOMPARE(fixture_->problems[0].message, QString("The file could not be saved."));
        QVERIFY(fixture_->problems[0].explanation.contains(fixture_->dataPath("_ZQ.xml") + "\""));
        QVERIFY(QFileInfo(fixture_->dataPath("_ZQ.xml")).isDir());
        QCOMPARE(fixture_->window.processLine(), testsupport::processIdle);
    }

private:
    std::unique_ptr<RecordsFixture> fixture_;
};
ZQ_TEST(IndexFileTest)

#include "indexfile_test.moc"
