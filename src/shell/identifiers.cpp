#include "shell/identifiers.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <chrono>

namespace ZQ {
namespace {

// PLACEHOLDER: the platform's random numbers, microsecond clock and SHA-1 replace these once they land.
QRandomGenerator &generator()
{
    static QRandomGenerator random = QRandomGenerator::securelySeeded();
    return random;
}

double microsecondClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

} // namespace

QString uuid()
{
    QByteArray bytes(64, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator().bounded(256));
    bytes += QByteArray::number(microsecondClock(), 'g', 17);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace ZQ
