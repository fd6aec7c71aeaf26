#pragma once
// The longest texts from the store that the program keeps. The limits lie far above what the store
// sends, so a real answer never meets them; a damaged or hostile answer, or a file saved from one,
// cannot make one field so long that a list, a window or a record file stalls on it. Texts are cut where
// they enter: the pages of a review fetch, the lookup answer, and the record files as they are read.

#include <QString>

namespace ZQ {

inline constexpr qsizetype shortFieldLimit = 4 * 1024; // UTF-8 bytes of a field
inline constexpr qsizetype longTextLimit = 64 * 1024;  // UTF-8 bytes of a review's text, a description, release notes

// The longest start of `text` that takes at most `limit` bytes in UTF-8, never cut inside a
// character (a surrogate pair included): what platform::leadingUtf8 keeps of its UTF-8.
QString cutToLimit(const QString &text, qsizetype limit);

// The limit of a column of an application row: the long one for the description and the release notes.
qsizetype applicationCellLimit(int column);
// The limit of a column of a review row: the long one for the review's text.
qsizetype reviewCellLimit(int column);

} // namespace ZQ
