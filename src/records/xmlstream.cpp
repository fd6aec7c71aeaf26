#include "records/xmlstream.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ZQ {
namespace {

enum class Step {
    Next,     // a token was read; go on
    NeedMore, // the token goes on past the bytes read so far
    Done,     // the text ended after its root element
    GiveUp,
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Names in ASCII only: the whole-text reader takes other bytes too, which this reader leaves to it.
constexpr bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }

constexpr auto nameCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 128; ++c)
        table[std::size_t(c)] = isNameStart(char(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return table;
}();

bool isNameChar(char c) { return nameCharacters[static_cast<unsigned char>(c)]; }

const char *skipBlanks(const char *at, const char *end)
{
    while (at < end && isBlank(*at))
        ++at;
    return at;
}

const char *skipName(const char *at, const char *end)
{
    while (at < end && isNameChar(*at))
        ++at;
    return at;
}

// The first `pattern` in [at, end), or nullptr.
const char *find(const char *at, const char *end, QByteArrayView pattern)
{
    const qsizetype found = QByteArrayView(at, end - at).indexOf(pattern);
    return found < 0 ? nullptr : at + found;
}

bool isXmlCharacter(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// "#65" or "#x41" (a lower-case x, as the whole-text reader takes it) naming a character XML allows.
bool parseCharacterReference(QByteArrayView reference, char32_t &code)
{
    const bool hex = reference.startsWith("#x");
    const QByteArrayView digits = reference.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return false;
    code = 0;
    for (const char digit : digits) {
        const int value = xmlDigitValue(digit, hex ? 16 : 10);
        if (value < 0)
            return false;
        code = code * (hex ? 16 : 10) + char32_t(value);
        if (code > 0x10FFFF)
            return false;
    }
    return isXmlCharacter(code);
}

// Replaces the entity or character reference at `at` ('&') by its UTF-8 at `out`; the position after
// it, or nullptr for anything else.
const char *decodeReference(const char *at, const char *end, char *&out)
{
    static constexpr struct {
        QByteArrayView name;
        char character;
    } entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const char *name = at + 1;
    const auto *semicolon = static_cast<const char *>(std::memchr(name, ';', std::size_t(end - name)));
    if (!semicolon)
        return nullptr;
    const QByteArrayView reference(name, semicolon - name);
    if (reference.startsWith('#')) {
        char32_t code = 0;
        if (!parseCharacterReference(reference, code))
            return nullptr;
        out = platform::putUtf8(out, code);
        return semicolon + 1;
    }
    for (const auto &entity : entities) {
        if (reference == entity.name) {
            *out++ = entity.character;
            return semicolon + 1;
        }
    }
    return nullptr;
}

bool isSpecialByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '&' || c == '<'; }

// The first byte of [at, end) that an attribute value does not keep as it stands, or `end`: most values
// have none. With `quote`, the value's closing quote stops the search as well.
const char *findSpecialByte(const char *at, const char *end, char quote = '&')
{
#ifdef __SSE2__
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i closing = _mm_set1_epi8(quote);
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        const __m128i markup = _mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand), _mm_cmpeq_epi8(bytes, lessThan));
        const __m128i stops = _mm_or_si128(_mm_or_si128(control, markup), _mm_cmpeq_epi8(bytes, closing));
        if (const int found = _mm_movemask_epi8(stops))
            return at + __builtin_ctz(unsigned(found));
    }
#endif
    return std::find_if(at, end, [quote](char c) { return isSpecialByte(c) || c == quote; });
}

// Writes the value of the raw bytes [at, end) to `out` as the whole-text reader gives it: references
// replaced, a tab, a line feed, a carriage return or a carriage return and a line feed as one space.
// `special` is the first byte to replace. The end of what it wrote, or nullptr for bytes outside the
// subset.
char *decodeValue(const char *at, const char *special, const char *end, char *out)
{
    while (true) {
        std::memcpy(out, at, std::size_t(special - at));
        out += special - at;
        at = special;
        if (at == end)
            return out;
        const char c = *at;
        if (c == '&') {
            at = decodeReference(at, end, out);
            if (!at)
                return nullptr;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            ++at;
            if (c == '\r' && at < end && *at == '\n')
                ++at;
            *out++ = ' ';
        } else {
            return nullptr;
        }
        special = findSpecialByte(at, end);
    }
}

// One pseudo-attribute of the declaration after blanks: its name, "=" and its quoted value; `at`
// moves past it.
bool readPseudoAttribute(const char *&at, const char *end, QByteArrayView &name, QByteArrayView &value)
{
    const char *nameStart = skipBlanks(at, end);
    const char *nameEnd = skipName(nameStart, end);
    const char *equals = skipBlanks(nameEnd, end);
    if (equals == end || *equals != '=')
        return false;
    const char *quote = skipBlanks(equals + 1, end);
    if (quote == end || (*quote != '"' && *quote != '\''))
        return false;
    const auto *close = static_cast<const char *>(std::memchr(quote + 1, *quote, std::size_t(end - quote - 1)));
    if (!close)
        return false;
    name = QByteArrayView(nameStart, nameEnd);
    value = QByteArrayView(quote + 1, close);
    at = close + 1;
    return true;
}

bool isVersionNumber(QByteArrayView value)
{
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// The declaration between "<?xml" and "?>": the version, then the encoding (UTF-8 only) and standalone
// if given, in that order, each after blanks.
bool isPlainDeclaration(const char *at, const char *end)
{
    static constexpr QByteArrayView order[] = {"version", "encoding", "standalone"};
    qsizetype last = -1;
    while (skipBlanks(at, end) != end) {
        QByteArrayView name;
        QByteArrayView value;
        if (!isBlank(*at) || !readPseudoAttribute(at, end, name, value))
            return false;
        const qsizetype index = std::find(std::begin(order), std::end(order), name) - std::begin(order);
        const bool valid = index == 0   ? isVersionNumber(value)
                           : index == 1 ? value.compare("utf-8", Qt::CaseInsensitive) == 0
                           : index == 2 ? value == "yes" || value == "no"
                                        : false;
        if (!valid || index <= last || (last < 0 && index != 0))
            return false;
        last = index;
    }
    return last >= 0;
}

// Bytes at the end of [at, end) that begin a UTF-8 sequence not yet complete.
qsizetype unfinishedSequence(const char *at, const char *end)
{
    for (qsizetype back = 1; back <= 3 && back <= end - at; ++back) {
        const auto byte = static_cast<unsigned char>(end[-back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (byte < 0xC0)
            return 0;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return length > back ? back : 0;
    }
    return 0;
}

class StreamScanner {
public:
    StreamScanner(QIODevice &input, XmlStreamHandler &handler, qsizetype pieceSize)
        : input_(input), handler_(handler), pieceSize_(std::max<qsizetype>(1, pieceSize))
    {
    }

    bool run()
    {
        if (!runPart(&StreamScanner::byteOrderMark) || !runPart(&StreamScanner::declaration))
            return false;
        handler_.startDocument();
        if (!runPart(&StreamScanner::tokens))
            return false;
        handler_.endDocument();
        return true;
    }

private:
    // Runs `part` until it is done, reading pieces while it needs more.
    bool runPart(Step (StreamScanner::*part)())
    {
        while (true) {
            switch ((this->*part)()) {
            case Step::Next:
            case Step::Done:
                return true;
            case Step::NeedMore:
                if (atEnd_ || !readPiece())
                    return false;
                break;
            case Step::GiveUp:
                return false;
            }
        }
    }

    // The bytes not consumed go to the front, then the next piece follows them. False on a read error,
    // a NUL byte or bytes that are not UTF-8.
    bool readPiece()
    {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, std::size_t(end_ - begin_));
            end_ -= begin_;
            checkedEnd_ -= begin_;
            begin_ = 0;
        }
        // A token that runs over many pieces is read on in pieces as long as what is held, so that
        // it is scanned again a few times only.
        const qsizetype wanted = end_ >= 8 * pieceSize_ ? end_ : pieceSize_;
        if (qsizetype(buffer_.size()) < end_ + wanted)
            buffer_.resize(std::size_t(end_ + wanted));
        const qint64 read = input_.read(buffer_.data() + end_, wanted);
        if (read < 0)
            return false;
        if (read == 0) {
            atEnd_ = true;
            return checkedEnd_ == end_;
        }
        end_ += qsizetype(read);
        return checkNewBytes();
    }

    // Only checked bytes are scanned; a sequence cut by the piece's end waits for the next piece.
    bool checkNewBytes()
    {
        const char *from = buffer_.data() + checkedEnd_;
        const char *to = buffer_.data() + end_;
        to -= unfinishedSequence(from, to);
        if (std::memchr(from, 0, std::size_t(to - from)) || platform::firstInvalidUtf8(QByteArrayView(from, to)) >= 0)
            return false;
        checkedEnd_ = to - buffer_.data();
        return true;
    }

    const char *at() const { return buffer_.data() + begin_; }
    const char *end() const { return buffer_.data() + checkedEnd_; }
    void consumeTo(const char *position) { begin_ = position - buffer_.data(); }

    Step byteOrderMark()
    {
        constexpr QByteArrayView mark("\xEF\xBB\xBF");
        if (end() - at() < mark.size())
            return atEnd_ ? Step::Next : Step::NeedMore;
        if (QByteArrayView(at(), mark.size()) == mark)
            consumeTo(at() + mark.size());
        return Step::Next;
    }

    Step declaration()
    {
        constexpr QByteArrayView opening("<?xml");
        if (end() - at() <= opening.size())
            return atEnd_ ? Step::Next : Step::NeedMore;
        if (QByteArrayView(at(), opening.size()) != opening || !isBlank(at()[opening.size()]))
            return Step::Next;
        const char *close = find(at() + opening.size(), end(), "?>");
        if (!close)
            return Step::NeedMore;
        if (!isPlainDeclaration(at() + opening.size(), close))
            return Step::GiveUp;
        consumeTo(close + 2);
        return Step::Next;
    }

    Step tokens()
    {
        Step step = Step::Next;
        while (step == Step::Next)
            step = token();
        return step;
    }

    Step token()
    {
        const char *p = at();
        if (p == end()) {
            if (!atEnd_)
                return Step::NeedMore;
            return rootSeen_ && openNames_.empty() ? Step::Done : Step::GiveUp;
        }
        if (*p != '<')
            return nameStarts_.empty() ? blanks() : text();
        if (p + 1 == end())
            return Step::NeedMore;
        switch (p[1]) {
        case '/':
            return endTag();
        case '!':
            return comment();
        case '?':
            return processingInstruction();
        default:
            return isNameStart(p[1]) ? startTag() : Step::GiveUp;
        }
    }

    // Outside the root element only blanks stand between the other tokens.
    Step blanks()
    {
        const char *p = skipBlanks(at(), end());
        if (p < end() && *p != '<')
            return Step::GiveUp;
        consumeTo(p);
        return Step::Next;
    }

    Step text()
    {
        const auto *open = static_cast<const char *>(std::memchr(at(), '<', std::size_t(end() - at())));
        consumeTo(open ? open : end());
        return Step::Next;
    }

    Step comment()
    {
        constexpr QByteArrayView opening("<!--");
        if (end() - at() < opening.size())
            return Step::NeedMore;
        if (QByteArrayView(at(), opening.size()) != opening)
            return Step::GiveUp; // a document type, a CDATA section
        const char *close = find(at() + opening.size(), end(), "-->");
        if (!close)
            return Step::NeedMore;
        consumeTo(close + 3);
        return Step::Next;
    }

    Step processingInstruction()
    {
        const char *target = at() + 2;
        const char *targetEnd = skipName(target, end());
        if (targetEnd == end())
            return Step::NeedMore;
        if (targetEnd == target || !isNameStart(*target) ||
            QByteArrayView(target, targetEnd).compare("xml", Qt::CaseInsensitive) == 0)
            return Step::GiveUp;
        const char *close = find(targetEnd, end(), "?>");
        if (!close)
            return Step::NeedMore;
        consumeTo(close + 2);
        return Step::Next;
    }

    Step endTag()
    {
        const auto *close = static_cast<const char *>(std::memchr(at(), '>', std::size_t(end() - at())));
        if (!close)
            return Step::NeedMore;
        if (nameStarts_.empty())
            return Step::GiveUp;
        const char *name = at() + 2;
        const char *nameEnd = skipName(name, close);
        if (QByteArrayView(name, nameEnd) != openName() || skipBlanks(nameEnd, close) != close)
            return Step::GiveUp;
        openNames_.resize(nameStarts_.back());
        nameStarts_.pop_back();
        consumeTo(close + 1);
        return Step::Next;
    }

    QByteArrayView openName() const
    {
        return QByteArrayView(openNames_).sliced(qsizetype(nameStarts_.back()));
    }

    Step startTag()
    {
        const char *const limit = end();
        const char *name = at() + 1;
        const char *p = skipName(name, limit);
        if (p == limit)
            return Step::NeedMore;
        if (rootSeen_ && nameStarts_.empty())
            return Step::GiveUp; // a second root
        const QByteArrayView elementName(name, p);
        // Decoded values are never longer than their raw bytes, so their room is made once per tag.
        if (decoded_.size() < std::size_t(limit - p))
            decoded_.resize(std::size_t(limit - p));
        char *out = decoded_.data();
        attributes_.clear();
        while (true) {
            const char *blankStart = p;
            p = skipBlanks(p, limit);
            if (p == limit)
                return Step::NeedMore;
            if (*p == '>' || *p == '/') {
                if (*p == '/' && p + 1 == limit)
                    return Step::NeedMore;
                if (*p == '/' && p[1] != '>')
                    return Step::GiveUp;
                const bool empty = *p == '/';
                consumeTo(p + (empty ? 2 : 1));
                element(elementName, empty);
                return Step::Next;
            }
            if (p == blankStart || !isNameStart(*p))
                return Step::GiveUp;
            const Step attribute = readAttribute(p, limit, out);
            if (attribute != Step::Next)
                return attribute;
        }
    }

    // The attribute at `p`: its name, "=" and its quoted value; `p` and `out` move past it.
    Step readAttribute(const char *&p, const char *limit, char *&out)
    {
        const char *name = p;
        const char *nameEnd = skipName(name, limit);
        const char *equals = skipBlanks(nameEnd, limit);
        if (equals == limit)
            return Step::NeedMore;
        if (*equals != '=')
            return Step::GiveUp;
        const char *quote = skipBlanks(equals + 1, limit);
        if (quote == limit)
            return Step::NeedMore;
        if (*quote != '"' && *quote != '\'')
            return Step::GiveUp;
        const char *value = quote + 1;
        const char *stop = findSpecialByte(value, limit, *quote);
        if (stop == limit)
            return Step::NeedMore;
        const auto *close = *stop == *quote ? stop : static_cast<const char *>(std::memchr(stop, *quote, std::size_t(limit - stop)));
        if (!close)
            return Step::NeedMore;
        QByteArrayView decoded(value, close);
        if (stop != close) {
            char *decodedEnd = decodeValue(value, stop, close, out);
            if (!decodedEnd)
                return Step::GiveUp;
            decoded = QByteArrayView(out, decodedEnd);
            out = decodedEnd;
        }
        attributes_.push_back({QByteArrayView(name, nameEnd), decoded});
        p = close + 1;
        return Step::Next;
    }

    void element(QByteArrayView name, bool empty)
    {
        rootSeen_ = true;
        handler_.startElement(name, attributes_);
        if (!empty) {
            nameStarts_.push_back(openNames_.size());
            openNames_.append(name.data(), std::size_t(name.size()));
        }
    }

    QIODevice &input_;
    XmlStreamHandler &handler_;
    const qsizetype pieceSize_;
    std::vector<char> buffer_;
    qsizetype begin_ = 0;      // the first byte not consumed
    qsizetype checkedEnd_ = 0; // the end of the bytes checked: UTF-8 without NUL
    qsizetype end_ = 0;        // the end of the bytes read
    bool atEnd_ = false;
    bool rootSeen_ = false;
    std::string openNames_; // the names of the open elements, one after the other
    std::vector<std::size_t> nameStarts_;
    std::vector<char> decoded_;
    std::vector<XmlStreamAttribute> attributes_;
};

} // namespace

int xmlDigitValue(char c, int base)
{
    int value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        value = (c | 0x20) - 'a' + 10;
    return value < base ? value : -1;
}

bool scanXmlStream(QIODevice &input, XmlStreamHandler &handler, qsizetype pieceSize)
{
    return StreamScanner(input, handler, pieceSize).run();
}

} // namespace ZQ
