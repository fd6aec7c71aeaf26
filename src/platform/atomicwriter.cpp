#include "platform/atomicwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/texts.h"

namespace platform {
namespace {

Outcome failure(const QString &path, const QString &reason)
{
    return Outcome::failure(texts::file_not_written().arg(QDir::toNativeSeparators(path), reason));
}

std::function<void(const QString &, const Outcome &)> &writeObserver()
{
    static std::function<void(const QString &, const Outcome &)> observer;
    return observer;
}

Outcome writeWholeFile(const QString &path, const QByteArray &contents, LinkTarget link)
{
    // QSaveFile would replace the file the link points to, wherever that is.
    if (link == LinkTarget::Refuse && QFileInfo(path).isSymLink())
        return failure(path, texts::file_is_link());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    // commit() does not notice that flushing the last buffered bytes failed, so flush first.
    if (file.write(contents) != contents.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return Outcome::success();
}

} // namespace

Outcome saveWholeFile(const QString &path, const QByteArray &contents, LinkTarget link)
{
    Outcome outcome = writeWholeFile(path, contents, link);
    if (writeObserver())
        writeObserver()(path, outcome);
    return outcome;
}

namespace testing {

void setWholeFileWriteObserver(std::function<void(const QString &path, const Outcome &outcome)> observer)
{
    writeObserver() = std::move(observer);
}

} // namespace testing
} // namespace platform
