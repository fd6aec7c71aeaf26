/*
 * Exercises the log window: its set-up and headings, the fill of status cells, what a double click
 * does with a row's page file, and its smallest size. Tests call handlers such as
 * L_CellBackgroundPaint, L_DoubleClick and TB1_Action directly, then read the effect from the
 * list, the caught documents and the dialogs shown. The status in column 3 decides both the fill
 * and whether a double click acts, and the text in column 4 is then the path to open. Double-click
 * tests select a row first, because the handler receives the list and no row number.
 */
#include "support/harness.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTreeView>

#include "activitylog/logfile.h"
#include "logfixture.h"
#include "platform/graphics.h"
#include "platform/toolbar.h"
#include "shell/state.h"
#include "shell/texts.h"

using testsupport::LogFixture;

namespace {

const QColor white(Qt::white);

// The colour the cell handler leaves at the centre of a white cell.
QColor paintedCell(int row, int column)
{
    // The handler paints on an off-screen picture the size of a small cell. It starts white, so a
    // cell left alone reads back as white, and the pixel at (30, 7) is the centre of 60 by 14.
    QImage cell(60, 14, QImage::Format_RGB32);
    cell.fill(white);
    QPainter painter(&cell);
    platform::Graphics g(painter, cell.size());
    W7 &window = LogFixture::logWindow();
    const bool handled = window.L_CellBackgroundPaint(*window.L, g, row, column);
    painter.end();
    // A handler that returns true yields transparent, which does not equal white, so comparisons
    // with white also check that it returned false.
    if (handled)
        return Qt::transparent;
    return QColor(cell.pixel(30, 7));
}

// Fills the six columns in heading order, so the two parameters land in columns 3 and 4, which the
// paint and double-click handlers go by.
QStringList rowWithStatus(const QString &status, const QString &action = QStringLiteral("Fetching / HTTP 1.1"))
{
    return {"App", "fr", "14/03/2015 09:26:53 CET", status, action, "0123456789abcdef0123456789abcdef01234567"};
}

// A page file in the data folder, and a log row of its failed parse.
QString writePageFile(const LogFixture &program, const QString &name)
{
    program.writeDataFile(name, "{}");
    // The path is returned in the shellPath() form, which is how the tests store it in a row's
    // action column; the plain path would not stand for what the window has to resolve.
    return platform::FolderItem(program.dataPath(name)).shellPath();
}

} // namespace

class LogWindowTest : public QObject {
    Q_OBJECT
private slots:
    void openingSetsTheWindowUp()
    {
        LogFixture program;
        W7 &window = LogFixture::logWindow();
        QVERIFY(ZQ::W7B);
        QCOMPARE(ZQ::iw7, qint64(1));
        QCOMPARE(window.title(), QString("Logs"));
        QCOMPARE(QSize(window.width(), window.height()), QSize(1050, 500));
        QVERIFY(window.visible());

        TB &toolbar = *window.TB1;
        QCOMPARE(toolbar.count(), 2);
        // The pointers are compared, so the toolbar must hold the shared button objects
        // themselves, with export before remove.
        QCOMPARE(toolbar.item(0), ZQ::tb16.data());
        QCOMPARE(toolbar.item(1), ZQ::tb6.data());
        // The caption is padded with a blank on either side while the name is not, so code that
        // looks a button up by name has to use the bare word.
        QCOMPARE(ZQ::tb16->caption(), QString(" Export "));
        QCOMPARE(ZQ::tb16->name(), QString("Export"));
        QCOMPARE(ZQ::tb16->helpTag(), QString("Export"));
        QCOMPARE(ZQ::tb6->caption(), QString(" Remove "));
        QCOMPARE(ZQ::tb6->name(), QString("Remove"));
        QCOMPARE(ZQ::tb6->style(), platform::ToolButton::Style::Push);

        platform::ListBox &list = *window.L;
        QStringList headings;
        for (int column = 0; column < list.columnCount(); ++column) {
            headings << list.heading(column);
            QCOMPARE(list.columnAlignment(column), platform::ListBox::Alignment::Center);
        }
        QCOMPARE(headings, QStringList({"Application", "Country", "Date", "Status", "Action", "UUID"}));
        QCOMPARE(list.columnWidths(), QString("17.09402%, 6.45774%, 26.99725%, 10.19284%, 1*, 1*"));
        QCOMPARE(list.defaultRowHeight(), 14);
        // The list reaches one pixel past each edge of the window: it starts at -1, and 1050 + 2 =
        // 1052 by 500 + 2 = 502.
        QCOMPARE(list.bounds(), QRect(-1, -1, 1052, 502));

        QVERIFY(window.close());
        QVERIFY(!ZQ::W7B);
        QCOMPARE(ZQ::iw7, qint64(0));
        // exists() asks without opening, whereas W7::get() would bring up a new window and hide a
        // failed close.
        QVERIFY(!W7::exists());
    }

    void localisedHeadingsFollowTheLanguage()
    {
        LogFixture program(QStringLiteral("fr"));
        platform::ListBox &list = LogFixture::logList();
        QCOMPARE(list.heading(1), ZQ::country_());
        QCOMPARE(list.heading(3), ZQ::status_());
        // Comparing with ZQ::country_() alone would also pass if both stayed English, so the
        // heading must differ from the English word too.
        QVERIFY(list.heading(1) != QString("Country"));
        QCOMPARE(list.heading(0), QString("Application"));
    }

    void statusCellsAreFilledByTheirWholeText_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("403") << "403" << ZQ::c_red;
        QTest::newRow("404") << "404" << ZQ::c_red;
        QTest::newRow("200") << "200" << ZQ::c_green;
        QTest::newRow("XML bug") << "XML bug" << ZQ::c_red;
        QTest::newRow("Json bug") << "Json bug" << ZQ::c_red;
        QTest::newRow("503") << "503" << ZQ::c_red;
        // "2000" and the two forms of 200 with a blank stay white, which rules out matching by
        // prefix or after trimming.
        QTest::newRow("2000") << "2000" << white;
        QTest::newRow("blank before") << " 200" << white;
        QTest::newRow("blank after") << "200 " << white;
        QTest::newRow("500") << "500" << white;
        QTest::newRow("Vurovas") << "Vurovas" << white;
        QTest::newRow("lower case") << "json bug" << white;
    }

    void statusCellsAreFilledByTheirWholeText()
    {
        QFETCH(QString, status);
        QFETCH(QColor, fill);
        LogFixture program;
        LogFixture::addRows({rowWithStatus(status)});
        QCOMPARE(paintedCell(0, 3), fill);
        for (int column : {0, 1, 2, 4, 5})
            QCOMPARE(paintedCell(0, column), white);
        // The list has a single row, so row 1 lies past its end. The handler must cope with such a
        // row and leave it unpainted.
        QCOMPARE(paintedCell(1, 3), white);
    }

    void aStatusCellShowsItsColourOnScreen()
    {
        LogFixture program;
        LogFixture::addRows({rowWithStatus("404"), rowWithStatus("200")});
        W7 &window = LogFixture::logWindow();
        window.L->setAcceptFocus(false); // no focus frame over the first row
        // The window has to be on screen and its pending events handled before the grab, or the
        // picture could be taken before the cells are painted.
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QTreeView &view = *window.L->view();
        QCoreApplication::processEvents();
        const QImage shot = view.viewport()->grab().toImage();
        const QRect red = view.visualRect(view.model()->index(0, 3));
        const QRect green = view.visualRect(view.model()->index(1, 3));
        const QRect plain = view.visualRect(view.model()->index(1, 0));
        // The pixel is taken two in from the left edge, because the centred text could cover the
        // middle of the cell.
        QCOMPARE(QColor(shot.pixel(red.left() + 2, red.center().y())), ZQ::c_red);
        QCOMPARE(QColor(shot.pixel(green.left() + 2, green.center().y())), ZQ::c_green);
        QVERIFY(QColor(shot.pixel(plain.left() + 2, plain.center().y())) != ZQ::c_green);
    }

    void aDoubleClickOpensTheExistingPageFileAndKeepsTheRow_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("json") << "Json bug";
        QTest::newRow("xml") << "XML bug";
    }

    void aDoubleClickOpensTheExistingPageFileAndKeepsTheRow()
    {
        QFETCH(QString, status);
        LogFixture program;
        const QString path = writePageFile(program, "284882215_fr_10.json");
        LogFixture::addRows({rowWithStatus(status, path), rowWithStatus("200")});
        platform::ListBox &list = LogFixture::logList();
        list.setListIndex(0);
        LogFixture::logWindow().L_DoubleClick(list);
        // The opened path is expected in canonical form, with links resolved, so the comparison
        // holds even if the temporary folder is itself reached through a link.
        QCOMPARE(program.openedDocuments,
                 QStringList{QFileInfo(program.dataPath("284882215_fr_10.json")).canonicalFilePath()});
        QCOMPARE(list.listCount(), 2);
    }

    void aDoubleClickOnAGonePageFileRemovesTheRowUntilTheFileIsWritten()
    {
        LogFixture program;
        const QString path = writePageFile(program, "1_us_1.xml");
        LogFixture::addRows({rowWithStatus("200"), rowWithStatus("XML bug", path)});
        // This saves both rows, so the stored bytes can be compared after the double click has
        // changed the list.
        LogFixture::closeLogWindow();
        const QByteArray stored = program.readDataFile("_ZQlogs.xml");
        QVERIFY(QFile::remove(program.dataPath("1_us_1.xml")));

        platform::ListBox &list = LogFixture::logList();
        list.setListIndex(1);
        LogFixture::logWindow().L_DoubleClick(list);
        QCOMPARE(list.listCount(), 1);
        QCOMPARE(list.cell(0, 3), QString("200"));
        QVERIFY(program.openedDocuments.isEmpty());
        // The row is gone from the list but the file still holds it. The next close writes the one
        // remaining row, which the reopened list then shows.
        QCOMPARE(program.readDataFile("_ZQlogs.xml"), stored);

        LogFixture::closeLogWindow();
        QCOMPARE(LogFixture::logList().listCount(), 1);
    }

    void aDoubleClickDoesNothingWithoutAParseFailureRow_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("selected");
        // This row has a status that would qualify but nothing selected; the others are selected
        // but have a status that is not a parse failure.
        QTest::newRow("no selection") << "Json bug" << -1;
        QTest::newRow("200") << "200" << 0;
        QTest::newRow("404") << "404" << 0;
        QTest::newRow("503") << "503" << 0;
        QTest::newRow("Vurovas") << "Vurovas" << 0;
    }

    void aDoubleClickDoesNothingWithoutAParseFailureRow()
    {
        QFETCH(QString, status);
        QFETCH(int, selected);
        LogFixture program;
        // The path names a file that does not exist, so a double click wrongly acted on would
        // remove the row and the count below would no longer be 1.
        LogFixture::addRows({rowWithStatus(status, program.dataPath("gone_us_1.json"))});
        platform::ListBox &list = LogFixture::logList();
        list.setListIndex(selected);
        LogFixture::logWindow().L_DoubleClick(list);
        QCOMPARE(list.listCount(), 1);
        QVERIFY(program.openedDocuments.isEmpty());
    }

    void onlyPageFilesOfTheDataFolderAreOpened_data()
    {
        QTest::addColumn<QString>("target"); // in the data folder unless absolute
        QTest::newRow("outside the data folder") << QDir::rootPath() + "etc/passwd";
        QTest::newRow("not a page file name") << "_ZQ.xml";
        // The name has the shape of a page file, but its number is one past the 10 that an earlier
        // test opens.
        QTest::newRow("page number 11") << "1_fr_11.json";
        QTest::newRow("a folder") << "folder_fr_1.json";
        // "link" is a label that the test replaces with 1_de_1.json. That name alone would be
        // accepted; the refusal has to come from where the link leads.
        QTest::newRow("a link out of the folder") << "link";
        QTest::newRow("a subfolder") << "sub/1_fr_1.json";
        QTest::newRow("dot dot out of the folder") << "../1_fr_1.json";
    }

    void onlyPageFilesOfTheDataFolderAreOpened()
    {
        QFETCH(QString, target);
        LogFixture program;
        QDir data(program.folder.path());
        program.writeDataFile("_ZQ.xml", "<applications/>");
        program.writeDataFile("1_fr_11.json", "{}");
        QVERIFY(data.mkpath("folder_fr_1.json"));
        QVERIFY(data.mkpath("sub"));
        program.writeDataFile("sub/1_fr_1.json", "{}");
        program.writeDataFile("../1_fr_1.json", "{}");
        QVERIFY(QFile::link(program.dataPath("sub/1_fr_1.json"), program.dataPath("1_de_1.json")));
        if (target == "link")
            target = "1_de_1.json";
        const QString path = QDir::isAbsolutePath(target) ? target : program.dataPath(target);
        // The target must exist, because a missing file takes the other path, where the row is
        // removed instead of the opening being refused.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));

        LogFixture::addRows({rowWithStatus("Json bug", platform::FolderItem(path).shellPath())});
        platform::ListBox &list = LogFixture::logList();
        list.setListIndex(0);
        program.dialogs.answerMessage(platform::MessageDialog::Button::Action);
        LogFixture::logWindow().L_DoubleClick(list);
        QVERIFY(program.openedDocuments.isEmpty());
        // A refused file keeps its row, in contrast to a file that is gone.
        QCOMPARE(list.listCount(), 1);
        QCOMPARE(program.dialogs.shown().constLast().message, QString("The page file was not opened."));
        QCOMPARE(program.dialogs.shown().constLast().ownerWindow,
                 static_cast<const platform::Window *>(&LogFixture::logWindow()));
    }

    void anUnknownToolButtonDoesNothing()
    {
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows());
        platform::ToolButton other;
        // The trailing blank makes this name differ from "Export", so a lookup that trims or
        // matches by prefix would wrongly start an export.
        other.setName(QStringLiteral("Export "));
        LogFixture::logWindow().TB1_Action(*LogFixture::logWindow().TB1, other);
        QCOMPARE(LogFixture::logList().listCount(), 3);
        QVERIFY(program.dialogs.shown().isEmpty());
    }

    void theWindowCannotBeMadeSmallerThanItsMinimum()
    {
        LogFixture program;
        W7 &window = LogFixture::logWindow();
        window.setContentSize(500, 300);
        // 500 by 300 was asked for, but the window stops at 845 by 480. The list follows the size
        // really given: 845 + 2 = 847 and 480 + 2 = 482.
        QCOMPARE(QSize(window.width(), window.height()), QSize(845, 480));
        QCOMPARE(window.L->bounds(), QRect(-1, -1, 847, 482));
    }
};
ZQ_TEST(LogWindowTest)

#include "logwindow_test.moc"
