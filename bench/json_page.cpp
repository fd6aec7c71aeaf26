// A review-feed page of 50 reviews: loading it, reading every field the page reader reads (each
// one again from the root, as the reader does), and writing it back, with the JSON node and with
// QJsonDocument on the same bytes.

#include "json/jso0.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

namespace {

const QByteArray &pageBytes()
{
    static const QByteArray bytes = [] {
        QFile file(ZQ_TEST_FIXTURES "/json/review_page_50.json");
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        return file.readAll();
    }();
    return bytes;
}

std::string_view pageText() { return {pageBytes().constData(), static_cast<std::size_t>(pageBytes().size())}; }

// The record members read, each followed by "label": a member alone, or a member and its member.
struct Field {
    const char *member;
    const char *inner;
};
constexpr std::array<Field, 7> kFields{{{"id", nullptr},
                                        {"im:rating", nullptr},
                                        {"im:version", nullptr},
                                        {"author", "name"},
                                        {"title", nullptr},
                                        {"content", nullptr},
                                        {"author", "uri"}}};

// ---- the JSON node

std::size_t readPage(const ZQ::JSO0 &page)
{
    const ZQ::JSONNode feed = page.Child("feed");
    if (!feed->HasName("entry"))
        return 0;
    const std::int64_t count = feed->Child("entry")->Count();
    std::size_t bytesRead = 0;
    for (std::int64_t i = 1; i < count; ++i) {
        for (const Field &field : kFields) {
            ZQ::JSONNode holder = page.Child("feed")->Child("entry")->Child(i)->Child(field.member);
            if (field.inner)
                holder = holder->Child(field.inner);
            bytesRead += holder->Lookup("label", "").text()->size();
        }
    }
    return bytesRead;
}

void Node_LoadReadWrite(benchmark::State &state)
{
    for (auto _ : state) {
        const ZQ::JSO01 page(pageText(), false);
        benchmark::DoNotOptimize(readPage(page));
        benchmark::DoNotOptimize(page.ToString());
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void Node_Load(benchmark::State &state)
{
    for (auto _ : state) {
        const ZQ::JSO01 page(pageText(), false);
        benchmark::DoNotOptimize(page.Count());
    }
}

void Node_Read(benchmark::State &state)
{
    const ZQ::JSO01 page(pageText(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(readPage(page));
}

void Node_Write(benchmark::State &state)
{
    const ZQ::JSO01 page(pageText(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.ToString());
}

// ---- QJsonDocument

QJsonObject qtRecord(const QJsonDocument &page, qsizetype index)
{
    return page.object().value(QLatin1StringView("feed")).toObject().value(QLatin1StringView("entry")).toArray().at(index).toObject();
}

std::size_t readPage(const QJsonDocument &page)
{
    const QJsonObject feed = page.object().value(QLatin1StringView("feed")).toObject();
    if (!feed.contains(QLatin1StringView("entry")))
        return 0;
    const qsizetype count = feed.value(QLatin1StringView("entry")).toArray().size();
    std::size_t bytesRead = 0;
    for (qsizetype i = 1; i < count; ++i) {
        for (const Field &field : kFields) {
            QJsonObject holder = qtRecord(page, i).value(QLatin1StringView(field.member)).toObject();
            if (field.inner)
                holder = holder.value(QLatin1StringView(field.inner)).toObject();
            bytesRead += static_cast<std::size_t>(holder.value(QLatin1StringView("label")).toString().size());
        }
    }
    return bytesRead;
}

void QJsonDocument_LoadReadWrite(benchmark::State &state)
{
    for (auto _ : state) {
        const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
        benchmark::DoNotOptimize(readPage(page));
        benchmark::DoNotOptimize(page.toJson(QJsonDocument::Compact));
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

void QJsonDocument_Read(benchmark::State &state)
{
    const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(readPage(page));
}

void QJsonDocument_Write(benchmark::State &state)
{
    const QJsonDocument page = QJsonDocument::fromJson(pageBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(page.toJson(QJsonDocument::Compact));
}

} // namespace

BENCHMARK(Node_LoadReadWrite);
BENCHMARK(QJsonDocument_LoadReadWrite);
BENCHMARK(Node_Load);
BENCHMARK(QJsonDocument_Load);
BENCHMARK(Node_Read);
BENCHMARK(QJsonDocument_Read);
BENCHMARK(Node_Write);
BENCHMARK(QJsonDocument_Write);

BENCHMARK_MAIN();
