#include "platform/datafolderlock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include "platform/folders.h"

namespace platform {
namespace {

// The machine identifier a lock file names on its fourth line; empty when it names none.
QByteArray lockMachineId(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096).split('\n').value(3).trimmed();
}

} // namespace

DataFolderLock::DataFolderLock()
    : folder_(dataFolderPath()), path_(folder_ + QLatin1Char('/') + fileName()), file_(path_)
{
    // Stale only when its process is gone: a program that has run for hours still holds its lock.
    file_.setStaleLockTime(0);
}

DataFolderLock::State DataFolderLock::take()
{
    if (!QDir(folder_).exists())
        (void)QDir().mkpath(folder_);
    if (file_.tryLock(0))
        return State::Held;
    if (file_.error() != QLockFile::LockFailedError)
        return State::Unavailable;
    return heldOnThisMachine() ? State::HeldByAnother : State::HeldElsewhere;
}

// Only a lock of this machine names a process that can be looked for: one made on another host, or
// under another machine identifier, or that cannot be read, stays until someone removes it.
bool DataFolderLock::heldOnThisMachine()
{
    qint64 pid = 0;
    QString application;
    holderHost_.clear();
    if (!file_.getLockInfo(&pid, &holderHost_, &application))
        return false;
    const QByteArray machineId = lockMachineId(path_);
    if (!machineId.isEmpty() && machineId != QSysInfo::machineUniqueId())
        return false;
    return holderHost_.isEmpty() || holderHost_ == QSysInfo::machineHostName();
}

QString DataFolderLock::fileName() { return QStringLiteral(".lock"); }

} // namespace platform
