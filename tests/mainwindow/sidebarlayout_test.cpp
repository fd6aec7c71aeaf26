#include "support/harness.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMap>
#include <QRegion>
#include <QTest>
#include <QWheelEvent>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"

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

// Turns the mouse wheel over the control one notch, toward the bottom when `down`. (A wheel event sent
// by code reaches that widget only; the window system's own climbs to the sidebar from any control.)
void turnWheelOver(const platform::Control &control, bool down)
{
    QWidget *widget = control.widget();
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Where the sidebar is too short for its column, the wheel over the sidebar brings the control into view:
// from the top of the column down, as a user looks for it.
void reachInSidebar(W1 &window, const platform::Control &control)
{
    for (int notch = 0; notch < 40 && !shownWhole(control); ++notch)
        turnWheelOver(window.R(0), notch == 0 ? false : true);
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
        window.widget()->resize(content + chromeOf(window));
        QTRY_COMPARE(window.contentWidget()->size(), content);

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
        window.widget()->resize(minimum);
        QTRY_COMPARE(window.widget()->size(), minimum);
        const int sidebarBottom = window.R(0).bounds().bottom();
        QVERIFY(window.GB(5).bounds().bottom() > sidebarBottom);
        QVERIFY(!shownWhole(window.LX1(1)));
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), true);
        QVERIFY(shownWhole(window.GB(5)) && shownWhole(window.LX1(1)));
        QVERIFY(window.GB(5).bounds().bottom() < sidebarBottom);
        QVERIFY(window.GB(5).bounds().bottom() < window.PB->bounds().top());
        QVERIFY(!shownWhole(window.CA(1)));
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), false);
        QCOMPARE(window.CA(1).bounds().top(), window.R(0).bounds().top());
        QVERIFY(shownWhole(window.CA(0)));
        // Tall enough again, nothing stays scrolled.
        window.widget()->resize(minimum + QSize(0, 400));
        QTRY_COMPARE(window.widget()->size(), minimum + QSize(0, 400));
        QCOMPARE(window.CA(1).bounds().top(), window.R(0).bounds().top());
        QCOMPARE(window.GB(5).bounds().bottom(), window.R(0).bounds().bottom() - 10);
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
        window.widget()->resize(minimum);
        QTRY_COMPARE(window.widget()->size(), minimum);
        QVERIFY(window.L(0).height() < reviewsHeight);
        for (int index : {0, 3, 4, 7})
            QCOMPARE(window.GB(index).height(), heights.value(index));
        QVERIFY(window.LX1(1).bounds().bottom() < window.GB(5).bounds().bottom());
        for (int notch = 0; notch < 40; ++notch)
            turnWheelOver(window.R(0), true);
        QVERIFY(window.GB(5).bounds().bottom() < window.PB->bounds().top());
        // And taller than the opening size, the ratings group takes the room.
        window.widget()->resize(minimum + QSize(0, 400));
        QTRY_COMPARE(window.widget()->size(), minimum + QSize(0, 400));
        QVERIFY(window.GB(5).height() > heights.value(5));
        QCOMPARE(window.GB(5).bounds().bottom(), window.R(0).bounds().bottom() - 10);
    }
};

ZQ_TEST(SidebarLayoutTest)

#include "sidebarlayout_test.moc"
