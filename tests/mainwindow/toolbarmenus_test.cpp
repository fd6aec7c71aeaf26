/*
 * Clicks the icon part of the main window's toolbar buttons and checks that their menu opens and
 * the button is left released. One test goes through the buttons by position, the other chooses an
 * entry and waits for the window its command opens. Both wait until the main window is exposed
 * before they click.
 */
#include "support/harness.h"

#include <QMenu>
#include <QTest>

#include "charts/chartwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "shell/texts.h"
#include "support/toolbarclicks.h"

class ToolbarMenusTest : public QObject {
    Q_OBJECT

private slots:
    void aClickOnTheIconOpensTheMenu_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("Refresh") << 1;
        QTest::newRow("Remove") << 2;
        QTest::newRow("Export") << 3;
        QTest::newRow("Tools") << 4;
    }
    void aClickOnTheIconOpensTheMenu()
    {
        QFETCH(int, position);
        auto program = testsupport::startWithThreeApplications();
        platform::ToolButton &button = *W1::get().TC->item(position);
        QVERIFY(QTest::qWaitForWindowExposed(W1::get().widget()));
        QMenu *shown = testsupport::clickIcon(button, testsupport::closeMenu);
        QVERIFY(shown);
        QCOMPARE(shown, button.widget()->menu());
        QVERIFY(!button.widget()->isDown());
    }

    void anEntryChosenAfterAClickOnTheIconRunsItsCommand()
    {
        auto program = testsupport::startWithThreeApplications();
        QVERIFY(QTest::qWaitForWindowExposed(W1::get().widget()));
        // W6 must be absent at this point, otherwise the wait below would pass without the command
        // having run.
        QVERIFY(!W6::exists());
        testsupport::clickIcon(*ZQ::tb5, testsupport::clickEntry(ZQ::ratings_()));
        QTRY_VERIFY(W6::exists());
        QVERIFY(!ZQ::tb5->widget()->isDown());
    }
};

ZQ_TEST(ToolbarMenusTest)

#include "toolbarmenus_test.moc"
