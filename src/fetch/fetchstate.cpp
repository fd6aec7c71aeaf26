#include "fetch/fetchstate.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "fetch/fetchguard.h"
#include "mainwindow/mainwindow.h"
#include "platform/folderitem.h"
#include "platform/http.h"
#include "records/xmlwriter.h"
#include "shell/preferences.h"
#include "shell/proxycheck.h"
#include "shell/state.h"

namespace ZQ {
namespace {

struct StoreProgress {
    bool pageCountRead = false; // answered 200 with a readable page count; else no answer, another
                                // status than 200, or no page count in it
    bool pageFailed = false;    // a page download answered other than 200, or not at all
    bool pageUnreadable = false;
    int pagesStarted = 0;
    int pagesArrived = 0;
};

struct FetchRun {
    FetchGeneration generation = 0;
    FetchPhase phase = FetchPhase::Idle;
    FetchSettings settings;
    std::vector<std::weak_ptr<platform::HttpClientBase>> requests;
    QHash<QString, StoreProgress> stores;
    int pageCountsAnswered = 0;
    int pageCountsUnanswered = 0;
    QSet<QString> arrivedPages; // paths
    bool drainEnded = false;    // the walk ended by the drain, not by Stop
    bool reviewsSaved = false;
    FetchFailures failures;
    QHash<QString, QList<QStringList>> listedReviews; // by store
    QList<QStringList> listedOrder;                   // as listed
};

// Never reset: a request of a fetch forgotten by a reset stays stale.
FetchGeneration lastGeneration = 0;
FetchRun run;
QString downloadStore;
int drainDeadlineMs = 0;
std::function<void(FetchMoment)> fetchProbe;

void forgetEndedRequests()
{
    std::erase_if(run.requests, [](const std::weak_ptr<platform::HttpClientBase> &request) {
        const std::shared_ptr<platform::HttpClientBase> client = request.lock();
        return !client || !client->isBusy();
    });
}

// Each aborted request completes later with status 0; being of a fetch that no longer walks, it
// changes nothing. A download's unfinished file is gone once abort() returns.
void abortFetchRequests()
{
    const std::vector<std::weak_ptr<platform::HttpClientBase>> requests = std::move(run.requests);
    run.requests.clear();
    for (const std::weak_ptr<platform::HttpClientBase> &request : requests) {
        if (const std::shared_ptr<platform::HttpClientBase> client = request.lock())
            client->abort();
    }
}

// The steps the walk ends with, as the Stop button takes them: the extraction follows. Once the main
// window has closed (a quit during the fetch) nothing is left to show or to save.
void endWalk()
{
    run.drainEnded = true;
    if (W1 *window = W1::existing())
        window->stopFetch();
}

// The drain's one deadline: it runs again at each download that ends, so that it ends a drain in which
// nothing comes any more, however many downloads were still waiting for a connection.
QTimer &drainDeadline()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            runFetchHandler([] {
                if (run.phase == FetchPhase::Draining)
                    endWalk();
            });
        });
    }
    return *timer;
}

void armDrainDeadline() { drainDeadline().start(drainDeadlineMs > 0 ? drainDeadlineMs : platform::httpTotalLimit()); }

void stopDrainDeadline()
{
    if (QCoreApplication::instance())
        drainDeadline().stop();
}

} // namespace

FetchSettings currentFetchSettings(const QString &appId)
{
    FetchSettings settings;
    settings.appId = appId;
    settings.json = b3;
    settings.format = str7;
    settings.http11 = b2;
    settings.proxy = b1;
    settings.proxyAddress = str6;
    settings.proxyPort = proxyPortFromText(str5);
    settings.storeUrl = str8;
    settings.fixedPageCount = b6;
    settings.fixedPages = int(std::clamp<qint64>(in10, 0, 9)) + 1;
    return settings;
}

FetchGeneration beginFetchRun(const FetchSettings &settings)
{
    abortFetchRequests();
    run = FetchRun{};
    run.generation = ++lastGeneration;
    run.phase = FetchPhase::Walking;
    run.settings = settings;
    return run.generation;
}

FetchPhase fetchPhase() { return run.phase; }
FetchGeneration fetchGeneration() { return run.generation; }
const FetchSettings &fetchSettings() { return run.settings; }

bool isWalking(FetchGeneration generation)
{
    return generation != 0 && generation == run.generation && run.phase == FetchPhase::Walking;
}

bool isWalkingOrDraining(FetchGeneration generation)
{
    return generation != 0 && generation == run.generation
        && (run.phase == FetchPhase::Walking || run.phase == FetchPhase::Draining);
}

void trackFetchRequest(const std::shared_ptr<platform::HttpClientBase> &client)
{
    forgetEndedRequests();
    run.requests.push_back(client);
}

bool fetchRequestsRunning()
{
    forgetEndedRequests();
    return !run.requests.empty();
}

void recordPageCountAnswer(const QString &store, int status, bool readable, platform::HttpFailure failure)
{
    StoreProgress &progress = run.stores[store];
    if (status == 0) {
        ++run.pageCountsUnanswered;
        run.failures.failed = true;
        run.failures.certificate = run.failures.certificate || failure == platform::HttpFailure::Certificate;
        return;
    }
    ++run.pageCountsAnswered;
    if (status != 200)
        run.failures.refused = true;
    else if (readable)
        progress.pageCountRead = true;
    else
        run.failures.unreadable = true;
}

void recordPageDownloadStart(const QString &store) { ++run.stores[store].pagesStarted; }

void recordPageDownloadEnd(const QString &store, int status, const platform::FolderItem &file)
{
    if (status != 200) {
        run.stores[store].pageFailed = true;
        run.failures.failed = true;
        return;
    }
    ++run.stores[store].pagesArrived;
    run.arrivedPages.insert(file.path());
}

void recordPageUnreadable(const QString &store)
{
    run.stores[store].pageUnreadable = true;
    run.failures.unreadable = true;
}

bool storeCompleted(const QString &store)
{
    const auto progress = run.stores.constFind(store);
    return progress != run.stores.cend() && progress->pageCountRead && !progress->pageUnreadable
        && progress->pagesArrived == progress->pagesStarted;
}

bool anyStoreCompleted()
{
    const QList<QString> stores = run.stores.keys();
    return std::any_of(stores.cbegin(), stores.cend(), storeCompleted);
}

bool pageArrived(const platform::FolderItem &file) { return run.arrivedPages.contains(file.path()); }

FetchFailures fetchFailures()
{
    FetchFailures failures = run.failures;
    // Downloads still running when the drain ended; those Stop ended are told as stopped.
    if (failures.stop == StopPoint::NotStopped) {
        for (const StoreProgress &progress : std::as_const(run.stores))
            failures.failed = failures.failed || progress.pagesArrived < progress.pagesStarted;
    }
    return failures;
}

int storesLeftIncomplete()
{
    // Downloads that Stop ended are the user's choice, not a failure.
    const bool stopped = run.failures.stop != StopPoint::NotStopped;
    return int(std::count_if(run.stores.cbegin(), run.stores.cend(), [stopped](const StoreProgress &progress) {
        const bool unfinished = !stopped && progress.pagesArrived < progress.pagesStarted;
        return !progress.pageCountRead || progress.pageFailed || progress.pageUnreadable || unfinished;
    }));
}

bool noStoreAnswered() { return run.pageCountsAnswered == 0 && run.pageCountsUnanswered > 0; }

void keepListedReviews(const QList<QStringList> &rows)
{
    run.listedOrder = rows;
    run.listedReviews.clear();
    for (const QStringList &row : rows)
        run.listedReviews[row.value(0)].append(row);
}

QList<QStringList> listedReviewsOf(const QString &store) { return run.listedReviews.value(store); }

QList<QStringList> listedReviewsOutside(const QStringList &stores)
{
    const QSet<QString> known(stores.cbegin(), stores.cend());
    QList<QStringList> outside;
    for (const QStringList &row : run.listedOrder) {
        if (!known.contains(row.value(0)))
            outside.append(row);
    }
    return outside;
}

QString &downloadStoreHandOver() { return downloadStore; }

void beginDrain()
{
    if (run.phase != FetchPhase::Walking)
        return;
    run.phase = FetchPhase::Draining;
    if (!fetchRequestsRunning())
        endWalk();
    else
        armDrainDeadline();
}

void fetchRequestEnded(FetchGeneration generation)
{
    if (generation != run.generation || run.phase != FetchPhase::Draining)
        return;
    if (fetchRequestsRunning())
        armDrainDeadline();
    else
        endWalk();
}

bool enterExtraction()
{
    if (run.phase != FetchPhase::Walking && run.phase != FetchPhase::Draining)
        return false;
    // Not ended by the drain: Stop was pressed.
    if (!run.drainEnded)
        run.failures.stop = run.pageCountsAnswered == 0 && run.pageCountsUnanswered == 0 ? StopPoint::BeforeAnyAnswer
                                                                                          : StopPoint::AfterAnswers;
    run.phase = FetchPhase::Extracting;
    stopDrainDeadline();
    abortFetchRequests();
    return true;
}

void endFetchRun()
{
    if (run.phase == FetchPhase::Extracting)
        run.phase = FetchPhase::Idle;
}

void recordReviewsSaved() { run.reviewsSaved = true; }

bool reviewsSaved() { return run.reviewsSaved; }

void resetFetch()
{
    stopDrainDeadline();
    abortFetchRequests();
    run = FetchRun{};
    downloadStore.clear();
    drainDeadlineMs = 0;
}

void reachFetchMoment(FetchMoment moment)
{
    if (fetchProbe)
        fetchProbe(moment);
}

namespace testing {

void setFetchProbe(std::function<void(FetchMoment)> probe) { fetchProbe = std::move(probe); }

void setDrainDeadline(int milliseconds) { drainDeadlineMs = std::max(0, milliseconds); }

} // namespace testing

void clean_call()
{
    IndentedXmlWriter::releaseState();
    c0 = nullptr;
    c1 = nullptr;
    c2 = nullptr;
    c3 = nullptr;
    c7 = nullptr;
    c8 = nullptr;
    c9 = nullptr;
    c10 = nullptr;
    c11 = XmlNode();
    ff2 = FileRef();
    in1 = 0;
    in2 = 0;
    in3 = 0;
    in4 = 0;
    in5 = 0;
    in8 = 0;
    ff1 = FileRef();
    str2.clear();
}

} // namespace ZQ
