/*
 * Checks how ZQ::m_logs turns a call into a row of the activity log list, and when it leaves the
 * list alone. The tests start from a LogFixture, set the main country and main-window selections
 * they depend on, and open the log window before logging, since a call made while it is closed
 * adds nothing. Rows are compared by column: 0 name, 1 country, 2 date, 3 status, 4 action, 5
 * identifier.
 */
#include "support/harness.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include "activitylog/logentries.h"
#include "logfixture.h"
#include "mainwindow/mainwindow.h"
#include "shell/state.h"
#include "shell/texts.h"

using testsupport::LogFixture;

namespace {

// Lists `names` in the main window's application table and selects `selected` (-1 for none).
void listApplications(const QStringList &names, int selected)
{
    platform::ListBox &applications = W1::get().L(1);
    for (const QString &name : names)
        applications.addRow(name);
    applications.setListIndex(selected);
}

// Selects the store `code` in the main window's store list (none for an empty code).
void selectStore(const QString &code)
{
    platform::ListBox &stores = W1::get().L(2);
    int row = -1;
    for (int candidate = 0; candidate < stores.listCount(); ++candidate) {
        // There is no break, so the last matching row wins if a code is listed twice.
        if (stores.cell(candidate, 0) == code)
            row = candidate;
    }
    // A failing QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test runs on without the selection.
    QVERIFY(code.isEmpty() || row >= 0);
    stores.setListIndex(row);
}

bool isIdentifier(const QString &text)
{
    static const QRegularExpression hex40(QStringLiteral("^[0-9a-f]{40}$"));
    return hex40.match(text).hasMatch();
}

} // namespace

class LogEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void nothingIsLoggedWhileTheWindowIsClosed()
    {
        LogFixture program;
        ZQ::m_logs(QString(), QStringLiteral("200"), ZQ::logs_fetch_h11());
        ZQ::m_logs(QStringLiteral("123"), QStringLiteral("404"), ZQ::logs_fetch_h10());
        // The window is checked before logList() is called, because that call needs the log
        // window.
        QVERIFY(!W7::exists());
        QVERIFY(!ZQ::W7B);
        QVERIFY(!QFile::exists(program.dataPath("_ZQlogs.xml")));
        QCOMPARE(LogFixture::logList().listCount(), 0);
    }

    // A given name is kept as passed, spaces included, and takes its country from str1. "Other
    // App" and "us" are selected so that an entry wrongly built from the selection would be
    // noticed.
    void aNamedEntryCarriesTheMainCountry()
    {
        LogFixture program;
        ZQ::str1 = QStringLiteral("fr");
        listApplications({"Other App"}, 0);
        selectStore("us");
        LogFixture::logWindow();
        // The displayed time may change during the call, so the text of either moment is accepted.
        const QDateTime before = QDateTime::currentDateTime();
        ZQ::m_logs(QStringLiteral(" 123456 "), QStringLiteral("200"), ZQ::logs_fetch_h10_proxy());
        const QDateTime after = QDateTime::currentDateTime();

        const QStringList row = LogFixture::rowOf(LogFixture::logList(), 0);
        QCOMPARE(row.mid(0, 2), QStringList({" 123456 ", "fr"}));
        QVERIFY2(row[2] == ZQ::logDate(before) || row[2] == ZQ::logDate(after), qPrintable(row[2]));
        QCOMPARE(row.mid(3, 2), QStringList({"200", "Fetching / HTTP 1.0 / Proxy"}));
        QVERIFY2(isIdentifier(row[5]), qPrintable(row[5]));
    }

    void anEmptyNameTakesTheSelectedApplicationAndStore_data()
    {
        QTest::addColumn<int>("application");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both selected") << 1 << "fr" << QStringList({"Second App", "fr"});
        QTest::newRow("no store selected") << 0 << "" << QStringList({"First App", ""});
        QTest::newRow("nothing selected") << -1 << "" << QStringList({"", ""});
    }

    // str1 is "us" so that falling back on it would fail the rows expecting "fr" or an empty
    // country. The padding around "Second App" shows that a selected name is trimmed, unlike a
    // name passed in.
    void anEmptyNameTakesTheSelectedApplicationAndStore()
    {
        QFETCH(int, application);
        QFETCH(QString, store);
        QFETCH(QStringList, expected);
        LogFixture program;
        ZQ::str1 = QStringLiteral("us");
        listApplications({"First App", "  Second App  "}, application);
        selectStore(store);
        LogFixture::logWindow();
        ZQ::m_logs(QString(), ZQ::reviews_(), ZQ::delete_all_reviews_from_());

        QCOMPARE(LogFixture::logList().listCount(), 1);
        const QStringList row = LogFixture::rowOf(LogFixture::logList(), 0);
        QCOMPARE(row.mid(0, 2), expected);
        QCOMPARE(row.mid(3, 2), QStringList({"Vurovas", "Delete all reviews from the application"}));
    }

    void eachEntryIsAppendedSelectedWithItsOwnIdentifier()
    {
        LogFixture program;
        LogFixture::addRows(testsupport::sampleRows());
        platform::ListBox &list = LogFixture::logList();
        // The sample rows fill 0 to 2. Starting from row 0 proves that the logging calls
        // themselves move the selection to 3 and then 4.
        list.setListIndex(0);
        ZQ::m_logs(QStringLiteral("1"), QStringLiteral("200"), ZQ::logs_download_h11());
        QCOMPARE(list.listIndex(), 3);
        ZQ::m_logs(QStringLiteral("1"), QStringLiteral("200"), ZQ::logs_download_h11());
        QCOMPARE(list.listCount(), 5);
        QCOMPARE(list.listIndex(), 4);
        QCOMPARE(LogFixture::rowOf(list, 0), testsupport::sampleRows().first());
        // Two calls with identical arguments must still get different identifiers.
        QVERIFY(list.cell(3, 5) != list.cell(4, 5));
        QVERIFY(isIdentifier(list.cell(4, 5)));
    }

    void entriesOfAnOpenWindowSurviveClosingAndOpening()
    {
        LogFixture program;
        ZQ::str1 = QStringLiteral("fr");
        LogFixture::logWindow();
        ZQ::m_logs(QStringLiteral("42"), QStringLiteral("404"), ZQ::logs_fetch_h10());
        ZQ::m_logs(QStringLiteral("Vurova"), QStringLiteral("200"), ZQ::logs_download_h10());
        // Copied before the close, because the later comparison reads the list of a reopened
        // window.
        const QList<QStringList> logged = LogFixture::rowsOf(LogFixture::logList());
        LogFixture::closeLogWindow();
        QVERIFY(!ZQ::W7B);
        // Logged between closing and reopening, so it must be missing from the restored rows.
        ZQ::m_logs(QStringLiteral("lost"), QStringLiteral("200"), ZQ::logs_fetch_h10());
        QVERIFY(!W7::exists());

        QCOMPARE(LogFixture::rowsOf(LogFixture::logList()), logged);
        QCOMPARE(LogFixture::logList().listIndex(), -1);
    }
};
ZQ_TEST(LogEntriesTest)

#include "logentries_test.moc"
