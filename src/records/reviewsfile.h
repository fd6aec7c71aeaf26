#pragma once
// The reviews file of an application (its identifier followed by "_R.xml"): one `vurova` element per
// row of the review table.


#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "records/xmlreader.h"

namespace ZQ {

// Writes the reviews file of the selected application from the review table; nothing when either
// table has no rows. The review fetch's writer is this one, followed by its own steps: it empties
// ZQ::str3 unless the result is NothingToWrite, then releases the fetch state.
WriteResult xml_create_reviews();
// Refills the review table from the reviews file of the selected application. The star counts are
// left to the caller.
void xml_load_reviews();

// The reader of a reviews file: one review row per `vurova` element, wherever it stands. The rows go
// into the review table together at the end of the document, so a read that stops part way adds none.
class XR01 : public XmlEventReader {
public:
    XR01();

protected:
    void Event_StartElement(const QString &name, const XmlAttributeList &attributeList) override;
    void Event_EndDocument() override;
    void Event_StartDocument() override;

private:
    RecordFields fields_;
    PackedRows rows_;
};

} // namespace ZQ
