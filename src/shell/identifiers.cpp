/*
 * Builds an identifier by filling a buffer with random bytes, yielding the thread after each, then
 * appending the clock's text and hashing the whole.
 */
#include "shell/identifiers.h"

#include "platform/digest.h"
#include "platform/thread.h"

namespace ZQ {

QString uuid()
{
    static platform::Random random;
    QByteArray bytes(64, '\0');
    for (char &byte : bytes) {
        byte = static_cast<char>(random.inRange(0, 255));
        platform::yield();
    }
    // Seventeen significant digits are enough to tell any two doubles apart.
    bytes += QByteArray::number(platform::microseconds(), 'g', 17);
    return platform::encodeHex(platform::sha1(bytes));
}

} // namespace ZQ
