/*
 * Builds the paths of the program's folders from Qt's standard locations, or from the test root
 * while one is set. The root is looked up at each call, so a change shows in the next path asked
 * for but not in paths already handed out.
 */
#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "buildsettings.h"

namespace platform {
namespace {

QString &testRoot()
{
    static QString root;
    return root;
}

QString underBundle(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + "/" + buildsettings::bundleIdentifier;
}

} // namespace

QString dataFolderPath()
{
    if (!testRoot().isEmpty())
        return testRoot() + "/data";
    return underBundle(QStandardPaths::GenericDataLocation);
}

QString cachesFolderPath()
{
    if (!testRoot().isEmpty())
        return testRoot() + "/caches";
    return underBundle(QStandardPaths::GenericCacheLocation);
}

QString desktopFolderPath()
{
    // Does not follow the test root. The location may name a folder that does not exist, hence the
    // check.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

namespace testing {
void setFolderRoot(const QString &root) { testRoot() = root; }
} // namespace testing

} // namespace platform
