#pragma once
// Lowers one of the process's limits (getrlimit's `Resource`) while it lives, never above its hard limit.

#include <sys/resource.h>

#include <algorithm>

namespace testsupport {

template <int Resource>
class ProcessLimit {
public:
    explicit ProcessLimit(rlim_t value)
    {
        getrlimit(Resource, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = std::min(value, saved_.rlim_max);
        setrlimit(Resource, &limited);
    }
    ~ProcessLimit() { setrlimit(Resource, &saved_); }
    ProcessLimit(const ProcessLimit &) = delete;
    ProcessLimit &operator=(const ProcessLimit &) = delete;

private:
    rlimit saved_{};
};

} // namespace testsupport
