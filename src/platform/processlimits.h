#pragma once
// How the process meets the limits the system sets on it.

namespace platform {

// A write past the file-size limit (ulimit -f) then fails with EFBIG, as a full disk does, instead of
// ending the process by SIGXFSZ; the writer's failure report runs. Process-wide.
void ignoreFileSizeLimitSignal();

} // namespace platform
