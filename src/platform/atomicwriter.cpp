#include "platform/atomicwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/folders.h"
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

// Why the program's own file at `path` may not be written: it is a link, or so is a folder between the
// data folder and it (the writes would land wherever the link points). Empty when neither is.
QString linkOnTheWay(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        return texts::file_is_link();
    const QString data = QDir::cleanPath(dataFolderPath()) + QLatin1Char('/');
    const QString target = QDir::cleanPath(path);
    if (!target.startsWith(data))
        return {};
    for (qsizetype slash = target.indexOf(QLatin1Char('/'), data.size()); slash >= 0;
         slash = target.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString folder = target.left(slash);
        if (QFileInfo(folder).isSymLink())
            return texts::folder_is_link().arg(QDir::toNativeSeparators(folder));
    }
    return {};
}

Outcome writeWholeFile(const QString &path, const std::function<void(const PieceSink &)> &produce, LinkTarget link)
{
    // QSaveFile would replace the file the link points to, wherever that is.
    if (link == LinkTarget::Refuse) {
        if (const QString refusal = linkOnTheWay(path); !refusal.isEmpty())
            return failure(path, refusal);
    }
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
