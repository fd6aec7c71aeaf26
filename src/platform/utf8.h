#pragma once
// Checks that bytes are well-formed UTF-8.

#include <QByteArrayView>

namespace platform {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (a stray
// continuation byte, a sequence cut short, an overlong form, an encoded surrogate, a code point
// beyond U+10FFFF), or -1 when every byte does.
qsizetype firstInvalidUtf8(QByteArrayView bytes);

} // namespace platform
