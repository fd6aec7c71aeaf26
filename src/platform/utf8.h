#pragma once
// Checks that bytes are well-formed UTF-8.

#include <QByteArrayView>

namespace platform {

// The length of the well-formed UTF-8 sequence at `at`, or 0. The ranges allowed for the second byte
// rule out overlong forms, surrogates and code points beyond U+10FFFF.
inline qsizetype wellFormedUtf8Length(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (a stray
// continuation byte, a sequence cut short, an overlong form, an encoded surrogate, a code point
// beyond U+10FFFF), or -1 when every byte does.
qsizetype firstInvalidUtf8(QByteArrayView bytes);

// The longest start of `bytes` of at most `limit` bytes that does not end inside a multi-byte
// sequence.
QByteArrayView leadingUtf8(QByteArrayView bytes, qsizetype limit);

// The bytes begin with the UTF-8 byte order mark, which QString::fromUtf8 drops there.
inline bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF';
}

// QString::fromUtf8 gives exactly the code points of these bytes: well-formed UTF-8 that does not
// begin with a byte order mark.
bool decodesAsTheyAre(QByteArrayView bytes);

// The text of a value held as UTF-8: like QString::fromUtf8 (U+FFFD for bytes that are not
// well-formed), but a leading U+FEFF is part of the text, not a byte-order mark to skip.
QString textOfUtf8(QByteArrayView bytes);

// Writes the code point `c` (at most U+10FFFF) as UTF-8 at `out`, which has room for four bytes;
// returns the end.
inline char *putUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace platform
