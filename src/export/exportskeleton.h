#pragma once
// The steps every export shares: the source tables disabled from the first step to the last, the save
// dialog with its two file types over the owner window, the form chosen by the chosen name's ending,
// and the two forms: an indented XML file built in the XML writer state, or a text report (a heading
// block, a body, one line write). A failed write is told within the owner window.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/control.h"

namespace platform {
class ListBox;
class Window;
} // namespace platform

namespace ZQ {

class IndentedXmlWriter;

// What one export writes, and where it asks for the file.
struct ExportJob {
    QList<QPointer<platform::Control>> sources; // disabled while the export runs
    platform::Window *owner = nullptr;          // the dialog and a failure message are modal within it
    QString prompt;
    QString suggestedName; // never with an extension
    const char *rootName = "";
    // Appends the record elements of the XML form, yielding after each table row.
    std::function<void(IndentedXmlWriter &)> records;
    // The text report: what follows ZQ::str19 and a blank on its first line, and its body, every
    // line closed by a line end. Both are read when the file is written.
    std::function<QString()> reportHeading;
    std::function<QString()> reportBody;
    QString reportClosing; // appended after the body's last line end is cut
};

enum class ExportForm { None, Xml, TextReport };

// The form a chosen path asks for: the last three characters of its file name, "txt" or "xml" in any
// letter case; any other ending asks for nothing.
ExportForm exportFormOf(const QString &path);

// Runs the export: dialog, then the chosen form written through the atomic writer, the source tables
// enabled again on every path. A chosen name that asks for no form, or a failed write, is told.
void exportTable(const ExportJob &job);

// The line end of every text report.
inline constexpr QChar reportLineEnd = QLatin1Char('\n');

// One row of a text report: each column's heading, " : " and the cell, one line each. Yields after
// every cell.
QString labelledRowLines(const platform::ListBox &table, int row);

// The table body of a text report: for each row, each column's heading, " : " and the cell, then the
// separator line. Yields after every cell and every row.
QString tableReportBody(const platform::ListBox &table);

// `moment` as an SQL date-time value ("2015-03-14 09:26:53"), which suggested export names carry.
QString sqlDateTime(const QDateTime &moment);

} // namespace ZQ
