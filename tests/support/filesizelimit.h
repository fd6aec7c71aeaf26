#pragma once
// Makes every write past `bytes` fail with EFBIG, as a full disk would, while it lives.
// (Tests may run as root, who ignores permissions, so a read-only folder proves nothing.)
// The signal the system sends on such a write (SIGXFSZ) is left as the process has it: the program
// ignores it from its start; a test without the program started ignores it as the program does
// (platform::ignoreFileSizeLimitSignal).

#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
};

} // namespace testsupport
