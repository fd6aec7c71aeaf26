#pragma once
// Lowers the process's limit of open descriptors (ulimit -n) while it lives.

#include "support/processlimit.h"

namespace testsupport {

using OpenFileLimit = ProcessLimit<RLIMIT_NOFILE>;

} // namespace testsupport
