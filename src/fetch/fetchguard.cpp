#include "fetch/fetchguard.h"

#include <QStringList>

#include "fetch/fetchfinish.h"
#include "fetch/fetchstate.h"
#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "platform/guard.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

void listAgain(const QList<QStringList> &rows)
{
    platform::ListBox &reviews = W1::get().L(0);
    reviews.deleteAllRows();
    for (const QStringList &row : rows)
        reviews.addRow(row);
}

// Back to idle with what was listed and stored before the fetch; the reviews file is left as it is.
void endFailedFetch(const QString &what)
{
    qCritical("A review fetch ended on an error: %s", qUtf8Printable(what));
    const QList<QStringList> listed = listedReviewsOutside({});
    // The extraction empties the list first; before it, the list is as it was.
    const bool listTouched = fetchPhase() == FetchPhase::Extracting || !listed.isEmpty();
    abandonFetch();
    clean_call();
    b4 = false;
    if (W1::existing()) {
        if (listTouched)
            listAgain(listed);
        restoreIdleWindow();
    }
    endFetch();
    if (W1 *window = W1::existing())
        message_(message_fetch_error_title(), message_no_reviews_kept() + QStringLiteral("\n\n") + what, *window);
}

// Outside a fetch (before its start, after its finish), the error is one of any handler.
void fetchHandlerFailed(const QString &what)
{
    if (fetchPhase() == FetchPhase::Idle && !b4) {
        endFetch();
        platform::reportHandlerError(what);
        return;
    }
    platform::guarded([&] { endFailedFetch(what); });
}

} // namespace

void runFetchHandler(const std::function<void()> &handler)
{
    platform::guardedWith(handler, fetchHandlerFailed);
}

} // namespace ZQ
