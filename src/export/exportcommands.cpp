/*
 * Describes each export of the main window's tables as an ExportJob and passes it to exportTable,
 * which asks for a file and writes it. The action_ entries refuse first while the program is busy,
 * then when there is nothing to export, and only afterwards call the matching xml_export_
 * function. That function fixes the prompt and suggested name at once, but its closures read the
 * tables later, when a path has been chosen. The busy scope around the whole run keeps the tables,
 * and the row numbers the closures captured, unchanged in between.
 */
#include "export/exportcommands.h"

#include "export/exportskeleton.h"
#include "mainwindow/mainwindow.h"
#include "platform/listbox.h"
#include "platform/thread.h"
#include "records/detailsfile.h"
#include "records/tableaccess.h"
#include "records/xmlwriter.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int idColumn = 1;
constexpr int titleColumn = 7;
constexpr int authorColumn = 4;

platform::ListBox &reviewTable() { return W1::get().L(0); }
platform::ListBox &applicationTable() { return W1::get().L(1); }

// A cell of the table's selected row; empty when no row is selected.
QString selectedCell(const platform::ListBox &table, int column)
{
    // A negative list index means no selection and must not reach cell() as a row.
    return table.listIndex() < 0 ? QString() : table.cell(table.listIndex(), column);
}

QString selectedApplicationCell(int column) { return selectedCell(applicationTable(), column); }

// "Title (id)", the start of every suggested name of the main window's exports.
QString applicationSubject()
{
    // Title "Notes" and id 123 give "Notes (123)"; subjectWith then adds a second pair, as in
    // "Notes (123) (Ann)".
    return selectedApplicationCell(titleColumn) + QStringLiteral(" (") + selectedApplicationCell(idColumn) +
           QLatin1Char(')');
}

QString subjectWith(const QString &detail)
{
    return applicationSubject() + QStringLiteral(" (") + detail + QLatin1Char(')');
}

// An export of the main window's tables, asked for within the main window.
ExportJob mainWindowJob(const QString &prompt, const QString &suggestedName, const char *rootName)
{
    ExportJob job;
    // Both tables are named, so both are disabled whichever one the export reads.
    job.sources = {&reviewTable(), &applicationTable()};
    job.owner = &W1::get();
    job.prompt = prompt;
    job.suggestedName = suggestedName;
    // Only the pointer is stored, so the name must outlive the job; the callers pass string
    // literals.
    job.rootName = rootName;
    return job;
}

bool oneReviewListed() { return reviewTable().listCount() == 1; }

// The review record of a row, laid out as the reviews file lays it out; `num` is the row's place.
void appendVurova(IndentedXmlWriter &writer, int row)
{
    const platform::ListBox &table = reviewTable();
    XmlElement vurova = writer.record("vurova");
    // Counted from zero. An export of one review keeps the number of its table row, so the third
    // row gives "2" there as well.
    vurova.attribute("num", QString::number(row));
    // Attributes are added in this order, which differs from the column order: title and comment,
    // columns 5 and 6, come after the two addresses.
    static constexpr struct {
        const char *name;
        int column;
    } fields[] = {{"country", 0}, {"id", 1},         {"rating", 2},          {"version", 3}, {"author", 4},
                  {"author_url", 7}, {"application_url", 8}, {"title", 5}, {"comment", 6}};
    for (const auto &field : fields)
        vurova.attribute(field.name, table.cell(row, field.column));
}

// Every non-empty cell of the selected application row, bare, each followed by the separator line.
QString applicationReportBody()
{
    QString body;
    for (int column = 0; column < applicationColumns; ++column) {
        const QString value = selectedApplicationCell(column);
        // An empty cell leaves out its separator too, so cells "a", "" and "b" give two entries
        // and no gap.
        if (!value.isEmpty())
            body += value + reportLineEnd + str16 + reportLineEnd;
        platform::yield();
    }
    return body;
}

// The save dialog is a question over the main window: while it is open the program is busy, so no
// fetch, addition, refresh or removal changes the tables the export reads.
void exportFromMainWindow(const ExportJob &job)
{
    // Lasts until exportTable returns, so it covers the writing as well as the dialog. The entries
    // check for a busy program before it begins.
    const BusyScope asking;
    exportTable(job);
}

// Returns the condition it was given, so that entries can chain checks; the message appears only
// when the answer is true.
bool refused(bool nothingToExport, const QString &explanation)
{
    if (nothingToExport)
        message_(message_export_(), explanation, W1::get());
    return nothingToExport;
}

} // namespace

void xml_export_reviews()
{
    const QString noun = oneReviewListed() ? reviews_1() : reviews_();
    ExportJob job = mainWindowJob(export_reviews_(), subjectWith(noun), "reviews");
    job.records = [](IndentedXmlWriter &writer) {
        for (int row = 0; row < reviewTable().listCount(); ++row) {
            appendVurova(writer, row);
            platform::yield();
        }
    };
    job.reportHeading = [noun] { return QString::number(reviewTable().listCount()) + QLatin1Char(' ') + noun; };
    job.reportBody = [] { return tableReportBody(reviewTable()); };
    exportFromMainWindow(job);
}

void xml_export_user_vurova()
{
    const QString author = selectedCell(reviewTable(), authorColumn);
    ExportJob job = mainWindowJob(export_reviews_from_() + QLatin1Char(' ') + author, subjectWith(author), "reviews");
    // Taken before the dialog opens and captured by value, so the suggested name, the heading and
    // the written record concern the same review. The row must be a valid one, which
    // action_export_reviews_user checks.
    const int row = reviewTable().listIndex();
    job.records = [row](IndentedXmlWriter &writer) { appendVurova(writer, row); };
    job.reportHeading = [author] { return reviews_1() + QLatin1Char(' ') + author; };
    job.reportBody = [row] { return labelledRowLines(reviewTable(), row); };
    // labelledRowLines adds no separator, unlike tableReportBody. textReport cuts the body's last
    // line end, so the closing restores it and then adds the separator.
    job.reportClosing = reportLineEnd + str16;
    exportFromMainWindow(job);
}

void xml_export_people()
{
    const bool one = oneReviewListed();
    const QString noun = one ? author_() : author_1();
    ExportJob job = mainWindowJob(export_author_list_(), subjectWith(noun), "authors");
    job.records = [](IndentedXmlWriter &writer) {
        for (int row = 0; row < reviewTable().listCount(); ++row) {
            // One element per review, not per person: an author of two reviews is written twice.
            // The text report does the same, so the count in its heading equals its number of
            // lines.
            writer.record("author").attribute("name", reviewTable().cell(row, authorColumn));
            platform::yield();
        }
    };
    job.reportHeading = [noun, one] {
        return noun + QStringLiteral(" : ") + QString::number(reviewTable().listCount()) + QLatin1Char(' ') +
               (one ? entry_() : entry_1());
    };
    job.reportBody = [] {
        QString body;
        for (int row = 0; row < reviewTable().listCount(); ++row) {
            body += reviewTable().cell(row, authorColumn) + reportLineEnd;
            platform::yield();
        }
        return body;
    };
    job.reportClosing = reportLineEnd + str16;
    exportFromMainWindow(job);
}

void xml_export_applications()
{
    const QString title = selectedApplicationCell(titleColumn);
    ExportJob job = mainWindowJob(export_application_() + QLatin1Char(' ') + title, applicationSubject(), "application");
    job.records = [](IndentedXmlWriter &writer) {
        // The fields go onto the root element itself, since a single application needs no record
        // elements beneath it.
        appendApplicationFields(writer.root(), ListBoxTable(applicationTable()), applicationTable().listIndex(),
                                DetailsForm::Export);
    };
    job.reportHeading = [title] { return application_() + QStringLiteral(" : ") + title; };
    job.reportBody = applicationReportBody;
    // The body already ends with a separator, so only a line end is added; with the one from
    // textReport, the report closes with an empty line.
    job.reportClosing = reportLineEnd;
    exportFromMainWindow(job);
}

void action_export_application()
{
    // The busy check comes first and stops the rest, so the table is not examined while other work
    // may be changing it.
    if (!refuseWhileBusy() && !refused(applicationTable().listCount() == 0, message_app_()))
        xml_export_applications();
}

void action_export_reviews()
{
    if (!refuseWhileBusy() && !refused(reviewTable().listCount() == 0, message_export_vurova_()))
        xml_export_reviews();
}

void action_export_reviews_user()
{
    // The order decides the message: an empty table is told as such, and a missing selection only
    // when there are reviews to choose from.
    if (refuseWhileBusy() || refused(reviewTable().listCount() == 0, message_export_vurova_()) ||
        refused(reviewTable().listIndex() < 0, message_vurova_user_export_()))
        return;
    xml_export_user_vurova();
}

void action_export_peoples()
{
    if (!refuseWhileBusy() && !refused(reviewTable().listCount() == 0, message_export_vurova_1()))
        xml_export_people();
}

} // namespace ZQ
