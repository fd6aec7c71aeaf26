#include "mining/copyrender.h"

#include <QFile>

#include "platform/atomicwriter.h"

namespace ZQ {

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
    (void)target.createAsFolder();
    for (const QString &name : renderFileNames()) {
        QFile source(QStringLiteral(":/render/") + name);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        // Written anew, so the copies can be rewritten later (a resource copy would be read-only).
        (void)platform::saveWholeFile(target.child(name).path(), source.readAll());
    }
}

} // namespace ZQ
