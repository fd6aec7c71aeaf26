/*
 * Turns an engine number into a name or a full search address through one table, and returns two
 * fixed addresses. Both lookups check the number first, so one outside the table gives an empty
 * string instead of a read past the array.
 */
#include "details/authorlinks.h"

#include <QUrl>
#include <array>

namespace ZQ {
namespace {

struct SearchEngine {
    const char *name;
    const char *prefix; // host, path and query key with its "="
};

// A row's position is its engine number, which pop-up rows, their list index and callers share.
// Moving a row changes what a stored number selects: 4 is Google only while that row stays fifth.
constexpr std::array<SearchEngine, searchEngineCount> engines{{
    {"Baidu", "https://www.baidu.com/s?i&wd="},
    {"Bing", "https://www.bing.com/search?q="},
    {"DuckDuckGo", "https://duckduckgo.com?q="},
    {"Facebook", "https://m.facebook.com/search/?&query="},
    {"Google", "https://www.google.com/search?q="},
    {"Twitter", "https://twitter.com/search?q="},
    {"Yandex", "https://yandex.com/search/?&text="},
}};

bool isEngine(int engine) { return engine >= 0 && engine < searchEngineCount; }

} // namespace

QString searchEngineName(int engine)
{
    return isEngine(engine) ? QString::fromLatin1(engines[size_t(engine)].name) : QString();
}

QString searchAddress(int engine, const QString &query)
{
    if (!isEngine(engine))
        return {};
    // Everything but the unreserved characters is encoded, from the query's UTF-8 bytes.
    return QString::fromLatin1(engines[size_t(engine)].prefix) + QString::fromLatin1(QUrl::toPercentEncoding(query));
}

QString reviewRemovalAddress()
{
    return QStringLiteral("https://developer.apple.com/contact/app-store/?topic=review");
}

QString systemStatusAddress() { return QStringLiteral("https://developer.apple.com/system-status/"); }

} // namespace ZQ
