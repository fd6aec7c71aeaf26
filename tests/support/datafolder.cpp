/*
 * Points the platform's folder root at a new temporary directory and creates the data folder in
 * it. The root has to be set first, because path() asks the platform where the folder lies.
 */
#include "support/datafolder.h"

#include <QDir>
#include <QTest>

#include "platform/folders.h"

namespace testsupport {

TemporaryDataFolder::TemporaryDataFolder()
{
    if (!root_.isValid())
        qFatal("No temporary folder for the test: %s", qPrintable(root_.errorString()));
    platform::testing::setFolderRoot(root_.path());
    QDir().mkpath(path());
}

// This body runs before root_ is destroyed, so the root is reset before the directory is removed.
TemporaryDataFolder::~TemporaryDataFolder() { platform::testing::setFolderRoot({}); }

QString TemporaryDataFolder::path() const { return platform::dataFolderPath(); }

QString TemporaryDataFolder::filePath(const QString &name) const { return path() + "/" + name; }

} // namespace testsupport
