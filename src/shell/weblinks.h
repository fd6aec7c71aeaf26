#pragma once
// Pages of the maker's web sites, on the regional site that the interface language selects.

#include <QString>

namespace ZQ {

// The base address (ending with "/") of the maker's site chosen by the site digit ZQ::site_u.
QString siteBase(const QString &siteDigit);
// Opens the site's base address followed by `path` (which may be empty) in the default browser.
void m_load(const QString &path);
// Opens `address` in the default browser; when it cannot be opened, a message box over the main window
// says why.
void openWebPage(const QString &address);

} // namespace ZQ
