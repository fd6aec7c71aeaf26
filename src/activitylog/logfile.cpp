/*
 * Moves log rows between the log window's list and the log file. Writing and reading share one
 * attribute table, so a saved row comes back with its cells in the same columns. XR02 gets one
 * start event per XML element and appends a row for those that are log entries. The window's list
 * is reached through W7::get(), while the row writer and the reader work on whichever table they
 * are given.
 */
#include "activitylog/logfile.h"

#include "activitylog/logwindow.h"
#include "platform/dialogs.h"
#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "records/textlimits.h"
#include "records/xmlwriter.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int logColumns = 6;

// Each number is a column of the list. The writer uses these pairs and the reader looks for the
// same names in the same order, so a renamed attribute would no longer be found in files already
// saved.
constexpr ColumnAttribute logAttributes[] = {
    {"application", 0}, {"country", 1}, {"date", 2}, {"status", 3}, {"transport", 4}, {"UUID", 5},
};

QStringList logAttributeNames()
{
    QStringList names;
    for (const ColumnAttribute &attribute : logAttributes)
        names << QString::fromLatin1(attribute.name.data(), qsizetype(attribute.name.size()));
    return names;
}

// A row names its application as the store did: no cell of the log is a long text.
qsizetype logCellLimit(int) { return shortFieldLimit; }

bool askToRemoveLogs(W7 &window)
{
    platform::MessageDialog question;
    question.message = message_remove_logs_title();
    question.explanation = message_remove_logs_();
    question.actionButton = {true, {}};
    question.cancelButton = {true, {}};
    return question.showModalWithin(&window) == platform::MessageDialog::Button::Action;
}

} // namespace

platform::FolderItem logsFile() { return platform::FolderItem::dataFolder().child(QStringLiteral("_ZQlogs.xml")); }

void writeLogRows(IndentedXmlWriter &writer, platform::ListBox &list) { writeLogRows(writer, ListBoxTable(list)); }

void writeLogRows(IndentedXmlWriter &writer, const WorkingTable &rows)
{
    writeRows(writer, "log", nullptr, rows, logAttributes);
}

void xml_create_logs()
{
    platform::ListBox &list = *W7::get().L;
    if (list.listCount() == 0)
        return;
    IndentedXmlWriter writer("logs");
    writeLogRows(writer, list);
    (void)saveRecordFile(writer, logsFile());
    str20.clear();
}

void xml_load_logs()
{
    const platform::FolderItem file = logsFile();
    if (file.isNull())
        return;
    // Cleared before the test for the file, so a missing log file gives an empty list, while a
    // null file item leaves the rows alone.
    W7::get().L->deleteAllRows();
    if (!file.exists())
        return;
    ListBoxTable rows(*W7::get().L);
    XR02 reader(rows);
    (void)loadRecordFile(file, reader);
}

void xml_delete_logs()
{
    const platform::FolderItem file = logsFile();
    if (file.isNull())
        return;
    const platform::Outcome removed = file.remove();
    if (!removed)
        reportFileProblem(file_not_deleted_().arg(file.name()), removed.error);
}

void message_remove_logs()
{
    W7 &window = W7::get();
    if (window.L->listCount() == 0) {
        message_(message_del_title(), message_logs_(), window);
        return;
    }
    if (!askToRemoveLogs(window))
        return;
    window.L->deleteAllRows();
    // The file needs its own deletion: xml_create_logs returns at once for an empty list, so the
    // removed rows would otherwise stay on disk and come back at the next opening.
    xml_delete_logs();
    xml_create_logs();
}

void XR02::Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
{
    // The whole name must match, in any letter case: "LOG" gives a row, the root "logs" does not.
    if (name.compare(QLatin1String("log"), Qt::CaseInsensitive) != 0)
        return;
    ar5 = logAttributeNames();
    rows_.appendRow(RecordFields(ar5, logColumns, logCellLimit).read(attributeList));
}

} // namespace ZQ
