/*
 * Exports W12's country table through exportTable. action_export_mine turns an empty table away
 * with a message; xml_export_mine describes the job, with callbacks that supply the XML records
 * and the text report when asked. HeldStatistics keeps the window's timer stopped meanwhile, so
 * that no rebuild replaces the rows being exported.
 */
#include "mining/miningexport.h"

#include <QPointer>

#include "export/exportskeleton.h"
#include "mainwindow/mainwindow.h"
#include "mining/miningwindow.h"
#include "platform/thread.h"
#include "records/xmlwriter.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// "Mining", the selected application's title and, in parentheses, its identifier; only "Mining"
// when no application is selected.
QString suggestedMiningName()
{
    const platform::ListBox &applications = W1::get().L(1);
    const int row = applications.listIndex();
    if (row < 0 || row >= applications.listCount())
        return data_mining_export_file_();
    return data_mining_export_file_() + QLatin1Char(' ') + applications.cell(row, 7) + QStringLiteral(" (") +
           applications.cell(row, 1) + QLatin1Char(')');
}

void writeCountryRows(IndentedXmlWriter &writer, const platform::ListBox &table)
{
    for (int row = 0; row < table.listCount(); ++row) {
        // The cells go out as the texts shown, so a count stays "007" and a mean below 1 stays
        // ".50".
        writer.record("country")
            .attribute("name", table.cell(row, 0))
            .attribute("code", table.cell(row, 1))
            .attribute("number_of_reviews", table.cell(row, 2))
            .attribute("average_rating", table.cell(row, 3));
        platform::yield();
    }
}

// Holds the statistics that Extraction started while the export asks for its file, so that the
// file gets the rows shown behind the dialog; they start again, from a full wait, afterwards.
class HeldStatistics {
public:
    // Remembers whether the timer was running, since one that was off must not be started
    // afterwards.
    HeldStatistics() : held_(W12::get().TI.mode() != platform::Timer::Mode::Off)
    {
        if (held_)
            W12::get().TI.setMode(platform::Timer::Mode::Off);
    }
    ~HeldStatistics()
    {
        // The window may be gone or on another page by now. exists() has to come first, because
        // get() would create the window again, and only the loading page waits for the timer.
        if (held_ && W12::exists() && W12::get().PP->value() == W12::loadingPage)
            W12::get().TI.setMode(platform::Timer::Mode::Single);
    }
    // A copy would run the destructor a second time and start the timer again.
    HeldStatistics(const HeldStatistics &) = delete;
    HeldStatistics &operator=(const HeldStatistics &) = delete;

private:
    bool held_;
};

} // namespace

void action_export_mine()
{
    W12 &window = W12::get();
    if (window.AL_->listCount() == 0) {
        message_(message_export_data_(), data_mining_export_2(), window);
        return;
    }
    xml_export_mine();
}

void xml_export_mine()
{
    W12 &window = W12::get();
    // The callbacks run later and may outlive the list. The QPointer then reads null, and they
    // write no rows, report a count of 0 and return an empty body.
    const QPointer<platform::ListBox> table = window.AL_;
    ExportJob job;
    job.sources = {table.data()};
    job.owner = &window;
    job.prompt = data_mining_export_();
    job.suggestedName = suggestedMiningName();
    job.rootName = "mining";
    job.records = [table](IndentedXmlWriter &writer) {
        if (table)
            writeCountryRows(writer, *table);
    };
    job.reportHeading = [table] {
        return QString::number(table ? table->listCount() : 0) + QLatin1Char(' ') + data_mining_export_file_();
    };
    job.reportBody = [table] { return table ? tableReportBody(*table) : QString(); };
    // Has to stand before exportTable and live to the end of the scope, so that the timer is held
    // for the whole call.
    const HeldStatistics held;
    exportTable(job);
}

} // namespace ZQ
