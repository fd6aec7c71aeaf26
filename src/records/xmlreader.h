#pragma once
// The event-driven XML reader: a subclass implements the events it needs. The whole text is parsed
// first; only a well-formed text raises events, in document order, in one pass over the parsed
// document. So a reader that fills a table adds no row from a text it cannot read.
// A file can also be read as a stream (xmlstream.h), which raises the same events as they come and may
// give up part way: a reader read that way keeps its rows until the end of the document.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <pugixml.hpp>
#include <span>

#include "platform/outcome.h"
#include "records/xmlstream.h"

namespace ZQ {

// The attributes of one start tag, looked up by name.
class XmlAttributeList {
public:
    explicit XmlAttributeList(pugi::xml_node element) : element_(element) {}
    explicit XmlAttributeList(std::span<const XmlStreamAttribute> streamed) : streamed_(streamed) {}

    // The value of the attribute (the first one of that name); empty when there is none.
    QString value(const QByteArray &utf8Name) const;
    QString value(const QString &name) const { return value(name.toUtf8()); }
    // The same value as UTF-8 bytes, valid while the parsed text lives (during the event when streamed).
    QByteArrayView utf8Value(const QByteArray &utf8Name) const;
    // The same, for a record read like the one before: a streamed list first tries the attribute at
    // `hint`, where that record had the name, and leaves in `hint` where it found it.
    QByteArrayView utf8Value(const QByteArray &utf8Name, std::size_t &hint) const;

private:
    QByteArrayView streamedValue(QByteArrayView utf8Name, std::size_t &hint) const;

    pugi::xml_node element_;
    std::span<const XmlStreamAttribute> streamed_;
    // A look-up may start at a hint only where no two attributes share a name (-1 before it is known).
    mutable int distinctNames_ = -1;
};

class XmlEventReader {
public:
    virtual ~XmlEventReader() = default;

    // Parses `text` (UTF-8 unless a byte-order mark or its declaration names another encoding the
    // parser reads). A text that is not well-formed, or not valid UTF-8 where UTF-8 is read, raises no
    // event and gives the fault and where it lies, worded to follow the text's name.
    platform::Outcome parse(QByteArray text);
    // Reads the file at `path` as a stream. False when it cannot be opened or read or when the stream
    // gives up; the file is then to be read whole with parse(), which finds and words the fault.
    bool parseStreamed(const QString &path);

protected:
    virtual void Event_StartDocument() {}
    virtual void Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
    {
        Q_UNUSED(name);
        Q_UNUSED(attributeList);
    }
    virtual void Event_EndDocument() {}

private:
    class StreamEvents;
    void raiseEvents(const pugi::xml_document &document);
};

// `text` without the character references that the parser reads as U+0000 ("&#0;", "&#x00;"), which
// XML does not allow: the parser would end the value at the character, losing the rest. Only those
// in text and in attribute values go, found by walking the markup as the parser does; comments,
// CDATA sections, processing instructions and the document type keep their text as it is.
QByteArray withoutNulReferences(QByteArray text);

namespace testing {
// The size of the pieces a stream reads; 0 restores the default.
void setXmlPieceSize(qsizetype size);
} // namespace testing

} // namespace ZQ
