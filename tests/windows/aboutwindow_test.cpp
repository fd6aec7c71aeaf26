/*
 * Tests the About window W4 inside a running program: its place, its texts, the flags that follow
 * its opening and closing, and the web pages its presses open. A test that needs the program
 * builds a WindowsFixture first and then opens the window by its menu command or simply by
 * W4::get(), which makes the window when there is none. Presses are checked through a
 * BrowserRecorder, so no real browser is started.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include "platform/menu.h"
#include "shell/app.h"
#include "shell/menubar.h"
#include "shell/texts.h"
#include "shell/weblinks.h"
#include "support/recorders.h"
#include "windows/aboutwindow.h"
#include "windowstestsupport.h"

namespace {

bool aboutCommandEnabled()
{
    // The menu states are refreshed first; without this the item could still report the state from
    // before the window opened or closed.
    App::get().enableMenuItems();
    return MB_main::get().named("zq_about").enabled();
}

QPoint centredOnMainScreen()
{
    const QSize screen = platform::mainScreenSize();
    // 320 by 232 is the window's size, which the first opening test checks too; a new size has to
    // go into both places.
    return {ZQ::centredOrigin(screen.width(), 320), ZQ::centredOrigin(screen.height(), 232)};
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The origin is half the difference with its fraction dropped toward zero: (1365 - 320) / 2 is
    // 522.5 and gives 522. The last row tells this from rounding down: (315 - 320) / 2 is -2.5 and
    // must give -2, not -3.
    void centringTruncatesHalfPoints_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("origin");
        QTest::newRow("1440 wide") << 1440 << 320 << 560;
        QTest::newRow("900 high") << 900 << 232 << 334;
        QTest::newRow("1365 wide") << 1365 << 320 << 522;
        QTest::newRow("767 high") << 767 << 232 << 267;
        QTest::newRow("screen smaller than the window") << 315 << 320 << -2;
    }
    void centringTruncatesHalfPoints()
    {
        QFETCH(int, screen);
        QFETCH(int, window);
        QFETCH(int, origin);
        QCOMPARE(ZQ::centredOrigin(screen, window), origin);
    }

    void opensCentredOnTheMainScreenWithItsVersion()
    {
        WindowsFixture program;
        QVERIFY(aboutCommandEnabled());
        App::get().menuBar()->named("zq_about").choose();

        QVERIFY(W4::exists());
        W4 &about = W4::get();
        QVERIFY(about.visible());
        QCOMPARE(ZQ::iw4, 1);
        QVERIFY(ZQ::W4B);
        QCOMPARE(QPoint(about.left(), about.top()), centredOnMainScreen());
        QCOMPARE(QSize(about.width(), about.height()), QSize(320, 232));
        QCOMPARE(about.title(), QString());
        QCOMPARE(about.T(0).text(), QString("Vurova Quorvane"));
        // The two lines of the label are parted by a carriage return, not a line feed.
        QCOMPARE(about.T(1).text(), "Version " + QCoreApplication::applicationVersion() + "\rPalvix");
        QVERIFY(!about.C->backdrop().isNull());
        // The command is off while the window is open and comes back once it closes, in step with
        // iw4 and W4B.
        QVERIFY(!aboutCommandEnabled());

        about.close();
        QCOMPARE(ZQ::iw4, 0);
        QVERIFY(!ZQ::W4B);
        QVERIFY(aboutCommandEnabled());
    }

    // It shows no title, so assistive tools are given one to announce.
    void assistiveToolsNameTheWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << "About Vurova Quorvane";
        QTest::newRow("French") << "fr" << QString::fromUtf8("À propos de Vurova Quorvane");
    }
    void assistiveToolsNameTheWindow()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        WindowsFixture program(language);
        App::get().menuBar()->named("zq_about").choose();
        QVERIFY(W4::exists());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(W4::get().widget());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void aMovedWindowOpensCentredAgain()
    {
        WindowsFixture program;
        W4::get().setLeft(7);
        W4::get().setTop(9);
        W4::get().close();
        // Closing alone is not enough here: the closed window is disposed of so that the next
        // W4::get() builds a new one, which must not remember 7, 9.
        disposeClosedWindows();
        QCOMPARE(QPoint(W4::get().left(), W4::get().top()), centredOnMainScreen());
    }

    void anEmptyVersionStillGivesTheVersionWord()
    {
        WindowsFixture program;
        const QString version = QCoreApplication::applicationVersion();
        // The version is cleared before the first W4::get(), so the window is built with the empty
        // one. It belongs to the whole application and is put back before the comparison, because
        // a failing QCOMPARE returns at once and would leave it empty for later tests.
        QCoreApplication::setApplicationVersion(QString());
        const QString line = W4::get().T(1).text();
        QCoreApplication::setApplicationVersion(version);
        QCOMPARE(line, QString("Version \rPalvix"));
    }

    void pressesOpenTheMakersPages()
    {
        WindowsFixture program;
        testsupport::BrowserRecorder browser;
        W4 &about = W4::get();
        const QString root = ZQ::siteBase(ZQ::site_u());

        // The handlers are called directly here. A press on the backdrop or on the second label
        // opens the site's root, one on the first label the product's page; the alternating calls
        // show in the recorded order which press opened what.
        QCOMPARE(about.C_MouseDown(*about.C, 5, 5), false);
        QCOMPARE(about.T_MouseDown(about.T(0), 1, 1), false);
        QCOMPARE(about.T_MouseDown(about.T(1), 1, 1), false);
        QCOMPARE(about.T_MouseDown(about.T(0), 2, 2), false);

        QCOMPARE(browser.opened, QList<QUrl>({QUrl(root), QUrl(root + "software/vurova-quorvane/"), QUrl(root),
                                              QUrl(root + "software/vurova-quorvane/")}));
    }

    void aRealPressReachesTheHandler()
    {
        WindowsFixture program;
        testsupport::BrowserRecorder browser;
        // Goes through the label's widget, so it also proves that the handler is connected. No
        // release follows: the page opens on the press itself.
        QTest::mousePress(W4::get().T(0).widget(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(browser.opened, QList<QUrl>({QUrl(ZQ::siteBase(ZQ::site_u()) + "software/vurova-quorvane/")}));
    }
};

ZQ_TEST(AboutWindowTest)

#include "aboutwindow_test.moc"
