#pragma once
// Text files, read whole and written whole. Text is UTF-8; a line ends with LF when written,
// and at LF, CRLF or CR when read. Writing collects the lines and replaces the file at close
// through the atomic writer, so a failed write keeps the old file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/folderitem.h"
#include "platform/outcome.h"

namespace platform {

class TextFile {
public:
    explicit TextFile(const FolderItem &file);
    explicit TextFile(const QString &path);

    const QString &path() const { return path_; }

    // The bytes as stored; nullopt (and the reason in `error`) when the file cannot be read.
    std::optional<QByteArray> readAll(QString *error = nullptr) const;
    // The lines of the file; a line end at the very end does not start another line.
    std::optional<QStringList> readLines(QString *error = nullptr) const;

    // Starts the file anew: what was written before and not closed is dropped.
    void create();
    void writeLine(const QString &line);
    void write(const QByteArray &bytes);
    // Writes everything since create() as the whole file.
    Outcome close();

private:
    QString path_;
    QByteArray pending_;
};

// Splits text at LF, CRLF and CR; a line end at the very end does not start another line.
QStringList splitLines(const QString &text);

} // namespace platform
