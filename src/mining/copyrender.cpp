#include "mining/copyrender.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <algorithm>
#include <cstring>

#include "platform/atomicwriter.h"
#include "shell/messages.h"

namespace ZQ {
namespace {

// Whether the plain file at `path` (not a link) holds exactly `bytes`, read in pieces.
bool fileHolds(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char piece[64 * 1024];
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 read = file.read(piece, std::min<qsizetype>(qsizetype(sizeof piece), bytes.size() - done));
        if (read <= 0 || std::memcmp(piece, bytes.data() + done, std::size_t(read)) != 0)
            return false;
        done += read;
    }
    return true;
}

} // namespace

const QStringList &renderFileNames()
{
    static const QStringList names{
        QStringLiteral("jquery.min.js"), QStringLiteral("jquery.qtip.min.css"), QStringLiteral("jquery.qtip.min.js"),
        QStringLiteral("l.html"),        QStringLiteral("m.css"),               QStringLiteral("m.html"),
        QStringLiteral("m.js")};
    return names;
}

platform::FolderItem renderFolder()
{
    return platform::FolderItem::dataFolder().child(QStringLiteral("render"));
}

void copy_render()
{
    const platform::FolderItem target = renderFolder();
    if (const platform::Outcome created = target.createAsFolder(); !created) {
        message_save_failed(created);
        return;
    }
    QStringList failures;
    for (const QString &name : renderFileNames()) {
        const QResource source(QStringLiteral(":/render/") + name);
        if (!source.isValid())
            continue;
        const QByteArray bytes = source.uncompressedData();
        const QString path = target.child(name).path();
        // A copy that already holds these bytes stays as it is: the same result without a write.
        if (fileHolds(path, bytes))
            continue;
        // Written anew, so the copies can be rewritten later (a resource copy would be read-only).
        if (const platform::Outcome saved = platform::saveWholeFile(path, bytes); !saved)
            failures << saved.error;
    }
    if (!failures.isEmpty())
        message_save_failed(platform::Outcome::failure(failures.join(QLatin1Char('\n'))));
}

} // namespace ZQ
