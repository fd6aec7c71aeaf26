/*
 * Wraps a cleaned path and does its file work through Qt, with failures returned as outcomes that
 * carry a message. The empty path stands for the null item, which the path-building methods pass
 * on instead of turning it into a real location. Nothing about the disk is cached: each query
 * looks at the file system anew.
 */
#include "platform/folderitem.h"

#include <QDir>
#include <QFileInfo>

#include "platform/atomicwriter.h"
#include "platform/folders.h"
#include "platform/textfile.h"
#include "platform/texts.h"

namespace platform {
namespace {

bool isPlainName(const QString &name)
{
    // "." and ".." would vanish when the path is cleaned: ".." under "/a/b" would give "/a", which
    // is no child of it.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains(QChar(0));
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

bool isShellSpecial(QChar c)
{
    static const QString special = QStringLiteral(" \t\n\r!\"#$&'()*,;<=>?[\\]^`{|}~");
    return special.contains(c);
}

} // namespace

FolderItem::FolderItem(const QString &path)
    : path_(path.isEmpty() ? QString() : QDir::cleanPath(path))
{
}

FolderItem FolderItem::dataFolder() { return FolderItem(dataFolderPath()); }

FolderItem FolderItem::cachesFolder() { return FolderItem(cachesFolderPath()); }

QString FolderItem::name() const { return QFileInfo(path_).fileName(); }

QString FolderItem::shellPath() const
{
    QString escaped;
    escaped.reserve(path_.size());
    for (const QChar c : path_) {
        if (isShellSpecial(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

FolderItem FolderItem::fromShellPath(const QString &shellPath)
{
    QString path;
    path.reserve(shellPath.size());
    for (qsizetype i = 0; i < shellPath.size(); ++i) {
        // Skips the backslash and takes the next character as it is, so "\\" gives one backslash.
        // A backslash at the very end has nothing to escape and is kept.
        if (shellPath[i] == QLatin1Char('\\') && i + 1 < shellPath.size())
            ++i;
        path += shellPath[i];
    }
    if (!QDir::isAbsolutePath(path))
        return {};
    return FolderItem(path);
}

FolderItem FolderItem::child(const QString &name) const
{
    if (isNull() || !isPlainName(name))
        return {};
    return FolderItem(path_ + "/" + name);
}

FolderItem FolderItem::parent() const
{
    if (isNull())
        return {};
    // Never null for an item that is not null: the parent of "/" is "/" again, so a loop that
    // climbs must not wait for a null item.
    return FolderItem(QFileInfo(path_).path());
}

bool FolderItem::exists() const { return !isNull() && QFileInfo::exists(path_); }

bool FolderItem::isFolder() const { return !isNull() && QFileInfo(path_).isDir(); }

Outcome FolderItem::createAsFolder() const
{
    if (isNull())
        return Outcome::failure(texts::folder_without_name());
    if (QDir().mkpath(path_) && isFolder())
        return Outcome::success();
    return Outcome::failure(texts::folder_not_created().arg(shown(path_)));
}

Outcome FolderItem::remove() const
{
    if (!exists())
        return Outcome::success();
    // rmdir() refuses a folder that still has something in it, which comes back as a failure with
    // the contents untouched.
    const bool removed = isFolder() ? QDir().rmdir(path_) : QFile::remove(path_);
    if (removed)
        return Outcome::success();
    return Outcome::failure(texts::item_not_deleted().arg(shown(path_)));
}

Outcome FolderItem::copyTo(const FolderItem &target) const
{
    if (target.isNull())
        return Outcome::failure(texts::item_without_target().arg(shown(path_)));
    QString error;
    // The whole source is read into memory before the target is touched, so a failed read leaves
    // an existing target as it was.
    const std::optional<QByteArray> contents = TextFile(*this).readAll(&error);
    if (!contents)
        return Outcome::failure(error);
    return saveWholeFile(target.path(), *contents);
}

} // namespace platform
