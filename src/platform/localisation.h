#pragma once
// Localised texts from Qt Linguist files compiled among the resources as
// ":/translations/zq_<language>.qm" (context "ZQ", the key as source text).

#include <QString>

namespace platform {

// The key's text in `language` ("" = the running localisation, which follows the system's
// language), or `englishDefault` when that localisation has no text for the key.
QString localisedText(const QString &key, const QString &englishDefault, const QString &language = {});

// Installs Qt's own translations (standard buttons, file dialogs, system error texts) for the language
// of the running localisation, so that they read in the program's language; none under English.
void useFrameworkTranslations();

namespace testing {
// Makes `language` (e.g. "fr") the running localisation; "" restores the system's. Qt's own
// translations follow it once the application object exists.
void setLanguage(const QString &language);
} // namespace testing

} // namespace platform
