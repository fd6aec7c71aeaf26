/*
 * Opens the program's windows one after another, in two languages, and fails when a widget that
 * the Tab key reaches has no accessible name. The rows of the table hold functions instead of
 * windows, because a window can be opened only once the test body has started the program. The
 * body then calls the function, waits until the window is active, and has its Tab stops walked and
 * the nameless ones listed by class and object name. A message box is checked by a test of its
 * own, since it can be walked only from inside a callback.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "activitylog/logwindow.h"
#include "addapp/addsheet.h"
#include "charts/chartwindow.h"
#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "details/detailstestsupport.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "mining/miningwindow.h"
#include "platform/menu.h"
#include "shell/menubar.h"
#include "shell/state.h"
#include "support/focuschain.h"
#include "support/realmessagebox.h"
#include "support/toolbarclicks.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"

namespace {

// Opens a window as the user does and returns it, ready for the Tab key.
using Opening = std::function<QWidget *()>;

QWidget *mainWindow() { return W1::get().widget(); }

QWidget *smallestMainWindow()
{
    QWidget &shown = *W1::get().widget();
    shown.resize(shown.minimumSize());
    // The window system may apply a resize later, so the size is polled. On a timeout the null
    // result fails the caller's check, and no window of the wrong size is walked.
    if (!QTest::qWaitFor([&] { return shown.size() == shown.minimumSize(); }))
        return nullptr;
    // Handles the events still queued after the resize, so that their effects are in place before
    // the Tab stops are walked.
    QCoreApplication::processEvents();
    return &shown;
}

// Chooses the menu item of that name with "Tide Table" and its first review selected, and returns the
// window it opens.
template <class W>
Opening fromMenu(const QString &item)
{
    // The name is captured by value because the lambda runs long after the data function that made
    // it has returned.
    return [item]() -> QWidget * {
        testsupport::selectApplication("Tide Table");
        W1::get().L(0).setListIndex(0);
        MB_main::get().named(item).choose();
        // get() creates a window that is missing, so exists() is asked first. Without it, a menu
        // item that opened nothing would still yield a window and the row would pass.
        return W::exists() ? W::get().widget() : nullptr;
    };
}

// Opens the window from its menu item, then clicks the toolbar button that shows one of its pages.
template <class W>
Opening onPage(const QString &item, const ZQ::ToolButtonRef &pageButton)
{
    // The button is captured by reference, so it is looked at only when the opening runs, after
    // the window has opened. It must therefore outlive the table row, as the ZQ variables passed
    // here do; a temporary would dangle.
    return [item, &pageButton]() -> QWidget * {
        QWidget *window = fromMenu<W>(item)();
        if (window && pageButton)
            testsupport::clickIcon(*pageButton, testsupport::closeMenu);
        return window;
    };
}

// The network page with the proxy usable: over HTTP 1.0, turned on.
QWidget *preferencesWithTheProxy()
{
    // Both flags are set before the window opens, and after the program has started, since the
    // test body calls an opening only then.
    ZQ::b2 = false;
    ZQ::b1 = true;
    return onPage<W8>("FilePreferences", ZQ::tb13)();
}

// Opens the author window and shows its tab page `page`.
Opening authorOnTab(int page)
{
    return [page]() -> QWidget * {
        QWidget *window = fromMenu<W2>("ToolsMenuAuthor")();
        if (window)
            W2::get().TP->setValue(page);
        return window;
    };
}

QString describe(const QWidget &widget)
{
    // Both values go into one arg() call, so a "%1" inside an object name is not replaced in turn.
    return QStringLiteral("%1 \"%2\"").arg(widget.metaObject()->className(), widget.objectName());
}

// The Tab stops of the window that assistive tools find without a name. The window must be active.
QStringList unnamedTabStops(QWidget &window, int &stopCount)
{
    QStringList unnamed;
    const QList<QWidget *> stops = testsupport::tabStops(window);
    // Counts named and unnamed stops alike, so the caller can tell a window whose stops all have
    // names from one where the walk found nothing.
    stopCount = int(stops.size());
    for (QWidget *stop : stops) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
        // A widget without an accessible interface counts as unnamed, and so does one whose name
        // is only blanks: "  " trims to an empty text.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(*stop);
    }
    return unnamed;
}

} // namespace

// Lets the test table store an Opening in a column and fetch it again. It has to stand at global
// scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(Opening)

// Every control the Tab key reaches, in every window, tells assistive tools what it is.
class TabStopNamesTest : public QObject {
    Q_OBJECT
private slots:
    void everyTabStopHasAName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Opening>("open");
        QTest::addColumn<bool>("withStops");
        // Fifteen openings in two languages give thirty rows, with names such as "French: Logs".
        for (const QString &language : {QString(), QStringLiteral("fr")}) {
            const char *in = language.isEmpty() ? "English" : "French";
            // A plain function is wrapped in Opening explicitly, because the type of a value put
            // into a row must match the type of its column exactly.
            QTest::addRow("%s: main window", in) << language << Opening(mainWindow) << true;
            QTest::addRow("%s: main window, smallest", in) << language << Opening(smallestMainWindow) << true;
            QTest::addRow("%s: add sheet", in) << language << fromMenu<W3>("FileMenuAdd") << true;
            QTest::addRow("%s: Preferences, network", in) << language << onPage<W8>("FilePreferences", ZQ::tb13) << true;
            QTest::addRow("%s: Preferences, network, with the proxy", in)
                << language << Opening(preferencesWithTheProxy) << true;
            QTest::addRow("%s: Preferences, parameters", in)
                << language << onPage<W8>("FilePreferences", ZQ::tb14) << true;
            // Its icon and texts answer the mouse only.
            QTest::addRow("%s: About", in) << language << fromMenu<W4>("zq_about") << false;
            QTest::addRow("%s: Logs", in) << language << fromMenu<W7>("ToolsMenuLogs") << true;
            QTest::addRow("%s: Ratings", in) << language << fromMenu<W6>("ToolsMenuRatings") << true;
            QTest::addRow("%s: Data Mining", in) << language << fromMenu<W12>("tools_data_mining_") << true;
            QTest::addRow("%s: review details", in) << language << authorOnTab(0) << true;
            QTest::addRow("%s: review details, search tab", in) << language << authorOnTab(1) << true;
            QTest::addRow("%s: review details, tools tab", in) << language << authorOnTab(2) << true;
            QTest::addRow("%s: application details", in) << language << fromMenu<W5>("ToolsMenuApplication") << true;
            QTest::addRow("%s: application details, description", in)
                << language << onPage<W5>("ToolsMenuApplication", ZQ::tb10) << true;
        }
    }
    void everyTabStopHasAName()
    {
        QFETCH(QString, language);
        QFETCH(Opening, open);
        QFETCH(bool, withStops);
        auto program = testsupport::startWithThreeApplications(language);
        QWidget *window = open();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        int stops = 0;
        const QStringList unnamed = unnamedTabStops(*window, stops);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        // Works in both directions: a window expected to have stops fails when none are found, and
        // About fails as soon as one is.
        QCOMPARE(stops > 0, withStops);
        testsupport::stopProgram(program);
    }

    void everyTabStopOfAMessageBoxHasAName()
    {
        auto program = testsupport::startWithThreeApplications();
        int stops = 0;
        // This entry stays if the callback never runs, and then the check below fails and prints
        // it.
        QStringList unnamed{"not walked"};
        testsupport::withRealBox(W1::get(), "The reviews could not be read.", "The file is not valid XML.",
                                 [&](QMessageBox &box) { unnamed = unnamedTabStops(box, stops); });
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QVERIFY(stops > 0);
        testsupport::stopProgram(program);
    }
};
ZQ_TEST(TabStopNamesTest)

#include "tabstopnames_test.moc"
