/*
 * Checks that a text lookup by key gives the translation for the language in force and the
 * caller's default where none exists, and that Qt's own texts follow the same choice. Tests set
 * the language through a process-wide testing hook or pass it to a single lookup, then compare
 * exact strings. Because that choice outlives a test function, cleanup resets it, and the language
 * has to be set before the lookup or widget that depends on it.
 */
#include "support/harness.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/localisation.h"

using platform::localisedText;

// The resources hold a translation for the language "zz" with four keys (tests/fixtures/translations).
class LocalisationTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and data row, so a language chosen in one cannot
    // leak into the next.
    void cleanup() { platform::testing::setLanguage({}); }

    void withoutATranslationEveryTextIsItsDefaultExactly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("system language (C)") << "";
        QTest::newRow("a language without file") << "qq";
    }
    void withoutATranslationEveryTextIsItsDefaultExactly()
    {
        QFETCH(QString, language);
        platform::testing::setLanguage(language);
        QCOMPARE(localisedText("ZQ.lang", "us"), QString("us"));
        QCOMPARE(localisedText("ZQ.title_", "Title"), QString("Title"));
        QCOMPARE(localisedText("ZQ.id_", " id"), QString(" id"));
        // Spaces at either end and the blank line in the middle must survive: defaults come back
        // without trimming.
        QCOMPARE(localisedText("ZQ.add_message_", "First.\n\nSecond "), QString("First.\n\nSecond "));
    }

    void aChosenLanguageTranslatesItsKeysAndFallsBackForTheOthers()
    {
        platform::testing::setLanguage("zz");
        // These first four lookups use the four keys the fixture holds; the two after them fall
        // back one key at a time.
        QCOMPARE(localisedText("ZQ.lang", "us"), QString("zz"));
        QCOMPARE(localisedText("ZQ.title_", "Title"), QString("Titre"));
        QCOMPARE(localisedText("MenuItemFileMenu.LocalizedText", "File"), QString("Fichier"));
        QCOMPARE(localisedText("ZQ.id_creating_reviews1", " creating."), QString::fromUtf8(" en création."));
        // Same English default, a key the translation lacks.
        QCOMPARE(localisedText("ZQ.id_creating_application1", " creating."), QString(" creating."));
        QCOMPARE(localisedText("ZQ.author_", "Author"), QString("Author"));
    }

    void anExplicitLanguageOverridesTheRunningOne()
    {
        QCOMPARE(localisedText("ZQ.title_", "Title", "zz"), QString("Titre"));
        // The explicit language applied to that one call, so the same key gives its default again.
        QCOMPARE(localisedText("ZQ.title_", "Title"), QString("Title"));
        platform::testing::setLanguage("zz");
        // An explicit language without a translation yields the default, not the running
        // language's "Titre".
        QCOMPARE(localisedText("ZQ.title_", "Title", "qq"), QString("Title"));
    }

    // Qt's standard buttons and system error texts follow the program's language.
    void theFrameworksOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("missingFile");
        QTest::newRow("English") << "" << "Cancel" << "No such file or directory";
        QTest::newRow("French") << "fr" << "Annuler" << "Aucun fichier ou dossier";
        QTest::newRow("a language without a table") << "qq" << "Cancel" << "No such file or directory";
    }
    void theFrameworksOwnTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        QFETCH(QString, missingFile);
        platform::testing::setLanguage(language);
        // Created after the language is set, because the button takes its text when it is added.
        QMessageBox box;
        QCOMPARE(box.addButton(QMessageBox::Cancel)->text(), cancel);
        QFile absent("/nonexistent-folder/file");
        QVERIFY(!absent.open(QIODevice::ReadOnly));
        QCOMPARE(absent.errorString(), missingFile);
    }

    void aKeyAlwaysGivesTheSameText()
    {
        platform::testing::setLanguage("zz");
        QCOMPARE(localisedText("ZQ.title_", "Title"), localisedText("ZQ.title_", "Title"));
    }
};
ZQ_TEST(LocalisationTest)

#include "localisation_test.moc"
