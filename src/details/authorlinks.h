#pragma once
// The addresses the author window opens: web searches in seven engines and two pages of the store
// operator.

#include <QString>

namespace ZQ {

inline constexpr int searchEngineCount = 7;

// The engine's name as its pop-up row shows it: "Baidu", "Bing", ..., "Yandex".
QString searchEngineName(int engine);
// The engine's search page asking for `query`; the query is percent-encoded whole as the value of the
// engine's query key, so nothing in it can change the address. Empty for an engine number out of range.
QString searchAddress(int engine, const QString &query);
// The operator's contact page for a request to remove a customer review.
QString reviewRemovalAddress();
// The operator's system-status page.
QString systemStatusAddress();

} // namespace ZQ
