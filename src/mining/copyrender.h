#pragma once

#include <QStringList>

#include "platform/folderitem.h"

namespace ZQ {
// The seven world-map files, in the order they are copied.
const QStringList &renderFileNames();
// The data folder's "render" subfolder, which holds the world-map files.
platform::FolderItem renderFolder();
// Copies the world-map page files from the resources into the render folder. The files that could not
// be written (or the folder that could not be made) are told in one message.
void copy_render();
} // namespace ZQ
