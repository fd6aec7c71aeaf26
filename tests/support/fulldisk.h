#pragma once
// A small file system that is soon full: a 64 KiB tmpfs mounted on a temporary folder while the
// object lives, so that writes fail with ENOSPC as on a full disk. Mounting needs the right to
// (root, as the tests run in CI); isMounted() tells whether it was given.

#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>

namespace testsupport {

class FullDisk {
public:
    FullDisk()
    {
        mounted_ = folder_.isValid()
                && ::mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return mounted_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace testsupport
