/*
 * Checks two helpers that need no fixture: the form and uniqueness of the identifiers from uuid(),
 * and the web address siteBase() returns for a site digit.
 */
#include "support/harness.h"

#include <QRegularExpression>
#include <QTest>

#include "buildsettings.h"
#include "shell/identifiers.h"
#include "shell/weblinks.h"

class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    void uuidIsFortyHexDigitsAndNeverRepeats()
    {
        const QRegularExpression hex40("^[0-9a-f]{40}$");
        // A set keeps equal ids once, so a single repeat among the hundred would leave a size of
        // 99.
        QSet<QString> seen;
        for (int i = 0; i < 100; ++i) {
            const QString id = ZQ::uuid();
            QVERIFY2(hex40.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 100);
    }

    void theSiteDigitChoosesTheSite_data()
    {
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("base");
        QTest::newRow("0: main site over HTTP") << "0" << QString(buildsettings::siteMainHttp);
        QTest::newRow("1: French") << "1" << QString(buildsettings::siteFrench);
        QTest::newRow("2: German") << "2" << QString(buildsettings::siteGerman);
        QTest::newRow("3: Polish") << "3" << QString(buildsettings::sitePolish);
        QTest::newRow("4: main site over HTTPS") << "4" << QString(buildsettings::siteMainHttps);
        QTest::newRow("5: Spanish") << "5" << QString(buildsettings::siteSpanish);
        QTest::newRow("6: Italian") << "6" << QString(buildsettings::siteItalian);
        QTest::newRow("7: main site over HTTPS") << "7" << QString(buildsettings::siteMainHttps);
        QTest::newRow("empty: main site over HTTPS") << "" << QString(buildsettings::siteMainHttps);
        // The digit is compared as text: read as a number, "00" would be 0 and give the HTTP
        // address. Values without a site of their own, the empty one included, get the main site
        // over HTTPS.
        QTest::newRow("00: main site over HTTPS") << "00" << QString(buildsettings::siteMainHttps);
    }
    void theSiteDigitChoosesTheSite()
    {
        QFETCH(QString, digit);
        QFETCH(QString, base);
        QCOMPARE(ZQ::siteBase(digit), base);
        // Callers can append a path without adding a slash.
        QVERIFY(base.endsWith('/'));
    }
};
ZQ_TEST(ServicesTest)

#include "services_test.moc"
