#include "records/xmlreader.h"

#include "platform/utf8.h"
#include "shell/texts.h"

namespace ZQ {

QString XmlAttributeList::value(const QByteArray &utf8Name) const
{
    return QString::fromUtf8(element_.attribute(utf8Name.constData()).value());
}

QByteArrayView XmlAttributeList::utf8Value(const QByteArray &utf8Name) const
{
    return QByteArrayView(element_.attribute(utf8Name.constData()).value());
}

platform::Outcome XmlEventReader::parse(QByteArray text)
{
    // Checked before the parse, which works in the text's own bytes.
    const qsizetype notUtf8At = platform::firstInvalidUtf8(text);
    pugi::xml_document document;
    // In place: the text is the document's storage, so a large file is not copied once more.
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), pugi::parse_default);
    if (!result)
        return platform::Outcome::failure(xml_not_well_formed()
                                              .arg(QString::fromUtf8(result.description()))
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

} // namespace ZQ
