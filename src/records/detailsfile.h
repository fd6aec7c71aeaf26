#pragma once
// The application details file (the identifier followed by "_A.xml"): the selected application's
// fields as child elements of the root `application`. Nothing reads it back.

#include "records/recordfiles.h"

namespace ZQ {

enum class DetailsForm {
    Full,    // written by an add and at Quit
    Refresh, // written by a refresh: "title" holds the name, and there is no "title_id"
    Export,  // the application export: "name" holds the title
};

class WorkingTable;
class XmlElement;

// The fields of `row` of the application table as child elements of `root`, in the file's order;
// the five columns the selected-application variables mirror come from those variables, and
// "zq_total" is ZQ::in11. A row outside the table gives empty cells.
void appendApplicationFields(XmlElement root, const WorkingTable &applications, int row, DetailsForm form);

// Writes the details file of `row` of the application table, which must exist; a failed write is
// reported and keeps the old file.
WriteResult writeDetailsFile(int row, DetailsForm form);

// Writes the details file of the selected application; both main tables are disabled meanwhile and
// enabled afterwards, whatever happens.
WriteResult xml_create_applications();

} // namespace ZQ
