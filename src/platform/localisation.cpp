#include "platform/localisation.h"

#include <QLocale>
#include <QTranslator>
#include <map>
#include <memory>

namespace platform {
namespace {

const QString translationsFolder = QStringLiteral(":/translations");
const QString filePrefix = QStringLiteral("zq");

QString &chosenLanguage()
{
    static QString language;
    return language;
}

// One translator per language, loaded once; the empty code stands for the system's language.
// A language without a translation file gets an empty translator, which finds nothing.
const QTranslator &translator(const QString &language)
{
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    auto &slot = loaded[language];
    if (!slot) {
        slot = std::make_unique<QTranslator>();
        if (language.isEmpty())
            (void)slot->load(QLocale::system(), filePrefix, "_", translationsFolder);
        else
            (void)slot->load(filePrefix + "_" + language, translationsFolder);
    }
    return *slot;
}

} // namespace

QString localisedText(const QString &key, const QString &englishDefault, const QString &language)
{
    const QString &chosen = language.isEmpty() ? chosenLanguage() : language;
    const QString text = translator(chosen).translate("ZQ", key.toUtf8().constData());
    return text.isEmpty() ? englishDefault : text;
}

namespace testing {
void setLanguage(const QString &language) { chosenLanguage() = language; }
} // namespace testing

} // namespace platform
