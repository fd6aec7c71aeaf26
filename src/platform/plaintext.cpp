/*
 * Rewrites plain text so that Qt widgets show it literally. The text functions return a new
 * string; showHelpTag() alone changes a widget. Escaping must be applied just once to a text, as a
 * second pass turns "&&" into "&&&&".
 */
#include "platform/plaintext.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QWidget>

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
    // The two halves are escaped separately so that the mnemonic's own "&" stays single: "R&D"
    // with the letter "d" gives "R&&&D".
    return escapeMnemonics(text.left(at)) + QLatin1Char('&') + escapeMnemonics(text.mid(at));
}

// Qt takes a tool tip that looks like HTML for rich text; this one is rich text that shows the text.
void showHelpTag(QWidget &widget, const QString &text)
{
    const QString lines = lineBreaksForDisplay(text);
    widget.setToolTip(lines.isEmpty() ? lines : Qt::convertFromPlainText(lines, Qt::WhiteSpaceNormal));
    widget.setAccessibleDescription(lines);
}

QString plainWindowTitle(const QString &text)
{
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QString lineBreaksForDisplay(const QString &text)
{
    QString lines = text;
    // CR LF has to go first; in the other order each pair would become two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString joinedInsideWords(const QString &text)
{
    constexpr QChar wordJoiner(0x2060);
    QString joined;
    joined.reserve(text.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    // The finder returns -1 when no boundary is left, and the one at the end of the text needs no
    // joiner.
    for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary()) {
        // `from` stays put at a blank, so the text is copied with the next piece: "a b-c" gets its
        // one joiner after the "-".
        if (text.at(at - 1).isSpace() || text.at(at).isSpace())
            continue;
        joined += QStringView(text).sliced(from, at - from);
        joined += wordJoiner;
        from = at;
    }
    return joined += QStringView(text).sliced(from);
}

} // namespace platform
