/*
 * Stands in for the main window with in-memory tables and recorded label texts, so record code can
 * run and be checked without a real window. Building a RecordsFixture fills the two global
 * field-name lists, then registers its window and a collector of file problems. A test puts rows
 * in the tables, calls the record routines, and reads back the tables, process lines and problems.
 * Destroying it takes both registrations back.
 */
#pragma once
// A main window made of plain tables and recorded labels, the field-name lists, a fresh data folder
// and the module state, and a record of what the user was told about files.

#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <vector>

#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "shell/cocoakit.h"
#include "shell/shellfixture.h"
#include "support/rowstable.h"

namespace testsupport {

class FakeTable : public RowsTable {
public:
    void setEnabled(bool on) override
    {
        enabled = on;
        enabledHistory << on;
    }

    bool enabled = true;
    // Holds the values passed to setEnabled, not the initial true, so an empty list means no call
    // was made.
    QList<bool> enabledHistory;
};

class FakeMainWindow : public ZQ::MainWindowAccess {
public:
    ZQ::WorkingTable &applications() override { return applicationTable; }
    ZQ::WorkingTable &reviews() override { return reviewTable; }
    // The tests of loading reviews expect the progress bar's maximum to be this same number.
    int storeCount() override { return 155; }
    void setProcessLine(const QString &text) override { processLines << text; }
    void setProgressValue(int value) override { progressValue = value; }
    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    // Stars run from 1 to 5: five stars go to index 4, and 0 or 6 would fall outside the list.
    void setStarCount(int stars, const QString &text) override { starCounts[stars - 1] = text; }
    void setRatingsCaption(const QString &caption) override { ratingsCaption = caption; }

    // Before the first line is set this asks for index -1, for which value() gives an empty
    // string.
    QString processLine() const { return processLines.value(processLines.size() - 1); }

    FakeTable applicationTable;
    FakeTable reviewTable;
    QStringList processLines;
    // -1 tells a bar that was not touched from one reset to 0.
    int progressValue = -1;
    int progressMaximum = -1;
    QStringList starCounts{"-", "-", "-", "-", "-"};
    QString ratingsCaption;
};

// The order is the column order: index 1 is the identifier, which applicationRow relies on, and
// index 13 has no name.
inline QStringList applicationFieldNames()
{
    return {"name", "id", "seller", "artist", "artist_url", "price", "images", "title",
            "application_url", "bundle_id", "category", "category_url", "release_date", "",
            "seller_url", "content_rating", "content_advisory_rating", "average_user_rating",
            "user_rating_count", "average_user_rating_current_version", "user_rating_count_current_version",
            "file_size_bytes", "description", "release_notes", "minimum_os_version", "kind", "version",
            "wrapper_type"};
}

inline QStringList reviewFieldNames()
{
    return {"country", "id", "rating", "version", "author", "title", "comment", "author_url", "application_url"};
}

// A file of tests/fixtures/records.
inline QByteArray recordsFixtureFile(const QString &name)
{
    QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/records/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString processIdle = QStringLiteral("Process : idle.");
inline const QString processCreating = QStringLiteral("Process : creating.");

struct FileProblem {
    QString message;
    QString explanation;
};

class RecordsFixture : public ShellFixture {
public:
    RecordsFixture()
    {
        ZQ::ar3 = applicationFieldNames();
        ZQ::ar4 = reviewFieldNames();
        ZQ::c5 = NSApplication::dockTile();
        ZQ::testing::setMainWindowAccess(&window);
        ZQ::testing::setFileProblemSink(
            [this](const QString &message, const QString &explanation) { problems.push_back({message, explanation}); });
    }
    ~RecordsFixture()
    {
        // The body runs before the members are destroyed, so no global still points at window or
        // problems when they go.
        ZQ::testing::setFileProblemSink({});
        ZQ::testing::setMainWindowAccess(nullptr);
    }

    // An application row whose every cell names its field, with the given identifier.
    static ZQ::TableRow applicationRow(const QString &id, const QString &tag = QString())
    {
        ZQ::TableRow row;
        const QStringList names = applicationFieldNames();
        for (const QString &name : names)
            row << (name.isEmpty() ? QString() : name + tag);
        // Replaces what the loop put there: with tag "2", column 0 holds "name2" and column 1
        // holds `id` untagged.
        row[1] = id;
        return row;
    }

    // Lists `rows` as the applications, the last one selected.
    void listApplications(const std::vector<ZQ::TableRow> &rows)
    {
        window.applicationTable.rows = rows;
        // An empty list gives -1, which is no selection.
        window.applicationTable.selected = static_cast<int>(rows.size()) - 1;
    }

    FakeMainWindow window;
    QList<FileProblem> problems;
};

} // namespace testsupport
