#pragma once
// Lowers the process's limit of open descriptors (ulimit -n) while it lives.

#include <sys/resource.h>

#include <algorithm>

namespace testsupport {

class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t files)
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = std::min(files, saved_.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    OpenFileLimit(const OpenFileLimit &) = delete;
    OpenFileLimit &operator=(const OpenFileLimit &) = delete;

private:
    rlimit saved_{};
};

} // namespace testsupport
