#include "support/harness.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMap>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "support/focuschain.h"

namespace {

// A screen with the desktop's panels along its top and bottom edges.
struct Screen {
    QSize size;
    int topPanel = 0;
    int bottomPanel = 0;

    QSize available() const { return size - QSize(0, topPanel + bottomPanel); }
};

// The window manager's title bar above the menubar (the offscreen platform draws no frame).
constexpr int titleBarHeight = 30;

enum class WindowSize { Opening, Wider, Maximised };

const QList<QPair<const char *, Screen>> &screens()
{
    static const QList<QPair<const char *, Screen>> common{
        {"1280x720, or 1920x1080 at 150 %", {QSize(1280, 720), 0, 0}},
        {"1920x1080 at 150 % under a 32 px top panel", {QSize(1280, 720), 32, 0}},
        {"1280x800 with panels", {QSize(1280, 800), 40, 60}},
        {"1366x768", {QSize(1366, 768), 0, 0}},
        {"1600x1000 with panels", {QSize(1600, 1000), 40, 60}},
    };
    return common;
}

void addScreens()
{
    QTest::addColumn<Screen>("screen");
    for (const auto &[name, screen] : screens())
        QTest::newRow(name) << screen;
}

// The menubar and the toolbar above the content.
QSize chromeOf(W1 &window)
{
    return window.widget()->size() - window.contentWidget()->size();
}

// The content size the window gets on that screen: the opening size, as far as the screen allows
// and not below the minimum; 60 wider; or the whole available area.
QSize contentSizeOn(W1 &window, const Screen &screen, WindowSize size)
{
    const QSize room = screen.available() - QSize(0, titleBarHeight) - chromeOf(window);
    const QSize minimum = window.widget()->minimumSize() - chromeOf(window);
    QSize opening = QSize(1000, 700).boundedTo(room).expandedTo(minimum);
    switch (size) {
    case WindowSize::Opening:
        return opening;
    case WindowSize::Wider:
        return opening + QSize(60, 0);
    case WindowSize::Maximised:
        return room;
    }
    return opening;
}

// The sidebar's items, each in its group or in the header.
QList<platform::Control *> sidebarItems(W1 &window)
{
    QList<platform::Control *> items;
    for (int index : window.LX1.indices())
        items << &window.LX1(index);
    for (int index : window.LA.indices())
        items << &window.LA(index);
    items << &window.CA(0);
    return items;
}

QList<platform::Control *> sidebarGroups(W1 &window)
{
    QList<platform::Control *> groups;
    for (int index : window.GB.indices())
        groups << &window.GB(index);
    groups << &window.CA(1);
    return groups;
}

QString nameOf(const platform::Control &control)
{
    return QStringLiteral("%1(%2)").arg(control.name()).arg(control.index());
}

// Drawn whole: shown, and nothing of it cut off by the group, the sidebar or the window.
bool shownWhole(const platform::Control &control)
{
    const QWidget &widget = *control.widget();
    return widget.isVisible() && widget.visibleRegion() == QRegion(widget.rect());
}

// Where the control is shown, in the window's content coordinates (a scrolled column moves it there).
QRect shownAt(const platform::Control &control)
{
    const QWidget &widget = *control.widget();
    return QRect(widget.mapTo(control.window().contentWidget(), QPoint(0, 0)), widget.size());
}

// Turns the mouse wheel or strokes the touchpad over the centre of the control, by `angle` eighths of a
// degree and `pixels`: the event reaches the window as the window system's does, and goes from there to
// the widget under the pointer and on to those it lies in.
void scrollOver(const platform::Control &control, QPoint angle, QPoint pixels = QPoint())
{
    QWidget *widget = control.widget();
    QWidget *window = widget->window();
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(widget->mapTo(window, centre), widget->mapToGlobal(centre), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(window->windowHandle(), &wheel);
}

// One notch of the mouse wheel over the control, toward the bottom when `down`.
void turnWheelOver(const platform::Control &control, bool down)
{
    scrollOver(control, QPoint(0, down ? -120 : 120));
}

// The sidebar's scroll bar while it shows.
QScrollBar *shownScrollBar(W1 &window)
{
    for (QScrollBar *bar : window.R(0).widget()->findChildren<QScrollBar *>()) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

// Where the sidebar is too short for its column, the wheel over the sidebar brings the control into view:
// from the top of the column down, as a user looks for it.
void reachInSidebar(W1 &window, const platform::Control &control)
{
    for (int notch = 0; notch < 40 && !shownWhole(control); ++notch)
        turnWheelOver(window.R(0), notch == 0 ? false : true);
}

// Gives the window that size and lets it settle: the sidebar's scroll area shows or hides its bar, and
// lays the column out beside it, once the events the resize posted have run.
bool resizeWindow(W1 &window, const QSize &size)
{
    window.widget()->resize(size);
    if (!QTest::qWaitFor([&] { return window.widget()->size() == size; }))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The window at its smallest size, as a small or scaled screen gives it: there the sidebar scrolls.
bool shrinkToSmallest(W1 &window)
{
    return resizeWindow(window, window.widget()->minimumSize());
}

// The sidebar's scroll area, given the focus as a user gives it: the Tab key pressed from the text area
// until the focus gets there.
QScrollArea *tabIntoSidebar(W1 &window)
{
    QWidget &shown = *window.widget();
    auto *area = window.R(0).widget()->findChild<QScrollArea *>();
    if (!area)
        return nullptr;
    window.T->setFocus();
    for (int press = 0; press < 100 && !area->hasFocus(); ++press)
        testsupport::pressKey(shown, Qt::Key_Tab);
    return area->hasFocus() ? area : nullptr;
}

// Of the grabbed widget's pixels within `part` of it: how many are in the widget's highlight colour,
// and how many there are.
struct PixelCount {
    int highlighted = 0;
    int all = 0;
};
PixelCount highlightIn(const QImage &grabbed, const QColor &highlight, const QRect &part)
{
    const qreal scale = grabbed.devicePixelRatio();
    const QRect pixels = QRect((QRectF(part).topLeft() * scale).toPoint(), (QSizeF(part.size()) * scale).toSize())
                             .intersected(grabbed.rect());
    PixelCount count;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            count.highlighted += grabbed.pixelColor(x, y).rgb() == highlight.rgb() ? 1 : 0;
            ++count.all;
        }
    }
    return count;
}

// The sidebar's scroll area grabbed as drawn: the highlight pixels on its bar, and those in the 2 px band
// along the inside of its viewport, where the focus frame goes.
struct FramePixels {
    PixelCount bar;
    PixelCount band;
};
FramePixels framePixelsOf(QScrollArea &area)
{
    const QImage grabbed = area.grab().toImage();
    const QColor highlight = area.palette().color(QPalette::Active, QPalette::Highlight);
    const QScrollBar &bar = *area.verticalScrollBar();
    FramePixels counted;
    if (bar.isVisible())
        counted.bar = highlightIn(grabbed, highlight, QRect(bar.mapTo(&area, QPoint(0, 0)), bar.size()));
    const QRect column = area.viewport()->geometry();
    const PixelCount whole = highlightIn(grabbed, highlight, column);
    const PixelCount inner = highlightIn(grabbed, highlight, column.adjusted(2, 2, -2, -2));
    counted.band = {whole.highlighted - inner.highlighted, whole.all - inner.all};
    return counted;
}

bool everythingShownWhole(W1 &window)
{
    const QList<platform::Control *> all = sidebarGroups(window) + sidebarItems(window);
    return std::all_of(all.begin(), all.end(), [](const platform::Control *control) { return shownWhole(*control); });
}

bool textFits(const platform::Control &control)
{
    const auto *label = dynamic_cast<const platform::Label *>(&control);
    if (!label || label->text().isEmpty())
        return true;
    return QFontMetrics(label->widget()->font()).horizontalAdvance(label->text()) <= label->width();
}

} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(WindowSize)

class SidebarLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everySidebarItemStaysWholeInItsGroup_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<WindowSize>("size");
        const QList<QPair<const char *, WindowSize>> sizes{
            {"opening size", WindowSize::Opening},
            {"60 wider", WindowSize::Wider},
            {"maximised", WindowSize::Maximised},
        };
        for (const auto &[screenName, screen] : screens()) {
            for (const QString &language : {QString(), QStringLiteral("fr")}) {
                for (const auto &[sizeName, size] : sizes) {
                    QTest::addRow("%s, %s, %s", screenName, qPrintable(language.isEmpty() ? QStringLiteral("en") : language), sizeName)
                        << screen << language << size;
                }
            }
        }
    }
    void everySidebarItemStaysWholeInItsGroup()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, language);
        QFETCH(WindowSize, size);
        auto program = testsupport::startWithThreeApplications(language);
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        // Where each item lies in its group as the window opens.
        QMap<platform::Control *, QRect> placeInGroup;
        for (platform::Control *item : sidebarItems(window))
            placeInGroup[item] = item->widget()->geometry();

        const QSize content = contentSizeOn(window, screen, size);
        QVERIFY(resizeWindow(window, content + chromeOf(window)));
        QCOMPARE(window.contentWidget()->size(), content);

        QVERIFY(shownWhole(window.R(0)));
        for (platform::Control *group : sidebarGroups(window)) {
            reachInSidebar(window, *group);
            QVERIFY2(shownWhole(*group), qPrintable(nameOf(*group)));
        }
        for (platform::Control *item : sidebarItems(window)) {
            reachInSidebar(window, *item);
            QVERIFY2(shownWhole(*item), qPrintable(nameOf(*item)));
            QVERIFY2(textFits(*item), qPrintable(nameOf(*item)));
            if (item != &window.CA(0))
                QCOMPARE(item->widget()->geometry(), placeInGroup.value(item));
        }
        // The icon shrinks with a lower header, never below a small icon's size.
        const QRect icon = window.CA(0).widget()->geometry();
        QCOMPARE(icon.width(), icon.height());
        QVERIFY(icon.width() >= 32);
    }

    // The window at its smallest height, its menubar, its toolbar and a title bar fit the screen.
    void theWholeWindowFitsTheScreen_data() { addScreens(); }
    void theWholeWindowFitsTheScreen()
    {
        QFETCH(Screen, screen);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QVERIFY(window.widget()->minimumHeight() + titleBarHeight <= screen.available().height());
        QVERIFY(window.widget()->minimumWidth() <= screen.available().width());
    }

    // The window fits the whole screen at its smallest, and there the sidebar scrolls: the wheel over it
    // brings the ratings group whole into view above the progress bar, and takes it back to the header.
    void theSidebarScrollsAtTheSmallestHeight()
    {
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        const QSize minimum = window.widget()->minimumSize();
        QVERIFY(resizeWindow(window, minimum));
        const int sidebarBottom = window.R(0).bounds().bottom();
        QVERIFY(shownAt(window.GB(5)).bottom() > sidebarBottom);
        QVERIFY(!shownWhole(window.LX1(1)));
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), true);
        QVERIFY(shownWhole(window.GB(5)) && shownWhole(window.LX1(1)));
        QVERIFY(shownAt(window.GB(5)).bottom() < sidebarBottom);
        QVERIFY(shownAt(window.GB(5)).bottom() < window.PB->bounds().top());
        QVERIFY(!shownWhole(window.CA(1)));
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), false);
        QCOMPARE(shownAt(window.CA(1)).top(), window.R(0).bounds().top());
        QVERIFY(shownWhole(window.CA(0)));
        // Tall enough again, nothing stays scrolled.
        QVERIFY(resizeWindow(window, minimum + QSize(0, 400)));
        QCOMPARE(shownAt(window.CA(1)).top(), window.R(0).bounds().top());
        QCOMPARE(shownAt(window.GB(5)).bottom(), window.R(0).bounds().bottom() - 10);
    }

    // A fine wheel or a touchpad turns by a few eighths of a degree, or by pixels, at a time: each turn
    // over the sidebar moves its column, and the opposite turn moves it back.
    void aSmallTurnOverTheSidebarScrollsIt_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<bool>("overHeader");
        QTest::newRow("3/8 degree over a label") << QPoint(0, -3) << QPoint() << false;
        QTest::newRow("3/8 degree over the header picture") << QPoint(0, -3) << QPoint() << true;
        // A touchpad's event carries its pixels and the angle they stand for.
        QTest::newRow("a touchpad's 2 px over a label") << QPoint(0, -2) << QPoint(0, -2) << false;
    }
    void aSmallTurnOverTheSidebarScrollsIt()
    {
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(bool, overHeader);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QVERIFY(shrinkToSmallest(window));
        const platform::Control &under = overHeader ? static_cast<platform::Control &>(window.CA(1)) : window.LA(6);
        const int ratingsTop = shownAt(window.GB(5)).top();
        scrollOver(under, angle, pixels);
        const int scrolledTop = shownAt(window.GB(5)).top();
        QVERIFY2(scrolledTop < ratingsTop, qPrintable(QStringLiteral("%1 -> %2").arg(ratingsTop).arg(scrolledTop)));
        scrollOver(under, -angle, -pixels);
        QVERIFY(shownAt(window.GB(5)).top() > scrolledTop);
    }

    // While the column scrolls, its bar takes room of its own beside it: the header picture is drawn
    // whole from the sidebar's left edge up to the bar, and no group lies under the bar.
    void theBarLiesBesideTheColumn_data()
    {
        QTest::addColumn<int>("aboveSmallest");
        QTest::newRow("smallest size (1600x1000 at 150 % with panels)") << 0;
        QTest::newRow("a little taller") << 30;
    }
    void theBarLiesBesideTheColumn()
    {
        QFETCH(int, aboveSmallest);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QVERIFY(resizeWindow(window, window.widget()->minimumSize() + QSize(0, aboveSmallest)));
        const QScrollBar *bar = shownScrollBar(window);
        QVERIFY(bar);
        const QRect barShown(bar->mapTo(window.contentWidget(), QPoint(0, 0)), bar->size());
        QVERIFY(shownWhole(window.CA(1)));
        QVERIFY(shownWhole(window.CA(0)));
        QCOMPARE(shownAt(window.CA(1)).left(), window.R(0).left());
        QCOMPARE(shownAt(window.CA(1)).right() + 1, barShown.left());
        for (platform::Control *group : sidebarGroups(window))
            QVERIFY2(!shownAt(*group).intersects(barShown), qPrintable(nameOf(*group)));
    }

    // The bar shows only while something of the column would be hidden without it, at every height from
    // the smallest to the opening one (that of a 1280x720 screen under a panel among them).
    void theBarShowsOnlyWhileSomethingIsHidden()
    {
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        const int smallest = window.widget()->minimumHeight();
        const int opening = window.widget()->height();
        QVERIFY(opening > smallest);
        for (int height = smallest; height <= opening; ++height) {
            QVERIFY(resizeWindow(window, QSize(window.widget()->width(), height)));
            const bool barShown = shownScrollBar(window) != nullptr;
            QVERIFY2(barShown != everythingShownWhole(window),
                     qPrintable(QStringLiteral("sidebar %1 high, bar %2").arg(window.R(0).height()).arg(barShown)));
        }
    }

    // Focus that moves to a control the sidebar hides scrolls the column until the control shows, as
    // the Tab key brings it there.
    void focusOnAHiddenControlScrollsItIntoView_data()
    {
        QTest::addColumn<bool>("fromTheBottom");
        QTest::newRow("a star count, below") << false;
        QTest::newRow("the artist group, above") << true;
    }
    void focusOnAHiddenControlScrollsItIntoView()
    {
        QFETCH(bool, fromTheBottom);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        window.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.widget()));
        QVERIFY(shrinkToSmallest(window));
        for (int notch = 0; fromTheBottom && notch < 40; ++notch)
            turnWheelOver(window.R(0), true);
        platform::Control &target = fromTheBottom ? static_cast<platform::Control &>(window.GB(3)) : window.LX1(1);
        target.setAcceptFocus(true);
        QVERIFY(!shownWhole(target));
        window.T->setFocus();
        for (int press = 0; press < 50 && !target.hasFocus(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(target.hasFocus());
        QVERIFY(shownWhole(target));
    }

    // Where the column is cut, the Tab key reaches the sidebar: its focus frame shows, and the arrows,
    // Page Up and Down, Home and End scroll it. Where nothing is cut, it is no stop of the Tab key.
    void theKeyboardScrollsACutSidebar()
    {
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QWidget &shown = *window.widget();
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        QVERIFY(shrinkToSmallest(window));
        auto *area = window.R(0).widget()->findChild<QScrollArea *>();
        QVERIFY(area);
        const QScrollBar &bar = *area->verticalScrollBar();
        QVERIFY(bar.maximum() > 0);
        const QImage unfocused = area->grab().toImage();
        window.T->setFocus();
        QVERIFY(testsupport::tabStops(shown).contains(area));
        for (int press = 0; press < 100 && !area->hasFocus(); ++press)
            testsupport::pressKey(shown, Qt::Key_Tab);
        QVERIFY(area->hasFocus());
        QVERIFY(area->grab().toImage() != unfocused);

        testsupport::pressKey(shown, Qt::Key_Down);
        QVERIFY(bar.value() > 0);
        testsupport::pressKey(shown, Qt::Key_End);
        QCOMPARE(bar.value(), bar.maximum());
        QVERIFY(shownWhole(window.LX1(1)));
        testsupport::pressKey(shown, Qt::Key_Up);
        QVERIFY(bar.value() < bar.maximum());
        testsupport::pressKey(shown, Qt::Key_Home);
        QCOMPARE(bar.value(), 0);
        QVERIFY(shownWhole(window.CA(0)));
        testsupport::pressKey(shown, Qt::Key_PageDown);
        QVERIFY(bar.value() > 0);
        testsupport::pressKey(shown, Qt::Key_PageUp);
        QCOMPARE(bar.value(), 0);
        QCOMPARE(QApplication::focusWidget(), area);

        QVERIFY(resizeWindow(window, shown.minimumSize() + QSize(0, 400)));
        QVERIFY(!testsupport::tabStops(shown).contains(area));
    }

    // The focus frame goes around the column, and the bar beside it stays clear of it.
    void theFocusFrameGoesAroundTheColumnNotTheBar_data()
    {
        QTest::addColumn<int>("aboveSmallest");
        QTest::newRow("smallest size") << 0;
        QTest::newRow("a little taller, still cut") << 30;
    }
    void theFocusFrameGoesAroundTheColumnNotTheBar()
    {
        QFETCH(int, aboveSmallest);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        window.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.widget()));
        QVERIFY(resizeWindow(window, window.widget()->minimumSize() + QSize(0, aboveSmallest)));
        auto *area = window.R(0).widget()->findChild<QScrollArea *>();
        QVERIFY(area && shownScrollBar(window));
        QCOMPARE(framePixelsOf(*area).band.highlighted, 0);

        QVERIFY(tabIntoSidebar(window));
        const FramePixels focused = framePixelsOf(*area);
        QVERIFY(focused.bar.all > 0);
        QCOMPARE(focused.bar.highlighted, 0);
        QCOMPARE(focused.band.highlighted, focused.band.all);
    }

    // Enlarged until nothing is cut, the sidebar is no stop of the Tab key any more: its focus goes on to
    // the next stop and its frame goes. While it is still cut, it keeps the focus.
    void enlargedTheSidebarPassesTheFocusOn_data()
    {
        QTest::addColumn<int>("taller");
        QTest::addColumn<bool>("keepsTheFocus");
        QTest::newRow("nothing cut any more") << 400 << false;
        QTest::newRow("still cut") << 30 << true;
    }
    void enlargedTheSidebarPassesTheFocusOn()
    {
        QFETCH(int, taller);
        QFETCH(bool, keepsTheFocus);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QWidget &shown = *window.widget();
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        QVERIFY(shrinkToSmallest(window));
        auto *area = window.R(0).widget()->findChild<QScrollArea *>();
        QVERIFY(area);
        window.T->setFocus();
        const QList<QWidget *> stops = testsupport::tabStops(shown);
        QVERIFY(stops.contains(area));
        QWidget *next = stops.at((stops.indexOf(area) + 1) % stops.size());
        QVERIFY(tabIntoSidebar(window));

        QVERIFY(resizeWindow(window, shown.minimumSize() + QSize(0, taller)));
        QCOMPARE(shownScrollBar(window) != nullptr, keepsTheFocus);
        QCOMPARE(QApplication::focusWidget(), keepsTheFocus ? area : next);
        const FramePixels framed = framePixelsOf(*area);
        QCOMPARE(framed.band.highlighted, keepsTheFocus ? framed.band.all : 0);
    }

    // Assistive tools name the sidebar, in the language of the interface.
    void theSidebarHasAName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << QStringLiteral("Application sidebar");
        QTest::newRow("French") << QStringLiteral("fr") << QString::fromUtf8("Barre latérale de l'application");
    }
    void theSidebarHasAName()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        auto program = testsupport::startWithThreeApplications(language);
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        auto *area = window.R(0).widget()->findChild<QScrollArea *>();
        QVERIFY(area);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(area);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Below the opening height the lists give way; the groups keep their heights and the ratings
    // group keeps its five rows.
    void theListsGiveWayBeforeTheGroups()
    {
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QMap<int, int> heights;
        for (int index : window.GB.indices())
            heights[index] = window.GB(index).height();
        const int reviewsHeight = window.L(0).height();
        const QSize minimum = window.widget()->minimumSize();
        QVERIFY(resizeWindow(window, minimum));
        QVERIFY(window.L(0).height() < reviewsHeight);
        for (int index : {0, 3, 4, 7})
            QCOMPARE(window.GB(index).height(), heights.value(index));
        QVERIFY(window.LX1(1).bounds().bottom() < window.GB(5).bounds().bottom());
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), true);
        QVERIFY(shownAt(window.GB(5)).bottom() < window.PB->bounds().top());
        // And taller than the opening size, the ratings group takes the room.
        QVERIFY(resizeWindow(window, minimum + QSize(0, 400)));
        QVERIFY(window.GB(5).height() > heights.value(5));
        QCOMPARE(window.GB(5).bounds().bottom(), window.R(0).bounds().bottom() - 10);
    }
};

ZQ_TEST(SidebarLayoutTest)

#include "sidebarlayout_test.moc"
