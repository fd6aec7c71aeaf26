/*
 * Checks that the build settings carry the expected bundle identifier, compared as Qt strings.
 */
#include "support/harness.h"

#include <QTest>

#include "buildsettings.h"

class BuildSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void bundleIdentifierIsSet() { QCOMPARE(QString(buildsettings::bundleIdentifier), QString("com.palvix.vurova-quorvane")); }
};
ZQ_TEST(BuildSettingsTest)

#include "smoke_test.moc"
