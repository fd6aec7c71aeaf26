/*
 * Runs commands that belong to other parts of the program and looks at what they leave in the log.
 * The review tests fill the main window's tables by hand, queue an answer to the question and call
 * the command, then read the log list. The quitting test watches whole-file writes instead and
 * compares their order.
 */
#include "support/harness.h"

#include <QFileInfo>
#include <QTest>

#include "activitylog/logentries.h"
#include "logfixture.h"
#include "mainwindow/mainwindow.h"
#include "platform/atomicwriter.h"
#include "records/removals.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

using platform::MessageDialog;
using testsupport::LogFixture;

namespace {

// An application with two reviews listed and selected in the main window.
void listApplicationWithReviews()
{
    W1 &main = W1::get();
    // The blanks around the name are deliberate: the logged row is expected to hold it trimmed, as
    // "Night Sky Atlas".
    main.L(1).addRow(QStringLiteral(" Night Sky Atlas "));
    main.L(1).setCell(0, 1, QStringLiteral("333333333"));
    main.L(1).setListIndex(0);
    main.L(0).addRow(QStringLiteral("fr"));
    main.L(0).addRow(QStringLiteral("us"));
}

} // namespace

// What the other commands of the program leave in the log.
class LoggedCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void removingAllReviewsAddsOneSelectedRow()
    {
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows());
        listApplicationWithReviews();
        program.dialogs.answerMessage(MessageDialog::Button::Action);
        ZQ::action_remove_reviews_all();

        platform::ListBox &list = LogFixture::logList();
        QCOMPARE(list.listCount(), 4);
        QCOMPARE(list.listIndex(), 3);
        const QStringList row = LogFixture::rowOf(list, 3);
        // Columns 2 and 5, the date and the UUID, are left out of the comparison.
        QCOMPARE(row.mid(0, 2), QStringList({"Night Sky Atlas", ""}));
        QCOMPARE(row.mid(3, 2), QStringList({"Vurovas", "Delete all reviews from the application"}));
        QCOMPARE(W1::get().L(0).listCount(), 0);
    }

    void removingAllReviewsLogsNothingWhenCancelledOrWithTheWindowClosed()
    {
        LogFixture program;
        listApplicationWithReviews();
        LogFixture::addRows(testsupport::sampleRows());
        program.dialogs.answerMessage(MessageDialog::Button::Cancel);
        ZQ::action_remove_reviews_all();
        QCOMPARE(LogFixture::logList().listCount(), 3);

        LogFixture::closeLogWindow();
        program.dialogs.answerMessage(MessageDialog::Button::Action);
        ZQ::action_remove_reviews_all();
        // This has to come before the logList() call below, which would open the window itself.
        // The three rows found then come from the file written at the close above, so the command
        // added none.
        QVERIFY(!W7::exists());
        QCOMPARE(W1::get().L(0).listCount(), 0);
        QCOMPARE(LogFixture::logList().listCount(), 3);
    }

    void quittingWithTheLogWindowOpenWritesTheLogBeforeThePreferences_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QStringList>("written");
        // The last column is the start of the expected list of writes, in order. An open window
        // without rows writes no log file, so the preferences come first there.
        QTest::newRow("open with rows") << true << true << QStringList({"_ZQlogs.xml", ZQ::preferencesFileName});
        QTest::newRow("open without rows") << true << false << QStringList({ZQ::preferencesFileName});
        QTest::newRow("closed") << false << false << QStringList({ZQ::preferencesFileName});
    }

    void quittingWithTheLogWindowOpenWritesTheLogBeforeThePreferences()
    {
        QFETCH(bool, open);
        QFETCH(bool, rows);
        QFETCH(QStringList, written);
        LogFixture program;
        if (open)
            LogFixture::logWindow();
        if (rows)
            ZQ::m_logs(QStringLiteral("1"), QStringLiteral("200"), ZQ::logs_fetch_h10());
        QStringList writes;
        platform::testing::setWholeFileWriteObserver(
            [&writes](const QString &path, const platform::Outcome &) { writes << QFileInfo(path).fileName(); });
        QVERIFY(W1::get().close());
        // The observer refers to the local list, which is destroyed before the fixture. Left in
        // place, it could be called during the fixture's teardown with a list that no longer
        // exists.
        platform::testing::setWholeFileWriteObserver({});
        // The log window then closes with the program, and its own closing writes the same rows again.
        QCOMPARE(writes.mid(0, written.size()), written);
        // Later writes of the log are allowed, but the preferences must not be written a second
        // time.
        QVERIFY(!writes.mid(written.size()).contains(ZQ::preferencesFileName));
    }
};
ZQ_TEST(LoggedCommandsTest)

#include "loggedcommands_test.moc"
