/*
 * Drives the Preferences window W8 through its real widgets and compares the result with the
 * preference variables, the preference table and the stored file. An edit reaches its variable at
 * once, while the "pages" entry of the table waits until the window closes. The helpers for
 * choosing, clicking, typing and pressing act on whatever W8::get() returns, so a test opens the
 * window before it uses them. Each test builds its own WindowsFixture, and those that reopen the
 * window dispose of the closed one in between.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "activitylog/logwindow.h"
#include "buildsettings.h"
#include "platform/menu.h"
#include "shell/app.h"
#include "shell/menubar.h"
#include "shell/preferences.h"
#include "shell/texts.h"
#include "support/toolbarclicks.h"
#include "windows/preferenceswindow.h"
#include "windowstestsupport.h"

namespace {

// Popups, boxes and groups are numbered apart, each for its own accessor P, C or G, so the same
// number means a different control in each.
constexpr int pagesPopup = 0, httpPopup = 1, methodPopup = 2, countryPopup = 3;
constexpr int pagesBox = 0, proxyBox = 1;
constexpr int proxyGroup = 6;

// What the user does: choose a row, click a box, type into a field, press a button.
void choose(int popup, int row) { W8::get().P(popup).comboBox()->setCurrentIndex(row); }
// Toggles the box, so a second click takes the first one back. Qt ignores click() on a disabled
// button: the box has to be usable first.
void click(int box) { W8::get().C(box).checkBox()->click(); }
void type(int field, const QString &text)
{
    QLineEdit *editor = W8::get().T(field).editor();
    // With everything selected the first key replaces the old text. The keys arrive one by one, so
    // whatever the field refuses is refused as it would be for a user.
    editor->selectAll();
    QTest::keyClicks(editor, text);
}
void press(int button) { W8::get().PU(button).button()->click(); }

// Whether the user can reach the control: its own setting and its group's.
bool usable(const platform::Control &control) { return control.widget()->isEnabled(); }

bool preferencesCommandEnabled()
{
    App::get().enableMenuItems();
    return MB_main::get().named("FilePreferences").enabled();
}

W8 &openPreferences()
{
    MB_main::get().named("FilePreferences").choose();
    return W8::get();
}

void closePreferences()
{
    // After the disposal the next openPreferences() builds its controls anew from the stored
    // state, which is what the reopening tests rely on.
    W8::get().close();
    disposeClosedWindows();
}

// The eleven preference variables as text, to compare states.
QString preferenceVariables()
{
    return QStringList{ZQ::b2 ? "http 1.1" : "http 1.0", ZQ::b3 ? "method" : "no method", ZQ::str7, ZQ::str8, ZQ::str9,
                       ZQ::b1 ? "proxy" : "no proxy", ZQ::str6, ZQ::str5, ZQ::b6 ? "pagesc" : "no pagesc",
                       QString::number(ZQ::in10), ZQ::str1, QString::number(ZQ::in6)}
        .join('|');
}

// The ways a user presses a page button.
using PressWay = std::function<void(platform::ToolButton &)>;

// closeMenu only serves in case a menu pops up, so that it does not stay open.
void clickIt(platform::ToolButton &button) { testsupport::clickIcon(button, testsupport::closeMenu); }

void pressSpaceOnIt(platform::ToolButton &button)
{
    QToolButton *widget = button.widget();
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_Space);
}

// Qt 6.4 lists only Toggle for a checkable button, but carries out Press as well.
PressWay assistiveAction(const QString &action)
{
    return [action](platform::ToolButton &button) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button.widget());
        // A failing QVERIFY leaves only this lambda; the test that called it goes on to its own
        // checks.
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(action);
    };
}

// The page buttons that are pushed, then those whose widget shows checked.
QStringList pushedPageButtons()
{
    QStringList pushed;
    // Both states are read because they could drift apart: Qt toggles a checkable widget by
    // itself, while pushed() is the state the program keeps. With the network page showing and
    // both in step, the result is its name followed by its name with " checked".
    for (const ZQ::ToolButtonRef &button : {ZQ::tb13, ZQ::tb14}) {
        if (button->pushed())
            pushed << button->name();
    }
    for (const ZQ::ToolButtonRef &button : {ZQ::tb13, ZQ::tb14}) {
        if (button->widget()->isChecked())
            pushed << button->name() + " checked";
    }
    return pushed;
}

} // namespace

// Lets the function type be a column of test data. The macro specialises a template of the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(PressWay)

class PreferencesWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The default country depends on the language: row 145 of the country list is "us" and row 47
    // is "fr".
    void firstOpeningShowsTheDefaults_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("countryRow");
        QTest::addColumn<QString>("country");
        QTest::newRow("English") << QString() << 145 << "us";
        QTest::newRow("French") << "fr" << 47 << "fr";
    }
    void firstOpeningShowsTheDefaults()
    {
        QFETCH(QString, language);
        QFETCH(int, countryRow);
        QFETCH(QString, country);
        WindowsFixture program(language);
        QVERIFY(preferencesCommandEnabled());
        W8 &window = openPreferences();

        QVERIFY(window.visible());
        QCOMPARE(ZQ::iw8, 1);
        QVERIFY(ZQ::W8B);
        QVERIFY(!preferencesCommandEnabled());
        // Pages count from 0: the network page with tb13, then the parameters page with tb14.
        QCOMPARE(window.PP->value(), 0);
        QCOMPARE(window.TB1->count(), 2);
        QCOMPARE(window.TB1->item(0), ZQ::tb13.data());
        QCOMPARE(window.TB1->item(1), ZQ::tb14.data());
        QCOMPARE(ZQ::tb13->name(), ZQ::pref_network_());
        QCOMPARE(ZQ::tb14->caption(), ZQ::pref_parameters_());
        QVERIFY(ZQ::tb13->pushed());
        QVERIFY(!ZQ::tb14->pushed());
        QCOMPARE(window.T(0).text(), QString::fromUtf8(buildsettings::storeUrl));
        QCOMPARE(window.T(1).text(), QString("lookup?id="));
        QCOMPARE(window.P(httpPopup).text(), QString("http 1.1"));
        // Under http 1.1, the default, the proxy box cannot be used, and neither can the group
        // with the two proxy fields.
        QVERIFY(!window.C(proxyBox).value());
        QVERIFY(!usable(window.C(proxyBox)));
        QVERIFY(!usable(window.G(proxyGroup)));
        QVERIFY(!usable(window.T(2)) && !usable(window.T(3)));
        QCOMPARE(window.T(2).text(), QString());
        QCOMPARE(window.T(3).text(), QString());
        // Row 0 reads "1": the text is one higher than the row number that in10 holds.
        QCOMPARE(window.P(pagesPopup).text(), QString("1"));
        QVERIFY(!usable(window.P(pagesPopup)));
        QVERIFY(!window.C(pagesBox).value());
        QCOMPARE(window.P(methodPopup).text(), QString("json"));
        QCOMPARE(window.P(countryPopup).listCount(), 155);
        QCOMPARE(window.P(countryPopup).listIndex(), countryRow);
        QCOMPARE(window.P(countryPopup).text(), country);
        QCOMPARE(ZQ::str1, country);
        QCOMPARE(ZQ::in6, countryRow);
    }

    // Stored values the controls cannot show as they stand stay as stored until the user changes them.
    void openingAndClosingWithoutAChangeKeepsThePreferencesFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The file holds a key and its value on alternating lines. The rows below add the port and
        // the country, each with one value that the controls would show differently.
        const QByteArray head = "http\nfalse\nmethod\nfalse\nurl\nhttp://store.example/\nlookup\nlookup?id=\n"
                                "proxy\ntrue\nproxy_a\n10.0.0.1\npagesc\ntrue\npages\n3\n";
        // Seven digits, where the field takes five: writing the field's text back would cut the
        // port short.
        QTest::newRow("port longer than the field") << head + "proxy_p\n1234567\ncountry\nus\ncountry_index\n145\n";
        QTest::newRow("port with letters") << head + "proxy_p\n80a80\ncountry\nus\ncountry_index\n145\n";
        // Row 47 is "fr", so code and index name two countries, and neither may be corrected to
        // suit the other.
        QTest::newRow("country disagreeing with its index")
            << head + "proxy_p\n3128\ncountry\nus\ncountry_index\n47\n";
        // Row 0 reads "ae"; storing what the popup shows would turn the empty country into that
        // one.
        QTest::newRow("empty country") << head + "proxy_p\n3128\ncountry\n\ncountry_index\n0\n";
    }
    void openingAndClosingWithoutAChangeKeepsThePreferencesFile()
    {
        QFETCH(QByteArray, file);
        // The callback writes the file while the fixture is being set up, so that the program
        // finds it when it loads its preferences.
        WindowsFixture program(QString(), [&file](ProgramFixture &folder) {
            folder.writeDataFile(ZQ::preferencesFileName, file);
        });
        // Compared after opening and again after closing, since filling the controls and closing
        // the window are both moments when a changed text could flow back. After quit the file
        // must match byte for byte.
        const QString before = preferenceVariables();
        openPreferences();
        QCOMPARE(preferenceVariables(), before);
        closePreferences();
        QCOMPARE(preferenceVariables(), before);
        App::get().quit(0);
        QCOMPARE(program.readDataFile(ZQ::preferencesFileName), file);
    }

    void aChosenCountryReplacesTheStoredOne()
    {
        WindowsFixture program;
        // The code and the index disagree on purpose. The popup stands at row 47, so choosing row
        // 0 is a real change, which Qt signals, and it must replace both values.
        ZQ::str1 = "us";
        ZQ::in6 = 47;
        W8 &window = openPreferences();
        window.PP->setValue(1);
        choose(countryPopup, 0);
        QCOMPARE(ZQ::str1, QString("ae"));
        QCOMPARE(ZQ::in6, 0);
    }

    void everyControlEditsItsPreferenceAtOnce()
    {
        WindowsFixture program;
        openPreferences();
        type(0, "http://store.example/");
        QCOMPARE(ZQ::str8, QString("http://store.example/"));
        // The blanks at both ends must survive: the text is not trimmed.
        type(1, " lookup?x= ");
        QCOMPARE(ZQ::str9, QString(" lookup?x= "));
        // http 1.0 has to be chosen before the proxy box is clicked, and the box clicked before
        // the proxy fields are typed into, since each step enables the next.
        choose(httpPopup, 0);
        QVERIFY(!ZQ::b2);
        click(proxyBox);
        QVERIFY(ZQ::b1);
        // Field 3 holds the proxy's address and field 2 its port.
        type(3, "10.0.0.1");
        QCOMPARE(ZQ::str6, QString("10.0.0.1"));
        type(2, "8080");
        QCOMPARE(ZQ::str5, QString("8080"));
        W8::get().PP->setValue(1);
        // The page popup is unusable until its box is on.
        click(pagesBox);
        QVERIFY(ZQ::b6);
        choose(pagesPopup, 6);
        QCOMPARE(ZQ::in10, 6);
        // The method's flag and its text change together: row 0 is true with "json", row 1 false
        // with "xml".
        choose(methodPopup, 1);
        QVERIFY(!ZQ::b3);
        QCOMPARE(ZQ::str7, QString("xml"));
        choose(methodPopup, 0);
        QVERIFY(ZQ::b3);
        QCOMPARE(ZQ::str7, QString("json"));
        choose(countryPopup, 47);
        QCOMPARE(ZQ::str1, QString("fr"));
        QCOMPARE(ZQ::in6, 47);
        // Nothing reaches the preference table before the window closes, and "pages" only then.
        QCOMPARE(ZQ::get_string("url", "none"), QString("none"));
        QCOMPARE(ZQ::get_number("pages", -1), -1);
    }

    // The box is usable under http 1.0 only; the group needs http 1.0 and a checked box. The steps
    // go through these states in turn.
    void theProxyFollowsTheHttpPathAndItsBox()
    {
        WindowsFixture program;
        W8 &window = openPreferences();
        choose(httpPopup, 0);
        QVERIFY(usable(window.C(proxyBox)));
        QVERIFY(!usable(window.G(proxyGroup)));
        click(proxyBox);
        QVERIFY(usable(window.G(proxyGroup)));
        QVERIFY(usable(window.T(2)) && usable(window.T(3)));
        click(proxyBox);
        QVERIFY(!ZQ::b1);
        QVERIFY(!usable(window.G(proxyGroup)));
        click(proxyBox);
        // Going back to http 1.1 disables the box and the group but leaves the box checked and b1
        // true, so the user's choice is still there for a later return to http 1.0. Closing and
        // reopening must keep it as well.
        choose(httpPopup, 1);
        QVERIFY(ZQ::b2);
        QVERIFY(!usable(window.C(proxyBox)));
        QVERIFY(!usable(window.G(proxyGroup)));
        QVERIFY(window.C(proxyBox).value());
        QVERIFY(ZQ::b1);

        closePreferences();
        W8 &again = openPreferences();
        QVERIFY(again.C(proxyBox).value());
        QVERIFY(!usable(again.C(proxyBox)));
        QVERIFY(!usable(again.G(proxyGroup)));
    }

    // With the proxy usable, Tab walks the network page as it reads: top to bottom, left to right,
    // then on to the page buttons.
    void tabFollowsTheReadingOrder()
    {
        WindowsFixture program;
        W8 &window = openPreferences();
        choose(httpPopup, 0);
        click(proxyBox);
        QVERIFY(usable(window.T(2)) && usable(window.T(3)));
        window.widget()->activateWindow();
        // The application has a focus widget only while one of its windows is active, so without
        // this wait the focus checks could see null.
        QVERIFY(QTest::qWaitForWindowActive(window.widget()));
        window.T(0).editor()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window.T(0).editor());
        // The address field, 3, comes before the port field, 2: the order follows the layout, not
        // the field numbers.
        const QList<QWidget *> readingOrder{window.T(1).editor(), window.P(httpPopup).comboBox(),
                                            window.C(proxyBox).checkBox(), window.T(3).editor(),
                                            window.T(2).editor()};
        for (QWidget *next : readingOrder) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QList<QWidget *> pageButtons{ZQ::tb13->widget(), ZQ::tb14->widget()};
        // Either button will do: the test fixes only that the focus leaves the fields for the
        // toolbar.
        QVERIFY(pageButtons.contains(QApplication::focusWidget()));
    }

    void theProxyPortTakesFiveDigitsAtMost()
    {
        WindowsFixture program;
        openPreferences();
        choose(httpPopup, 0);
        click(proxyBox);
        // Letters and the dash are dropped, which leaves 8, 0, 8, 0, 9, 9; the sixth digit no
        // longer fits, so "80809" remains.
        type(2, "8a0b8-0x99");
        QCOMPARE(W8::get().T(2).text(), QString("80809"));
        QCOMPARE(ZQ::str5, QString("80809"));
    }

    void thePageLimitChoiceSurvivesWhileTheLimitIsOff()
    {
        WindowsFixture program;
        W8 &window = openPreferences();
        window.PP->setValue(1);
        click(pagesBox);
        QVERIFY(usable(window.P(pagesPopup)));
        choose(pagesPopup, 4);
        QCOMPARE(ZQ::in10, 4);
        // Switching the limit off sets in10 to 0, but the popup keeps row 4. Closing copies that
        // row back into in10 and into "pages", so a reopened window shows "5" again, still
        // disabled.
        click(pagesBox);
        QVERIFY(!ZQ::b6);
        QCOMPARE(ZQ::in10, 0);
        QVERIFY(!usable(window.P(pagesPopup)));

        closePreferences();
        QCOMPARE(ZQ::in10, 4);
        QCOMPARE(ZQ::get_number("pages", -1), 4);
        W8 &again = openPreferences();
        QCOMPARE(again.P(pagesPopup).text(), QString("5"));
        QVERIFY(!usable(again.P(pagesPopup)));
    }

    void openingWithTheLimitOnShowsItsPage()
    {
        WindowsFixture program;
        ZQ::b6 = true;
        // Only the table entry is set, not in10: opening the window has to fill in10 from it.
        ZQ::set_number("pages", 4);
        W8 &window = openPreferences();
        QVERIFY(window.C(pagesBox).value());
        QVERIFY(usable(window.P(pagesPopup)));
        QCOMPARE(window.P(pagesPopup).text(), QString("5"));
        QCOMPARE(ZQ::in10, 4);
    }

    // The page row is held between 0 and 9: 42 gives 9 and -3 gives 0. A country index within the
    // 155 rows is taken as it is, even beside the unknown code "xx". One outside them is looked up
    // by its code, so 999 with "fr" gives 47, and an unknown code falls back to row 0.
    void storedIndexesStayWithinTheirLists_data()
    {
        QTest::addColumn<qint64>("pages");
        QTest::addColumn<qint64>("countryIndex");
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("pagesRow");
        QTest::addColumn<int>("countryRow");
        QTest::newRow("in their lists") << qint64(9) << qint64(154) << "xx" << 9 << 154;
        QTest::newRow("too large, known code") << qint64(42) << qint64(999) << "fr" << 9 << 47;
        QTest::newRow("negative, unknown code") << qint64(-3) << qint64(-1) << "zz" << 0 << 0;
    }
    void storedIndexesStayWithinTheirLists()
    {
        QFETCH(qint64, pages);
        QFETCH(qint64, countryIndex);
        QFETCH(QString, country);
        QFETCH(int, pagesRow);
        QFETCH(int, countryRow);
        WindowsFixture program;
        ZQ::set_number("pages", pages);
        ZQ::in6 = countryIndex;
        ZQ::str1 = country;
        W8 &window = openPreferences();
        QCOMPARE(window.P(pagesPopup).listIndex(), pagesRow);
        QCOMPARE(ZQ::in10, pagesRow);
        QCOMPARE(window.P(countryPopup).listIndex(), countryRow);
        // The country variables keep their stored values although the popup shows another row. The
        // page limit differs: in10 takes the corrected row at once, and closing stores it.
        QCOMPARE(ZQ::in6, countryIndex);
        QCOMPARE(ZQ::str1, country);
        closePreferences();
        QCOMPARE(ZQ::get_number("pages", -1), pagesRow);
    }

    void theToolbarSwitchesThePages()
    {
        WindowsFixture program;
        W8 &window = openPreferences();
        ZQ::tb14->press();
        QCOMPARE(window.PP->value(), 1);
        QVERIFY(ZQ::tb14->pushed());
        QVERIFY(!ZQ::tb13->pushed());
        // Group 1 lies on the network page and group 3 on the parameters page, so their visibility
        // tells which page really shows.
        QVERIFY(!window.G(1).widget()->isVisible());
        QVERIFY(window.G(3).widget()->isVisible());
        // A second press on the button of the current page must not release it, as a plain toggle
        // would.
        ZQ::tb14->press();
        QCOMPARE(window.PP->value(), 1);
        QVERIFY(ZQ::tb14->pushed());
        ZQ::tb13->press();
        QCOMPARE(window.PP->value(), 0);
        QVERIFY(ZQ::tb13->pushed());
        QVERIFY(!ZQ::tb14->pushed());
        QVERIFY(window.C(proxyBox).widget()->isVisible());
    }

    // Each button in turn, then again while it is pushed: its page shows and it is the one pushed.
    void everyWayOfPressingAPageButtonSwitchesThePage_data()
    {
        QTest::addColumn<PressWay>("press");
        QTest::newRow("click") << PressWay(clickIt);
        QTest::newRow("Space") << PressWay(pressSpaceOnIt);
        QTest::newRow("assistive press") << assistiveAction(QAccessibleActionInterface::pressAction());
        QTest::newRow("assistive toggle") << assistiveAction(QAccessibleActionInterface::toggleAction());
    }
    void everyWayOfPressingAPageButtonSwitchesThePage()
    {
        QFETCH(PressWay, press);
        WindowsFixture program;
        W8 &window = openPreferences();
        // The window must be on screen before the first press, since the mouse and keyboard ways
        // act on its visible widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        // Page 1 twice, page 0 twice, then page 1 again: each repeat presses a button that is
        // already pushed, where a checkable widget left to itself would uncheck. The last step
        // shows that switching still works after such repeats.
        for (int page : {1, 1, 0, 0, 1}) {
            press(page == 1 ? *ZQ::tb14 : *ZQ::tb13);
            const QString name = page == 1 ? ZQ::pref_parameters_() : ZQ::pref_network_();
            QCOMPARE(window.PP->value(), page);
            // Exact equality also shows that the other button is neither pushed nor checked.
            QCOMPARE(pushedPageButtons(), QStringList({name, name + " checked"}));
            QCOMPARE(window.G(1).widget()->isVisible(), page == 0);
            QCOMPARE(window.G(3).widget()->isVisible(), page == 1);
        }
    }

    void reopeningBuildsFreshButtonsOnly()
    {
        WindowsFixture program;
        openPreferences();
        closePreferences();
        // The shared button reference must be empty once the window is gone. The reopened toolbar
        // then has two items, not four, and its first button starts pushed.
        QVERIFY(ZQ::tb13.isNull());
        W8 &again = openPreferences();
        QCOMPARE(again.TB1->count(), 2);
        QVERIFY(ZQ::tb13->pushed());
    }

    void resetRestoresTheDefaultsFromAnyPage()
    {
        WindowsFixture program;
        openPreferences();
        // The defaults are taken from a fresh window rather than written out, so this test follows
        // them when they change.
        const QString defaults = preferenceVariables();
        type(0, "http://elsewhere/");
        type(1, "find?");
        choose(httpPopup, 0);
        click(proxyBox);
        type(2, "3128");
        type(3, "proxy.local");
        // Leaves the window on the parameters page, so the reset also has to bring the network
        // page back.
        ZQ::tb14->press();
        click(pagesBox);
        choose(pagesPopup, 7);
        choose(methodPopup, 1);
        choose(countryPopup, 47);
        // Without this the comparison after the reset would pass even if none of the edits had
        // taken effect.
        QVERIFY(preferenceVariables() != defaults);

        press(0);

        W8 &window = W8::get();
        QCOMPARE(preferenceVariables(), defaults);
        QCOMPARE(window.PP->value(), 0);
        QVERIFY(ZQ::tb13->pushed());
        QVERIFY(!ZQ::tb14->pushed());
        // The variables and the controls are checked separately, because a reset that changed only
        // the variables would leave the old values on show.
        QCOMPARE(window.T(0).text(), QString::fromUtf8(buildsettings::storeUrl));
        QCOMPARE(window.T(2).text(), QString());
        QVERIFY(!window.C(proxyBox).value());
        QVERIFY(!usable(window.C(proxyBox)));
        QVERIFY(!usable(window.G(proxyGroup)));
        QVERIFY(!usable(window.P(pagesPopup)));
        QCOMPARE(window.P(countryPopup).text(), QString("us"));
        closePreferences();
        // Closing copies the popup's row into "pages", so this also proves that the reset moved
        // the hidden choice from row 7 back to 0.
        QCOMPARE(ZQ::get_number("pages", -1), 0);
    }

    void anOpenWindowsPageChoiceReachesTheFileAtQuit()
    {
        WindowsFixture program;
        openPreferences();
        W8::get().PP->setValue(1);
        click(pagesBox);
        choose(pagesPopup, 4);
        // With the limit off again in10 is 0, and only the popup still knows row 4. Quitting with
        // the window open has to fetch the row from there, as closing does.
        click(pagesBox);
        QCOMPARE(ZQ::in10, 0);
        App::get().quit(0);
        const QStringList lines = QString::fromUtf8(program.readDataFile(ZQ::preferencesFileName)).split('\n');
        const qsizetype pages = lines.indexOf("pages");
        // Keys stand on the even lines, counted from 0, and values on the odd ones: an even
        // position shows that "pages" was found as a key and not as some value.
        QVERIFY(pages >= 0 && pages % 2 == 0);
        QCOMPARE(lines.value(pages + 1), QString("4"));
        QCOMPARE(lines.value(lines.indexOf("pagesc") + 1), QString("false"));
    }

    void resetLogsOpensTheLogWindow()
    {
        WindowsFixture program;
        openPreferences();
        QVERIFY(!ZQ::W7B);
        // Announced before the press, because the box comes up while press(1) is still running.
        ProgramFixture::expectMessageBox();
        press(1);
        QVERIFY(W7::exists());
        QVERIFY(ZQ::W7B);
        QVERIFY(W8::exists());
        // Without a log file there is nothing to remove, which the log window says.
        const platform::testing::ShownBox &refusal = platform::testing::shownBoxes().constLast();
        QCOMPARE(refusal.message, QString("Removal impossible."));
        // The box must belong to the log window, not to Preferences where the button was pressed.
        // The cast gives both sides of the comparison the same pointer type.
        QCOMPARE(refusal.ownerWindow, static_cast<const platform::Window *>(&W7::get()));
    }

    void resetLogsAsksWithinTheLogWindowAndRemovesTheRows()
    {
        WindowsFixture program;
        // One log entry is enough to get the question instead of the refusal in the test above.
        program.writeDataFile("_ZQlogs.xml", "<logs><log application=\"a\" status=\"200\"/></logs>");
        openPreferences();
        ProgramFixture::expectMessageBox();
        press(1);
        const platform::testing::ShownBox &question = platform::testing::shownBoxes().constLast();
        QCOMPARE(question.message, QString("Remove all logs ?"));
        QCOMPARE(question.ownerWindow, static_cast<const platform::Window *>(&W7::get()));
        // The rows must be gone from the list and the file from the disk, while Preferences stays
        // open.
        QCOMPARE(W7::get().L->listCount(), 0);
        QVERIFY(!QFile::exists(program.dataPath("_ZQlogs.xml")));
        QVERIFY(W8::exists());
    }
};

ZQ_TEST(PreferencesWindowTest)

#include "preferenceswindow_test.moc"
