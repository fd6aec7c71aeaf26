#pragma once
// Localised texts from Qt Linguist files compiled among the resources as
// ":/translations/zq_<language>.qm" (context "ZQ", the key as source text).

#include <QString>

namespace platform {

// The key's text in `language` ("" = the running localisation, which follows the system's
// language), or `englishDefault` when that localisation has no text for the key.
QString localisedText(const QString &key, const QString &englishDefault, const QString &language = {});

namespace testing {
// Makes `language` (e.g. "fr") the running localisation; "" restores the system's.
void setLanguage(const QString &language);
} // namespace testing

} // namespace platform
