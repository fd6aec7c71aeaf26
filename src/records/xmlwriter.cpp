#include "records/xmlwriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/atomicwriter.h"
#include "platform/utf8.h"
#include "shell/state.h"
#include "shell/xmlindent.h"

namespace ZQ {
namespace {

bool isAllowedInXml(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

void appendUtf8(std::string &out, char32_t c)
{
    char bytes[4];
    out.append(bytes, static_cast<size_t>(platform::putUtf8(bytes, c) - bytes));
}

// The code point of the well-formed UTF-8 sequence at `at` and its length; length 0 when the bytes
// there are not one (stray continuation, truncation, overlong form, surrogate, beyond U+10FFFF).
std::pair<char32_t, qsizetype> decodeUtf8(QByteArrayView bytes, qsizetype at)
{
    const qsizetype length = platform::wellFormedUtf8Length(bytes, at);
    if (length == 0)
        return {0, 0};
    constexpr unsigned char leadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(bytes[at]) & leadBits[length - 1];
    for (qsizetype i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    return {c, length};
}

class ByteArrayXmlWriter : public pugi::xml_writer {
public:
    explicit ByteArrayXmlWriter(QByteArray &out) : out_(out) {}
    void write(const void *data, size_t size) override
    {
        out_.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray &out_;
};

// Calls `take` with each code point of `text` that XML allows, in order.
template <class Take> void forEachAllowed(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(unit, text[++i].unicode());
        if (isAllowedInXml(c))
            take(c);
    }
}

char *putText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The most bytes a UTF-16 code unit, or a byte of UTF-8, takes once escaped ("&quot;").
constexpr size_t maxEscapedBytesPerUnit = 6;
// Room after a value for a word of eight bytes written whole at its end.
constexpr size_t wordSlack = 8;

// A code point XML allows, escaped as the serialiser escapes an attribute value in double quotes: "&",
// "<" and '"' by entity, the controls left (TAB, LF, CR) by two-digit character reference.
char *putEscapedCodePoint(char *out, char32_t c)
{
    switch (c) {
    case '&':
        return putText(out, "&amp;");
    case '<':
        return putText(out, "&lt;");
    case '"':
        return putText(out, "&quot;");
    default:
        if (c < 0x20) {
            const char reference[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
            return putText(out, std::string_view(reference, sizeof reference));
        }
        return platform::putUtf8(out, c);
    }
}

// Cleaned and escaped (putEscapedCodePoint).
char *putEscaped(char *out, QStringView text)
{
    forEachAllowed(text, [&out](char32_t c) { out = putEscapedCodePoint(out, c); });
    return out;
}

// The ASCII characters that stand as they are in an attribute value, by byte.
constexpr std::array<bool, 256> plainAscii = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte)
        plain[size_t(byte)] = byte != '&' && byte != '<' && byte != '"';
    return plain;
}();

bool isPlainAscii(char16_t unit) { return unit < 0x80 && plainAscii[unit]; }

// `text` as an attribute value (putEscaped), written at `out` with room for maxEscapedBytesPerUnit per
// code unit; returns the end. Runs of plain ASCII are copied; a run never splits a surrogate pair.
char *putAttributeValue(char *out, QStringView text)
{
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    while (unit != end) {
        while (unit != end && isPlainAscii(*unit))
            *out++ = static_cast<char>(*unit++);
        const char16_t *const special = unit;
        while (unit != end && !isPlainAscii(*unit))
            ++unit;
        out = putEscaped(out, QStringView(special, unit));
    }
    return out;
}

// How many of the eight bytes at `bytes` stand as they are in an attribute value before the first that
// does not (a control, "&", "<", '"' or a byte beyond ASCII). A borrow of the bytewise tests only
// marks bytes after a byte truly marked, so the lowest mark is exact.
int plainAsciiPrefix(const char *bytes)
{
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    const auto below = [](std::uint64_t x, unsigned char n) { return (x - ones * n) & ~x & highBits; };
    const auto equal = [&](char c) { return below(word ^ (ones * static_cast<unsigned char>(c)), 1); };
    const std::uint64_t marks = (word & highBits) | below(word, 0x20) | equal('&') | equal('<') | equal('"');
    return std::countr_zero(marks) / 8;
}

// U+FFFE or U+FFFF, at a well-formed sequence of three bytes.
bool isUFFFEOrUFFFF(const char *sequence)
{
    return sequence[0] == '\xEF' && sequence[1] == '\xBF' && (sequence[2] == '\xBE' || sequence[2] == '\xBF');
}

// What putAttributeValue writes for platform::textOfUtf8(utf8), straight from the bytes, with room for
// maxEscapedBytesPerUnit per byte and wordSlack after; returns the end. Plain ASCII is copied eight
// bytes at a time, the sequences beyond ASCII as they are. nullptr when the bytes are not well-formed
// UTF-8: their decoding is left to Qt.
char *putUtf8AttributeValue(char *out, QByteArrayView utf8)
{
    const char *const bytes = utf8.data();
    const qsizetype size = utf8.size();
    qsizetype at = 0;
    while (at < size) {
        // Eight bytes written, as many kept as are plain: the room holds them. The last few bytes
        // are looked at in a word filled up with plain ones.
        const qsizetype left = size - at;
        const char *word = bytes + at;
        char lastBytes[8];
        if (left < 8) {
            std::memset(lastBytes, 'x', sizeof lastBytes);
            std::memcpy(lastBytes, word, size_t(left));
            word = lastBytes;
        }
        const qsizetype plain = std::min<qsizetype>(plainAsciiPrefix(word), left);
        std::memcpy(out, word, 8);
        out += plain;
        at += plain;
        if (plain == 8 || at == size)
            continue;
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            if (isAllowedInXml(byte))
                out = putEscapedCodePoint(out, byte);
            ++at;
            continue;
        }
        // A run of sequences beyond ASCII, copied at once up to its end or to U+FFFE or U+FFFF.
        const qsizetype run = at;
        qsizetype dropped = 0;
        while (at < size && static_cast<unsigned char>(bytes[at]) >= 0x80) {
            const qsizetype length = platform::wellFormedUtf8Length(utf8, at);
            if (length == 0)
                return nullptr;
            if (length == 3 && isUFFFEOrUFFFF(bytes + at)) {
                dropped = length;
                break;
            }
            at += length;
        }
        out = putText(out, std::string_view(bytes + run, size_t(at - run)));
        at += dropped;
    }
    return out;
}

// What the stream gathers before it hands a piece over.
constexpr size_t streamPieceSize = 256 * 1024;

bool isXmlWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void trim(QByteArray &text)
{
    qsizetype end = text.size();
    while (end > 0 && isXmlWhiteSpace(text[end - 1]))
        --end;
    text.truncate(end);
    qsizetype start = 0;
    while (start < text.size() && isXmlWhiteSpace(text[start]))
        ++start;
    text.remove(0, start);
}

} // namespace

void appendXmlText(std::string &out, QStringView text)
{
    forEachAllowed(text, [&out](char32_t c) { appendUtf8(out, c); });
}

void appendXmlText(std::string &out, QByteArrayView utf8)
{
    for (qsizetype i = 0; i < utf8.size();) {
        const auto [c, length] = decodeUtf8(utf8, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (isAllowedInXml(c))
            out.append(utf8.data() + i, static_cast<size_t>(length));
        i += length;
    }
}

const char *XmlElement::cleaned(QStringView value)
{
    buffer_->clear();
    appendXmlText(*buffer_, value);
    return buffer_->c_str();
}

const char *XmlElement::cleaned(QByteArrayView utf8Value)
{
    buffer_->clear();
    appendXmlText(*buffer_, utf8Value);
    return buffer_->c_str();
}

XmlElement &XmlElement::attribute(const char *name, QStringView value)
{
    node_.append_attribute(name).set_value(cleaned(value));
    return *this;
}

XmlElement &XmlElement::attribute(const char *name, QByteArrayView utf8Value)
{
    node_.append_attribute(name).set_value(cleaned(utf8Value));
    return *this;
}

XmlElement &XmlElement::field(const char *name, QStringView value)
{
    rnn = node_.append_child(name);
    rnn.append_child(pugi::node_pcdata).set_value(cleaned(value));
    return *this;
}

XmlElement XmlElement::record(const char *name) { return XmlElement(node_.append_child(name), buffer_); }

IndentedXmlWriter::IndentedXmlWriter(const char *rootName) : rootName_(rootName)
{
    rnxd = std::make_shared<pugi::xml_document>();
    pugi::xml_node declaration = rnxd->append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    rootNode_ = rnxd->append_child(rootName);
    rnr = rootNode_;
}

XmlElement IndentedXmlWriter::record(const char *name)
{
    rnn = rootNode_.append_child(name);
    return XmlElement(rnn, &buffer_);
}

QByteArray IndentedXmlWriter::finishedText()
{
    m_level(rootNode_, 0);
    QByteArray text;
    ByteArrayXmlWriter writer(text);
    rootNode_.root().print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    // The serialiser puts the declaration and the root on one line.
    const qsizetype rootStart = text.indexOf("<" + rootName_);
    if (rootStart >= 0)
        text.insert(rootStart, '\n');
    trim(text);
    text.append('\n');
    return text;
}

platform::Outcome IndentedXmlWriter::save(const QString &path, platform::LinkTarget link)
{
    return platform::saveWholeFile(path, finishedText(), link);
}

StreamedRecord &StreamedRecord::attribute(std::string_view name, QStringView value)
{
    stream_.attribute(name, value);
    return *this;
}

StreamedRecord &StreamedRecord::attribute(std::string_view name, QByteArrayView utf8Value)
{
    stream_.attribute(name, utf8Value);
    return *this;
}

XmlRecordStream::XmlRecordStream(const char *rootName, const platform::PieceSink &sink)
    : rootName_(rootName), sink_(sink), piece_(std::make_unique_for_overwrite<char[]>(streamPieceSize)),
      capacity_(streamPieceSize)
{
    append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<");
    append(rootName_);
}

StreamedRecord XmlRecordStream::record(const char *name)
{
    append(hasRecords_ ? "/>\n\t<" : ">\n\t<");
    append(name);
    hasRecords_ = true;
    return StreamedRecord(*this);
}

void XmlRecordStream::attribute(std::string_view name, QStringView value)
{
    char *start = startAttribute(name, size_t(value.size()));
    endAttribute(putAttributeValue(start, value));
}

void XmlRecordStream::attribute(std::string_view name, QByteArrayView utf8Value)
{
    char *start = startAttribute(name, size_t(utf8Value.size()));
    char *end = putUtf8AttributeValue(start, utf8Value);
    // The UTF-16 text has no more code units than the UTF-8 has bytes: it fits the same room.
    endAttribute(end ? end : putAttributeValue(start, platform::textOfUtf8(utf8Value)));
}

char *XmlRecordStream::startAttribute(std::string_view name, size_t valueUnits)
{
    char *out = room(name.size() + 4 + valueUnits * maxEscapedBytesPerUnit + wordSlack);
    *out++ = ' ';
    out = putText(out, name);
    *out++ = '=';
    *out++ = '"';
    return out;
}

void XmlRecordStream::endAttribute(char *valueEnd)
{
    *valueEnd++ = '"';
    size_ = static_cast<size_t>(valueEnd - piece_.get());
}

void XmlRecordStream::finish()
{
    if (hasRecords_) {
        append("/>\n</");
        append(rootName_);
        append(">\n");
    } else {
        append("/>\n");
    }
    handOver();
}

void XmlRecordStream::append(std::string_view text)
{
    size_ = static_cast<size_t>(putText(room(text.size()), text) - piece_.get());
}

char *XmlRecordStream::room(size_t bytes)
{
    if (size_ + bytes > capacity_)
        handOver();
    if (bytes > capacity_) {
        piece_ = std::make_unique_for_overwrite<char[]>(bytes);
        capacity_ = bytes;
    }
    return piece_.get() + size_;
}

void XmlRecordStream::handOver()
{
    if (size_ > 0)
        sink_(QByteArrayView(piece_.get(), static_cast<qsizetype>(size_)));
    size_ = 0;
}

platform::Outcome saveStreamedXml(const QString &path, const char *rootName,
                                  const std::function<void(XmlRecordStream &)> &records)
{
    return platform::saveWholeFile(path, [&](const platform::PieceSink &sink) {
        XmlRecordStream stream(rootName, sink);
        records(stream);
        stream.finish();
    });
}

void IndentedXmlWriter::releaseState()
{
    rnn = pugi::xml_node();
    rnxd.reset();
    rnr = pugi::xml_node();
}

} // namespace ZQ
