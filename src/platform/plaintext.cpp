#include "platform/plaintext.h"

#include <QTextDocument>

namespace platform {

QString escapeMnemonics(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(lineBreaksForDisplay(text), Qt::WhiteSpaceNormal);
}

QString plainWindowTitle(const QString &text)
{
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QString lineBreaksForDisplay(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace platform
