#pragma once
// SHA-1 digests, hexadecimal text, random numbers and the microsecond clock.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

namespace platform {

QByteArray sha1(const QByteArray &bytes);
// Two lower-case hexadecimal digits per byte, in byte order, without separators.
QString encodeHex(const QByteArray &bytes);

// A random generator seeded from the system.
class Random {
public:
    Random();
    // A whole number from `low` to `high`, both included (low <= high).
    int inRange(int low, int high);

private:
    QRandomGenerator generator_;
};

// Microseconds since the program started, monotonic.
double microseconds();

} // namespace platform
