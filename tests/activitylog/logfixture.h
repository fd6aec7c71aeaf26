/*
 * Starts the program in the constructor and takes it down in the destructor, with static helpers
 * that reach the log window through W7::get(). The window opens at the first helper call that
 * names it, not with the fixture, so a test can plant files in between. What the program reports
 * arrives through sinks that append to this object's lists.
 */
#pragma once
// The program started over a fresh data folder, with dialogs answered from a script, what the user was
// told about files recorded, and opened documents caught instead of shown.

#include <QFile>
#include <QStringList>
#include <memory>

#include "activitylog/logwindow.h"
#include "platform/documents.h"
#include "platform/window.h"
#include "records/recordfiles.h"
#include "shell/app.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "support/platformscript.h"

namespace testsupport {

struct ToldProblem {
    QString message;
    QString explanation;
};

class LogFixture : public ShellFixture {
public:
    explicit LogFixture(const QString &language = QString())
    {
        useLanguage(language);
        app = ZQ::startApplication();
        // The sinks are set after startApplication(), so a problem told during startup itself is
        // not recorded in problems.
        ZQ::testing::setFileProblemSink(
            [this](const QString &message, const QString &explanation) { problems.push_back({message, explanation}); });
        platform::testing::setDocumentSink([this](const QString &path) { openedDocuments << path; });
    }
    ~LogFixture()
    {
        // Both sinks capture this, so they are cleared before the program and its windows go;
        // whatever happens during that teardown cannot append to the fixture's lists.
        platform::testing::setDocumentSink({});
        ZQ::testing::setFileProblemSink({});
        app.reset();
        platform::testing::destroyAllWindows();
    }

    // The log window, opened by naming it.
    static W7 &logWindow() { return W7::get(); }
    static platform::ListBox &logList() { return *W7::get().L; }

    static QStringList rowOf(const platform::ListBox &list, int row)
    {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.cell(row, column);
        return cells;
    }
    static QList<QStringList> rowsOf(const platform::ListBox &list)
    {
        QList<QStringList> rows;
        for (int row = 0; row < list.listCount(); ++row)
            rows << rowOf(list, row);
        return rows;
    }
    static void addRows(const QList<QStringList> &rows)
    {
        for (const QStringList &row : rows)
            logList().addRow(row);
    }
    // QVERIFY returns from this helper alone, so a refused close is recorded as a failure but the
    // calling test continues.
    static void closeLogWindow() { QVERIFY(W7::get().close()); }

    static QByteArray fixture(const QString &name)
    {
        QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/activitylog/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<App> app;
    QList<ToldProblem> problems;
    QStringList openedDocuments;
};

// Three log rows with the characters XML escapes, a parse failure and an empty cell.
inline QList<QStringList> sampleRows()
{
    // Written raw inside an attribute, the tab and line break of the third row would be read back
    // as spaces under XML's attribute rules. These rows survive a round trip only when such
    // characters are written as references.
    return {
        {"Vurova Quorvane", "fr", "14/03/2015 09:26:53 CET", "200", "Fetching / HTTP 1.1",
         "0123456789abcdef0123456789abcdef01234567"},
        {"Ann & Bob's \"<App>\"", "us", "14/03/2015 09:27:01 CET", "Json bug", "/tmp/data/123_us_1.json",
         "89abcdef0123456789abcdef0123456789abcdef"},
        {"Café\tcrème\nnouvelle ligne", "", "14/03/2015 09:28:10 CET", "404", "Downloading / HTTP 1.0 / Proxy",
         "fedcba9876543210fedcba9876543210fedcba98"},
    };
}

} // namespace testsupport
