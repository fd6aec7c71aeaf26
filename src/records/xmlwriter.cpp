#include "records/xmlwriter.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/atomicwriter.h"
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

// Writes `c` as UTF-8 at `out`; returns the end.
char *putUtf8(char *out, char32_t c)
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

void appendUtf8(std::string &out, char32_t c)
{
    char bytes[4];
    out.append(bytes, static_cast<size_t>(putUtf8(bytes, c) - bytes));
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the well-formed UTF-8 sequence at `at` and its length; length 0 when the bytes
// there are not one (stray continuation, truncation, overlong form, surrogate, beyond U+10FFFF).
std::pair<char32_t, qsizetype> decodeUtf8(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    qsizetype length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return {0, 0};
    }
    if (at + length > bytes.size())
        return {0, 0};
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(byte(at + i)))
            return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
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

// The most bytes a UTF-16 code unit takes once escaped ("&quot;").
constexpr size_t maxEscapedBytesPerUnit = 6;

// Cleaned and escaped as the serialiser escapes an attribute value in double quotes: "&", "<" and
// '"' by entity, the controls left (TAB, LF, CR) by two-digit character reference.
char *putEscaped(char *out, QStringView text)
{
    forEachAllowed(text, [&out](char32_t c) {
        switch (c) {
        case '&':
            out = putText(out, "&amp;");
            break;
        case '<':
            out = putText(out, "&lt;");
            break;
        case '"':
            out = putText(out, "&quot;");
            break;
        default:
            if (c < 0x20) {
                const char reference[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
                out = putText(out, std::string_view(reference, sizeof reference));
            } else {
                out = putUtf8(out, c);
            }
        }
    });
    return out;
}

// An ASCII code unit that stands as it is in an attribute value.
bool isPlainAscii(char16_t unit) { return unit >= 0x20 && unit < 0x80 && unit != '&' && unit != '<' && unit != '"'; }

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

StreamedRecord &StreamedRecord::attribute(const char *name, QStringView value)
{
    stream_.attribute(name, value);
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

void XmlRecordStream::attribute(const char *name, QStringView value)
{
    append(" ");
    append(name);
    append("=\"");
    char *end = putAttributeValue(room(static_cast<size_t>(value.size()) * maxEscapedBytesPerUnit), value);
    size_ = static_cast<size_t>(end - piece_.get());
    append("\"");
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
