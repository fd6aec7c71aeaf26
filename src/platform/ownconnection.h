#pragma once
// Tells the program's own connections to a port it listens on from those of any other process.

namespace platform {

// Whether the connection accepted as the socket `accepted` has its other end among this process's
// descriptors at this moment. A connection opened by another process is not, unless its socket was
// passed to this one (over a Unix socket, as in a D-Bus message): what counts is who holds the end,
// not who opened it.
bool isOpenedByThisProcess(int accepted);

} // namespace platform
