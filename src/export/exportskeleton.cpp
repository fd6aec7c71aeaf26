/*
 * Carries one ExportJob from the save dialog to the written file. exportTable disables the source
 * tables, asks for a path, chooses the form by its ending and reports a failure within the owner
 * window. The job's closures run only after a path is chosen, so whatever they refer to must still
 * be valid then. The row helpers at the end build report text in the shape textReport expects,
 * with each line closed by a line end.
 */
#include "export/exportskeleton.h"

#include <QFileInfo>

#include "platform/atomicwriter.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/listbox.h"
#include "platform/thread.h"
#include "records/xmlwriter.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// Keeps the source tables disabled for its lifetime, then enables those it disabled: a table that
// something else had disabled stays for that to enable.
class DisabledSources {
public:
    explicit DisabledSources(const QList<QPointer<platform::Control>> &sources)
    {
        for (const QPointer<platform::Control> &source : sources) {
            // A QPointer becomes null when its control is destroyed, so it is tested here and
            // again before enabling, as a window may go away while the dialog is open.
            if (source && source->enabled()) {
                source->setEnabled(false);
                disabled_ << source;
            }
        }
    }
    ~DisabledSources()
    {
        for (const QPointer<platform::Control> &source : disabled_) {
            if (source)
                source->setEnabled(true);
        }
    }
    // A copy would enable the tables when it ended, while the export was still running.
    DisabledSources(const DisabledSources &) = delete;
    DisabledSources &operator=(const DisabledSources &) = delete;

private:
    QList<QPointer<platform::Control>> disabled_;
};

QString askForFile(const ExportJob &job)
{
    platform::SaveFileDialog dialog;
    dialog.fileTypes = {{file_type_xml_(), QStringLiteral("xml")}, {file_type_txt_(), QStringLiteral("txt")}};
    dialog.initialFolder = platform::desktopFolderPath();
    dialog.promptText = job.prompt;
    dialog.suggestedFileName = job.suggestedName;
    return dialog.showModalWithin(job.owner);
}

platform::Outcome writeXml(const ExportJob &job, const QString &path)
{
    IndentedXmlWriter writer(job.rootName);
    // Without a records function the file holds just the root element.
    if (job.records)
        job.records(writer);
    // The user chose the path: a link there is written through, as the dialog showed it.
    const platform::Outcome saved = writer.save(path, platform::LinkTarget::Follow);
    // Cleared only after the save. The result is kept in `saved`, so the state is released after a
    // failed write too.
    str20.clear();
    IndentedXmlWriter::releaseState();
    return saved;
}

QString textReport(const ExportJob &job)
{
    QString text = str19 + QLatin1Char(' ') + job.reportHeading() + reportLineEnd + str16 + reportLineEnd;
    QString body = job.reportBody();
    // Assumes the body ends with a line end; any other last character would be lost. "a\nb\n"
    // becomes "a\nb", then the closing and one line end follow. An empty body stays empty.
    body.chop(1);
    return text + body + job.reportClosing + reportLineEnd;
}

platform::Outcome writeTextReport(const ExportJob &job, const QString &path)
{
    return platform::saveWholeFile(path, textReport(job).toUtf8(), platform::LinkTarget::Follow);
}

} // namespace

ExportForm exportFormOf(const QString &path)
{
    // The dot is not required: "notes.TXT" and "mytxt" both ask for a text report.
    const QString ending = QFileInfo(path).fileName().right(3);
    if (ending.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return ExportForm::TextReport;
    if (ending.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return ExportForm::Xml;
    return ExportForm::None;
}

void exportTable(const ExportJob &job)
{
    // Declared first, so its destructor enables the tables on each way out: a cancelled dialog, a
    // success, or a failure after its message.
    DisabledSources disabled(job.sources);
    const QString path = askForFile(job);
    if (path.isEmpty())
        return;
    platform::Outcome written;
    switch (exportFormOf(path)) {
    case ExportForm::TextReport:
        written = writeTextReport(job, path);
        break;
    case ExportForm::Xml:
        written = writeXml(job, path);
        break;
    case ExportForm::None:
        // Nothing is written for an unknown ending; as a failure it reaches the same message as a
        // failed write.
        written = platform::Outcome::failure(message_export_form_());
        break;
    }
    if (!written)
        message_(message_export_(), written.error, job.owner);
}

QString labelledRowLines(const platform::ListBox &table, int row)
{
    QString lines;
    for (int column = 0; column < table.columnCount(); ++column) {
        // A heading "Rating" over a cell "5" gives the line "Rating : 5"; empty cells keep their
        // line.
        lines += table.heading(column) + QStringLiteral(" : ") + table.cell(row, column) + reportLineEnd;
        platform::yield();
    }
    return lines;
}

QString tableReportBody(const platform::ListBox &table)
{
    QString body;
    for (int row = 0; row < table.listCount(); ++row) {
        body += labelledRowLines(table, row) + str16 + reportLineEnd;
        platform::yield();
    }
    return body;
}

QString sqlDateTime(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace ZQ
