#include "fetch/fetchfinish.h"

#include <QStringList>

#include "fetch/fetchlog.h"
#include "fetch/fetchstate.h"
#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "platform/folderitem.h"
#include "records/recordfiles.h"
#include "records/removals.h"
#include "records/reviewsfile.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/notifications.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

void restoreToolbar()
{
    for (const ToolButtonRef &button : {tb1, tb2, tb3}) {
        if (button)
            button->setEnabled(true);
    }
    if (tb3) {
        tb3->setName(refresh_());
        tb3->setIcon(img_refresh_32().icon());
        tb3->setCaption(refresh_());
        tb3->setHelpTag(refresh_reviews_application_1_());
        tb3->setStyle(platform::ToolButton::Style::DropDown);
    }
    if (tb4)
        tb4->setEnabled(true);
}

QString resultText(int reviews, const QString &name)
{
    if (reviews == 0)
        return no_vurova_for_() + name;
    if (reviews == 1)
        return QStringLiteral("1") + vurova_extracted_() + name;
    return QString::number(reviews) + vurova_extracted_1() + name;
}

// Why a fetch obtained nothing: a sentence for each kind of failure, then what was kept.
QString failureExplanation(const FetchFailures &failures)
{
    QStringList sentences;
    if (failures.refused)
        sentences << message_no_reviews_refused();
    if (failures.failed)
        sentences << message_no_reviews_failed();
    if (failures.unreadable)
        sentences << message_no_reviews_unreadable();
    if (failures.stop == StopPoint::BeforeAnyAnswer)
        sentences << message_no_reviews_stopped();
    else if (failures.stop == StopPoint::AfterAnswers)
        sentences << message_no_reviews_stopped_incomplete();
    sentences << message_no_reviews_kept();
    return sentences.join(QLatin1Char(' '));
}

// Why no store answered: a refused certificate is named, as an add names it, since the network is not
// at fault then.
QString unreachableExplanation(const FetchFailures &failures)
{
    if (failures.certificate)
        return error_certificate() + QLatin1Char(' ') + message_no_reviews_kept();
    return message_unreachable_();
}

bool removeReviewsFile()
{
    Deletions deletions;
    return deletions.remove(reviewsFileOf(fetchSettings().appId));
}

// The stores that completed gave no review and the others had none listed: no file may bring old
// reviews back.
bool someStoreCompletedAndNoReviewListed()
{
    return W1::get().L(0).listCount() == 0 && anyStoreCompleted();
}

// Empty when every store asked completed; else how many did not, and where they are listed. The log
// window records only while it is open: it lists them only when it was open for the whole fetch.
QString incompleteStoresText()
{
    const int incomplete = storesLeftIncomplete();
    if (incomplete == 0)
        return {};
    const QString count =
        incomplete == 1 ? notice_store_incomplete() : notice_stores_incomplete().arg(incomplete);
    return count + QLatin1Char(' ') + (logRecordedWholeFetch() ? notice_log_lists_them() : notice_log_was_closed());
}

void notifyResult()
{
    W1 &window = W1::get();
    const platform::ListBox &applications = window.L(1);
    const int selected = applications.listIndex();
    const QString name = selected >= 0 ? applications.cell(selected, 0) : QString();
    const NSUserNotification notification =
        m_not(str17, resultText(window.L(0).listCount(), name), incompleteStoresText());
    if (c4)
        c4->DeliverNotification(notification);
}

} // namespace

void restoreIdleWindow()
{
    m_stars();
    restoreToolbar();
    W1 &window = W1::get();
    window.LX1(6).setText(vurova_process_() + id_());
    window.LX1(7).setText(vurova_fetching_() + id_());
    window.PB->setValue(0);
    window.L(0).setEnabled(true);
    window.L(1).setEnabled(true);
    window.L(2).setListIndex(-1);
}

void m_fetch_2()
{
    restoreIdleWindow();
    const bool saved = xml_create_reviews_nojson();
    if (saved) {
        recordReviewsSaved();
        reachFetchMoment(FetchMoment::ReviewsSaved);
    }
    // A fetch that obtained nothing reports no result: it says why instead. A failed save has been told.
    const FetchFailures failures = fetchFailures();
    if (noStoreAnswered())
        message_(message_unreachable_title(), unreachableExplanation(failures), W1::get());
    else if (!anyStoreCompleted() && failures.any())
        message_(message_no_reviews_title(), failureExplanation(failures), W1::get());
    else if (saved)
        notifyResult();
    endFetchRun();
    endFetch();
    reachFetchMoment(FetchMoment::Finished);
}

bool xml_create_reviews_nojson()
{
    const WriteResult written = xml_create_reviews();
    if (written != WriteResult::NothingToWrite)
        str3.clear();
    const bool saved =
        someStoreCompletedAndNoReviewListed() ? removeReviewsFile() : written != WriteResult::NotWritten;
    clean_call();
    return saved;
}

} // namespace ZQ
