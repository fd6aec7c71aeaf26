#include "refresh/refreshapplication.h"

#include <cmath>

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "platform/dialogs.h"
#include "records/appindex.h"
#include "records/detailsfile.h"
#include "records/tableaccess.h"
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

// Step 7: the row's refreshed cells.
void fillRow(int row, const TableRow &cells)
{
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

// Step 11; false when a file could not be written (the failure has been shown).
bool writeRecordFiles(int row)
{
    const WriteResult details = writeDetailsFile(row, DetailsForm::Refresh);
    str20.clear();
    IndentedXmlWriter::releaseState();
    const WriteResult index = xml_create_app();
    return details != WriteResult::NotWritten && index != WriteResult::NotWritten;
}

// Step 12: the notice only after a refresh that took place and was saved.
void finish(int row, bool refreshed)
{
    showProcess(id_());
    W1 &main = W1::get();
    in11 = ratedReviewCount(ListBoxTable(main.L(reviewList)));
    setRatingsCaption(ratingsCaption(in11));
    if (refreshed)
        postApplicationNotice(main.L(applicationList).cell(row, 0), app_refresh_());
}

// A refresh that could not take place: the activity line back to idle, and the reason.
void fail(int row, const QString &explanation)
{
    finish(row, false);
    message_(message_ref_title(), explanation, W1::get());
}

// Why the answer refreshes nothing; empty when its first result is the application's.
QString answerProblem(const LookupReading &reading, const QString &id)
{
    if (reading.kind == LookupReading::Kind::NoResult)
        return error_no_code() + id + error_no_code1();
    if (reading.kind != LookupReading::Kind::Result)
        return error_bad_answer();
    if (QString problem = resultProblem(*reading.result); !problem.isEmpty())
        return problem;
    const QString answeredId = applicationRowFrom(*reading.result).at(1);
    if (answeredId != id)
        return error_other_app_1() + answeredId + error_other_app_2();
    return {};
}

// Steps 7 to 12 once the answer and the artwork are in: an artwork that could not be had leaves the old
// picture and its address.
void applyRefresh(const RefreshTarget &target, TableRow cells, const ArtworkDownload &artwork, LookupReading &reading)
{
    W1 &main = W1::get();
    const StoredArtwork stored = storeArtwork(artwork, target.id());
    if (!stored.failure.isEmpty())
        cells[6] = main.L(applicationList).cell(target.row(), 6);
    fillRow(target.row(), cells);
    followRow(target.row());
    if (stored.failure.isEmpty()) {
        main.CA(0).setBackdrop(stored.icon.image());
        main.refresh();
    }
    reading.answer->Clear();
    finish(target.row(), writeRecordFiles(target.row()));
    if (!stored.failure.isEmpty())
        tellArtworkFailure(stored.failure, &main);
}

// Steps 3 to 12: nothing changes before the answer has been checked and the artwork asked for.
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
        fail(target.row(), storeFailureText(answer.failure, error_no_answer(), error_bad_answer()));
        return;
    }
    LookupReading reading = readLookupAnswer(answer.body);
    if (const QString problem = answerProblem(reading, target.id()); !problem.isEmpty()) {
        fail(target.row(), problem);
        return;
    }
    const TableRow cells = applicationRowFrom(*reading.result);
    const ArtworkDownload artwork = fetchArtwork(cells[0], cells[6]);
    if (artwork.result == ArtworkDownload::Result::Aborted)
        return;
    if (!target.stillThere()) {
        showProcess(id_());
        return;
    }
    applyRefresh(target, cells, artwork, reading);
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
