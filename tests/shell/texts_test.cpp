/*
 * Checks the texts the program shows: their blanks and line feeds, the choice of language, the
 * fallback to English and the completeness of the French translation. Lookups use either the
 * language set through the fixture or one passed as an argument. The later tests walk
 * allTextKeys() and hold it against both the compiled French file and its XML source.
 */
#include "support/harness.h"

#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <pugixml.hpp>

#include "buildsettings.h"
#include "shell/texts.h"
#include "shellfixture.h"

namespace {

// Returns the keys, not the translations: in this file the source element holds the key. A file
// that fails to load gives an empty list, so the caller has to check for that before it trusts a
// search for unknown keys.
QStringList frenchFileSources()
{
    pugi::xml_document document;
    const QString path = QStringLiteral(ZQ_TRANSLATIONS_DIR "/zq_fr.ts");
    if (!document.load_file(path.toLocal8Bit().constData()))
        return {};
    QStringList sources;
    for (const auto &message : document.select_nodes("/TS/context[name='ZQ']/message/source"))
        sources.append(QString::fromUtf8(message.node().child_value()));
    return sources;
}

bool startsWithBlank(const QString &text) { return text.startsWith(' '); }
bool endsWithBlank(const QString &text) { return text.endsWith(' '); }

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void englishTextsKeepTheirBlanksAndLineFeeds()
    {
        ShellFixture fixture;
        QCOMPARE(ZQ::id_(), QString(" idle."));
        QCOMPARE(ZQ::message_remove_title_1(), QString("Remove the application "));
        QCOMPARE(ZQ::app_title_(), QString("Title : "));
        QCOMPARE(ZQ::app_notice().count('\n'), 4);
        QVERIFY(ZQ::app_notice().startsWith("- Click \"contact us\"\n"));
        const QString add = ZQ::add_message_();
        QVERIFY(add.contains("App Store.\n\nAdding an application"));
        // The address is escaped because its dots would otherwise match any character. The closing
        // "\\.$" makes the example the end of the text.
        const QRegularExpression example("using \"" + QRegularExpression::escape(buildsettings::storeUrl) +
                                         "en/app/[a-z-]+/id[0-9]+\" and taking the last digits\\.$");
        QVERIFY2(example.match(add).hasMatch(), qPrintable(add));
    }

    void dataKeysInEnglish()
    {
        ShellFixture fixture;
        // These two lookups return data rather than words to show: English gives "us" and "0",
        // French gives "fr" and "1".
        QCOMPARE(ZQ::lang(), QString("us"));
        QCOMPARE(ZQ::site_u(), QString("0"));
        QCOMPARE(MenuItemFileMenu::LocalizedText(), QString("File"));
        QCOMPARE(CocoaMenuItemSelectAll::LocalizedText(), QString("Select All"));
    }

    void frenchTextsWhenTheLanguageIsFrench()
    {
        ShellFixture fixture;
        ShellFixture::useLanguage("fr");
        QCOMPARE(ZQ::lang(), QString("fr"));
        QCOMPARE(ZQ::site_u(), QString("1"));
        QCOMPARE(ZQ::refresh_reviews_(), QString("Actualiser les avis"));
        QCOMPARE(ZQ::id_(), QString(" inactif."));
        QCOMPARE(MenuItemEditMenu::LocalizedText(), QString("Édition"));
        // The example link keeps its "en/app/" path in the French text too.
        QVERIFY(ZQ::add_message_().contains("\"" + QString(buildsettings::storeUrl) + "en/app/"));
    }

    void aLanguageArgumentChoosesTheTable()
    {
        ShellFixture fixture;
        QCOMPARE(ZQ::refresh_reviews_("fr"), QString("Actualiser les avis"));
        QCOMPARE(ZQ::refresh_reviews_("de"), QString("Bewertungen aktualisieren"));
        // The argument applies to its own call alone; without one, the current language is used
        // again.
        QCOMPARE(ZQ::refresh_reviews_(), QString("Refresh reviews"));
    }

    void aKeyTheTableLacksShowsItsEnglishText()
    {
        ShellFixture fixture;
        ShellFixture::useLanguage("de");
        QCOMPARE(ZQ::lang(), QString("de"));
        QCOMPARE(ZQ::refresh_reviews_(), QString("Bewertungen aktualisieren"));
        // The German table has no entry for this key, so the English text appears while the lookup
        // above still gives German.
        QCOMPARE(ZQ::refresh_application_(), QString("Refresh application"));
        QCOMPARE(ZQ::lookUpText("ZQ.no_such_key", "Fallback", "fr"), QString("Fallback"));
    }

    // lrelease drops unfinished entries silently: check what the program really loads.
    void everyKeyHasAFinishedFrenchEntry()
    {
        QTranslator french;
        QVERIFY(french.load(":/translations/zq_fr.qm"));
        QStringList missing;
        for (const ZQ::TextKey &text : ZQ::allTextKeys()) {
            // Asks the translator directly, because lookUpText() would return the English text and
            // hide the gap. translate() gives an empty string for a missing entry.
            if (french.translate("ZQ", text.key.toUtf8().constData()).isEmpty())
                missing.append(text.key);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void theFrenchFileNamesOnlyKeysTheProgramLooksUp()
    {
        QStringList known;
        for (const ZQ::TextKey &text : ZQ::allTextKeys())
            known.append(text.key);
        const QStringList sources = frenchFileSources();
        QVERIFY(!sources.isEmpty());
        QStringList unknown;
        for (const QString &source : sources) {
            if (!known.contains(source))
                unknown.append(source);
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(", ")));
        // All sources are known keys by now, so a different count means that a key is missing from
        // the file or entered twice.
        QCOMPARE(sources.size(), known.size());
    }

    // Texts are joined to names and numbers: a translation keeps the blanks that separate them.
    void frenchTextsKeepTheJoiningBlanks()
    {
        QStringList broken;
        for (const ZQ::TextKey &text : ZQ::allTextKeys()) {
            const QString french = ZQ::lookUpText(text.key, text.english, "fr");
            // For example, " idle." and " inactif." both begin with a blank. The placeholders %1
            // and %2 must also occur equally often, or a value put in later would be lost or leave
            // a marker showing.
            if (startsWithBlank(french) != startsWithBlank(text.english) ||
                endsWithBlank(french) != endsWithBlank(text.english) ||
                french.count("%1") != text.english.count("%1") || french.count("%2") != text.english.count("%2"))
                broken.append(text.key);
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
    }
};
ZQ_TEST(TextsTest)

#include "texts_test.moc"
