#include "addapp/addapp.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>

#include "addapp/addsheet.h"
#include "mainwindow/mainwindow.h"
#include "platform/guard.h"
#include "records/appindex.h"
#include "records/detailsfile.h"
#include "refresh/applicationnotice.h"
#include "refresh/artwork.h"
#include "refresh/lookup.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/preferences.h"
#include "shell/proxycheck.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int applicationList = 1;
constexpr int reviewList = 0;

// True while an addition runs: the sheet's keys reach its buttons even then.
bool adding = false;
// True while it waits for the store's answer or the artwork.
bool waiting = false;

bool isListedOnSheet(const W3 &sheet, const QString &id)
{
    for (int row = 0; row < sheet.L->listCount(); ++row) {
        if (sheet.L->cell(row, 0) == id)
            return true;
    }
    return false;
}

bool isFollowed(const QString &id)
{
    const platform::ListBox &applications = W1::get().L(applicationList);
    for (int row = 0; row < applications.listCount(); ++row) {
        if (applications.cell(row, 1) == id)
            return true;
    }
    return false;
}

QString alreadyFollowed(const QString &id) { return application_1() + id + error_no_already(); }

// A run that added nothing: the form back in view, and why.
void refuse(W3 &sheet, const QString &explanation)
{
    sheet.showFetchingPanel(false);
    message_add(error_(), explanation);
}

// Whether the sheet is still up after a wait for the store (Quit closes it).
bool sheetOpen(const QPointer<W3> &sheet) { return sheet && W3::existing() == sheet.data() && !sheet->closing(); }

// Holds `waiting` while a request to the store runs.
template <class Request>
auto waitFor(Request &&request)
{
    waiting = true;
    const auto answered = qScopeGuard([] { waiting = false; });
    return request();
}

// The new application joins the table only once the index file lists it; then its artwork file, the
// sidebar, the selection and its details file. A failed write leaves the sheet open on its form.
// Why the artwork could not be had goes to `artworkFailure`, told once the run has ended.
void commit(W3 &sheet, const TableRow &row, const ArtworkDownload &artwork, LookupReading &reading,
            QString &artworkFailure)
{
    W1 &main = W1::get();
    platform::ListBox &applications = main.L(applicationList);
    applications.addRow(row);
    const int added = applications.lastIndex();
    if (xml_create_app() == WriteResult::NotWritten) {
        applications.removeRow(added);
        sheet.showFetchingPanel(false);
        return;
    }
    const StoredArtwork stored = storeArtwork(artwork, row[1]);
    main.showApplicationFields(added);
    in11 = qint64(std::trunc(numberFromText(applications.cell(added, 13))));
    main.CA(0).setBackdrop(stored.icon.image());
    reading.answer->Clear();
    applications.setListIndex(added);
    artworkFailure = stored.failure;
    if (xml_create_applications() == WriteResult::NotWritten) {
        sheet.showFetchingPanel(false);
        return;
    }
    sheet.close();
    postApplicationNotice(applications.cell(applications.listIndex(), 0), app_add_());
}

// Adds the application of a result that can make a row, with its artwork when it can be had;
// otherwise the sheet shows why, and nothing has changed but for the log.
void addFromAnswer(const QPointer<W3> &sheet, const QString &id, const StoreAnswer &answer, QString &artworkFailure)
{
    if (!answer.answered())
        return refuse(*sheet, storeFailureText(answer.failure, error_no_answer(), error_bad_answer()));
    LookupReading reading = readLookupAnswer(answer.body);
    if (reading.kind == LookupReading::Kind::NoResult)
        return refuse(*sheet, error_no_code() + id + error_no_code1());
    if (reading.kind != LookupReading::Kind::Result)
        return refuse(*sheet, error_bad_answer());
    if (const QString problem = resultProblem(*reading.result); !problem.isEmpty())
        return refuse(*sheet, problem);
    const TableRow row = applicationRowFrom(*reading.result);
    if (isFollowed(row[1]))
        return refuse(*sheet, alreadyFollowed(row[1]));
    const ArtworkDownload artwork = waitFor([&] { return fetchArtwork(row[0], row[6]); });
    if (artwork.result == ArtworkDownload::Result::Aborted || !sheetOpen(sheet))
        return;
    commit(*sheet, row, artwork, reading, artworkFailure);
}

void add(W3 &sheet, QString &artworkFailure)
{
    const QString id = sheet.T->text();
    if (id.isEmpty())
        return message_add(error_(), error_no_id_());
    if (isListedOnSheet(sheet, id))
        return message_add(error_(), alreadyFollowed(id));
    if (!isApplicationId(id))
        return message_add(error_(), error_no_code() + id + error_no_code1());
    if (refuseWhileBusy() || refuseUnusableProxy(&sheet))
        return;
    sheet.showFetchingPanel(true);
    const QPointer<W3> open(&sheet);
    const StoreAnswer answer = waitFor([&] { return m_lookup(id, id); });
    if (answer.aborted() || !sheetOpen(open))
        return;
    addFromAnswer(open, id, answer, artworkFailure);
}

// From the event loop, once the run has ended: over the sheet when it stayed open, else over the
// main window.
void tellArtworkFailureAfterwards(const QString &failure)
{
    QTimer::singleShot(0, &W1::get(), platform::guardedSlot([failure] {
        platform::Window *over = W3::existing();
        tellArtworkFailure(failure, over ? over : W1::existing());
    }));
}

// One run of Add; the tables are enabled again at its end.
void runAdd(W3 &sheet, QString &artworkFailure)
{
    adding = true;
    const auto done = qScopeGuard([] { adding = false; });
    const QPointer<W3> open(&sheet);
    try {
        add(sheet, artworkFailure);
    } catch (const platform::MissingObject &) {
        // The main window closed while the store was asked: the program is ending.
        return;
    } catch (const std::exception &) {
        if (sheetOpen(open))
            refuse(sheet, error_no_code() + sheet.T->text() + error_no_code1());
    }
    enableMainTables();
}

} // namespace

void message_add_app()
{
    if (W3 *shown = W3::existing()) {
        shown->show();
        return;
    }
    if (refuseWhileBusy())
        return;
    W3::get().showWithin(W1::get());
}

bool addRunning() { return adding; }

bool addWaitsForStore() { return waiting; }

void addApplication(W3 &sheet)
{
    if (adding)
        return;
    QString artworkFailure;
    runAdd(sheet, artworkFailure);
    if (!artworkFailure.isEmpty() && W1::existing())
        tellArtworkFailureAfterwards(artworkFailure);
}

// While a review fetch runs, its end enables the tables. When the program ends, no main window is left.
void enableMainTables()
{
    W1 *main = W1::existing();
    if (busy() || !main)
        return;
    main->L(applicationList).setEnabled(true);
    main->L(reviewList).setEnabled(true);
}

void cancelAddition(W3 &sheet)
{
    if (adding)
        return;
    sheet.hide();
    sheet.close();
}

} // namespace ZQ
