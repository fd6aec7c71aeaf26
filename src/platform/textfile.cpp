/*
 * Reads a file in one go, and gathers writes in memory until close() hands them to
 * saveWholeFile(). The two sides do not meet: readAll() and readLines() go to the path each time
 * and do not see text still held in pending_.
 */
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

#include "platform/atomicwriter.h"
#include "platform/texts.h"

namespace platform {

TextFile::TextFile(const FolderItem &file) : path_(file.path()) {}

TextFile::TextFile(const QString &path) : path_(path) {}

std::optional<QByteArray> TextFile::readAll(QString *error) const
{
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray contents = file.readAll();
        // A read that fails midway still returns bytes, so the error state decides, not the size;
        // an empty file gives an empty array, not nullopt.
        if (file.error() == QFileDevice::NoError)
            return contents;
    }
    if (error)
        *error = texts::file_not_read().arg(QDir::toNativeSeparators(path_), file.errorString());
    return std::nullopt;
}

std::optional<QStringList> TextFile::readLines(QString *error) const
{
    const std::optional<QByteArray> contents = readAll(error);
    if (!contents)
        return std::nullopt;
    return splitLines(QString::fromUtf8(*contents));
}

void TextFile::create() { pending_.clear(); }

void TextFile::writeLine(const QString &line)
{
    pending_ += line.toUtf8();
    pending_ += '\n';
}

void TextFile::write(const QByteArray &bytes) { pending_ += bytes; }

Outcome TextFile::close()
{
    Outcome outcome = saveWholeFile(path_, pending_);
    // Dropped after a failure too: a retry has to write the lines again before close().
    pending_.clear();
    return outcome;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines << text.mid(start, i - start);
        // In "a\r\nb" the CR at 1 ends "a" and the LF is skipped, so start becomes 3; without the
        // skip an empty line would follow "a".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace platform
