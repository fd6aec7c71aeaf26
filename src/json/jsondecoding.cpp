// Turning raw JSON text into values: input encodings, strings, literals and numbers.

#include "json/jso0.h"

#include "json/jsoninternal.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <locale.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ZQ {
namespace {

bool isDigit(int byte) { return byte >= '0' && byte <= '9'; }


// The cast keeps bytes from 0x80 up positive where char is signed, so a test such as byte < 0x20
// does not catch UTF-8 bytes. The index is not checked here.
unsigned char byteOf(std::string_view buffer, std::int64_t index)
{
    return static_cast<unsigned char>(buffer[static_cast<std::size_t>(index)]);
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Whether one of the eight bytes of word equals byte (may also flag bytes after a match).
constexpr std::uint64_t holdsByte(std::uint64_t word, unsigned char byte)
{
    // A matching byte becomes zero, and subtracting one from zero borrows, which sets its top bit;
    // masking with ~x drops bytes whose top bit was set already. The borrow carries on into the
    // next more significant byte, so a 0x01 there is flagged as well. On a little-endian machine
    // that byte lies later in memory, which leaves the first flag exact.
    const std::uint64_t x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighBits;
}

// Whether one of the eight bytes of word is below 0x20 (likewise).
constexpr std::uint64_t holdsControl(std::uint64_t word) { return (word - kOnes * 0x20) & ~word & kHighBits; }

// The byte-by-byte form of the tests made on whole words and blocks. All forms must stop at the
// same bytes, or the result of a scan would depend on how much of the buffer is left.
bool endsRun(unsigned char byte, bool strict) { return byte == '"' || byte == '\\' || (strict && byte < 0x20); }

// The place in the word of the first byte flagged by the tests above: below it they are exact.
int firstFlagged(std::uint64_t flags)
{
    // Each flag is the top bit of its byte, so dividing the count of zero bits by eight gives the
    // byte's index: a first flag in byte 3 is bit 31 on a little-endian machine, and 31 / 8 is 3.
    // The flags must not be zero, which would give 8.
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(flags) / 8;
    else
        return std::countl_zero(flags) / 8;
}

#if defined(__SSE2__)
// The same tests on sixteen bytes at once: a mask with the bit of each byte that is flagged.
unsigned flaggedIn16(const char *bytes, bool strict)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    __m128i flagged = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
    if (strict) // a byte below 0x20 is its own unsigned minimum with 0x1F
        flagged = _mm_or_si128(flagged, _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block));
    return static_cast<unsigned>(_mm_movemask_epi8(flagged));
}
#endif

// The index of the first byte from position on that may end a plain run of string bytes: a
// quotation mark, a backslash, a control byte under the strict grammar, or the end. Sixteen or
// eight bytes are tested at once while they lie within the buffer.
std::int64_t endOfPlainRun(std::string_view buffer, std::int64_t position, bool strict)
{
    // When no end is found the result is the buffer's size, so callers compare it with the size
    // before they read the byte there.
    const auto size = static_cast<std::int64_t>(buffer.size());
#if defined(__SSE2__)
    for (; position + 16 <= size; position += 16) {
        if (const unsigned flags = flaggedIn16(buffer.data() + position, strict); flags != 0)
            return position + std::countr_zero(flags);
    }
#endif
    while (position + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, buffer.data() + position, sizeof word);
        const std::uint64_t flags = holdsByte(word, '"') | holdsByte(word, '\\') | (strict ? holdsControl(word) : 0);
        if (flags != 0)
            return position + firstFlagged(flags);
        position += 8;
    }
    while (position < size && !endsRun(byteOf(buffer, position), strict))
        ++position;
    return position;
}

// ---- input encodings

enum class Encoding { UTF16BE, UTF16LE, UTF32BE, UTF32LE };

constexpr std::uint32_t kReplacement = 0xFFFD;

// Builds the unit byte by byte, so the machine's own byte order plays no part: 00 41 read
// big-endian is shifted by 8 and then by 0, giving 0x41. The caller makes sure that width bytes
// are there.
std::uint32_t readUnit(std::string_view bytes, std::size_t at, int width, bool bigEndian)
{
    std::uint32_t unit = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        unit |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])) << shift;
    }
    return unit;
}

bool isSurrogate(std::uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
bool isHighSurrogate(std::uint32_t cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

// Malformed input (an unpaired surrogate, a value beyond U+10FFFF, a cut-off last unit) becomes U+FFFD.
std::string toUTF8(std::string_view bytes, Encoding encoding)
{
    const int width = encoding == Encoding::UTF32BE || encoding == Encoding::UTF32LE ? 4 : 2;
    const bool bigEndian = encoding == Encoding::UTF16BE || encoding == Encoding::UTF32BE;
    const std::size_t units = bytes.size() / static_cast<std::size_t>(width);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t cp = readUnit(bytes, i * static_cast<std::size_t>(width), width, bigEndian);
        // A high surrogate takes the next unit with it only when that is a low one. Otherwise i
        // stays put, so the following unit is still decoded in its own right and just the lone
        // surrogate is replaced.
        if (width == 2 && isHighSurrogate(cp) && i + 1 < units) {
            const std::uint32_t low = readUnit(bytes, (i + 1) * 2, 2, bigEndian);
            if (isLowSurrogate(low)) {
                // Each half gives ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which
                // is 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (cp > 0x10FFFF || (cp <= 0xFFFF && isSurrogate(cp)))
            cp = kReplacement;
        jsoninternal::appendUTF8(out, cp);
    }
    if (bytes.size() % static_cast<std::size_t>(width) != 0)
        jsoninternal::appendUTF8(out, kReplacement);
    return out;
}

// The byte-order marks, longest first where one begins another.
const std::array<std::string_view, 5> &bomArr()
{
    // The lengths are written out because some marks hold zero bytes, at which a length measured
    // as for a C string would stop.
    static const std::array<std::string_view, 5> marks{
        std::string_view("\xFF\xFE\x00\x00", 4), std::string_view("\x00\x00\xFE\xFF", 4),
        std::string_view("\xEF\xBB\xBF", 3), std::string_view("\xFF\xFE", 2), std::string_view("\xFE\xFF", 2)};
    return marks;
}

// Judges by where the zero bytes of the first characters fall, taking those to be ASCII, as the
// opening of JSON text is. The four-byte forms must be tested first: 00 00 00 5B also begins with
// a zero, and 5B 00 00 00 also ends with one. The head must hold at least one byte; on false,
// encoding is left untouched.
bool detectEncoding(std::string_view head, Encoding &encoding)
{
    if (head.size() == 4 && head.substr(0, 3) == std::string_view("\0\0\0", 3)) {
        encoding = Encoding::UTF32BE;
    } else if (head.size() == 4 && head.substr(1) == std::string_view("\0\0\0", 3)) {
        encoding = Encoding::UTF32LE;
    } else if (head[0] == '\0') {
        encoding = Encoding::UTF16BE;
    } else if (head.size() == 4 && head[3] == '\0') {
        encoding = Encoding::UTF16LE;
    } else {
        return false;
    }
    return true;
}

// ---- literals and numbers

// The word of four bytes as they lie in memory, so that one comparison tests them all.
std::uint32_t wordAt(const char *bytes)
{
    // Four bytes must be readable at the pointer, which is why DecodeOther checks the token's size
    // before it calls this.
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Computes at compile time what wordAt reads at run time, so the shift follows the machine's byte
// order: "true" is 0x65757274 on a little-endian machine.
constexpr std::uint32_t literalWord(const char (&text)[5])
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = 8 * (std::endian::native == std::endian::little ? i : 3 - i);
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << shift;
    }
    return word;
}

constexpr std::uint32_t trueValue = literalWord("true");
constexpr std::uint32_t falsValue = literalWord("fals");
constexpr std::uint32_t nullValue = literalWord("null");

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The numeric test of the lenient fallback: a plain decimal number, with at least one digit
// before the exponent.
bool isNumericText(std::string_view text)
{
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t intStart = at;
    at = skipDigits(text, at);
    std::size_t digits = at - intStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fracStart = at + 1;
        at = skipDigits(text, fracStart);
        digits += at - fracStart;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const std::size_t expStart = at;
        at = skipDigits(text, at);
        if (at == expStart)
            return false;
    }
    return at == text.size();
}

constexpr std::uint64_t kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Digits beyond the 64-bit range saturate: the result is the largest or smallest 64-bit integer.
class IntegerAccumulator {
public:
    // A negative number may reach 2^63 in magnitude, one more than a positive one, so the limit
    // depends on the sign.
    explicit IntegerAccumulator(bool negative) : negative_(negative), limit_(negative ? kInt64Max + 1 : kInt64Max) {}
    void add(int digit)
    {
        const auto d = static_cast<std::uint64_t>(digit);
        // The test comes before the multiplication so that nothing can wrap. For a positive number
        // at 922337203685477580, the digit 7 makes (limit - 7) / 10 the same 922337203685477580,
        // which is not exceeded, and the result is exactly the maximum; with 8 the quotient is one
        // less and the limit is taken. Once there, the magnitude stays at the limit whatever
        // digits follow.
        magnitude_ = magnitude_ > (limit_ - d) / 10 ? limit_ : magnitude_ * 10 + d;
    }
    std::int64_t value() const
    {
        if (!negative_)
            return static_cast<std::int64_t>(magnitude_);
        // The magnitude 2^63 does not fit a signed 64-bit integer, so it can't be converted and
        // then negated like the smaller ones.
        return magnitude_ == kInt64Max + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude_);
    }

private:
    bool negative_;
    std::uint64_t limit_;
    std::uint64_t magnitude_ = 0;
};

} // namespace

// ---- shared helpers

int jsoninternal::hexValue(int byte)
{
    if (isDigit(byte))
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

int jsoninternal::writeUTF8(char *out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    // Three, six, six and six bits: U+1F600 gives F0 9F 98 80.
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

void jsoninternal::appendUTF8(std::string &out, std::uint32_t cp)
{
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(writeUTF8(bytes, cp)));
}

double jsoninternal::decimalToDouble(std::string_view text)
{
    // strtod with the C locale: the decimal point is "." whatever the program's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // strtod_l reads up to a terminating zero, and the view may be a slice of the loaded text with
    // more text behind it, so a terminated copy is made.
    const std::string terminated(text);
    char *end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale);
    return end == terminated.c_str() ? 0.0 : value;
}

// ---- the node's decoders

std::string_view JSO0::JSONStringToUTF8(std::string_view text, std::string &converted)
{
    std::string_view head = text.substr(0, 4);
    if (head.size() < 2 || head.size() == 3)
        return text;
    for (std::string_view mark : bomArr()) {
        if (head.substr(0, mark.size()) == mark) {
            // The mark is just removed, not used to choose the encoding: that is judged from the
            // bytes behind it, so head is taken anew.
            text.remove_prefix(mark.size());
            head = text.substr(0, 4);
            break;
        }
    }
    // JSON opens with ASCII characters, whose wider forms contain a zero byte. With none in the
    // head the text is taken as UTF-8 and returned without a copy.
    if (head.find('\0') == std::string_view::npos)
        return text;
    Encoding encoding;
    if (!detectEncoding(head, encoding))
        return text;
    // The view returned from here points into converted, so the caller must keep that string alive
    // and unchanged for as long as it reads the text.
    converted = toUTF8(text, encoding);
    return converted;
}

// Dispatches on the first byte. A text, literal or number is read whole and position ends just
// behind it. Of a container just the bracket is consumed and an empty typed node is made, whose
// content the loop in LoadText has read once the node is opened. Past the end, DecodeOther throws
// the error.
void JSO0::DecodeValue(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                       jsoninternal::LoadState &state, jsoninternal::PendingValue &value) const
{
    using Kind = jsoninternal::PendingValue::Kind;
    const int first = position < static_cast<std::int64_t>(buffer.size()) ? byteOf(buffer, position) : -1;
    if (first == '"') {
        value.text = DecodeString(buffer, position, current, state);
        value.kind = Kind::Text;
    } else if (first == '{' || first == '[') {
        value.node = std::allocate_shared<JSO0>(state.nodeMemory, state.containerMemory);
        value.node->HasSetType = first == '{' ? 2 : 1;
        value.kind = Kind::Node;
        ++position;
    } else {
        value.other.emplace(DecodeOther(buffer, position, current));
        value.kind = Kind::Other;
    }
}

// A value other than a text or a container: a literal or a number.
JSONValue JSO0::DecodeOther(std::string_view buffer, std::int64_t &position, const JSO0 &current) const
{
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (position >= size)
        throw JSONException("A parsing error occurred", 2, position + 1);
    const unsigned char first = byteOf(buffer, position);

    const std::int64_t start = position;
    std::int64_t end = position + 1;
    for (; end < size; ++end) {
        const unsigned char byte = byteOf(buffer, end);
        if (byte < 0x21 || byte == ',' || byte == '}' || byte == ']')
            break;
    }
    // A literal or number lies inside a container, so something has to follow it; reaching the end
    // means that the closing bracket is missing.
    if (end >= size)
        throw JSONException(current.IsArray() ? "Missing , or ]" : "Missing , or }", 6, size + 1);
    position = end;
    const std::string_view token = buffer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));

    if (token.size() == 5 && first == 'f' && token[4] == 'e' && wordAt(token.data()) == falsValue)
        return false;
    if (token.size() == 4 && first == 't' && wordAt(token.data()) == trueValue)
        return true;
    if (token.size() == 4 && first == 'n' && wordAt(token.data()) == nullValue)
        return nullptr;
    // More than a shortcut: ParseNumber refuses a range of one byte, so a single digit has to be
    // handled here.
    if (token.size() == 1 && isDigit(first))
        return std::int64_t{first - '0'};
    JSONValue number;
    // The strict grammar lets a number begin with a minus sign or a digit only, which rules out
    // "+1" and ".5" before any parsing.
    if ((!Strict || first == '-' || isDigit(first)) && ParseNumber(buffer, start, end - 1, number))
        return number;
    // The lenient grammar also takes the literals in any case, such as "True". What passes
    // isNumericText becomes a double, even without a point.
    if (!Strict) {
        if (equalsIgnoringCase(token, "true"))
            return true;
        if (equalsIgnoringCase(token, "false"))
            return false;
        if (equalsIgnoringCase(token, "null"))
            return nullptr;
        if (isNumericText(token))
            return jsoninternal::decimalToDouble(token);
    }
    throw JSONException("Illegal Value", 10, start);
}

jsoninternal::TextRef JSO0::DecodeString(std::string_view buffer, std::int64_t &position, const JSO0 &current,
                                         jsoninternal::LoadState &state) const
{
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (position >= size || byteOf(buffer, position) != '"')
        throw JSONException("Missing \"", 7, position + 1);
    ++position;
    std::int64_t runStart = position; // the raw bytes not yet copied are runStart .. position - 1
    position = endOfPlainRun(buffer, position, Strict);
    if (position < size && byteOf(buffer, position) == '"') { // no escape: the text as it stands
        // Nothing is copied: the reference points into the buffer. For "ab" with its quotation
        // mark at position 0, runStart is 1 and end is 3, so the size is 2 and position becomes 4.
        const std::int64_t end = position++;
        return {static_cast<std::size_t>(runStart), static_cast<std::size_t>(end - runStart), false};
    }
    return DecodeEscapedString(buffer, runStart, position, current, state);
}

jsoninternal::TextRef JSO0::DecodeEscapedString(std::string_view buffer, std::int64_t runStart, std::int64_t &position,
                                                const JSO0 &current, jsoninternal::LoadState &state) const
{
    const auto size = static_cast<std::int64_t>(buffer.size());
    // Decoded text is never longer than its source, so the texts decoded fit in the size loaded.
    if (!state.decoded)
        state.decoded = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    // Each text goes behind those finished before it; decodedSize grows when the closing quotation
    // mark is reached, not earlier.
    char *const decoded = state.decoded.get() + state.decodedSize;
    std::int64_t written = 0;
    std::int32_t highSurrogate = -1;
    const auto copyRun = [&] {
        std::memcpy(decoded + written, buffer.data() + runStart, static_cast<std::size_t>(position - runStart));
        written += position - runStart;
    };
    const auto put = [&](char byte) { decoded[written++] = byte; };

    for (;;) {
        if (position >= size)
            throw JSONException(current.IsArray() ? "Missing , or ]" : "Missing , or }", 6, size);
        const unsigned char byte = byteOf(buffer, position);
        if (highSurrogate >= 0 && !(byte == '\\' && position + 1 < size && byteOf(buffer, position + 1) == 'u')) {
            written += jsoninternal::writeUTF8(decoded + written, kReplacement); // a high surrogate alone
            highSurrogate = -1;
        }
        if (byte == '\\') {
            copyRun();
            ++position;
            runStart = position;
            if (position >= size || (Strict && byteOf(buffer, position) < 0x20))
                continue; // the end, or the control byte, is refused by the checks above and below
            const unsigned char escaped = byteOf(buffer, position);
            switch (escaped) {
            case 'b': put('\b'); break;
            case 'f': put('\f'); break;
            case 'n': put('\n'); break;
            case 'r': put('\r'); break;
            case 't': put('\t'); break;
            case 'u':
                // Position is on the u and is not moved by the call; adding 4 here and 1 after the
                // switch takes it past the last digit.
                DecodeUnicodeEscape(buffer, position, decoded, written, highSurrogate);
                position += 4;
                break;
            default:
                if (Strict && escaped != '"' && escaped != '\\' && escaped != '/')
                    throw JSONException("Illegal Character", 9, position + 1);
                put(static_cast<char>(escaped));
            }
            ++position;
            runStart = position;
            continue;
        }
        if (byte == '"') {
            copyRun();
            ++position;
            const jsoninternal::TextRef text{state.decodedSize, static_cast<std::size_t>(written), true};
            state.decodedSize += text.size();
            return text;
        }
        if (Strict && byte < 0x20)
            throw JSONException("Illegal Character", 9, position + 1);
        // The byte at position is known to belong to the text, so the scan resumes behind it.
        // runStart stays, and the run is copied as a whole at the next escape or quotation mark.
        position = endOfPlainRun(buffer, position + 1, Strict);
    }
}

void JSO0::DecodeUnicodeEscape(std::string_view buffer, std::int64_t uPosition, char *decoded,
                               std::int64_t &written, std::int32_t &highSurrogate) const
{
    // Asks for the four digits and one byte more, since at least the closing quotation mark has to
    // follow.
    if (uPosition + 5 >= static_cast<std::int64_t>(buffer.size()))
        throw JSONException("Improperly formed JSON string", 0, 0);
    std::uint32_t value = 0;
    for (std::int64_t i = 1; i <= 4; ++i) {
        const int digit = jsoninternal::hexValue(byteOf(buffer, uPosition + i));
        if (digit < 0)
            throw JSONException("Illegal value", 10, uPosition);
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (highSurrogate >= 0) {
        // The waiting half is cleared as it is read, because it is settled either way: joined with
        // a low surrogate, or written as U+FFFD, after which value is still handled by the code
        // below.
        const auto high = static_cast<std::uint32_t>(std::exchange(highSurrogate, -1));
        if (isLowSurrogate(value)) {
            written += jsoninternal::writeUTF8(decoded + written, 0x10000 + (high - 0xD800) * 0x400 + (value - 0xDC00));
            return;
        }
        written += jsoninternal::writeUTF8(decoded + written, kReplacement); // the high surrogate stood alone
    }
    if (isHighSurrogate(value)) {
        highSurrogate = static_cast<std::int32_t>(value);
        return;
    }
    written += jsoninternal::writeUTF8(decoded + written, isLowSurrogate(value) ? kReplacement : value);
}

// Checks and converts the bytes from first to last, last included, in one pass. value is assigned
// only on success; on false the caller chooses between a fallback and an error.
bool JSO0::ParseNumber(std::string_view buffer, std::int64_t first, std::int64_t last, JSONValue &value) const
{
    last = std::min(last, static_cast<std::int64_t>(buffer.size()) - 1);
    if (first >= last)
        return false;
    std::int64_t at = first;
    const bool negative = byteOf(buffer, at) == '-';
    if (negative || byteOf(buffer, at) == '+')
        ++at;
    IntegerAccumulator integer(negative);
    bool point = false;
    bool exponent = false;
    for (; at <= last; ++at) {
        const unsigned char byte = byteOf(buffer, at);
        if (byte == '.') {
            if (point || exponent)
                return false;
            point = true;
        } else if (isDigit(byte)) {
            if (!point && !exponent)
                integer.add(byte - '0');
        } else if (byte == 'e' || byte == 'E') {
            // A second exponent is refused, and under the strict grammar so is a point with no
            // digit behind it, as in "1.e5".
            if (exponent || (Strict && point && at > first && byteOf(buffer, at - 1) == '.'))
                return false;
            exponent = true;
            if (++at > last)
                return false;
            if (byteOf(buffer, at) == '-' || byteOf(buffer, at) == '+') {
                if (++at > last)
                    return false;
            }
            --at; // the loop steps onto the byte after the exponent mark and its sign
        } else {
            return false;
        }
    }
    if (Strict && point && !isDigit(byteOf(buffer, last)))
        return false;
    // Without a point or exponent the number stays an integer, and one too large saturates instead
    // of becoming a double: 99999999999999999999 gives 9223372036854775807.
    if (!point && !exponent)
        value = integer.value();
    else
        value = jsoninternal::decimalToDouble(
            buffer.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    return true;
}

} // namespace ZQ
