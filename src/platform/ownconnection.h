#pragma once
// Tells the program's own connections to a port it listens on from those of any other process.

namespace platform {

// Whether the connection accepted as the socket `accepted` was opened by this process: one of this
// process's own descriptors is its other end. A connection from another process, whatever its
// account, is not.
bool isOpenedByThisProcess(int accepted);

} // namespace platform
