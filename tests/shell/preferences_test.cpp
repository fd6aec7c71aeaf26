/*
 * Checks how the stored preferences are read into the ZQ variables, changed, and written back,
 * also when the file is damaged, unreadable or cannot be replaced. Most tests prepare a fresh data
 * folder through a fixture, call openApplication(), and compare either the variables, gathered
 * into one map, or the bytes that preferences_write() leaves. The data file has to be in place
 * before the opening, and changes made with the setters have to be followed by a write before the
 * file is compared.
 */
#include "support/harness.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <limits>

#include "buildsettings.h"
#include "platform/processlimits.h"
#include "shell/opening.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "programfixture.h"
#include "support/filesizelimit.h"

namespace {

// Eleven keys fill these twelve variables: str7 has no key of its own and follows "method", being
// "json" when b3 is true and "xml" when it is false. Comparing all of them at once also catches a
// variable that changed when it should not have.
QVariantMap preferenceVariables()
{
    return {{"b2", ZQ::b2},     {"b1", ZQ::b1},     {"str6", ZQ::str6}, {"str5", ZQ::str5},
            {"b6", ZQ::b6},     {"b3", ZQ::b3},     {"str7", ZQ::str7}, {"str1", ZQ::str1},
            {"in6", ZQ::in6},   {"in10", ZQ::in10}, {"str8", ZQ::str8}, {"str9", ZQ::str9}};
}

// The values after an opening in English with no stored entries. A null QString equals an empty
// one, so QString() here also matches a text that was read as empty.
QVariantMap englishDefaults()
{
    return {{"b2", true},
            {"b1", false},
            {"str6", QString()},
            {"str5", QString()},
            {"b6", false},
            {"b3", true},
            {"str7", "json"},
            {"str1", "us"},
            {"in6", qint64(145)},
            {"in10", qint64(0)},
            {"str8", QString(buildsettings::storeUrl)},
            {"str9", "lookup?id="}};
}

// Entries in `changes` win; `base` is a copy, so the caller's map stays as it was. A misspelt key
// would be added rather than ignored, and the comparison with the twelve variables would then
// fail.
QVariantMap merged(QVariantMap base, const QVariantMap &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base[it.key()] = it.value();
    return base;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The tests share no members: each builds its own fixture, so their order does
// not matter.
class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void startUpReadsTheElevenKeys_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVariantMap>("changes"); // from the English defaults

        // A null array means that there is no file at all, while QByteArray("") in a later row is
        // empty but not null and means a file of zero bytes.
        const QByteArray absent;
        QTest::newRow("English, no file") << "" << absent << QVariantMap();
        QTest::newRow("French, no file") << "fr" << absent << QVariantMap{{"str1", "fr"}, {"in6", qint64(47)}};
        QTest::newRow("German table: stored country read")
            << "de" << QByteArray("country\nde\ncountry_index\n30\n") << QVariantMap{{"str1", "de"}, {"in6", qint64(30)}};
        QTest::newRow("German table, no stored country: English's") << "de" << absent << QVariantMap();
        QTest::newRow("empty file") << "" << QByteArray("") << QVariantMap();
        QTest::newRow("partial file") << "" << QByteArray("method\nfalse\npages\n4\n")
                                      << QVariantMap{{"b3", false}, {"str7", "xml"}, {"in10", qint64(4)}};
        // The stored pair beats the French defaults of "fr" and 47, so nothing differs from the
        // English values.
        QTest::newRow("French, stored country kept") << "fr" << QByteArray("country\nus\ncountry_index\n145\n")
                                                     << QVariantMap();
        QTest::newRow("duplicate key: the first counts") << "" << QByteArray("http\nfalse\nhttp\ntrue\n")
                                                         << QVariantMap{{"b2", false}};
        QTest::newRow("unknown keys around a known one")
            << "" << QByteArray("colour\nblue\nproxy\ntrue\nwidth\n12\n") << QVariantMap{{"b1", true}};
        // Lines are read in pairs, key then value. A key without a value line still counts as
        // present, so url becomes empty instead of keeping its default address.
        QTest::newRow("odd last line: url reads empty")
            << "" << QByteArray("proxy_a\n10.0.0.1\nurl") << QVariantMap{{"str6", "10.0.0.1"}, {"str8", ""}};
        // The missing value reads as an empty text, which is not "true", so b3 turns false against
        // its default of true and str7 follows it to "xml".
        QTest::newRow("odd last line: method reads false")
            << "" << QByteArray("pagesc\ntrue\nmethod\n") << QVariantMap{{"b6", true}, {"b3", false}, {"str7", "xml"}};
        // 0 is also the default of in10, so the changed b2 is what shows that the file was read.
        QTest::newRow("odd last line: pages reads 0") << "" << QByteArray("http\nfalse\npages\n")
                                                       << QVariantMap{{"b2", false}, {"in10", qint64(0)}};
        // Fractions are cut towards zero: rounding would give 4 and -4, and rounding down would
        // give -4 for the second.
        QTest::newRow("number texts 3.9 and -3.9") << "" << QByteArray("pages\n3.9\ncountry_index\n-3.9\n")
                                                   << QVariantMap{{"in10", qint64(3)}, {"in6", qint64(-3)}};
        // The leading digits count and the rest is dropped, so "12abc" gives 12; with no leading
        // digits the result is 0, not the default, which for country_index would be 145.
        QTest::newRow("number text abc") << "" << QByteArray("pages\nabc\ncountry_index\n12abc\n")
                                         << QVariantMap{{"in10", qint64(0)}, {"in6", qint64(12)}};
        // 2147483648 is one above the highest 32-bit value and is read as 2147483647; wrapping
        // round would have made it negative.
        QTest::newRow("number beyond 32 bits is held at the limit")
            << "" << QByteArray("pages\n2147483648\ncountry_index\n-99999999999\n")
            << QVariantMap{{"in10", qint64(std::numeric_limits<qint32>::max())},
                           {"in6", qint64(std::numeric_limits<qint32>::min())}};
        QTest::newRow("leading and trailing spaces kept")
            << "" << QByteArray("proxy_a\n  proxy.example  \nproxy_p\n 3128 \nlookup\n lookup?id= \n")
            << QVariantMap{{"str6", "  proxy.example  "}, {"str5", " 3128 "}, {"str9", " lookup?id= "}};
        // "True" gives false although the default of b2 is true: an unrecognised word does not
        // fall back to the default.
        QTest::newRow("only \"true\" is true") << "" << QByteArray("http\nTrue\nproxy\nyes\n")
                                               << QVariantMap{{"b2", false}};
        // A carriage return left on the line would turn the key into "method\r", which matches
        // nothing, and str5 into "3128\r".
        QTest::newRow("CRLF line ends") << "" << QByteArray("method\r\nfalse\r\nproxy_p\r\n3128\r\n")
                                        << QVariantMap{{"b3", false}, {"str7", "xml"}, {"str5", "3128"}};
    }
    void startUpReadsTheElevenKeys()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, file);
        QFETCH(QVariantMap, changes);
        ShellFixture fixture;
        ShellFixture::useLanguage(language);
        // The test is isNull(), not isEmpty(), because the "empty file" row must write a file. For
        // a null array the whole folder goes, so the opening has to make the folder as well.
        if (file.isNull())
            QVERIFY(QDir(fixture.folder.path()).removeRecursively());
        else
            fixture.writeDataFile(ZQ::preferencesFileName, file);

        QVERIFY(ZQ::openApplication().ok());

        QCOMPARE(preferenceVariables(), merged(englishDefaults(), changes));
        // Needed besides the comparison below, since readDataFile() returns an empty array for a
        // missing file too. A newly made file stays empty: the opening does not write the defaults
        // into it.
        QVERIFY(QFile::exists(fixture.dataPath(ZQ::preferencesFileName)));
        if (file.isNull())
            QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName), QByteArray());
    }

    // Under a language the program does not know, the stored country survives a run, and the country
    // names are the English ones.
    void anUnknownLanguageKeepsTheStoredCountry()
    {
        const QByteArray file = "country\nde\ncountry_index\n30\n";
        // The callback runs after the language is set and before the application starts, so the
        // start already finds the stored country.
        ProgramFixture program("de", [&file](ProgramFixture &folder) {
            folder.writeDataFile(ZQ::preferencesFileName, file);
        });
        QCOMPARE(ZQ::lang(), QString("de"));
        QCOMPARE(ZQ::ar2.size(), 155);
        // ar1 holds the codes and ar2 the names at the same positions. If "de" were missing,
        // indexOf() would give -1 and value() an empty string, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(ZQ::ar2.value(ZQ::ar1.indexOf("de")), QString("Germany"));
        App::get().quit(0);
        const QByteArray written = program.readDataFile(ZQ::preferencesFileName);
        // Just the beginning is compared: the two stored entries must stay first and unchanged,
        // while other keys may follow them.
        QVERIFY2(written.startsWith(file), written.constData());
    }

    // No opening takes place here, so these are the values resetState() leaves. The country is
    // still empty and its index 0; the opening is what fills in "us" and 145.
    void moduleDefaultsMatchTheReadDefaults()
    {
        ShellFixture fixture;
        QVariantMap expected = merged(englishDefaults(), {{"str1", ""}, {"in6", qint64(0)}});
        QCOMPARE(preferenceVariables(), expected);
        QCOMPARE(ZQ::ar10, QStringList{QString()});
        QCOMPARE(ZQ::ar9, QStringList{QString()});
    }

    void savingTheElevenKeysIntoAnEmptyStoreWritesTwentyTwoLines()
    {
        ShellFixture fixture;
        QVERIFY(ZQ::openApplication().ok());
        // Copies the variables into the store, which is empty after an opening without a file; the
        // write then puts out the store. In the reverse order the file would lack the eleven
        // entries.
        ZQ::storePreferenceVariables();
        QVERIFY(ZQ::preferences_write().ok());
        // Each key takes two lines, 22 in all. The empty proxy_a and proxy_p keep a blank line as
        // their value; without it every later key would be read as a value.
        const QByteArray expected = "http\ntrue\nmethod\ntrue\nurl\n" + QByteArray(buildsettings::storeUrl) +
                                    "\nlookup\nlookup?id=\nproxy\nfalse\nproxy_a\n\nproxy_p\n\npagesc\nfalse\n"
                                    "pages\n0\ncountry\nus\ncountry_index\n145\n";
        QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName), expected);
    }

    void entriesAreWrittenBackInTheirPlaces()
    {
        ShellFixture fixture;
        // Covers an unknown key, a key given twice and a last key with neither value nor line end.
        // After the write, colour is still there, just the first method has changed, last has
        // gained an empty value line, and the new pages entry stands at the end.
        fixture.writeDataFile(ZQ::preferencesFileName, "colour\nblue\nmethod\nfalse\nmethod\nfalse\nlast");
        QVERIFY(ZQ::openApplication().ok());
        ZQ::set_boolean("method", true);
        ZQ::set_number("pages", 2);
        QVERIFY(ZQ::preferences_write().ok());
        QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName),
                 QByteArray("colour\nblue\nmethod\ntrue\nmethod\nfalse\nlast\n\npages\n2\n"));
        // The fallback passed is false, so true can come only from the stored entry.
        QCOMPARE(ZQ::get_boolean("method", false), true);
    }

    void aLineEndInAValueIsDropped()
    {
        ShellFixture fixture;
        QVERIFY(ZQ::openApplication().ok());
        // A line end kept inside the value would split it over several lines and shift all pairs
        // after it. proxy_p is stored next to show that the following entry still lines up.
        ZQ::set_string("proxy_a", "proxy\r\n.exa\nmple\r");
        ZQ::set_string("proxy_p", "8080");
        QVERIFY(ZQ::preferences_write().ok());

        // Clears the state in memory, so that the values checked below come from the file.
        ZQ::resetState();
        QVERIFY(ZQ::openApplication().ok());
        QCOMPARE(ZQ::get_string("proxy_a", "none"), QString("proxy.example"));
        QCOMPARE(ZQ::get_string("proxy_p", "none"), QString("8080"));
        // ar10 starts with one empty element, as moduleDefaultsMatchTheReadDefaults() shows, so
        // two entries make a size of 3.
        QCOMPARE(ZQ::ar10.size(), 3);
    }

    void numbersSurviveAStoreAndARead_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("read");
        const qint64 lowest = std::numeric_limits<qint32>::min();
        const qint64 highest = std::numeric_limits<qint32>::max();
        QTest::newRow("lowest") << lowest << QByteArray("-2147483648") << lowest;
        QTest::newRow("-1") << qint64(-1) << QByteArray("-1") << qint64(-1);
        QTest::newRow("0") << qint64(0) << QByteArray("0") << qint64(0);
        QTest::newRow("highest") << highest << QByteArray("2147483647") << highest;
        // The full number 1099511627776 goes into the file; the 32-bit limit applies when it is
        // read, which gives 2147483647.
        QTest::newRow("64-bit text, read at the limit") << (qint64(1) << 40) << QByteArray("1099511627776")
                                                        << highest;
    }
    void numbersSurviveAStoreAndARead()
    {
        QFETCH(qint64, stored);
        QFETCH(QByteArray, text);
        QFETCH(qint64, read);
        ShellFixture fixture;
        QVERIFY(ZQ::openApplication().ok());
        ZQ::set_number("pages", stored);
        QVERIFY(ZQ::preferences_write().ok());
        QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName), "pages\n" + text + "\n");
        // No row expects 7, so a key that was not found cannot pass by way of the fallback.
        QCOMPARE(ZQ::get_number("pages", 7), read);
    }

    void aFileThatIsNotUtf8IsSetAsideAndTheDefaultsHold_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("takenNames");
        QTest::addColumn<QString>("keptAs");
        const QString name = ZQ::preferencesFileName;
        // The offset counts bytes from 0: "country\n" is 8, "fr\n" 3, "proxy_a\n" 8 and "pr" 2,
        // which puts the bad byte at 21. The literal is split because the f of "fixe" would
        // otherwise be read as part of the hex escape.
        QTest::newRow("Latin-1") << QByteArray("country\nfr\nproxy_a\npr\xe9" "fixe\n") << 21 << QStringList()
                                 << name + ".bad";
        // The length of 15 is given because the text contains a zero byte, at which the array
        // would otherwise end. The first 11 bytes are valid.
        QTest::newRow("random bytes") << QByteArray("http\nfalse\n\xff\xfe\x00\x81", 15) << 11 << QStringList()
                                      << name + ".bad";
        // With ".bad" and ".bad.1" taken, the next free number is used, so earlier copies are not
        // overwritten.
        QTest::newRow("earlier copies kept") << QByteArray("proxy_a\n\xe9\n") << 8
                                             << QStringList({name + ".bad", name + ".bad.1"}) << name + ".bad.2";
    }
    void aFileThatIsNotUtf8IsSetAsideAndTheDefaultsHold()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, offset);
        QFETCH(QStringList, takenNames);
        QFETCH(QString, keptAs);
        ShellFixture fixture;
        fixture.writeDataFile(ZQ::preferencesFileName, contents);
        for (const QString &taken : takenNames)
            fixture.writeDataFile(taken, "earlier");
        const platform::Outcome opened = ZQ::openApplication();
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error.contains(fixture.dataPath(ZQ::preferencesFileName) + "\" is not valid UTF-8 text (at byte " +
                                       QString::number(offset) + ")."),
                 qPrintable(opened.error));
        QVERIFY2(opened.error.contains("It has been kept as \"" + keptAs + "\""), qPrintable(opened.error));
        // Nothing is taken from the file, not even entries before the bad byte: the Latin-1 row
        // stores the country "fr", yet "us" holds.
        QCOMPARE(preferenceVariables(), englishDefaults());
        QCOMPARE(fixture.readDataFile(keptAs), contents);
        for (const QString &taken : takenNames)
            QCOMPARE(fixture.readDataFile(taken), QByteArray("earlier"));

        // The old file has moved to its kept name, so this write makes a new, empty one and must
        // leave the copy alone.
        QVERIFY(ZQ::preferences_write().ok());
        QCOMPARE(fixture.readDataFile(keptAs), contents);
        QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName), QByteArray());
        QVERIFY(QFile::exists(fixture.dataPath(ZQ::preferencesFileName)));
    }

    // Too long a path for the ".bad" name: the file can be read but not renamed.
    void aFileThatCannotBeSetAsideIsNeverReplaced()
    {
        ShellFixture fixture;
        const QByteArray contents = "proxy_a\nh\xf4te\n";
        const QString name = ZQ::preferencesFileName;
        // The file's path is 4092 characters long, its ".bad" name past the system's limit of 4095.
        constexpr qsizetype pathLength = 4092;
        // The 2 stands for the slashes before the last folder and before the file name. The loop
        // adds 201 characters at a time until at most 250 are left; from 251 it goes once more and
        // leaves 50. So each folder name stays under the usual limit of 255, and the last one
        // fills the path to exactly 4092.
        const qsizetype room = pathLength - 2 - name.size();
        QString folder = fixture.folder.path();
        while (room - folder.size() > 250)
            folder += '/' + QString(200, QChar('d'));
        folder += '/' + QString(room - folder.size(), QChar('e'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + '/' + name;
        QCOMPARE(path.size(), pathLength);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }
        // Called directly because this folder lies deep below the fixture's, where
        // openApplication() would not look.
        const platform::Outcome opened = ZQ::preferences_init_new(folder, name);
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error.contains("is not valid UTF-8 text (at byte 9)."), qPrintable(opened.error));
        QVERIFY2(opened.error.contains("It could not be set aside (the data folder refused the new name); nothing was "
                                       "loaded from it, and it is left as it is when the program ends."),
                 qPrintable(opened.error));
        ZQ::set_string("proxy_a", "replacement");
        // The write reports success but leaves the file alone, as the opening announced; the new
        // value is not saved.
        QVERIFY(ZQ::preferences_write().ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
    }

    // A folder where the file should be cannot be read: it is set aside as a file would be.
    void aPreferencesFileThatCannotBeReadIsSetAside()
    {
        ShellFixture fixture;
        // Makes a folder under the file's own name. The "kept" folder inside it shows later that
        // the whole folder was renamed with its contents.
        QVERIFY(QDir(fixture.folder.path()).mkpath(ZQ::preferencesFileName + "/kept"));
        const platform::Outcome opened = ZQ::openApplication();
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error.contains(ZQ::preferencesFileName + "\" could not be read"), qPrintable(opened.error));
        QVERIFY2(opened.error.contains("It has been kept as \"" + ZQ::preferencesFileName + ".bad\""),
                 qPrintable(opened.error));
        QVERIFY(QFileInfo(fixture.dataPath(ZQ::preferencesFileName + ".bad/kept")).isDir());
        QVERIFY(ZQ::preferences_write().ok());
        QVERIFY(QFileInfo(fixture.dataPath(ZQ::preferencesFileName)).isFile());
    }

    void aFailedWriteKeepsTheOldFile()
    {
        ShellFixture fixture;
        const QByteArray old = "http\nfalse\n";
        fixture.writeDataFile(ZQ::preferencesFileName, old);
        QVERIFY(ZQ::openApplication().ok());
        // About a million characters, far beyond the limit of 4096 bytes set below, so the write
        // has to fail partway.
        ZQ::set_string("lookup", QString(1 << 20, QChar(0x78)));
        platform::Outcome written;
        {
            // As the program does from its start.
            platform::ignoreFileSizeLimitSignal();
            // Exceeding the limit raises a signal that by default ends the process; with it
            // ignored, the write returns an error that can be reported. The inner block confines
            // the limit to this one write.
            testsupport::FileSizeLimit limit(4096);
            written = ZQ::preferences_write();
        }
        QVERIFY(!written.ok());
        QVERIFY2(written.error.contains(ZQ::preferencesFileName), qPrintable(written.error));
        QCOMPARE(fixture.readDataFile(ZQ::preferencesFileName), old);
        // The old file is the only one left: the failed write leaves no partial file behind.
        QCOMPARE(QDir(fixture.folder.path()).entryList(QDir::Files), QStringList{ZQ::preferencesFileName});
    }
};
ZQ_TEST(PreferencesTest)

#include "preferences_test.moc"
