#pragma once
// Where the program keeps its files: the data folder and the caches folder,
// both named after the bundle identifier. Tests point them at a temporary folder.

#include <QString>

namespace platform {

// GenericDataLocation/<bundle id>; not created here.
QString dataFolderPath();
// GenericCacheLocation/<bundle id>; not created here.
QString cachesFolderPath();
// The user's Desktop folder, or the home folder when there is no Desktop (the initial folder of
// save dialogs).
QString desktopFolderPath();

namespace testing {
// Routes both folders under `root` ("<root>/data", "<root>/caches"); an empty root restores the real ones.
void setFolderRoot(const QString &root);
} // namespace testing

} // namespace platform
