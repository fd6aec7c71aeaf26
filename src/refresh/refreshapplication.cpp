#include "refresh/refreshapplication.h"

#include <cmath>

#include "mainwindow/mainwindow.h"
#include "platform/dialogs.h"
#include "records/appindex.h"
#include "records/detailsfile.h"
#include "records/xmlwriter.h"
#include "refresh/applicationnotice.h"
#include "refresh/artwork.h"
#include "refresh/lookup.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/proxycheck.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int applicationList = 1;
constexpr int reviewList = 0;
constexpr int processLine = 6;
constexpr int ratingsBox = 5;

// The row a refresh started from. The refresh writes into it only while it is still the selected row
// and holds the same application: events handled during the waits for the store could change that.
class RefreshTarget {
public:
    RefreshTarget(int row, QString id) : row_(row), id_(std::move(id)) {}

    int row() const { return row_; }
    const QString &id() const { return id_; }
    bool stillThere() const
    {
        const W1 *main = W1::existing();
        if (!main)
            return false;
        const platform::ListBox &applications = main->L(applicationList);
        return applications.listIndex() == row_ && row_ < applications.listCount() &&
               applications.cell(row_, 1) == id_;
    }

private:
    int row_;
    QString id_;
};

void disableTables()
{
    W1 &main = W1::get();
    main.L(applicationList).setEnabled(false);
    main.L(reviewList).setEnabled(false);
}

// Step 13.
void enableTables()
{
    W1 &main = W1::get();
    main.L(reviewList).setEnabled(true);
    main.L(applicationList).setEnabled(true);
}

void showProcess(const QString &state) { W1::get().LX1(processLine).setText(vurova_process_() + state); }

void setRatingsCaption(const QString &caption) { W1::get().GB(ratingsBox).setCaption(caption); }

bool confirmRefresh()
{
    const BusyScope question;
    platform::MessageDialog box;
    box.message = refresh_application_() + QStringLiteral(" ?");
    box.explanation = refresh_again_1();
    box.actionButton = {true, {}};
    box.cancelButton = {true, {}};
    return box.showModalWithin(&W1::get()) == platform::MessageDialog::Button::Action;
}

// Step 7: the row's cells from the result, all computed before the first is written.
void fillRow(int row, const JSO0 &result)
{
    const TableRow cells = applicationRowFrom(result);
    platform::ListBox &applications = W1::get().L(applicationList);
    for (int column = 0; column < applicationColumns; ++column) {
        if (isRefreshedColumn(column))
            applications.setCell(row, column, cells[column]);
    }
}

// Step 8.
void followRow(int row)
{
    W1 &main = W1::get();
    main.showApplicationFields(row);
    in11 = qint64(std::trunc(numberFromText(main.L(applicationList).cell(row, 13))));
    setRatingsCaption(ratings_() + QStringLiteral(" : ") + QString::number(in11));
}

// Step 11.
void writeRecordFiles(int row)
{
    writeDetailsFile(row, DetailsForm::Refresh);
    str20.clear();
    IndentedXmlWriter::releaseState();
    xml_create_app();
}

// Step 12: the notice only after a refresh that took place.
void finish(int row, bool refreshed)
{
    showProcess(id_());
    W1 &main = W1::get();
    in11 = main.L(reviewList).listCount();
    setRatingsCaption(in11 > 0 ? ratings_() + QStringLiteral(" : ") + QString::number(in11) : ratings_());
    if (refreshed)
        postApplicationNotice(main.L(applicationList).cell(row, 0), app_refresh_());
}

// A refresh that could not take place: the activity line back to idle, and the reason.
void fail(int row, const QString &explanation)
{
    finish(row, false);
    message_(message_ref_title(), explanation, W1::get());
}

QString failureOf(const LookupReading &reading, const QString &id)
{
    if (reading.kind == LookupReading::Kind::NoResult)
        return error_no_code() + id + error_no_code1();
    return error_bad_answer();
}

// Steps 9 to 12 once the row follows the answer.
void refreshArtworkAndFiles(const RefreshTarget &target, LookupReading &reading)
{
    W1 &main = W1::get();
    const ArtworkDownload download = fetchArtwork(main.L(applicationList).cell(target.row(), 0), str14);
    if (download.result == ArtworkDownload::Result::Aborted)
        return;
    if (!target.stillThere()) {
        showProcess(id_());
        return;
    }
    if (download.result != ArtworkDownload::Result::Picture) {
        fail(target.row(), download.result == ArtworkDownload::Result::NoAnswer ? error_no_answer() : error_artwork());
        return;
    }
    const platform::Picture icon = storeArtwork(download.picture, target.id());
    if (icon.isNull()) {
        fail(target.row(), error_artwork());
        return;
    }
    main.CA(0).setBackdrop(icon.image());
    main.refresh();
    reading.answer->Clear();
    writeRecordFiles(target.row());
    finish(target.row(), true);
}

// Steps 3 to 12.
void refresh(const RefreshTarget &target)
{
    showProcess(id_refreshing1());
    const StoreAnswer answer = m_lookup(target.id(), W1::get().L(applicationList).cell(target.row(), 0).trimmed());
    if (answer.aborted())
        return;
    if (!target.stillThere()) {
        showProcess(id_());
        return;
    }
    if (!answer.answered()) {
        fail(target.row(), error_no_answer());
        return;
    }
    LookupReading reading = readLookupAnswer(answer.body);
    if (reading.kind != LookupReading::Kind::Result) {
        fail(target.row(), failureOf(reading, target.id()));
        return;
    }
    fillRow(target.row(), *reading.result);
    followRow(target.row());
    refreshArtworkAndFiles(target, reading);
}

} // namespace

void action_refresh_application()
{
    if (refuseWhileBusy() || refuseUnusableProxy(&W1::get()))
        return;
    if (W1::get().L(applicationList).listCount() == 0) {
        message_(message_ref_title(), message_app_(), W1::get());
        return;
    }
    xml_refresh_applications();
}

void xml_refresh_applications()
{
    const platform::ListBox &applications = W1::get().L(applicationList);
    const int row = applications.listIndex();
    if (row < 0 || row >= applications.listCount())
        return;
    const RefreshTarget target(row, applications.cell(row, 1));
    if (!isApplicationId(target.id())) {
        message_(message_ref_title(), error_no_code() + target.id() + error_no_code1(), W1::get());
        return;
    }
    try {
        disableTables();
        if (confirmRefresh())
            refresh(target);
        if (W1::existing())
            enableTables();
    } catch (const platform::MissingObject &) {
        // The main window closed while the store was asked: the program is ending.
    }
}

} // namespace ZQ
