// A review-feed page of 50 reviews: loading it and reading the reviews the way the page reader does
// (each record once, its seven labels into texts), the load and the read also timed apart, and
// writing it back apart, with the JSON node and with two peers on the same bytes: RapidJSON's
// document and QJsonDocument.

#include "benchmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

#include "fetch/pageparsers.h"
#include "json/jso0.h"

namespace {

// The fixture is read on the first call and kept in a function-local static until the process
// exits, so views and pointers into these bytes stay valid across benchmarks.
const QByteArray &pageBytes()
{
    static const QByteArray bytes = [] {
        QFile file(ZQ_TEST_FIXTURES "/json/review_page_50.json");
        // A fixture that cannot be opened ends the process, so an empty page is never measured in
        // its place.
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        return file.readAll();
    }();
    return bytes;
}

std::string_view pageText() { return {pageBytes().constData(), static_cast<std::size_t>(pageBytes().size())}; }

// Must equal the number of reviews in the fixture; with another page, checkPage() reports an error
// until this is changed too.
constexpr std::size_t kReviewsOnPage = 50;

// What reading a page leaves: the reviews, checked by count and by the bytes of their texts.
struct PageResult {
    std::size_t reviews = 0;
    // The sum of QString::size(), which counts UTF-16 code units; it is not compared with an
    // expected value.
    qsizetype characters = 0;
    void add(const ZQ::PageReview &review)
    {
        ++reviews;
        for (const QString *text : {&review.id, &review.rating, &review.version, &review.author, &review.title,
                                    &review.comment, &review.authorUrl})
            characters += text->size();
    }
};

// Only the count decides whether the page passed. The character sum goes to DoNotOptimize so that
// the compiler cannot drop the reading of the texts as unused work.
void checkPage(benchmark::State &state, const PageResult &result)
{
    if (result.reviews != kReviewsOnPage)
        state.SkipWithError("the page did not give every review");
    benchmark::DoNotOptimize(result.characters);
}

// ---- the JSON node, loaded as the extraction loads a page and read by the page reader itself

PageResult readPage(ZQ::JSO0 &page)
{
    PageResult result;
    // A page reported as broken counts as 0 reviews, so it fails checkPage() even if reviews had
    // reached the callback before the break.
    if (ZQ::readJsonReviews(page, [&result](const ZQ::PageReview &review) { result.add(review); }).broken)
        result.reviews = 0;
    return result;
}

void Node_LoadRead(benchmark::State &state)
{
    for (auto _ : state) {
        const std::shared_ptr<ZQ::JSO01> page = ZQ::loadStoreAnswer<ZQ::JSO01>(pageText());
        checkPage(state, readPage(*page));
    }
    // Gives a throughput beside the time: 1,000 iterations over a page of 40,000 bytes would count
    // as 40,000,000 bytes.
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void Node_Load(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZQ::loadStoreAnswer<ZQ::JSO01>(pageText())->Count());
}

void Node_Read(benchmark::State &state)
{
    // Loaded once, outside the timing. Each pass reads the same node again, so reading must leave
    // it reusable; the count is checked on every pass.
    const std::shared_ptr<ZQ::JSO01> page = ZQ::loadStoreAnswer<ZQ::JSO01>(pageText());
    for (auto _ : state)
        checkPage(state, readPage(*page));
}

void Node_Write(benchmark::State &state)
{
    const ZQ::JSO01 page(pageText(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.ToString());
}

// ---- RapidJSON

const rapidjson::Value *member(const rapidjson::Value &object, const char *name)
{
    // FindMember requires an object, so other JSON types are turned away first and treated like a
    // missing member. The returned pointer refers into the document and is valid only while that
    // lives.
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// A null holder, a missing label and a label that is not a string all give an empty QString, so
// callers can pass the result of member() unchecked.
QString rapidLabel(const rapidjson::Value *holder)
{
    const rapidjson::Value *label = holder ? member(*holder, "label") : nullptr;
    return label && label->IsString() ? QString::fromUtf8(label->GetString(), label->GetStringLength()) : QString();
}

QString rapidLabel(const rapidjson::Value &record, const char *name) { return rapidLabel(member(record, name)); }

// Walks feed, then entry. If either is missing or entry is not an array, the result holds 0
// reviews and checkPage() reports it.
PageResult readPage(const rapidjson::Document &page)
{
    PageResult result;
    const rapidjson::Value *feed = member(page, "feed");
    const rapidjson::Value *entry = feed ? member(*feed, "entry") : nullptr;
    if (!entry || !entry->IsArray())
        return result;
    for (const rapidjson::Value &record : entry->GetArray()) {
        // An entry with a name but no rating is not counted as a review: 51 entries of which one
        // is like this give 50.
        if (member(record, "im:name") && !member(record, "im:rating"))
            continue;
        const rapidjson::Value *author = member(record, "author");
        // A record without an author voids the whole page: after 12 counted reviews the result is
        // still 0, as for a broken page in the node's reader.
        if (!author)
            return {};
        // The values fill PageReview by position, and all seven are texts, so two swapped
        // arguments would still compile. Name and uri come from the author object, the rest from
        // the record.
        result.add({rapidLabel(record, "id"), rapidLabel(record, "im:rating"), rapidLabel(record, "im:version"),
                    rapidLabel(*author, "name"), rapidLabel(record, "title"), rapidLabel(record, "content"),
                    rapidLabel(*author, "uri")});
    }
    return result;
}

void RapidJSON_LoadRead(benchmark::State &state)
{
    for (auto _ : state) {
        // The document is created and destroyed within each pass, so releasing its memory is timed
        // too. Parse leaves its input unchanged, which lets every pass share the same bytes.
        rapidjson::Document page;
        page.Parse(pageBytes().constData(), static_cast<std::size_t>(pageBytes().size()));
        checkPage(state, readPage(page));
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void RapidJSON_Load(benchmark::State &state)
{
    for (auto _ : state) {
        rapidjson::Document page;
        page.Parse(pageBytes().constData(), static_cast<std::size_t>(pageBytes().size()));
        benchmark::DoNotOptimize(page.IsObject());
    }
}

void RapidJSON_Read(benchmark::State &state)
{
    rapidjson::Document page;
    page.Parse(pageBytes().constData(), static_cast<std::size_t>(pageBytes().size()));
    for (auto _ : state)
        checkPage(state, readPage(page));
}

void RapidJSON_Write(benchmark::State &state)
{
    rapidjson::Document page;
    page.Parse(pageBytes().constData(), static_cast<std::size_t>(pageBytes().size()));
    for (auto _ : state) {
        // A new buffer and writer for each pass: a reused buffer would append one copy of the page
        // after another, and its growth would no longer be part of every pass.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        page.Accept(writer);
        benchmark::DoNotOptimize(text.GetSize());
    }
}

// ---- QJsonDocument

QString qtLabel(const QJsonObject &record, const char *name)
{
    // Needs no checks: Qt gives an undefined value for a missing key, and converting a value of
    // the wrong type yields an empty object or string.
    return record.value(QLatin1StringView(name)).toObject().value(QLatin1StringView("label")).toString();
}

PageResult readPage(const QJsonDocument &page)
{
    PageResult result;
    const QJsonObject feed = page.object().value(QLatin1StringView("feed")).toObject();
    const QJsonArray entry = feed.value(QLatin1StringView("entry")).toArray();
    for (const QJsonValue &value : entry) {
        const QJsonObject record = value.toObject();
        if (record.contains(QLatin1StringView("im:name")) && !record.contains(QLatin1StringView("im:rating")))
            continue;
        // A missing author becomes an empty object here, so the review is still counted, with an
        // empty author name and address.
        const QJsonObject author = record.value(QLatin1StringView("author")).toObject();
        result.add({qtLabel(record, "id"), qtLabel(record, "im:rating"), qtLabel(record, "im:version"),
                    qtLabel(author, "name"), qtLabel(record, "title"), qtLabel(record, "content"),
                    qtLabel(author, "uri")});
    }
    return result;
}

void QJsonDocument_LoadRead(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
        checkPage(state, readPage(page));
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void QJsonDocument_Load(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
        benchmark::DoNotOptimize(page.isObject());
    }
}

void QJsonDocument_Write(benchmark::State &state)
{
    const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
    // Compact leaves out indentation and line breaks, as RapidJSON's plain Writer does, so both
    // write the same kind of text.
    for (auto _ : state)
        benchmark::DoNotOptimize(page.toJson(QJsonDocument::Compact));
}

} // namespace

BENCHMARK(Node_LoadRead);
BENCHMARK(RapidJSON_LoadRead);
BENCHMARK(QJsonDocument_LoadRead);
BENCHMARK(Node_Load);
BENCHMARK(RapidJSON_Load);
BENCHMARK(QJsonDocument_Load);
BENCHMARK(Node_Read);
BENCHMARK(RapidJSON_Read);
BENCHMARK(Node_Write);
BENCHMARK(RapidJSON_Write);
BENCHMARK(QJsonDocument_Write);

namespace {
// The strings must match the function names registered above; the compiler does not check them.
// The node comes first in each pair, its peer second.
const benchsupport::Compare loadReadRapid("Node_LoadRead", "RapidJSON_LoadRead");
const benchsupport::Compare loadReadQt("Node_LoadRead", "QJsonDocument_LoadRead");
const benchsupport::Compare loadRapid("Node_Load", "RapidJSON_Load");
const benchsupport::Compare readRapid("Node_Read", "RapidJSON_Read");
const benchsupport::Compare writeRapid("Node_Write", "RapidJSON_Write");
const benchsupport::Compare writeQt("Node_Write", "QJsonDocument_Write");
} // namespace
