/*
 * Shows the country table as a coloured map by writing two files for the map page: m.css with a
 * fill for each country and m.js with a tooltip for each. showWorldMap writes both, then reloads
 * the web view and turns to its page. Fills come from the cell tags set by build_ratings_stat,
 * tooltips from the cell texts.
 */
#include "mining/worldmap.h"

#include <QRegularExpression>

#include "mining/copyrender.h"
#include "mining/miningwindow.h"
#include "platform/atomicwriter.h"
#include "platform/thread.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int nameColumn = 0;
constexpr int codeColumn = 1;
constexpr int countColumn = 2;
constexpr int meanColumn = 3;
const QString lineEnd = QStringLiteral("\r\n");

// The page selects shapes by the code: nothing but a two-letter lower-case code goes in.
bool isMapCode(const QString &code)
{
    static const QRegularExpression twoLetters(QStringLiteral("^[a-z]{2}$"));
    return twoLetters.match(code).hasMatch();
}

QString hexDigits(const QVariant &tag)
{
    // An untagged cell has no valid colour and gives white. Otherwise the leading # of the name is
    // cut off, as styleLine adds its own: "#ff8000" becomes "FF8000".
    const QColor colour = tag.value<QColor>();
    return colour.isValid() ? colour.name(QColor::HexRgb).mid(1).toUpper() : QStringLiteral("FFFFFF");
}

QString styleLine(const platform::ListBox &table, int row, int bandColumn)
{
    // For the code "us" and a tag of pure red the line reads #us {fill:#FF0000;}.
    return QLatin1Char('#') + table.cell(row, codeColumn) + QStringLiteral(" {fill:#") +
           hexDigits(table.cellTag(row, bandColumn)) + QStringLiteral(";}") + lineEnd;
}

QString tooltipLine(const platform::ListBox &table, int row)
{
    const QString text = table.cell(row, countColumn) + QLatin1Char(' ') + reviews_() + QStringLiteral(" / ") +
                         ratings_1() + QStringLiteral(" : ") + table.cell(row, meanColumn);
    // The code goes in as it stands, which relies on the caller having tested it with isMapCode;
    // name and text can hold quotes or markup and are escaped.
    return QStringLiteral("$('#") + table.cell(row, codeColumn) + QStringLiteral("').qtip({content: {title:'") +
           htmlInJavaScriptString(table.cell(row, nameColumn)) + QStringLiteral("',text:'") +
           htmlInJavaScriptString(text) +
           QStringLiteral("'},style:{classes:'qtip-tipsy qtip-shadow',tip:{corner:false}}})") + lineEnd;
}

// A failed save is reported but does not stop the caller: showWorldMap goes on and loads what the
// folder holds.
void writeRenderFile(const QString &name, const QByteArray &contents)
{
    const platform::Outcome saved = platform::saveWholeFile(renderFolder().child(name).path(), contents);
    if (!saved)
        message_save_failed(saved);
}

} // namespace

QString htmlInJavaScriptString(const QString &text)
{
    QString result;
    // HTML escaping comes first because the browser undoes the layers in reverse, the script
    // string before the markup. It leaves single quotes alone, so they get a backslash here: A &
    // 'B' becomes A &amp; \'B\'. A raw line break would end the string literal, hence the escapes
    // for those characters.
    for (const QChar c : text.toHtmlEscaped()) {
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\''))
            result += QStringLiteral("\\'");
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QChar(0x2028) || c == QChar(0x2029))
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QByteArray mapStyleSheet(MapBand band)
{
    const platform::ListBox &table = *W12::get().AL_;
    const int bandColumn = band == MapBand::Mean ? meanColumn : countColumn;
    QString css;
    for (int row = 0; row < table.listCount(); ++row) {
        // A row with another kind of code, such as "US" in capitals, gets no line in the file but
        // stays in the table.
        if (isMapCode(table.cell(row, codeColumn)))
            css += styleLine(table, row, bandColumn);
        platform::yield();
    }
    return css.toUtf8();
}

QByteArray mapScript()
{
    const platform::ListBox &table = *W12::get().AL_;
    // The selectors find the shapes only once the document is loaded, so the tooltips are set up
    // inside the ready handler.
    QString script = QStringLiteral("$(document).ready(function () {") + lineEnd;
    for (int row = 0; row < table.listCount(); ++row) {
        if (isMapCode(table.cell(row, codeColumn)))
            script += tooltipLine(table, row);
        platform::yield();
    }
    script += QStringLiteral("});") + lineEnd;
    return script.toUtf8();
}

// Both bands write to the same m.css, so the latest choice replaces the one before.
void action_create_css_rates() { writeRenderFile(QStringLiteral("m.css"), mapStyleSheet(MapBand::Mean)); }

void action_create_css_reviews() { writeRenderFile(QStringLiteral("m.css"), mapStyleSheet(MapBand::Count)); }

void action_create_js() { writeRenderFile(QStringLiteral("m.js"), mapScript()); }

void showWorldMap(MapBand band)
{
    action_create_js();
    if (band == MapBand::Mean)
        action_create_css_rates();
    else
        action_create_css_reviews();
    W12 &window = W12::get();
    // A map that is already loaded still has the earlier style sheet and script, so it has to be
    // reloaded after both files are written.
    ReloadFromOrigin(window.HV(0));
    window.PP->setValue(W12::mapPage);
}

void ReloadFromOrigin(platform::WebView &view) { view.reloadFromOrigin(); }

} // namespace ZQ
