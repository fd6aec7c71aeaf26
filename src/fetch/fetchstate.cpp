#include "fetch/fetchstate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "mainwindow/mainwindow.h"
#include "platform/http.h"
#include "records/xmlwriter.h"
#include "shell/preferences.h"
#include "shell/state.h"

namespace ZQ {
namespace {

struct FetchRun {
    FetchGeneration generation = 0;
    FetchPhase phase = FetchPhase::Idle;
    FetchSettings settings;
    std::vector<std::weak_ptr<platform::HttpClientBase>> requests;
};

// Never reset: a request of a fetch forgotten by a reset stays stale.
FetchGeneration lastGeneration = 0;
FetchRun run;
int drainDeadlineMs = 0;
std::function<void(FetchMoment)> fetchProbe;

int proxyPortFromText(const QString &text)
{
    const double port = std::trunc(numberFromText(text));
    return int(std::clamp(port, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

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

// The steps the walk ends with, as the Stop button takes them: the extraction follows.
void endWalk() { W1::get().stopFetch(); }

// The drain's one deadline: it runs again at each download that ends, so that it ends a drain in which
// nothing comes any more, however many downloads were still waiting for a connection.
QTimer &drainDeadline()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (run.phase == FetchPhase::Draining)
                endWalk();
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
    run = FetchRun{++lastGeneration, FetchPhase::Walking, settings, {}};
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

void resetFetch()
{
    stopDrainDeadline();
    abortFetchRequests();
    run = FetchRun{};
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
