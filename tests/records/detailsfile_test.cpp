/*
 * Checks the XML file that xml_create_applications writes for the selected application, named
 * after that row's identifier with "_A.xml" added. Each test puts rows into a fake window's
 * tables, sets any ZQ globals the write reads, calls the write and then compares the file, the
 * result and what the window recorded. The fixture is rebuilt in init and dropped in cleanup,
 * which Qt Test runs around each test function and each data row, so rows and files do not carry
 * over.
 */
#include "support/harness.h"

#include <QFile>
#include <QTest>

#include "records/detailsfile.h"
#include "records/recordsfixture.h"
#include "shell/state.h"

using testsupport::RecordsFixture;

class DetailsFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<RecordsFixture>(); }
    void cleanup() { fixture_.reset(); }

    void theSelectedApplicationGivesTheGoldenFile()
    {
        ZQ::TableRow row = RecordsFixture::applicationRow("284882215");
        row[22] = "First & <second>\nthird";
        // The mirrored columns are taken from the mirrors, not from the row.
        for (int column : {4, 6, 8, 9, 11})
            row[column] = "not this";
        // The second row, 77, shows that just the selected row gets a file.
        fixture_->listApplications({row, RecordsFixture::applicationRow("77")});
        fixture_->window.applicationTable.selected = 0;
        ZQ::str10 = "mirror artist_url";
        ZQ::str14 = "mirror images";
        ZQ::str15 = "mirror application_url";
        ZQ::str11 = "mirror bundle_id";
        ZQ::str12 = "mirror category_url";
        ZQ::in11 = 3;

        QCOMPARE(ZQ::xml_create_applications(), ZQ::WriteResult::Written);
        QCOMPARE(fixture_->readDataFile("284882215_A.xml"), testsupport::recordsFixtureFile("details.xml"));
        QVERIFY(!QFile::exists(fixture_->dataPath("77_A.xml")));
        QCOMPARE(fixture_->window.processLines, (QStringList{testsupport::processCreating, testsupport::processIdle}));
        // The write leaves rnn on the last element it made, unlike the index write, which clears
        // its node globals.
        QCOMPARE(ZQ::rnn.name(), "zq_total");
    }

    void emptyCellsStillGiveEveryElement()
    {
        ZQ::TableRow row(ZQ::applicationColumns);
        // The identifier is the one cell that cannot be empty here, since it gives the file its
        // name.
        row[1] = "5";
        fixture_->listApplications({row});
        QCOMPARE(ZQ::xml_create_applications(), ZQ::WriteResult::Written);
        const QByteArray text = fixture_->readDataFile("5_A.xml");
        QCOMPARE(text.count('\n'), 31);
        QVERIFY(text.contains("\t<name></name>\n"));
        QVERIFY(text.contains("\t<title_id>5</title_id>\n"));
        QVERIFY(text.contains("\t<zq_total>0</zq_total>\n</application>\n"));
    }

    void theTablesAreDisabledAroundTheWriteAndEnabledAfter_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("written");
        QTest::newRow("no application") << 0 << -1 << false;
        QTest::newRow("rows but none selected") << 2 << -1 << false;
        QTest::newRow("a selected application") << 2 << 1 << true;
    }
    void theTablesAreDisabledAroundTheWriteAndEnabledAfter()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(bool, written);
        for (int i = 0; i < rows; ++i)
            fixture_->window.applicationTable.rows.push_back(RecordsFixture::applicationRow(QString::number(i + 1)));
        fixture_->window.applicationTable.selected = selected;
        // The flag starts as false to show that the write ends by enabling the table outright
        // instead of restoring its earlier state. This assignment must leave no entry in
        // enabledHistory, which holds just the write's own false and true, also when nothing is
        // written.
        fixture_->window.applicationTable.enabled = false;
        const ZQ::WriteResult result = ZQ::xml_create_applications();
        QCOMPARE(result == ZQ::WriteResult::Written, written);
        QCOMPARE(fixture_->window.applicationTable.enabledHistory, (QList<bool>{false, true}));
        QCOMPARE(fixture_->window.reviewTable.enabledHistory, (QList<bool>{false, true}));
        QCOMPARE(fixture_->window.processLine(), testsupport::processIdle);
        QCOMPARE(QDir(fixture_->folder.path()).entryList(QDir::Files).size(), written ? 1 : 0);
    }

    void aSecondWriteReplacesTheFileWhole()
    {
        ZQ::TableRow row = RecordsFixture::applicationRow("5");
        // 5000 characters go first and 5 after them, so writing over the old file without cutting
        // it to the new length would leave a run of x behind.
        row[22] = QString(5000, 'x');
        fixture_->listApplications({row});
        QCOMPARE(ZQ::xml_create_applications(), ZQ::WriteResult::Written);
        row[22] = "short";
        fixture_->listApplications({row});
        QCOMPARE(ZQ::xml_create_applications(), ZQ::WriteResult::Written);
        const QByteArray text = fixture_->readDataFile("5_A.xml");
        QVERIFY(text.contains("<description>short</description>"));
        QVERIFY(!text.contains("xxx"));
    }

private:
    std::unique_ptr<RecordsFixture> fixture_;
};
ZQ_TEST(DetailsFileTest)

#include "detailsfile_test.moc"
