/*
 * Thin wrappers over Qt's hash and random generator and the standard steady clock.
 */
#include "platform/digest.h"

#include <QCryptographicHash>
#include <chrono>

namespace platform {
namespace {

const auto programStart = std::chrono::steady_clock::now();

} // namespace

QByteArray sha1(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

QString encodeHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); }

Random::Random() : generator_(QRandomGenerator::securelySeeded()) {}

int Random::inRange(int low, int high)
{
    // bounded() leaves out its upper end, hence the + 1: 1 to 6 asks for 1 up to but not including
    // 7. In 64 bits the sum cannot overflow, even for the largest int.
    return static_cast<int>(generator_.bounded(static_cast<qint64>(low), static_cast<qint64>(high) + 1));
}

double microseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

} // namespace platform
