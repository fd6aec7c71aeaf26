#include "platform/datafolderlock.h"

#include <QDir>

#include "platform/folders.h"

namespace platform {

DataFolderLock::DataFolderLock() : folder_(dataFolderPath()), file_(folder_ + QLatin1Char('/') + fileName())
{
    // Stale only when its process is gone: a program that has run for hours still holds its lock.
    file_.setStaleLockTime(0);
}

DataFolderLock::State DataFolderLock::take()
{
    if (!QDir(folder_).exists())
        (void)QDir().mkdir(folder_);
    if (file_.tryLock(0))
        return State::Held;
    return file_.error() == QLockFile::LockFailedError ? State::HeldByAnother : State::Unavailable;
}

QString DataFolderLock::fileName() { return QStringLiteral(".lock"); }

} // namespace platform
