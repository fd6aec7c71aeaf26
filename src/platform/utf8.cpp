#include "platform/utf8.h"

#include <QStringDecoder>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

using Byte = unsigned char;

// What the first byte of a multi-byte sequence asks of it: its length (0: no sequence starts so) and
// the range of its second byte.
struct Lead {
    Byte length = 0;
    Byte low = 0x80;
    Byte high = 0xBF;
};

constexpr Lead leadOf(unsigned value)
{
    if (value >= 0xC2 && value <= 0xDF)
        return {2, 0x80, 0xBF};
    if (value >= 0xE0 && value <= 0xEF)
        return {3, Byte(value == 0xE0 ? 0xA0 : 0x80), Byte(value == 0xED ? 0x9F : 0xBF)};
    if (value >= 0xF0 && value <= 0xF4)
        return {4, Byte(value == 0xF0 ? 0x90 : 0x80), Byte(value == 0xF4 ? 0x8F : 0xBF)};
    return {};
}

constexpr std::array<Lead, 256> leads = [] {
    std::array<Lead, 256> table{};
    for (unsigned value = 0; value < 256; ++value)
        table[value] = leadOf(value);
    return table;
}();

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// The first byte from `from` that is not ASCII, or `to`.
const Byte *endOfAscii(const Byte *from, const Byte *to)
{
#if defined(__SSE2__)
    for (; to - from >= 16; from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(chunk)))
            return from + std::countr_zero(mask);
    }
#endif
    for (; to - from >= 8; from += 8) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        if (word & highBits)
            break;
    }
    while (from < to && *from < 0x80)
        ++from;
    return from;
}

bool isContinuation(Byte byte) { return (byte & 0xC0) == 0x80; }

// The two- and three-byte forms, read as one little-endian word: the bit patterns of lead and
// continuation bytes, then the lead's own bits against overlong forms and surrogates.
bool isTwoByteForm(std::uint32_t word) { return (word & 0xC0E0) == 0x80C0 && (word & 0x1E) != 0; }

bool isThreeByteForm(std::uint32_t word)
{
    if ((word & 0xC0C0F0) != 0x8080E0)
        return false;
    const std::uint32_t bits = word & 0x200F;
    return bits != 0 && bits != 0x200D;
}

// The end of the well-formed sequence at `at` (not ASCII), or null.
const Byte *endOfSequence(const Byte *at, const Byte *to)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (to - at >= 4) {
            std::uint32_t word;
            std::memcpy(&word, at, sizeof word);
            if (isTwoByteForm(word))
                return at + 2;
            if (isThreeByteForm(word))
                return at + 3;
        }
    }
    const Lead lead = leads[*at];
    if (lead.length == 0 || to - at < lead.length || at[1] < lead.low || at[1] > lead.high)
        return nullptr;
    if (lead.length >= 3 && !isContinuation(at[2]))
        return nullptr;
    if (lead.length == 4 && !isContinuation(at[3]))
        return nullptr;
    return at + lead.length;
}

} // namespace

qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const Byte *begin = reinterpret_cast<const Byte *>(bytes.data());
    const Byte *to = begin + bytes.size();
    const Byte *at = begin;
    while ((at = endOfAscii(at, to)) < to) {
        // Text in other scripts: sequences back to back, with a space or a mark between them.
        do {
            if (*at < 0x80) {
                ++at;
            } else if (const Byte *next = endOfSequence(at, to)) {
                at = next;
            } else {
                return at - begin;
            }
        } while (at < to && (*at >= 0x80 || (to - at > 1 && at[1] >= 0x80)));
    }
    return -1;
}

QByteArrayView leadingUtf8(QByteArrayView bytes, qsizetype limit)
{
    if (bytes.size() <= limit)
        return bytes;
    const auto continues = [&bytes](qsizetype at) { return (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80; };
    qsizetype end = limit;
    // Back to the start of the sequence the cut would split: a sequence has at most three
    // continuation bytes.
    for (int back = 0; back < 3 && end > 0 && continues(end); ++back)
        --end;
    return bytes.first(end);
}

QString textOfUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool decodesAsTheyAre(QByteArrayView bytes)
{
    return !startsWithByteOrderMark(bytes) && firstInvalidUtf8(bytes) < 0;
}

} // namespace platform
