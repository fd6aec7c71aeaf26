// A whole review fetch: the 155 stores, 10 pages of 50 reviews each, from the fake store answering
// every request after 20 ms, on either transport and in either format.
//
// The walk (from the command to the start of the extraction, drain included) against its floor: the
// longer of 155 page-count round trips one after another (on their own connection) and 1,550 page
// downloads over six connections, plus the last store's downloads. The extraction (from the first page
// file to the last row; the finish is measured apart) against parsing the same page bytes and reading
// their reviews' fields into strings.

#include "benchmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "activitylog/logwindow.h"
#include "fetch/fetchfixture.h"
#include "fetch/fetchstate.h"
#include "fetch/pagecount.h"
#include "fetch/pageparsers.h"
#include "json/jso0.h"
#include "platform/thread.h"
#include "support/fakestore_feed.h"

namespace {

constexpr int latencyMs = 20;
constexpr int pagesPerStore = 10;
constexpr int reviewsPerPage = 50;
constexpr int connections = 6;
constexpr int stores = 155;

testsupport::FakeStore::Feed fullFeed()
{
    testsupport::FakeStore::Feed feed;
    feed.pages = pagesPerStore;
    feed.reviewsPerPage = reviewsPerPage;
    return feed;
}

double floorSeconds()
{
    // Page counts go one after another on a connection of their own; page downloads share six.
    const double roundTrips = stores * latencyMs;
    const double downloads = stores * pagesPerStore;
    const double overConnections = std::ceil(downloads / connections) * latencyMs;
    const double lastStore = std::ceil(double(pagesPerStore) / connections) * latencyMs;
    return (std::max(roundTrips, overConnections) + lastStore) / 1000.0;
}

QStringList storeCodes()
{
    QStringList codes;
    const platform::ListBox &list = W1::get().L(2);
    for (int row = 0; row < list.listCount(); ++row)
        codes << list.cell(row, 0);
    return codes;
}

// The floor of the extraction: the pages the store served parsed and their reviews' fields read into
// strings by the page readers, without files, rows or yields.
double parseAndReadSeconds(const QString &base, bool xml)
{
    QList<QByteArray> pages;
    for (const QString &store : storeCodes()) {
        for (int page = 1; page <= pagesPerStore; ++page) {
            const testsupport::feed::Page served{testsupport::fetchedAppId, store, base, page, fullFeed()};
            pages << (xml ? testsupport::feed::xmlPage(served) : testsupport::feed::jsonPage(served)).trimmed();
        }
    }
    std::vector<ZQ::PageReview> reviews;
    reviews.reserve(size_t(stores * pagesPerStore * reviewsPerPage));
    const ZQ::ReviewSink keep = [&reviews](const ZQ::PageReview &review) { reviews.push_back(review); };
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray &page : pages) {
        if (xml) {
            pugi::xml_document document;
            if (document.load_buffer(page.constData(), size_t(page.size())))
                ZQ::readXmlReviews(document.document_element(), keep);
        } else {
            ZQ::JSO01 node(std::string_view(page.constData(), size_t(page.size())), false);
            ZQ::readJsonReviews(node, keep);
        }
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    benchmark::DoNotOptimize(reviews.data());
    return seconds;
}

// When the extraction started and ended and the finish ended, in nanoseconds from start().
class FetchMoments {
public:
    FetchMoments()
    {
        ZQ::testing::setFetchProbe([this](ZQ::FetchMoment moment) {
            const qint64 now = clock_.nsecsElapsed();
            (moment == ZQ::FetchMoment::ExtractionStarted ? extractionStarted
             : moment == ZQ::FetchMoment::ExtractionEnded ? extractionEnded
                                                          : finished) = now;
        });
    }
    ~FetchMoments() { ZQ::testing::setFetchProbe({}); }
    FetchMoments(const FetchMoments &) = delete;
    FetchMoments &operator=(const FetchMoments &) = delete;

    void start() { clock_.start(); }
    double walkSeconds() const { return double(extractionStarted) / 1e9; }
    double extractionSeconds() const { return double(extractionEnded - extractionStarted) / 1e9; }
    double finishSeconds() const { return double(finished - extractionEnded) / 1e9; }

    qint64 extractionStarted = 0, extractionEnded = 0, finished = 0;

private:
    QElapsedTimer clock_;
};

// The program over a fresh data folder with the whole feed in the fake store, the log window closed.
struct FullStore {
    explicit FullStore(bool xml)
    {
        W7::get().close();
        platform::testing::restoreHttpTimeLimits();
        fixture.store.setLatency(latencyMs);
        fixture.store.setFeed(testsupport::fetchedAppId, fullFeed());
        if (xml)
            testsupport::FetchFixture::useXml();
    }
    testsupport::FetchFixture fixture;
};

constexpr int allReviews = stores * pagesPerStore * reviewsPerPage;

void BM_FetchWalk(benchmark::State &state)
{
    const bool classic = state.range(0) == 1;
    const bool xml = state.range(1) == 1;
    for (auto _ : state) {
        FullStore full(xml);
        ZQ::b2 = !classic;
        FetchMoments moments;
        moments.start();
        ZQ::action_refresh_reviews();
        if (!testsupport::FetchFixture::waitForIdle(600000) || W1::get().L(0).listCount() != allReviews) {
            state.SkipWithError("the fetch did not end with every review");
            return;
        }
        const double parse = parseAndReadSeconds(full.fixture.store.baseAddress(), xml);
        state.SetIterationTime(moments.walkSeconds());
        state.counters["walk_s"] = moments.walkSeconds();
        state.counters["floor_s"] = floorSeconds();
        state.counters["walk_per_floor"] = moments.walkSeconds() / floorSeconds();
        state.counters["extraction_s"] = moments.extractionSeconds();
        state.counters["parse_read_s"] = parse;
        state.counters["extraction_per_floor"] = moments.extractionSeconds() / parse;
        state.counters["finish_s"] = moments.finishSeconds();
        state.counters["requests"] = double(full.fixture.store.requests().size());
        state.counters["peak_connections"] = full.fixture.store.peakOpenConnections();
    }
}
BENCHMARK(BM_FetchWalk)
    ->ArgNames({"classic", "xml"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The walk's record of every store answered 200 with all its pages arrived, so that the finish keeps
// the rows of every store.
void recordEveryStoreCompleted()
{
    for (const QString &store : storeCodes()) {
        ZQ::recordPageCountAnswer(store, 200, true);
        for (int page = 1; page <= pagesPerStore; ++page) {
            ZQ::recordPageDownloadStart(store);
            ZQ::recordPageDownloadEnd(store, 200, ZQ::pageFile(store, page));
        }
    }
}

// The extraction alone, without the network: the same pages put in the data folder, then Stop at once.
void BM_Extraction(benchmark::State &state)
{
    const bool xml = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        FullStore full(xml);
        const QString base = full.fixture.store.baseAddress();
        for (const QString &store : storeCodes()) {
            for (int page = 1; page <= pagesPerStore; ++page) {
                const testsupport::feed::Page served{testsupport::fetchedAppId, store, base, page, fullFeed()};
                full.fixture.program->writeDataFile(
                    testsupport::fetchedAppId + "_" + store + "_" + QString::number(page) + "." + ZQ::str7,
                    xml ? testsupport::feed::xmlPage(served) : testsupport::feed::jsonPage(served));
            }
        }
        ZQ::b4 = true;
        ZQ::beginFetchRun(ZQ::currentFetchSettings(testsupport::fetchedAppId));
        recordEveryStoreCompleted();
        FetchMoments moments;
        moments.start();
        state.ResumeTiming();
        W1::get().stopFetch();
        state.PauseTiming();
        if (W1::get().L(0).listCount() != allReviews) {
            state.SkipWithError("the extraction did not read every review");
            return;
        }
        const double parse = parseAndReadSeconds(base, xml);
        state.counters["extraction_s"] = moments.extractionSeconds();
        state.counters["parse_read_s"] = parse;
        state.counters["extraction_per_floor"] = moments.extractionSeconds() / parse;
        state.counters["finish_s"] = moments.finishSeconds();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Extraction)->ArgNames({"xml"})->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
