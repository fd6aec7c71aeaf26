#pragma once
// Makes every write past `bytes` fail with EFBIG, as a full disk would, while it lives.
// (Tests may run as root, who ignores permissions, so a read-only folder proves nothing.)
// The signal the system sends on such a write (SIGXFSZ) is left as the process has it: the program
// ignores it from its start; a test without the program started ignores it as the program does
// (platform::ignoreFileSizeLimitSignal).

#include "support/processlimit.h"

namespace testsupport {

using FileSizeLimit = ProcessLimit<RLIMIT_FSIZE>;

} // namespace testsupport
