#pragma once
// The one writer of whole files: every file the program writes anew goes through it.
// The new contents replace the old file only when they were written completely;
// on any failure the old file stays as it was and the outcome says why. The program's own files are
// never written through a symbolic link, neither the file's own nor one of the folders between the data
// folder and it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "platform/outcome.h"

namespace platform {

// What a write does when its target is a symbolic link.
enum class LinkTarget {
    Refuse, // the program's own files: neither the link nor what it points to is changed
    Follow, // a path the user chose in a save dialog: the file the link points to is replaced
};

Outcome saveWholeFile(const QString &path, const QByteArray &contents, LinkTarget link = LinkTarget::Refuse);

// Takes the pieces of a file in order; after a failed write the rest are dropped.
using PieceSink = std::function<void(QByteArrayView piece)>;
// The same, the contents made by `produce` piece by piece while the file is written.
Outcome saveWholeFile(const QString &path, const std::function<void(const PieceSink &)> &produce,
                      LinkTarget link = LinkTarget::Refuse);

namespace testing {
// While set, told of every whole-file write as it ends, in order, with its outcome.
void setWholeFileWriteObserver(std::function<void(const QString &path, const Outcome &outcome)> observer);
} // namespace testing

} // namespace platform
