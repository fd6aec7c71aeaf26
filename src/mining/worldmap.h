#pragma once
// The world-map files rewritten from the data-mining table before each map: "m.css" fills every
// country's shape with its band colour, "m.js" gives it a tooltip with its name, count and mean.

#include <QByteArray>
#include <QString>

namespace platform {
class WebView;
}

namespace ZQ {

enum class MapBand { Mean, Count };

// The contents of "m.css" and "m.js" for the rows of W12.AL_ (rows whose code is not two lower-case
// letters are left out).
QByteArray mapStyleSheet(MapBand band);
QByteArray mapScript();

// `text` as the content of a single-quoted JavaScript string, read by the page as HTML: escaped for
// HTML first, then for JavaScript.
QString htmlInJavaScriptString(const QString &text);

void action_create_css_rates();
void action_create_css_reviews();
void action_create_js();

// Rewrites both files, reloads the map and shows the map page.
void showWorldMap(MapBand band);

// Reloads the web view's page bypassing every cache.
void ReloadFromOrigin(platform::WebView &view);

} // namespace ZQ
