#pragma once
// The main window as the record files, the star counts and the icon see it (records/tableaccess.h).

#include "records/tableaccess.h"

namespace ZQ {

// Works on W1::get(), whichever instance exists when it is used.
MainWindowAccess &mainWindowTables();

} // namespace ZQ
