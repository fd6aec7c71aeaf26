#pragma once

namespace ZQ {
// The Export command of the data-mining window: refuses an empty table, else exports it.
void action_export_mine();
// Saves the country table as an indented XML file or a text report.
void xml_export_mine();
} // namespace ZQ
