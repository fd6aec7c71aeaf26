#include "platform/utf8.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

bool hasNonAscii(const char *eightBytes)
{
    std::uint64_t word;
    std::memcpy(&word, eightBytes, sizeof word);
    return word & 0x8080808080808080ULL;
}

} // namespace

qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        // ASCII runs, the bulk of the program's files, eight bytes at a time without decoding.
        if (at + 8 <= bytes.size() && !hasNonAscii(bytes.data() + at)) {
            at += 8;
            continue;
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const qsizetype length = wellFormedUtf8Length(bytes, at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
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
