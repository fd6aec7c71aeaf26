#include "fetch/fetchguard.h"

#include <QStringList>

#include "fetch/extraction.h"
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

// Back to idle. Until the finish has saved the reviews, with what was listed and stored before the
// fetch (the reviews file left as it is); once it has, with what it saved.
void endFailedFetch(const QString &what)
{
    // First, so that nothing failing below leaves the program busy.
    endFetch();
    qCritical("A review fetch ended on an error: %s", qUtf8Printable(what));
    const bool saved = reviewsSaved();
    const QList<QStringList> listed = listedReviewsOutside({});
    // Stop empties the list before the extraction; before that, the list is as it was.
    const bool listTouched = !saved && (fetchPhase() == FetchPhase::Extracting || !listed.isEmpty());
    if (saved)
        resetFetch(); // the extraction has ended the requests and removed the page files serving nothing
    else
        abandonFetch();
    clean_call();
    b4 = false;
    if (W1::existing()) {
        if (listTouched)
            listReviewsFrom(0, listed);
        restoreIdleWindow();
    }
    if (W1 *window = W1::existing()) {
        const QString kept = saved ? message_fetched_reviews_kept() : message_no_reviews_kept();
        message_(message_fetch_error_title(), kept + QStringLiteral("\n\n") + what, *window);
    }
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
