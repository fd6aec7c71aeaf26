#pragma once
// A review fetch beyond the module's variables: what it took at its start, its generation, its phase
// and its requests.
//
// A fetch walks the stores (one page-count request at a time; the page downloads of each store run
// on while later stores are asked), then drains (waits for the downloads still running, from the event
// loop, under one deadline that each ended download puts off), then extracts the page files once, then
// is idle again. Stop, or the deadline, aborts what is still running and goes on to the extraction.
// Every request carries the generation of the fetch that sent it; answers of another generation, or
// that come in after their fetch has stopped walking, change nothing.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/http.h"

namespace ZQ {

// What a fetch takes at its start and keeps to its end, whatever changes meanwhile.
struct FetchSettings {
    QString appId;              // column 1 of the selected application row
    bool json = true;           // ZQ::b3
    QString format;             // ZQ::str7: "json" or "xml"
    bool http11 = true;         // ZQ::b2
    bool proxy = false;         // ZQ::b1
    QString proxyAddress;       // ZQ::str6
    int proxyPort = 0;          // the number ZQ::str5 begins with
    QString storeUrl;           // ZQ::str8
    bool fixedPageCount = false; // ZQ::b6
    int fixedPages = 1;         // ZQ::in10 + 1
};

// The settings as the preference variables hold them now, for the application `appId`.
FetchSettings currentFetchSettings(const QString &appId);

// The two transports of a fetch: the newer client (HTTP 1.1) or the classic one (HTTP 1.0, proxy).
enum class Transport { Http11, Http10 };

enum class FetchPhase { Idle, Walking, Draining, Extracting };

using FetchGeneration = quint64;

// Starts a new fetch in the walking phase with these settings; returns its generation.
FetchGeneration beginFetchRun(const FetchSettings &settings);
FetchPhase fetchPhase();
FetchGeneration fetchGeneration();
const FetchSettings &fetchSettings();
// The fetch of `generation` is the current one and walks (or drains, with `orDraining`).
bool isWalking(FetchGeneration generation);
bool isWalkingOrDraining(FetchGeneration generation);

// A request sent for the current fetch: aborted when the fetch stops early.
void trackFetchRequest(const std::shared_ptr<platform::HttpClientBase> &client);
// Whether a request of the current fetch is still running.
bool fetchRequestsRunning();

// What the walk and the extraction learn of each store. A store completed when its page-count request
// was answered 200 with a readable page count, every page download it started ended 200 with its file
// in place, and every one of its pages could be read as a feed (a page of no review counts). A
// page-count answer that came after its fetch stopped walking counts for nothing.
// `failure` says why a status 0 got no answer.
void recordPageCountAnswer(const QString &store, int status, bool readable,
                           platform::HttpFailure failure = platform::HttpFailure::None);
void recordPageDownloadStart(const QString &store);
void recordPageDownloadEnd(const QString &store, int status, const platform::FolderItem &file);
void recordPageUnreadable(const QString &store);
bool storeCompleted(const QString &store);
bool anyStoreCompleted();
// Whether `file` is a page file this fetch downloaded whole (answered 200).
bool pageArrived(const platform::FolderItem &file);
// The stores asked that did not complete for a failure: a page count or a page not answered, refused or
// unreadable, or downloads still running when the drain ended. Those Stop cut short are not counted.
int storesLeftIncomplete();
// Page-count requests were sent and none of them got an HTTP answer (each ended with status 0).
bool noStoreAnswered();

// Where Stop ended the walk or the drain, if it did.
enum class StopPoint { NotStopped, BeforeAnyAnswer, AfterAnswers };

// Why stores did not complete.
struct FetchFailures {
    bool refused = false;    // a page-count answer other than 200
    bool failed = false;     // a request without an answer, a page answered other than 200, or unfinished
                             // when the drain ended
    bool unreadable = false; // a page count or a page that could not be read
    bool certificate = false; // a page-count request whose server's certificate was refused
    StopPoint stop = StopPoint::NotStopped;
    bool any() const { return refused || failed || unreadable || stop != StopPoint::NotStopped; }
};
FetchFailures fetchFailures();

// The review rows listed when the fetch started, from the reviews file: the finish keeps those of
// every store that did not complete.
void keepListedReviews(const QList<QStringList> &rows);
// Those of `store` (cell 0), in their order.
QList<QStringList> listedReviewsOf(const QString &store);
// Those whose store is none of `stores`, in their order.
QList<QStringList> listedReviewsOutside(const QStringList &stores);

// The store of the page download handed to the request thread with ZQ::te2 and ZQ::ff1.
QString &downloadStoreHandOver();

// The walk has passed the last store: drains, then ends the walk as Stop does (at once when nothing
// runs), which extracts.
void beginDrain();
// A request of the fetch of `generation` has ended: the drain may be over.
void fetchRequestEnded(FetchGeneration generation);
// Leaves the walk or the drain for the extraction: aborts what still runs, sets the phase and
// returns true; returns false (and does nothing) when the current fetch neither walks nor drains,
// so that a fetch is extracted once.
bool enterExtraction();
// The finish is over.
void endFetchRun();

// The finish has written the reviews file (or removed it) from the review table: from then on the
// list is what is stored, and an error must not list the reviews of the start again.
void recordReviewsSaved();
bool reviewsSaved();

// Forgets the fetch under way (tests start many fetches in one process).
void resetFetch();

// Moments of a fetch that measurements watch.
enum class FetchMoment { ExtractionStarted, ExtractionEnded, ReviewsSaved, Finished };
void reachFetchMoment(FetchMoment moment);

namespace testing {
// Called at each moment of every fetch while set; an empty function ends it.
void setFetchProbe(std::function<void(FetchMoment)> probe);
// The drain's deadline in milliseconds after its start or the last download that ended; 0 restores
// the default (the total HTTP time limit in force).
void setDrainDeadline(int milliseconds);
} // namespace testing

// Releases the fetch state: the XML writer state, the sockets, the parsed pages, the page file and
// its stream, the counters. Nothing is aborted or deleted by the release itself.
void clean_call();

} // namespace ZQ
