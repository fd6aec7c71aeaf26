#include "activitylog/logfile.h"

namespace ZQ {

// PLACEHOLDER: the activity-log issue writes the log window's rows to "_ZQlogs.xml" here.
void xml_create_logs() {}

} // namespace ZQ
