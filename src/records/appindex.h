#pragma once
// The application index file "_ZQ.xml": one `application` element per row of the application table,
// the only file from which that table is rebuilt.

#include <QString>
#include <QStringList>

#include "records/recordfiles.h"
#include "records/xmlreader.h"

namespace ZQ {

class TableRows;

// Writes the index file from the application table; nothing when the table has no rows.
WriteResult xml_create_app();
// The same from `applications`, rows of application cells.
WriteResult xml_create_app(const TableRows &applications);
// Empties the application table and fills it from the index file. Selects no row.
void xml_load_app();

// The reader of the index file: one application row per `application` element, wherever it stands.
// A row whose identifier is not 1 to 18 digits is left out and listed in `leftOut`.
class XR00 : public XmlEventReader {
public:
    XR00();

    QStringList leftOut; // "name" (identifier) of each row left out

protected:
    void Event_StartElement(const QString &name, const XmlAttributeList &attributeList) override;
    void Event_EndDocument() override;

private:
    RecordFields fields_;
};

} // namespace ZQ
