/*
 * Inverts the file-ordered attribute table into names by column: "version", listed 22nd, lands at
 * index 26.
 */
#include "records/applicationcolumns.h"

namespace ZQ {

QStringList applicationFieldNames()
{
    QStringList names(applicationColumns);
    for (const ColumnAttribute &attribute : applicationAttributes)
        names[attribute.column] = QString::fromLatin1(attribute.name.data(), qsizetype(attribute.name.size()));
    return names;
}

} // namespace ZQ
