/*
 * Decides whether the far end of an accepted connection is a socket held by this same process. The
 * accepted socket's two addresses are read once; then the open descriptors are asked for theirs
 * until one has the same two addresses swapped. The descriptors come from /proc/self/fd or, where
 * that cannot be opened, from counting up to the descriptor limit. Nothing is kept between calls,
 * so the answer holds only for the moment of the call.
 */
#include "platform/ownconnection.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace platform {
namespace {

struct Endpoint {
    sockaddr_storage address{};
    // The query reads this as the room available and overwrites it with the address's size, so it
    // has to start at the full size.
    socklen_t length = sizeof(sockaddr_storage);
};

using NameQuery = int (*)(int, sockaddr *, socklen_t *);

// Empty when the query fails, as it does for a descriptor that is not a socket or, with
// getpeername, not connected.
std::optional<Endpoint> endpointOf(int descriptor, NameQuery query)
{
    Endpoint end;
    if (query(descriptor, reinterpret_cast<sockaddr *>(&end.address), &end.length) != 0)
        return std::nullopt;
    return end;
}

// Compares family, port and address rather than the raw storage, whose other bytes need not agree.
// Families other than IPv4 and IPv6 never match, so Unix sockets are passed over.
bool isSameEndpoint(const Endpoint &a, const Endpoint &b)
{
    if (a.address.ss_family != b.address.ss_family)
        return false;
    if (a.address.ss_family == AF_INET) {
        const auto &x = reinterpret_cast<const sockaddr_in &>(a.address);
        const auto &y = reinterpret_cast<const sockaddr_in &>(b.address);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.address.ss_family == AF_INET6) {
        const auto &x = reinterpret_cast<const sockaddr_in6 &>(a.address);
        const auto &y = reinterpret_cast<const sockaddr_in6 &>(b.address);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

// Calls `visit` with each descriptor the process has open until it returns true.
bool anyOwnDescriptor(const std::function<bool(int)> &visit)
{
    if (DIR *folder = opendir("/proc/self/fd")) {
        bool found = false;
        while (const dirent *entry = readdir(folder)) {
            char *end = nullptr;
            const long descriptor = std::strtol(entry->d_name, &end, 10);
            // Skips "." and "..", which are not numbers, and the descriptor that is reading the
            // folder.
            if (end == entry->d_name || *end != '\0' || descriptor == dirfd(folder))
                continue;
            if ((found = visit(int(descriptor))))
                break;
        }
        closedir(folder);
        return found;
    }
    // Without /proc: every number up to the process's limit, bounded so that an unlimited one does
    // not make each connection cost millions of system calls.
    constexpr rlim_t mostDescriptorsTried = 65536;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // The minimum is taken in rlim_t, so an unlimited value becomes 65536 before it is narrowed to
    // int.
    const int last = int(std::min(limit.rlim_cur, mostDescriptorsTried));
    for (int descriptor = 0; descriptor < last; ++descriptor) {
        if (visit(descriptor))
            return true;
    }
    return false;
}

} // namespace

bool isOpenedByThisProcess(int accepted)
{
    const std::optional<Endpoint> listening = endpointOf(accepted, getsockname);
    const std::optional<Endpoint> caller = endpointOf(accepted, getpeername);
    if (!listening || !caller)
        return false;
    // The caller's socket has the accepted one's ends the other way round; no two sockets share both.
    return anyOwnDescriptor([&](int descriptor) {
        if (descriptor == accepted)
            return false;
        const std::optional<Endpoint> local = endpointOf(descriptor, getsockname);
        // The second system call is made only for a descriptor whose local end already matches.
        if (!local || !isSameEndpoint(*local, *caller))
            return false;
        const std::optional<Endpoint> remote = endpointOf(descriptor, getpeername);
        return remote && isSameEndpoint(*remote, *listening);
    });
}

} // namespace platform
