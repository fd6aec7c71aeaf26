#pragma once
// A reference to a file or folder by path. A null item refers to nothing: the child of
// a null item, or a child whose name is not a single plain name, is null.

#include <QString>

#include "platform/outcome.h"

namespace platform {

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString &path);

    // The program's data folder and caches folder (see folders.h); not created here.
    static FolderItem dataFolder();
    static FolderItem cachesFolder();

    bool isNull() const { return path_.isEmpty(); }
    const QString &path() const { return path_; }
    QString name() const;

    // The path in shell form: every character a command shell treats specially is preceded by a
    // backslash. It is only stored and shown; nothing ever hands it to a shell.
    QString shellPath() const;
    // The item for a path in shell form (the backslashes taken out again); null for a text that is
    // not an absolute path.
    static FolderItem fromShellPath(const QString &shellPath);

    FolderItem child(const QString &name) const;
    FolderItem parent() const;

    bool exists() const;
    bool isFolder() const;

    // Creates the folder and any missing folders above it; an existing folder is success.
    Outcome createAsFolder() const;
    // Deletes a file or an empty folder; deleting what does not exist is success.
    Outcome remove() const;
    // Copies this file's bytes (resources ":/..." included) to `target` through the atomic writer,
    // replacing an existing target. The copy is writable whatever the source's permissions.
    Outcome copyTo(const FolderItem &target) const;

private:
    QString path_;
};

} // namespace platform
