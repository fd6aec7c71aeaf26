#include "records/textlimits.h"

#include "platform/utf8.h"
#include "records/applicationcolumns.h"

namespace ZQ {
namespace {

constexpr int descriptionColumn = applicationColumn("description");
constexpr int releaseNotesColumn = applicationColumn("release_notes");
constexpr int commentColumn = 6; // the review's text

} // namespace

QString cutToLimit(const QString &text, qsizetype limit)
{
    // No UTF-16 unit takes more than three bytes: most fields need no conversion.
    if (text.size() <= limit / 3)
        return text;
    const QByteArray bytes = text.toUtf8();
    return bytes.size() <= limit ? text : QString::fromUtf8(platform::leadingUtf8(bytes, limit));
}

qsizetype applicationCellLimit(int column)
{
    return column == descriptionColumn || column == releaseNotesColumn ? longTextLimit : shortFieldLimit;
}

qsizetype reviewCellLimit(int column) { return column == commentColumn ? longTextLimit : shortFieldLimit; }

} // namespace ZQ
