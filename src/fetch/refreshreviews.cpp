/*
 * Takes the refresh command from its refusals and its question to the first country step, and
 * cleans up after an abandoned fetch. Control runs from action_refresh_reviews through
 * message_launch and m_fetch_0 to startFetch, which hands over to m_fetch_1. The order inside
 * startFetch matters: the run's settings must be in place before page files are removed or
 * addresses built, and the store cursor must be reset before m_fetch_1 moves it.
 */
#include "fetch/refreshreviews.h"

#include "fetch/fetchguard.h"
#include "fetch/fetchlog.h"
#include "fetch/fetchstate.h"
#include "fetch/pagecount.h"
#include "mainwindow/mainwindow.h"
#include "platform/dialogs.h"
#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/proxycheck.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/preferenceswindow.h"

namespace ZQ {
namespace {

// The identifier of the selected application; empty when none is selected.
QString selectedApplicationId()
{
    const platform::ListBox &applications = W1::get().L(1);
    const int selected = applications.listIndex();
    return selected >= 0 ? applications.cell(selected, 1) : QString();
}

void showStopForm()
{
    // A button reference may be empty, so each is tested before use; without tb3 there is no stop
    // form to show.
    for (const ToolButtonRef &button : {tb1, tb2, tb4}) {
        if (button)
            button->setEnabled(false);
    }
    if (!tb3)
        return;
    tb3->setEnabled(true);
    tb3->setIcon(img_stop_32().icon());
    tb3->setName(stop_());
    tb3->setCaption(stop_());
    tb3->setHelpTag(stop_());
    tb3->setStyle(platform::ToolButton::Style::Push);
}

// The rows of the review table, all their cells.
QList<QStringList> listedReviewRows()
{
    const platform::ListBox &reviews = W1::get().L(0);
    QList<QStringList> rows;
    rows.reserve(reviews.listCount());
    for (int row = 0; row < reviews.listCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < reviewColumns; ++column)
            cells << reviews.cell(row, column);
        rows << cells;
    }
    return rows;
}

bool confirmed()
{
    // Lasts until the function returns, and so covers the whole time the question is open.
    const BusyScope question;
    platform::MessageDialog box;
    box.message = refresh_reviews_() + QStringLiteral(" ?");
    box.explanation = refresh_again_();
    box.actionButton = {true, {}};
    box.cancelButton = {true, {}};
    // Every result other than the action button counts as a no.
    return box.showModalWithin(&W1::get()) == platform::MessageDialog::Button::Action;
}

void startFetch()
{
    // pageCountAnswer drops answers while b4 is false, so it is set before the first request goes
    // out.
    b4 = true;
    beginFetch();
    // Its closing stores the page limit shown there: the settings are taken afterwards.
    if (W8B)
        W8::get().close();
    // The identifier is read from the selected row here; page addresses and page file names are
    // then built from these settings, not from the list.
    beginFetchRun(currentFetchSettings(selectedApplicationId()));
    noteLogAtFetchStart();
    // Pages an earlier run left (a quit, a crash) are never read.
    removePageFilesOf(fetchSettings().appId);
    keepListedReviews(listedReviewRows());
    W1 &window = W1::get();
    window.LX1(6).setText(vurova_process_() + id_fetching1());
    showStopForm();
    window.L(0).setEnabled(false);
    window.L(1).setEnabled(false);
    m_delete();
    // m_fetch_1 moves to the row after the cursor, so -1 makes row 0 the first store.
    window.L(2).setListIndex(-1);
    m_fetch_1();
}

} // namespace

void action_refresh_reviews()
{
    // Only the HTTP 1.0 path goes through the proxy.
    if (refuseWhileBusy() || (!b2 && refuseUnusableProxy(&W1::get())))
        return;
    if (W1::get().L(1).listCount() == 0 || !isApplicationId(selectedApplicationId())) {
        message_(message_ref_title(), message_ref_app(), W1::get());
        return;
    }
    message_launch();
}

void message_launch()
{
    // With no reviews listed the question is skipped and the fetch starts at once.
    if (W1::get().L(0).listCount() == 0 || confirmed())
        m_fetch_0();
}

void m_fetch_0()
{
    runFetchHandler(startFetch);
}

void abandonFetch()
{
    // Copied before the reset, so the removal below does not depend on what the settings hold
    // afterwards.
    const QString appId = fetchSettings().appId;
    // Aborted downloads leave no file; those that arrived are removed.
    resetFetch();
    removePageFilesOf(appId);
}

void m_delete()
{
    // The "-shm" and "-wal" files are SQLite's companions of Cache.db and go together with it. A
    // removal that fails is ignored and does not stop the fetch.
    const platform::FolderItem caches = platform::FolderItem::cachesFolder();
    const platform::FolderItem items[] = {caches.child(QStringLiteral("Cache.db")),
                                          caches.child(QStringLiteral("Cache.db-shm")),
                                          caches.child(QStringLiteral("Cache.db-wal")),
                                          caches.child(QStringLiteral("fsCachedData"))};
    for (const platform::FolderItem &item : items) {
        if (!item.isNull())
            (void)item.remove();
    }
}

} // namespace ZQ
