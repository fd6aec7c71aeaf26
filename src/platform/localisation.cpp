#include "platform/localisation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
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

// Loads the table of the first of the user's languages, in order, that the program speaks: English,
// built in and without a table, ends the search (so "en:fr" stays English), and so does a language
// with a table. None of them leaves the translator empty.
void loadFirstSpokenLanguage(QTranslator &slot, const QStringList &userLanguages)
{
    for (QString name : userLanguages) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString code = name.section(QLatin1Char('_'), 0, 0);
        if (code == QLatin1String("en") || code == QLatin1String("C") || code == QLatin1String("POSIX"))
            return;
        // "zq_fr_FR" falls back to "zq_fr".
        if (slot.load(filePrefix + "_" + name, translationsFolder))
            return;
    }
}

// One translator per language, loaded once; the empty code stands for the system's languages.
// A language without a translation file gets an empty translator, which finds nothing.
const QTranslator &translator(const QString &language)
{
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    auto &slot = loaded[language];
    if (!slot) {
        slot = std::make_unique<QTranslator>();
        if (language.isEmpty())
            loadFirstSpokenLanguage(*slot, QLocale::system().uiLanguages());
        else
            (void)slot->load(filePrefix + "_" + language, translationsFolder);
    }
    return *slot;
}

// The language of the running localisation's table ("fr_FR"), empty when it has none.
QString runningTableLanguage() { return translator(chosenLanguage()).language(); }

} // namespace

QString localisedText(const QString &key, const QString &englishDefault, const QString &language)
{
    const QString &chosen = language.isEmpty() ? chosenLanguage() : language;
    const QString text = translator(chosen).translate("ZQ", key.toUtf8().constData());
    return text.isEmpty() ? englishDefault : text;
}

void useFrameworkTranslations()
{
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QString language = runningTableLanguage();
    if (language.isEmpty())
        return;
    auto frameworkTexts = std::make_unique<QTranslator>();
    // "qt_fr_FR" falls back to "qt_fr", which loads the module catalogues it names.
    if (!frameworkTexts->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    installed = frameworkTexts.release();
    QCoreApplication::installTranslator(installed);
}

namespace testing {
void setLanguage(const QString &language)
{
    chosenLanguage() = language;
    if (QCoreApplication::instance())
        useFrameworkTranslations();
}
} // namespace testing

} // namespace platform
