#pragma once
// The activity log file "_ZQlogs.xml" in the data folder: one empty `log` element per row of the log
// window's list, in list order, under the root `logs`. It fills the list when the window opens,
// receives it whole when the window closes (or the program quits with it open), and is deleted only
// when the user removes all rows. All but xml_delete_logs name the log window, which creates it.

#include "platform/folderitem.h"
#include "records/xmlreader.h"

namespace platform {
class ListBox;
}

namespace ZQ {

class IndentedXmlWriter;
class WorkingTable;

platform::FolderItem logsFile();

// Writes the rows of W7.L to the log file; nothing when the list is empty, so the previous file stays.
// A failed write keeps the previous file and is reported.
void xml_create_logs();
// Replaces the rows of W7.L by those of the log file. A file that cannot be read adds no row, is kept
// aside as "<name>.bad" and is reported.
void xml_load_logs();
// Deletes the log file.
void xml_delete_logs();
// Asks within the log window, then removes every row and the file; refuses an empty list.
void message_remove_logs();

// One `log` element per row of `list`, with the six attributes in column order.
void writeLogRows(IndentedXmlWriter &writer, platform::ListBox &list);
void writeLogRows(IndentedXmlWriter &writer, const WorkingTable &rows);

// The reader of the log file: one log row per `log` element, wherever it stands, appended to `rows`
// (the log window's list when the log file is loaded).
class XR02 : public XmlEventReader {
public:
    explicit XR02(WorkingTable &rows) : rows_(rows) {}

protected:
    void Event_StartElement(const QString &name, const XmlAttributeList &attributeList) override;

private:
    WorkingTable &rows_;
};

} // namespace ZQ
