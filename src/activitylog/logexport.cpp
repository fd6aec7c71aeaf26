/*
 * Turns the rows of the log window into an ExportJob and hands it to exportTable. An empty list is
 * refused with a message before a job is built. The XML records come from the same writeLogRows
 * that fills the log file, so both share one layout.
 */
#include "activitylog/logexport.h"

#include <QDateTime>
#include <QPointer>

#include "activitylog/logfile.h"
#include "activitylog/logwindow.h"
#include "export/exportskeleton.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

QString countedLogs(int count) { return QString::number(count) + QLatin1Char(' ') + (count == 1 ? log_() : logs_()); }

} // namespace

void action_export_logs()
{
    W7 &window = W7::get();
    if (window.L->listCount() == 0) {
        message_(message_export_(), message_export_logs_(), window);
        return;
    }
    xml_export_logs();
}

void xml_export_logs()
{
    W7 &window = W7::get();
    // The callbacks below hold the list weakly: once it is destroyed they write no records, count
    // 0 logs and give an empty report body.
    const QPointer<platform::ListBox> list = window.L;
    const bool oneRow = list->listCount() == 1;
    ExportJob job;
    job.sources = {list.data()};
    job.owner = &window;
    job.prompt = oneRow ? export_log_() : export_logs_();
    job.suggestedName = (oneRow ? log_() : logs_()) + QStringLiteral(" (") +
                        sqlDateTime(QDateTime::currentDateTime()) + QLatin1Char(')');
    job.rootName = "logs";
    job.records = [list](IndentedXmlWriter &writer) {
        if (list)
            writeLogRows(writer, *list);
    };
    job.reportHeading = [list] { return countedLogs(list ? list->listCount() : 0); };
    job.reportBody = [list] { return list ? tableReportBody(*list) : QString(); };
    exportTable(job);
}

} // namespace ZQ
