#pragma once
// Reads an XML file as a stream: piece by piece, without building a tree and without ever holding the
// whole text. It reads only a plain subset of XML, the one the program writes, and reads it exactly as
// the whole-text reader (xmlreader.h) does; on anything else it gives up, and the caller reads the file
// whole instead, so that faults are found and told in one place.
//
// The subset: an optional UTF-8 byte-order mark; an XML declaration at the very start whose encoding,
// if it names one, is UTF-8; comments and processing instructions; one root element; elements with
// attributes in single or double quotes; text content; the five predefined entities and character
// references of characters that XML allows, in attribute values. The text must be valid UTF-8
// without NUL bytes. In attribute values a tab, a line feed, a carriage return and a carriage return
// followed by a line feed each become one space, as the whole-text reader gives them.

#include <QByteArrayView>
#include <span>

class QIODevice;

namespace ZQ {

struct XmlStreamAttribute {
    QByteArrayView name;
    // UTF-8, with entities and character references replaced.
    QByteArrayView value;
};

// What the stream raises, in document order. The views are valid during the call only.
class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;

    virtual void startDocument() = 0;
    virtual void startElement(QByteArrayView name, std::span<const XmlStreamAttribute> attributes) = 0;
    virtual void endDocument() = 0;
};

inline constexpr qsizetype defaultXmlPieceSize = qsizetype(1) << 20;

// Reads `input` in pieces of `pieceSize` bytes and raises the events of its text. True when the whole
// text was read and endDocument() raised; false when it gave up (a read error, a text outside the
// subset or not well-formed), possibly after some events: a handler keeps what it gets until
// endDocument().
bool scanXmlStream(QIODevice &input, XmlStreamHandler &handler, qsizetype pieceSize = defaultXmlPieceSize);

// The value of `c` as a digit of a character reference in `base` (10 or 16, either letter case), or -1.
int xmlDigitValue(char c, int base);

} // namespace ZQ
