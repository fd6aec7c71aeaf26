#include "platform/plaintext.h"

#include <QTextDocument>

namespace platform {

QString escapeMnemonics(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString withMnemonic(const QString &text, QChar letter)
{
    const qsizetype at = letter.isLetterOrNumber() ? text.indexOf(letter, 0, Qt::CaseInsensitive) : -1;
    if (at < 0)
        return escapeMnemonics(text);
    return escapeMnemonics(text.left(at)) + QLatin1Char('&') + escapeMnemonics(text.mid(at));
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
