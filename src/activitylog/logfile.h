#pragma once

namespace ZQ {
// Writes the log window's rows to the activity log file "_ZQlogs.xml"; nothing when it has no rows.
// Names the log window: call it only while that window is open (ZQ::W7B).
void xml_create_logs();
} // namespace ZQ
