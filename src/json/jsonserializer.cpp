// Writing a node as JSON text. The writer keeps the open containers on a stack of its own, so
// that a deep document costs heap, not call stack.

#include "json/jso0.h"

#include "json/jsoninternal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ZQ {
namespace {

// The floating-point pattern: "-" writes the sign of negative values, "0" a digit always written,
// "#" a fraction digit written unless it is a trailing zero, "." the decimal point.
struct DecimalPattern {
    bool sign = false;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;

    // The largest finite double has 309 integer digits, so with the point and 340 fraction digits
    // a text takes at most 650 characters and fits the 660 of the buffer in format().
    static constexpr int kMostFractionDigits = 340;

    // Reads the pattern once from left to right; other characters are skipped, and a "#" counts
    // only after the point. "-0.0##" gives the sign, one integer digit and one to three fraction
    // digits, so 2.5 is written as 2.5 and 3 as 3.0.
    explicit DecimalPattern(std::string_view pattern)
    {
        bool fraction = false;
        for (char c : pattern) {
            if (c == '-') {
                sign = true;
            } else if (c == '.') {
                fraction = true;
            } else if (c == '0' && !fraction) {
                ++minInteger;
            } else if (fraction && (c == '0' || c == '#')) {
                // a "0" after a "#" cannot force a digit the "#" may leave out
                if (c == '0' && minFraction == maxFraction)
                    ++minFraction;
                ++maxFraction;
            }
        }
        minInteger = std::max(minInteger, 1);
        maxFraction = std::min(maxFraction, kMostFractionDigits);
        // minFraction was counted without a limit, so it is held to maxFraction after that has
        // been capped.
        minFraction = std::min(minFraction, maxFraction);
    }

    // Lets to_chars round the absolute value to maxFraction digits, then trims and pads that text
    // and adds the sign. The value must be finite, which encodeDouble() sees to; the conversion
    // then fits the buffer, so its error code is not looked at.
    void format(double value, std::string &out) const
    {
        std::array<char, 320 + kMostFractionDigits> digits;
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                          std::chars_format::fixed, maxFraction);
        std::string_view text(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
        const std::size_t point = text.find('.');
        std::string_view integer = text.substr(0, point);
        // With maxFraction 0 to_chars writes no point: integer is then the whole text and there
        // are no fraction digits.
        std::string_view fractionDigits = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
        while (fractionDigits.size() > static_cast<std::size_t>(minFraction) && fractionDigits.back() == '0')
            fractionDigits.remove_suffix(1);
        // Judged by the rounded digits, not by value: at three fraction digits -0.0004 has become
        // 0.000.
        const bool isZero = integer.find_first_not_of('0') == std::string_view::npos &&
                            fractionDigits.find_first_not_of('0') == std::string_view::npos;
        if (sign && value < 0 && !isZero)
            out += '-'; // a negative value that rounds to zero is written without its sign
        if (integer.size() < static_cast<std::size_t>(minInteger))
            out.append(static_cast<std::size_t>(minInteger) - integer.size(), '0');
        out += integer;
        if (!fractionDigits.empty()) {
            out += '.';
            out += fractionDigits;
        }
    }
};

// The code points escaped even when the mode keeps other characters as UTF-8: invisible and
// format characters.
bool alwaysEncode(std::uint32_t cp)
{
    // Reached only for code points up to 0xFFFF, and in neither raw nor all-non-ASCII mode: the
    // first never decodes characters, the second escapes them without asking.
    return cp == 0x7F || cp == 0xAD || (cp >= 0x600 && cp <= 0x604) || cp == 0x70F || cp == 0x17B4 ||
           cp == 0x17B5 || (cp >= 0x200C && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFFF);
}

// Decodes the well-formed UTF-8 sequence at text[at]; 0 when it is cut short or malformed.
int decodeUTF8(std::string_view text, std::size_t at, std::uint32_t &cp)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Bytes below 0xC0 or above 0xF7 cannot start a multi-byte sequence and give length 0, ASCII
    // included.
    const int length = lead >= 0xF0 ? (lead <= 0xF7 ? 4 : 0) : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() - at < static_cast<std::size_t>(length))
        return 0;
    // The mask keeps the payload bits of the lead byte: five for length 2, four for 3, three for
    // 4. For C3 A9 that leaves 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
    cp = lead & (0xFFu >> (length + 1));
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs so many bytes. It turns down overlong
    // forms such as C0 80, which would decode to 0.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// Writes one tree by alternating between two steps: write() takes the innermost open container,
// and writeItem() writes its next item through EncodeValue(). A scalar is appended at once, while
// a non-empty container is only opened and pushed, so its items come in later rounds of the loop.
// Text is appended to the caller's string and never cleared, and the settings come from the root
// passed in, not from the nodes being written. The tree must not change meanwhile, since frames
// hold pointers into it and item counts taken at opening.
class JSONWriter {
public:
    JSONWriter(const JSO0 &root, std::string &out)
        : root_(root), out_(out), pretty_(!root.Compact && root.IndentSpacing >= 1), pattern_(root.DecimalFormat.str())
    {
        // Marks the bytes EncodeString() cannot copy as they are. Continuation bytes, 0x80 to
        // 0xBF, stay unmarked: after a valid lead byte encodeSpecial() consumes them, and stray
        // ones are copied with their run. In raw mode nothing from 0x7F up is marked, so no UTF-8
        // is decoded.
        const bool raw = root.EncodeUnicode == JSO0::EncodeType::RawUTF8;
        for (int b = 0; b < 256; ++b)
            special_[b] = b < 0x20 || b == '"' || b == '\\' || (b == '/' && root.EscapeSlashes) ||
                          (!raw && (b == 0x7F || b >= 0xC0));
    }

    // level is the indentation of the closing bracket; items stand one level deeper. The opening
    // bracket is not indented, as it follows a colon or an indent already written.
    void write(const JSO0 &node, std::int64_t level)
    {
        open(node, nullptr, level);
        while (!stack_.empty()) {
            Frame &frame = stack_.back();
            if (frame.next == frame.count) {
                // close() reads the bracket kind from the top frame, so it must run before the
                // pop.
                close(frame.level);
                stack_.pop_back();
            } else {
                writeItem(frame);
            }
        }
    }

private:
    struct Frame {
        const JSO0 *node;
        JSONNode owned; // a node made from a dictionary lives as long as its frame
        bool array;
        std::int64_t count;
        std::int64_t level;
        std::int64_t next = 0;
    };

    // Writes the opening bracket and pushes a frame if there are items. An empty container is
    // finished here as [] or {}, even in pretty mode, so a frame on the stack has at least one
    // item to write.
    void open(const JSO0 &node, JSONNode owned, std::int64_t level)
    {
        const bool array = node.IsArray();
        const std::int64_t count = array ? static_cast<std::int64_t>(node.ArrayValues.size()) : node.ObjectValues.size();
        out_ += array ? '[' : '{';
        if (count == 0) {
            out_ += array ? ']' : '}';
            return;
        }
        if (pretty_)
            out_ += '\n';
        // Moving owned leaves the node itself where it is on the heap, so &node stays valid. The
        // push may relocate the other frames, which ends references to them.
        stack_.push_back(Frame{&node, std::move(owned), array, count, level});
        if (stack_.size() >= nextLoopCheck_)
            refuseLoops();
    }

    void close(std::int64_t level)
    {
        if (pretty_) {
            out_ += '\n';
            indent(level);
        }
        out_ += stack_.back().array ? ']' : '}';
    }

    void writeItem(Frame &frame)
    {
        // Advanced before the value is written, because writing it may push a frame and leave this
        // reference dangling.
        const std::int64_t index = frame.next++;
        if (index > 0) {
            out_ += ',';
            if (pretty_)
                out_ += '\n';
        }
        if (pretty_)
            indent(frame.level + 1);
        const std::int64_t level = frame.level + 1;
        if (frame.array) {
            EncodeValue(frame.node->ArrayValues[static_cast<std::size_t>(index)], level);
            return;
        }
        const KeyedValues::Entry &member = frame.node->ObjectValues.at(index);
        EncodeString(member.first);
        out_ += ':';
        EncodeValue(member.second, level); // may push a frame: frame is not used after this
    }

    void EncodeValue(const JSONValue &value, std::int64_t level)
    {
        JSO0::Validate(value);
        // The cast hands std::visit the plain variant that JSONValue derives from; the overload of
        // encode() is then picked by the exact type held.
        std::visit([&](const auto &held) { encode(held, level); }, static_cast<const JSONVariant &>(value));
    }

    void encode(const JSONNode &node, std::int64_t level)
    {
        if (node)
            open(*node, nullptr, level);
        else
            out_ += "null";
    }
    void encode(const JSONDictionaryRef &dictionary, std::int64_t level)
    {
        if (!dictionary) {
            out_ += "null";
            return;
        }
        JSONNode node = JSO0::Operator_Convert(*dictionary);
        // The reference is taken before the call: within one argument list, node could be moved
        // from before *node is evaluated.
        const JSO0 &written = *node;
        open(written, std::move(node), level);
    }
    void encode(const std::string &text, std::int64_t) { EncodeString(text); }
    void encode(double value, std::int64_t) { encodeDouble(value); }
    // Widening keeps the float's own rounding error: 0.1f becomes 0.10000000149..., which a
    // pattern of up to six fraction digits still writes as 0.1.
    void encode(float value, std::int64_t) { encodeDouble(static_cast<double>(value)); }
    void encode(const Currency &value, std::int64_t) { encodeDouble(value.toDouble()); }
    void encode(bool value, std::int64_t) { out_ += value ? "true" : "false"; }
    void encode(std::nullptr_t, std::int64_t) { out_ += "null"; }
    void encode(std::int32_t value, std::int64_t) { encodeInteger(value); }
    void encode(std::int64_t value, std::int64_t) { encodeInteger(value); }
    // std::visit needs an overload for each alternative of the variant; these two append nothing.
    void encode(const OtherObject &, std::int64_t) {}
    void encode(const OtherValue &, std::int64_t) {}

    void encodeInteger(std::int64_t value)
    {
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot
        // fail. Integers bypass the decimal pattern.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, result.ptr);
    }

    void encodeDouble(double value)
    {
        // JSON has no form for these values. Strict mode throws; otherwise the bare word is
        // written, and the pattern never sees them.
        if (std::isinf(value) || std::isnan(value)) {
            const char *word = std::isinf(value) ? "inf" : "nan";
            if (root_.Strict)
                throw JSONException(std::string("Illegal Value '") + word + "'", 10, 0);
            out_ += word;
            return;
        }
        pattern_.format(value, out_);
    }

    // Copies stretches of unmarked bytes in one go and stops only at marked ones. For a"b it
    // appends a, then the escaped quote, sets runStart to 2, and the append after the loop adds b.
    void EncodeString(std::string_view text)
    {
        out_ += '"';
        std::size_t runStart = 0;
        for (std::size_t at = 0; at < text.size();) {
            if (!special_[static_cast<unsigned char>(text[at])]) {
                ++at;
                continue;
            }
            out_.append(text.data() + runStart, at - runStart);
            at += encodeSpecial(text, at);
            runStart = at;
        }
        out_.append(text.data() + runStart, text.size() - runStart);
        out_ += '"';
    }

    // Writes the byte (or the character) at text[at] that needs more than a plain copy, and
    // returns the number of bytes it took.
    std::size_t encodeSpecial(std::string_view text, std::size_t at)
    {
        // Called only for bytes marked in special_, so a slash gets here only when EscapeSlashes
        // is set.
        const auto byte = static_cast<unsigned char>(text[at]);
        switch (byte) {
        case '"': out_ += "\\\""; return 1;
        case '\\': out_ += "\\\\"; return 1;
        case '/': out_ += "\\/"; return 1;
        case '\b': out_ += "\\b"; return 1;
        case '\t': out_ += "\\t"; return 1;
        case '\n': out_ += "\\n"; return 1;
        case '\f': out_ += "\\f"; return 1;
        case '\r': out_ += "\\r"; return 1;
        default: break;
        }
        if (byte < 0x80) { // other control bytes and DEL
            EncodeCodepoint(byte);
            return 1;
        }
        std::uint32_t cp = 0;
        const int length = decodeUTF8(text, at, cp);
        if (length == 0) {
            // Just this one byte is consumed; the bytes after it are looked at afresh by
            // EncodeString().
            out_ += static_cast<char>(byte); // not well-formed UTF-8: copied as it stands
            return 1;
        }
        const bool allNonASCII = root_.EncodeUnicode == JSO0::EncodeType::AllNonASCII;
        if (cp > 0xFFFF && allNonASCII) {
            // A code above 0xFFFF needs a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits give D83D and whose low ten bits give DE00. Subtracting 0x10000 does not
            // change the low ten bits, so the second line uses cp directly.
            EncodeCodepoint(0xD800 + ((cp - 0x10000) >> 10));
            EncodeCodepoint(0xDC00 | (cp & 0x3FF));
        } else if (cp <= 0xFFFF && (allNonASCII || alwaysEncode(cp))) {
            EncodeCodepoint(cp);
        } else {
            out_.append(text.data() + at, static_cast<std::size_t>(length));
        }
        return static_cast<std::size_t>(length);
    }

    // Writes "\u" and the 16-bit code as four upper-case hexadecimal digits.
    void EncodeCodepoint(std::uint32_t code)
    {
        // Only the low 16 bits are written, so callers split larger code points first.
        const char escape[] = {'\\', 'u', jsoninternal::hexByteArr[(code >> 12) & 0xF],
                               jsoninternal::hexByteArr[(code >> 8) & 0xF], jsoninternal::hexByteArr[(code >> 4) & 0xF],
                               jsoninternal::hexByteArr[code & 0xF]};
        out_.append(escape, sizeof escape);
    }

    void indent(std::int64_t level)
    {
        std::int64_t spaces = 0;
        // A product that does not fit 64 bits throws instead of wrapping round to a wrong width.
        if (__builtin_mul_overflow(level, root_.IndentSpacing, &spaces))
            throw std::length_error("indentation too deep");
        out_.append(static_cast<std::size_t>(spaces), ' ');
    }

    // A node stored inside its own contents would be written without end. Such a loop puts a node
    // twice on the path of open containers, and the path then keeps growing; so the path is
    // searched for a repeated node each time its length doubles past a first threshold.
    void refuseLoops()
    {
        // Only open containers are on the path, so a node shared by two siblings is not taken for
        // a loop. Sorting a copy brings equal pointers together and leaves the stack in order.
        std::vector<const JSO0 *> path;
        path.reserve(stack_.size());
        for (const Frame &frame : stack_)
            path.push_back(frame.node);
        std::sort(path.begin(), path.end());
        if (std::adjacent_find(path.begin(), path.end()) != path.end())
            throw JSONException("Recursive structure", 12, 0);
        // The next search waits for depth 2048, then 4096, which keeps its cost small against the
        // writing. A loop of more nodes than the current depth is caught at a later threshold.
        nextLoopCheck_ *= 2;
    }

    const JSO0 &root_;
    std::string &out_;
    const bool pretty_;
    const DecimalPattern pattern_;
    std::array<bool, 256> special_{};
    std::vector<Frame> stack_;
    std::size_t nextLoopCheck_ = 1024;
};

std::string JSO0::ToString() const
{
    std::string text;
    text.reserve(2048);
    JSONWriter(*this, text).write(*this, 0);
    return text;
}

// The settings come from this object and the content from node, which may be different objects.
std::string JSO0::Serialize(const JSONNode &node) const
{
    if (!node)
        throw NilObjectException();
    std::string text;
    text.reserve(2048);
    JSONWriter(*this, text).write(*node, 0);
    return text;
}

// Here the roles are reversed: root gives the settings and this node the content. If writing
// throws, the text appended so far stays in buffer.
void JSO0::Serialize(std::string &buffer, const JSO0 &root, std::int64_t level) const
{
    JSONWriter(root, buffer).write(*this, level);
}

} // namespace ZQ
