#pragma once
// The export of the log window's rows, as XML in the layout of the log file or as a text report.

namespace ZQ {

// Refuses an empty list within the log window, else exports.
void action_export_logs();
// Asks for the file and writes every row of W7.L; called with at least one row.
void xml_export_logs();

} // namespace ZQ
