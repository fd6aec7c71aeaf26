#pragma once
// The toolbar of every window that has one. It adds nothing to the platform's toolbar: its buttons are
// appended at run time and kept in the tool-button variables ZQ::tb1 to ZQ::tb21.

#include "platform/toolbar.h"

using TB = platform::Toolbar;
