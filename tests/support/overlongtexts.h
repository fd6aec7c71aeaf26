#pragma once
// Texts longer than a field's limit (records/textlimits.h), and what the cut keeps of them.

#include <QByteArray>
#include <QString>

#include "records/textlimits.h"

namespace testsupport {

inline const QByteArray eAcute = "\xC3\xA9";           // two bytes in UTF-8
inline const QByteArray euro = "\xE2\x82\xAC";         // three bytes
inline const QByteArray grinning = "\xF0\x9F\x98\x80"; // four bytes, a surrogate pair in UTF-16

struct OverlongText {
    QByteArray text; // UTF-8
    QString kept;    // the longest start of `text` within the limit that ends on a character
};

// "a" followed by `character` (UTF-8) repeated past `limit` bytes: with characters of two bytes or
// more, the limit falls inside one, and the cut keeps the characters before it.
inline OverlongText overlongText(const QByteArray &character, qsizetype limit)
{
    const qsizetype whole = (limit - 1) / character.size();
    return {"a" + character.repeated(whole + 2), QString::fromUtf8("a" + character.repeated(whole))};
}

} // namespace testsupport
