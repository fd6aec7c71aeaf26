#include "records/xmlreader.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/utf8.h"
#include "shell/texts.h"

namespace ZQ {

QString XmlAttributeList::value(const QByteArray &utf8Name) const { return QString::fromUtf8(utf8Value(utf8Name)); }

QByteArrayView XmlAttributeList::utf8Value(const QByteArray &utf8Name) const
{
    std::size_t hint = 0;
    return utf8Value(utf8Name, hint);
}

QByteArrayView XmlAttributeList::utf8Value(const QByteArray &utf8Name, std::size_t &hint) const
{
    if (element_)
        return QByteArrayView(element_.attribute(utf8Name.constData()).value());
    if (utf8Name.isEmpty())
        return ""; // no attribute has an empty name
    return streamedValue(utf8Name, hint);
}

namespace {

// The bytes at `at` and `at + size - sizeof(Word)` (which may overlap), for names of sizeof(Word) to
// 2 * sizeof(Word) bytes.
template <class Word> std::pair<Word, Word> ends(const char *at, qsizetype size)
{
    std::pair<Word, Word> words;
    std::memcpy(&words.first, at, sizeof(Word));
    std::memcpy(&words.second, at + size - qsizetype(sizeof(Word)), sizeof(Word));
    return words;
}

// Names differ mostly in their length or their last letter, which are compared first; short names are
// compared in two words.
bool sameName(QByteArrayView name, QByteArrayView wanted)
{
    const qsizetype size = name.size();
    if (size != wanted.size() || name.back() != wanted.back())
        return false;
    if (size >= 8 && size <= 16)
        return ends<std::uint64_t>(name.data(), size) == ends<std::uint64_t>(wanted.data(), size);
    if (size >= 4 && size < 8)
        return ends<std::uint32_t>(name.data(), size) == ends<std::uint32_t>(wanted.data(), size);
    return std::memcmp(name.data(), wanted.data(), std::size_t(size)) == 0;
}

// False when two names may be the same; a few distinct names may be taken for the same.
bool haveDistinctNames(std::span<const XmlStreamAttribute> attributes)
{
    std::uint64_t seen = 0;
    for (const XmlStreamAttribute &attribute : attributes) {
        const QByteArrayView name = attribute.name;
        const std::uint64_t bit = std::uint64_t(1) << ((name.size() * 7 + name.back() * 3 + name.front()) & 63);
        if (seen & bit)
            return false;
        seen |= bit;
    }
    return true;
}

} // namespace

// The first attribute of that name, as in a parsed document.
QByteArrayView XmlAttributeList::streamedValue(QByteArrayView utf8Name, std::size_t &hint) const
{
    if (distinctNames_ < 0)
        distinctNames_ = haveDistinctNames(streamed_) ? 1 : 0;
    const std::size_t count = streamed_.size();
    std::size_t at = distinctNames_ && hint < count ? hint : 0;
    for (std::size_t tried = 0; tried < count; ++tried, ++at) {
        if (at == count)
            at = 0;
        if (sameName(streamed_[at].name, utf8Name)) {
            hint = at;
            return streamed_[at].value;
        }
    }
    return "";
}

namespace {

qsizetype &pieceSize()
{
    static qsizetype size = defaultXmlPieceSize;
    return size;
}

} // namespace

// The stream's events as the reader's own.
class XmlEventReader::StreamEvents : public XmlStreamHandler {
public:
    explicit StreamEvents(XmlEventReader &reader) : reader_(reader) {}

    void startDocument() override { reader_.Event_StartDocument(); }
    void startElement(QByteArrayView name, std::span<const XmlStreamAttribute> attributes) override
    {
        // Most elements share their name: it is made a QString once.
        if (name != lastName_) {
            lastName_ = name.toByteArray();
            lastNameText_ = QString::fromUtf8(name);
        }
        reader_.Event_StartElement(lastNameText_, XmlAttributeList(attributes));
    }
    void endDocument() override { reader_.Event_EndDocument(); }

private:
    XmlEventReader &reader_;
    QByteArray lastName_;
    QString lastNameText_;
};

namespace {

// The parser's kind of fault, in the program's own words.
QString describeFault(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_unrecognized_tag:
        return xml_fault_tag();
    case pugi::status_bad_pi:
        return xml_fault_instruction();
    case pugi::status_bad_comment:
        return xml_fault_comment();
    case pugi::status_bad_cdata:
        return xml_fault_cdata();
    case pugi::status_bad_doctype:
        return xml_fault_doctype();
    case pugi::status_bad_pcdata:
        return xml_fault_text();
    case pugi::status_bad_start_element:
        return xml_fault_start_tag();
    case pugi::status_bad_attribute:
        return xml_fault_attribute();
    case pugi::status_bad_end_element:
        return xml_fault_end_tag();
    case pugi::status_end_element_mismatch:
        return xml_fault_mismatch();
    case pugi::status_no_document_element:
        return xml_fault_no_root();
    case pugi::status_out_of_memory:
        return xml_fault_memory();
    default:
        return xml_fault_other();
    }
}

} // namespace

bool XmlEventReader::parseStreamed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    StreamEvents events(*this);
    return scanXmlStream(file, events, pieceSize());
}

platform::Outcome XmlEventReader::parse(QByteArray text)
{
    // Checked before the parse, which works in the text's own bytes.
    const qsizetype notUtf8At = platform::firstInvalidUtf8(text);
    text = withoutNulReferences(std::move(text));
    pugi::xml_document document;
    // In place: the text is the document's storage, so a large file is not copied once more.
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), pugi::parse_default);
    if (!result)
        return platform::Outcome::failure(xml_not_well_formed()
                                              .arg(describeFault(result.status))
                                              .arg(result.offset));
    // Bytes read as UTF-8 must be UTF-8: a text in another encoding that it does not declare would
    // come out with replacement characters, and its original bytes would be lost at the next write.
    if (result.encoding == pugi::encoding_utf8 && notUtf8At >= 0)
        return platform::Outcome::failure(error_not_utf8().arg(notUtf8At));
    raiseEvents(document);
    return platform::Outcome::success();
}

// Elements in document order, without recursion, so that deep nesting cannot exhaust the stack.
void XmlEventReader::raiseEvents(const pugi::xml_document &document)
{
    Event_StartDocument();
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element)
            Event_StartElement(QString::fromUtf8(node.name()), XmlAttributeList(node));
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    Event_EndDocument();
}

namespace {

// The length of the character reference at `at` ('&') when the parser reads it as U+0000, else 0. Its
// count wraps at 2^32, so "&#4294967296;" is one too.
qsizetype nulReferenceLength(QByteArrayView text, qsizetype at)
{
    qsizetype end = at + 1;
    if (end == text.size() || text[end++] != '#')
        return 0;
    const int base = end < text.size() && text[end] == 'x' ? 16 : 10;
    if (base == 16)
        ++end;
    const qsizetype digits = end;
    std::uint32_t value = 0;
    for (int digit = 0; end < text.size() && (digit = xmlDigitValue(text[end], base)) >= 0; ++end)
        value = value * std::uint32_t(base) + std::uint32_t(digit);
    return end > digits && end < text.size() && text[end] == ';' && value == 0 ? end + 1 - at : 0;
}

// The position after the first `close` at or after `from`, or the text's end.
qsizetype after(QByteArrayView text, qsizetype from, QByteArrayView close)
{
    const qsizetype found = text.indexOf(close, from);
    return found < 0 ? text.size() : found + close.size();
}

// After the quoted literal that starts at `at`.
qsizetype afterQuoted(QByteArrayView text, qsizetype at) { return after(text, at + 1, text.sliced(at, 1)); }

// After the section at `at` ("<![") of a document type, which may hold others.
qsizetype afterIgnoredSection(QByteArrayView text, qsizetype at)
{
    int depth = 0;
    while (at < text.size()) {
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("<![")) {
            ++depth;
            at += 3;
        } else if (rest.startsWith("]]>")) {
            at += 3;
            if (--depth == 0)
                return at;
        } else {
            ++at;
        }
    }
    return at;
}

// After the document type (or other declaration) at `at` ("<!"): its quoted literals, comments,
// processing instructions and sections are passed whole, and its inner declarations nest.
qsizetype afterDeclaration(QByteArrayView text, qsizetype at)
{
    int depth = 0;
    at += 2;
    while (at < text.size()) {
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("<!--"))
            at = after(text, at + 4, "-->");
        else if (rest.startsWith("<!["))
            at = afterIgnoredSection(text, at);
        else if (rest.startsWith("<?"))
            at = after(text, at + 2, "?>");
        else if (rest.front() == '"' || rest.front() == '\'')
            at = afterQuoted(text, at);
        else if (rest.front() == '>' && depth == 0)
            return at + 1;
        else {
            if (rest.front() == '<')
                ++depth;
            else if (rest.front() == '>')
                --depth;
            ++at;
        }
    }
    return at;
}

// Copies an XML text without the references to U+0000 that the parser would read, that is those in
// its text and in its attribute values. It walks the markup as the parser does, so that a "<!--" in a
// value or a quote in a comment does not mislead it.
class NulReferenceDrop {
public:
    explicit NulReferenceDrop(const QByteArray &text) : text_(text) {}

    QByteArray result()
    {
        qsizetype at = 0;
        while (at < text_.size()) {
            qsizetype open = text_.indexOf('<', at);
            if (open < 0)
                open = text_.size();
            dropWithin(at, open);
            at = open < text_.size() ? afterMarkup(open) : open;
        }
        if (keptUpTo_ == 0)
            return text_;
        kept_.append(QByteArrayView(text_).sliced(keptUpTo_));
        return kept_;
    }

private:
    // After the markup at `at` ('<'); comments, CDATA sections, processing instructions and
    // declarations keep their text as it is.
    qsizetype afterMarkup(qsizetype at)
    {
        const QByteArrayView text(text_);
        const QByteArrayView rest = text.sliced(at);
        if (rest.startsWith("<!--"))
            return after(text, at + 4, "-->");
        if (rest.startsWith("<![CDATA["))
            return after(text, at + 9, "]]>");
        if (rest.startsWith("<?"))
            return after(text, at + 2, "?>");
        if (rest.startsWith("<!"))
            return afterDeclaration(text, at);
        return afterTag(at);
    }

    // After the tag at `at`, which ends at the first ">" outside its quoted values.
    qsizetype afterTag(qsizetype at)
    {
        const QByteArrayView text(text_);
        for (++at; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '>')
                return at + 1;
            if (c == '"' || c == '\'') {
                qsizetype close = text.indexOf(c, at + 1);
                if (close < 0)
                    close = text.size();
                dropWithin(at + 1, close);
                at = close;
            }
        }
        return text.size();
    }

    // Drops the references to U+0000 that start in [from, to).
    void dropWithin(qsizetype from, qsizetype to)
    {
        const QByteArrayView span = QByteArrayView(text_).sliced(from, to - from);
        for (qsizetype amp = span.indexOf('&'); amp >= 0; amp = span.indexOf('&', amp + 1)) {
            const qsizetype at = from + amp;
            if (const qsizetype length = nulReferenceLength(text_, at)) {
                kept_.append(QByteArrayView(text_).sliced(keptUpTo_, at - keptUpTo_));
                keptUpTo_ = at + length;
            }
        }
    }

    const QByteArray &text_;
    QByteArray kept_;
    qsizetype keptUpTo_ = 0;
};

} // namespace

QByteArray withoutNulReferences(QByteArray text)
{
    // A text in UTF-16 or UTF-32 has zero bytes; its references are not these bytes.
    if (!text.contains("&#") || text.contains('\0'))
        return text;
    return NulReferenceDrop(text).result();
}

namespace testing {

void setXmlPieceSize(qsizetype size) { pieceSize() = size > 0 ? size : defaultXmlPieceSize; }

} // namespace testing
} // namespace ZQ
