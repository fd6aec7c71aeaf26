#pragma once
// A fresh temporary data folder (and caches folder) for one test: the program's folders point
// into it while the object lives. Create one in init() and drop it in cleanup().

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder &) = delete;
    TemporaryDataFolder &operator=(const TemporaryDataFolder &) = delete;

    // The data folder, created empty.
    QString path() const;
    // A path in the data folder.
    QString filePath(const QString &name) const;

private:
    QTemporaryDir root_;
};

} // namespace testsupport
