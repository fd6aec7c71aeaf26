#pragma once

#include <QString>

namespace ZQ {

// The identifier of a log row: 40 lower-case hexadecimal digits, the SHA-1 of 64 random bytes followed by
// the text of the microsecond clock. Not an RFC 4122 UUID; it is only stored and shown.
QString uuid();

} // namespace ZQ
