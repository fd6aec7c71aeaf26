#pragma once
// Opening web pages in the user's default browser.

#include <QString>
#include <QUrl>
#include <functional>

#include "platform/outcome.h"

namespace platform {

// Opens `address` in the default browser when it is an http or https address with a host.
// Anything else (file:, javascript:, data:, a relative or malformed address) is refused, and the
// outcome, also written to the program's warnings, says so.
Outcome showUrl(const QString &address);

namespace testing {
// While set, addresses that would open go to `sink` instead of the browser; an empty sink restores it.
void setBrowserSink(std::function<void(const QUrl &)> sink);
} // namespace testing

} // namespace platform
