#pragma once
// Opening a file with the application the desktop associates with it (through the desktop's own
// opener, never through a command shell).

#include <QString>
#include <functional>

#include "platform/outcome.h"

namespace platform {

// Opens the file at the absolute `path`; the outcome says when no application could be started.
Outcome openDocument(const QString &path);

namespace testing {
// While set, files that would open go to `sink` instead of the desktop; an empty sink restores it.
void setDocumentSink(std::function<void(const QString &path)> sink);
} // namespace testing

} // namespace platform
