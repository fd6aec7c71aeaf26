/*
 * Gives addresses to platform::showUrl while a BrowserRecorder keeps what would have been opened.
 * An accepted address must arrive there once; a refused one must leave the recorder empty, log a
 * warning and return an error that quotes it.
 */
#include "support/harness.h"
#include "support/recorders.h"

#include <QTest>

#include "platform/browser.h"

class BrowserTest : public QObject {
    Q_OBJECT
private slots:
    void webAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("http") << "http://www.example.com/software/vurova-quorvane/";
        QTest::newRow("https with query") << "https://apps.example.com/us/app/x/id284882215?uo=4";
        // Schemes are compared without regard to case, and QUrl lowers both sides in the same way.
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/";
    }
    void webAddressesOpen()
    {
        QFETCH(QString, address);
        testsupport::BrowserRecorder browser;
        const platform::Outcome outcome = platform::showUrl(address);
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.first(), QUrl(address));
    }

    void everythingElseIsRefusedAndSaysSo_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("javascript, mixed case") << "JavaScript:alert(document.cookie)";
        // The blank in front must not hide the scheme.
        QTest::newRow("javascript after a blank") << " javascript:alert(1)";
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>";
        QTest::newRow("mailto") << "mailto:someone@example.com";
        QTest::newRow("no scheme") << "www.example.com";
        // With a single slash, what follows is a path and the host is empty.
        QTest::newRow("http without host") << "http:/etc/passwd";
        QTest::newRow("empty") << "";
    }
    void everythingElseIsRefusedAndSaysSo()
    {
        QFETCH(QString, address);
        testsupport::BrowserRecorder browser;
        // Also a check: QtTest fails the test if the announced warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not opened"));
        const platform::Outcome outcome = platform::showUrl(address);
        QVERIFY(!outcome.ok());
        // For the empty address this looks for a pair of quotes with nothing between them.
        QVERIFY2(outcome.error.contains("\"" + address + "\""), qPrintable(outcome.error));
        QVERIFY(browser.opened.isEmpty());
    }
};
ZQ_TEST(BrowserTest)

#include "browser_test.moc"
