#pragma once
// The one writer of whole files: every file the program writes anew goes through it.
// The new contents replace the old file only when they were written completely;
// on any failure the old file stays as it was and the outcome says why.

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/outcome.h"

namespace platform {

Outcome saveWholeFile(const QString &path, const QByteArray &contents);

namespace testing {
// While set, told of every whole-file write as it ends, in order, with its outcome.
void setWholeFileWriteObserver(std::function<void(const QString &path, const Outcome &outcome)> observer);
} // namespace testing

} // namespace platform
