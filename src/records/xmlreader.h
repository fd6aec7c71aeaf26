#pragma once
// The event-driven XML reader: a subclass implements the events it needs. The whole text is parsed
// first; only a well-formed text raises events, in document order, in one pass over the parsed
// document. So a reader that fills a table adds no row from a text it cannot read.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <pugixml.hpp>

#include "platform/outcome.h"

namespace ZQ {

// The attributes of one start tag, looked up by name.
class XmlAttributeList {
public:
    explicit XmlAttributeList(pugi::xml_node element) : element_(element) {}

    // The value of the attribute (the first one of that name); empty when there is none.
    QString value(const QByteArray &utf8Name) const;
    QString value(const QString &name) const { return value(name.toUtf8()); }
    // The same value as UTF-8 bytes, valid while the parsed text lives.
    QByteArrayView utf8Value(const QByteArray &utf8Name) const;

private:
    pugi::xml_node element_;
};

class XmlEventReader {
public:
    virtual ~XmlEventReader() = default;

    // Parses `text` (UTF-8 unless a byte-order mark or its declaration names another encoding the
    // parser reads). A text that is not well-formed, or not valid UTF-8 where UTF-8 is read, raises no
    // event and gives the fault and where it lies, worded to follow the text's name.
    platform::Outcome parse(QByteArray text);

protected:
    virtual void Event_StartDocument() {}
    virtual void Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
    {
        Q_UNUSED(name);
        Q_UNUSED(attributeList);
    }
    virtual void Event_EndDocument() {}

private:
    void raiseEvents(const pugi::xml_document &document);
};

} // namespace ZQ
