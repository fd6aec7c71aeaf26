#pragma once
// The one writer of whole files: every file the program writes anew goes through it.
// The new contents replace the old file only when they were written completely;
// on any failure the old file stays as it was and the outcome says why.

#include <QByteArray>
#include <QString>

#include "platform/outcome.h"

namespace platform {

Outcome saveWholeFile(const QString &path, const QByteArray &contents);

} // namespace platform
