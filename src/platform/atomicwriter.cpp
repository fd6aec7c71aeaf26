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

// Why writing or committing failed. Qt reports a full disk as a resource error.
QString writeFailureReason(const QSaveFile &file)
{
    if (file.error() == QFileDevice::ResourceError)
        return texts::no_space_left();
    if (file.error() == QFileDevice::NoError || file.errorString().isEmpty())
        return texts::write_incomplete();
    return file.errorString();
}

// Unbuffered, a short write is followed by one that fails with the system's reason.
bool writeAll(QSaveFile &file, QByteArrayView contents)
{
    for (qsizetype done = 0; done < contents.size();) {
        const qint64 written = file.write(contents.data() + done, contents.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

std::function<void(const QString &, const Outcome &)> &writeObserver()
{
    static std::function<void(const QString &, const Outcome &)> observer;
    return observer;
}

Outcome writeWholeFile(const QString &path, const std::function<void(const PieceSink &)> &produce, LinkTarget link)
{
    // QSaveFile would replace the file the link points to, wherever that is.
    if (link == LinkTarget::Refuse && QFileInfo(path).isSymLink())
        return failure(path, texts::file_is_link());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(path, file.errorString());
    // The reason is taken before cancelWriting(), which clears it.
    bool written = true;
    produce([&](QByteArrayView piece) { written = written && writeAll(file, piece); });
    if (!written) {
        const QString reason = writeFailureReason(file);
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, writeFailureReason(file));
    return Outcome::success();
}

} // namespace

Outcome saveWholeFile(const QString &path, const QByteArray &contents, LinkTarget link)
{
    return saveWholeFile(path, [&contents](const PieceSink &write) { write(contents); }, link);
}

Outcome saveWholeFile(const QString &path, const std::function<void(const PieceSink &)> &produce, LinkTarget link)
{
    Outcome outcome = writeWholeFile(path, produce, link);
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
