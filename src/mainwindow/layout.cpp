// The main window's properties and controls, in creation order (also the stacking order).

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "mainwindow/mainwindow.h"
#include "platform/graphics.h"
#include "platform/guard.h"
#include "platform/menu.h"
#include "shell/menubar.h"
#include "shell/pictures.h"
#include "shell/texts.h"

using platform::Lock;
using platform::Locks;

namespace {

constexpr Locks topRight = Locks(Lock::Top) | Lock::Right;
constexpr Locks topRightBottom = topRight | Lock::Bottom;
constexpr Locks leftTopBottom = Locks(Lock::Left) | Lock::Top | Lock::Bottom;
constexpr Locks leftRightBottom = Locks(Lock::Left) | Lock::Right | Lock::Bottom;
constexpr Locks leftTop = platform::lockedTopLeft;

constexpr int captionSize = 10; // the sidebar's captions and most of its values
constexpr int listTextSize = 12;
const QColor sidebarFill{QRgb(0xBBC5D2)};
const QColor reviewBackground{QRgb(0xE6E6E6)};

// The sidebar's column at the opening size: the header (backdrop and icon), then each group with
// the gap above it, the ratings group last; below it a margin down to the sidebar's bottom.
constexpr int sidebarHeight = 680;
constexpr int headerHeight = 152;
constexpr int iconMargin = 12;
constexpr int smallestIcon = 32;
constexpr int smallestHeader = smallestIcon + 2 * iconMargin;
constexpr int smallestGap = 3;
constexpr int bottomMargin = 10;
constexpr int ratingsRowsHeight = 130; // its caption and the five star rows
constexpr int progressBarHeight = 20;

// The sidebar's groups from top to bottom, where they are made: the column's layout reads its gaps and
// heights from these rectangles.
struct GroupSlot {
    int index;
    QRect bounds;
};
constexpr QRect sidebarBounds{800, 0, 200, sidebarHeight};
constexpr QRect headerBounds{sidebarBounds.topLeft(), QSize(sidebarBounds.width(), headerHeight)};
constexpr int groupWidth = 180;
constexpr int groupLeft = sidebarBounds.x() + (sidebarBounds.width() - groupWidth) / 2; // centred in the sidebar
constexpr std::array<GroupSlot, 5> sidebarGroups{{
    {3, {groupLeft, 155, groupWidth, 90}},
    {0, {groupLeft, 250, groupWidth, 50}},
    {4, {groupLeft, 305, groupWidth, 138}},
    {7, {groupLeft, 455, groupWidth, 70}},
    {5, {groupLeft, 535, groupWidth, 135}},
}};

constexpr QRect groupBounds(int index)
{
    for (const GroupSlot &slot : sidebarGroups) {
        if (slot.index == index)
            return slot.bounds;
    }
    return {};
}

constexpr int lowerEdge(const GroupSlot &slot) { return slot.bounds.y() + slot.bounds.height(); }

// The room above a group at the opening size: down from the header for the first, from the group above
// for the others.
constexpr int gapAbove(size_t slot)
{
    const int above = slot == 0 ? headerHeight : lowerEdge(sidebarGroups[slot - 1]);
    return sidebarGroups[slot].bounds.y() - above;
}
static_assert(lowerEdge(sidebarGroups.back()) + bottomMargin == sidebarHeight);

// The height the sidebar's column needs with every gap and the header at their smallest and no margin
// below the ratings group: a shorter sidebar scrolls it.
constexpr int smallestColumnHeight()
{
    int height = smallestHeader + ratingsRowsHeight - sidebarGroups.back().bounds.height();
    for (const GroupSlot &slot : sidebarGroups)
        height += smallestGap + slot.bounds.height();
    return height;
}
// The column's smallest height in a sidebar of that height: none while the column fits, and once it
// scrolls, room for the margin below the ratings group too.
constexpr int smallestColumnIn(int room)
{
    return room < smallestColumnHeight() ? smallestColumnHeight() + smallestGap : 0;
}

// The window's smallest content height, that of its design: it fits a 1280x720 screen under a panel,
// and there the sidebar, shorter than its column, scrolls.
constexpr int minimumContentHeight = 512;
static_assert(minimumContentHeight - progressBarHeight < smallestColumnHeight());

// Where a shorter sidebar finds its height, in this order: the ratings group's spare room, the margin
// below it down to a gap's size, the gaps, the header, and last the rest of that margin.
struct SidebarPlan {
    int header = headerHeight;
    std::array<int, sidebarGroups.size()> gaps{};
    int bottom = bottomMargin;
};

// Narrows `size` toward `smallest` by as much of `wanted` as it can give.
void takeFrom(int &size, int smallest, int &wanted)
{
    const int taken = std::clamp(size - smallest, 0, wanted);
    size -= taken;
    wanted -= taken;
}

SidebarPlan planSidebar(int height)
{
    SidebarPlan plan;
    for (size_t i = 0; i < sidebarGroups.size(); ++i)
        plan.gaps[i] = gapAbove(i);
    int shortfall = std::max(0, sidebarHeight - height);
    int ratings = sidebarGroups.back().bounds.height(); // takes the height that is left, below
    takeFrom(ratings, ratingsRowsHeight, shortfall);
    takeFrom(plan.bottom, smallestGap, shortfall);
    for (size_t i = plan.gaps.size(); i-- > 0;)
        takeFrom(plan.gaps[i], smallestGap, shortfall);
    takeFrom(plan.header, smallestHeader, shortfall);
    takeFrom(plan.bottom, 0, shortfall);
    return plan;
}

// The sidebar's column in its scroll area: the area gives it the width beside the scroll bar and the
// sidebar's height, never less than the column needs; it is laid out again at each new size and when shown.
class SidebarColumn : public QWidget {
public:
    explicit SidebarColumn(std::function<void()> relayout) : relayout_(std::move(relayout)) {}

protected:
    void resizeEvent(QResizeEvent *) override { platform::guarded(relayout_); }
    void showEvent(QShowEvent *) override { platform::guarded(relayout_); }

private:
    std::function<void()> relayout_;
};

// A frame in the highlight colour around the scroll area's column while the area has the keyboard focus.
// It lies in the area's viewport, so the bar beside the column stays outside it; it lets the pointer through.
// The style's own focus rectangle would tint the whole of so large an area and barely outline it.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget *viewport) : QWidget(viewport)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr int width = 2;
        QPainter painter(this);
        // Mitred, so that no corner pixel is cut off.
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
};

// The sidebar's scroll area is a stop of the Tab key while its bar shows. With the focus, the arrows,
// Page Up and Down, Home and End scroll it, and the focus frame shows around it.
class SidebarArea : public QScrollArea {
public:
    explicit SidebarArea(QWidget *parent) : QScrollArea(parent), frame_(new FocusFrame(viewport()))
    {
        setAccessibleName(ZQ::sidebar_());
        setFocusPolicy(Qt::NoFocus);
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this](int, int maximum) { platform::guarded([&] { setTabStop(maximum > 0); }); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Home:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            QScrollArea::keyPressEvent(event); // the arrows, Page Up and Page Down
            return;
        }
        event->accept();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QScrollArea::focusInEvent(event);
        showFrame(true);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QScrollArea::focusOutEvent(event);
        showFrame(false);
    }
    // Receives the viewport's resizes too, as when the bar shows or hides.
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        frame_->setGeometry(viewport()->rect());
    }

private:
    // No longer a stop, the area passes the focus on as the Tab key would, so that no focus stays
    // where the keys do nothing.
    void setTabStop(bool stop)
    {
        setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
        if (stop || window()->focusWidget() != this)
            return;
        if (!focusNextChild())
            clearFocus();
    }
    void showFrame(bool shown)
    {
        frame_->setGeometry(viewport()->rect());
        frame_->setVisible(shown);
        frame_->raise();
    }

    FocusFrame *frame_;
};

struct Place {
    QRect bounds;
    Locks locks;
};

// A sidebar label: black plain text, not selectable, left-aligned on one line unless changed after.
platform::Label &addLabel(platform::ControlArray<platform::Label> &array, int index, const Place &place,
                          platform::Control &container, const QString &text, int size)
{
    platform::Label &label = array.add(index, place.bounds, place.locks, &container);
    label.setTextColor(Qt::black);
    label.setTextFont(QStringLiteral("System"));
    label.setTextSize(size);
    label.setSelectable(false);
    label.setText(text);
    return label;
}

platform::GroupBox &addGroup(platform::ControlArray<platform::GroupBox> &array, int index, const Place &place,
                             platform::Control &container, const QString &caption)
{
    platform::GroupBox &box = array.add(index, place.bounds, place.locks, &container);
    box.setBold(true);
    box.setCaption(caption);
    return box;
}

platform::ListBox &addList(platform::ControlArray<platform::ListBox> &array, int index, const Place &place,
                           int columns, int textSize)
{
    platform::ListBox &list = array.add(index, place.bounds, place.locks);
    list.setColumnCount(columns);
    list.setTextSize(textSize);
    return list;
}

} // namespace

void W1::createControls()
{
    Layout();
    CreateControls();
    makeSidebarScrollable();
    connectHandlers();
}

void W1::Layout()
{
    showMenuBar(MB_main::get());
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);
    setContentSize(1000, 700);
    setMinimumContentSize(1000, minimumContentHeight);
    setMaximumContentSize(32000, 32000);
    setPlacement(Placement::MainScreenCentre);
    setTitle(QString());
    setVisibleAtCreation(true);
}

void W1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void W1::_CreateControls0()
{
    platform::ListBox &reviews = addList(L, 0, {{130, -1, 670, 477}, platform::lockedAll}, 9, listTextSize);
    reviews.setColumnsResizable(true);
    reviews.setScrollBarAlwaysShown(true);
    reviews.setAccessibleName(ZQ::reviews_());

    platform::Rectangle &sidebar = R.add(0, sidebarBounds, topRightBottom);
    sidebar.setFillColor(sidebarFill);
    sidebar.setBorderWidth(0);

    platform::GroupBox &price = addGroup(GB, 0, {groupBounds(0), topRight}, sidebar, ZQ::price_());
    price.setHelpTag(ZQ::price_());
    platform::Label &priceValue = addLabel(LA, 4, {{820, 271, 160, 21}, topRight}, price, {}, 0);
    priceValue.setAlignment(platform::Label::Alignment::Center);
    priceValue.setHelpTag(ZQ::price_());

    platform::GroupBox &artist = addGroup(GB, 3, {groupBounds(3), topRight}, sidebar, ZQ::artist_());
    artist.setHelpTag(ZQ::artist_());
    // Ends at the group's lower edge (38 high it would reach 10 below it, cut off).
    platform::Label &seller = addLabel(LA, 2, {{820, 217, 160, 28}, topRight}, artist, {}, captionSize);
    seller.setAlignment(platform::Label::Alignment::Center);
    seller.setMultiline(true);
    seller.setHelpTag(QStringLiteral("Seller Name"));
    platform::Label &artistValue = addLabel(LA, 3, {{820, 179, 160, 38}, topRight}, artist, {}, 0);
    artistValue.setItalic(true);
    artistValue.setAlignment(platform::Label::Alignment::Center);
    artistValue.setMultiline(true);

    platform::GroupBox &details = addGroup(GB, 4, {groupBounds(4), topRight}, sidebar, ZQ::details_());
    addLabel(LX1, 0, {{815, 370, 32, 20}, leftTop}, details, QStringLiteral("Date :"), captionSize);
    addLabel(LA, 6, {{846, 370, 133, 20}, topRight}, details, {}, captionSize);
    addLabel(LX1, 16, {{815, 390, 43, 20}, leftTop}, details, QStringLiteral("Version :"), captionSize);
    addLabel(LX1, 12, {{815, 350, 55, 20}, leftTop}, details, ZQ::application_category_1(), captionSize);
    addLabel(LX1, 11, {{815, 330, 43, 20}, leftTop}, details, ZQ::application_title_1(), captionSize);
    addLabel(LA, 7, {{847, 330, 134, 21}, topRight}, details, {}, captionSize);
    addLabel(LA, 5, {{870, 350, 109, 20}, topRight}, details, {}, captionSize);
    addLabel(LX1, 13, {{815, 410, 19, 20}, leftTop}, details, QStringLiteral("ID :"), captionSize);
    addLabel(LA, 1, {{858, 390, 120, 20}, topRight}, details, {}, captionSize);
    addLabel(LA, 0, {{834, 410, 142, 20}, topRight}, details, {}, captionSize);

    platform::Canvas &header = CA.add(1, headerBounds, leftTop, &sidebar);
    header.setBackdrop(img_background().image());
    // Beside the column's scroll bar the header is narrower: its picture narrows with it.
    header.setBackdropFit(platform::Canvas::BackdropFit::Width);
    header.setAcceptFocus(false);
    platform::Canvas &icon = CA.add(0, {836, 12, 128, 128}, topRight, &header);
    icon.setAcceptFocus(false);
    icon.setBackdropFit(platform::Canvas::BackdropFit::Whole);

    platform::GroupBox &ratings = addGroup(GB, 5, {groupBounds(5), topRightBottom}, sidebar, ZQ::ratings_());
    addLabel(LX1, 10, {{820, 560, 45, 20}, leftTop}, ratings, ZQ::stars_5_(), captionSize);
    addLabel(LX1, 8, {{820, 580, 45, 20}, leftTop}, ratings, ZQ::stars_4_(), captionSize);
    addLabel(LX1, 9, {{820, 600, 45, 20}, leftTop}, ratings, ZQ::stars_3_(), captionSize);
    addLabel(LX1, 15, {{820, 620, 45, 20}, leftTop}, ratings, ZQ::stars_2_(), captionSize);
    addLabel(LX1, 14, {{820, 640, 45, 20}, leftTop}, ratings, ZQ::stars_1_(), captionSize);
    addLabel(LX1, 5, {{870, 560, 50, 20}, leftTop}, ratings, QStringLiteral("0"), captionSize);
    addLabel(LX1, 4, {{870, 580, 50, 20}, leftTop}, ratings, QStringLiteral("0"), captionSize);
    addLabel(LX1, 3, {{870, 600, 50, 20}, leftTop}, ratings, QStringLiteral("0"), captionSize);
    addLabel(LX1, 2, {{870, 620, 50, 20}, leftTop}, ratings, QStringLiteral("0"), captionSize);
}

void W1::_CreateControls1()
{
    platform::GroupBox &ratings = GB(5);
    addLabel(LX1, 1, {{870, 640, 50, 20}, leftTop}, ratings, QStringLiteral("0"), captionSize);

    platform::GroupBox &activity = addGroup(GB, 7, {groupBounds(7), topRight}, R(0), ZQ::activity_());
    addLabel(LX1, 6, {{820, 499, 164, 20}, topRight}, activity, ZQ::vurova_process_(), captionSize).setMultiline(true);
    addLabel(LX1, 7, {{820, 479, 168, 20}, topRight}, activity, ZQ::vurova_fetching_(), captionSize);

    TC = &addToolbar(QStringLiteral("TC"));

    PB = &add<platform::ProgressBar>(QStringLiteral("PB"), {10, 680, 980, 20}, leftRightBottom);
    PB->setMaximum(100);
    PB->setValue(0);

    platform::ListBox &applications = addList(L, 1, {{-1, -1, 133, 681}, leftTopBottom}, 28, listTextSize);
    applications.setColumnsResizable(false);
    applications.setAccessibleName(ZQ::applications_list_());

    platform::ListBox &stores = addList(L, 2, {{244, -180, 32, 32}, leftTop}, 1, 0);
    stores.setHasHeading(false);
    stores.setColumnsResizable(false);
    // Its selected row is the fetch's store cursor: no key, click or assistive tool may move it.
    stores.keepOutOfReach();

    T = &add<platform::TextArea>(QStringLiteral("T"), {131, 475, 669, 205}, leftRightBottom);
    T->setTextFont(QStringLiteral("Monaco"));
    T->setTextColor(Qt::black);
    T->setBackColor(reviewBackground);
    T->setReadOnly(true);
    T->setAcceptTabs(false);
    T->setText(QString());
    T->setAccessibleName(ZQ::reviews_1()); // the selected one's text
}

void W1::Event_Resized()
{
    fitSidebar();
}

// The sidebar's groups and header lie in a column that scrolls in a scroll area over the sidebar's fill:
// the wheel, a touchpad and the keyboard focus move it as in any scroll area, and its bar shows beside
// the column only while the column is taller than the sidebar.
void W1::makeSidebarScrollable()
{
    QWidget *sidebar = R(0).widget();
    auto *area = new SidebarArea(sidebar);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto *column = new SidebarColumn([this] { layOutSidebarColumn(); });
    // The column's origin is the sidebar's while it is not scrolled, so the controls keep their places in it.
    for (QWidget *item : sidebar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (item == area)
            continue;
        const bool shown = !item->isHidden();
        item->setParent(column);
        item->setVisible(shown);
    }
    area->setWidget(column);
    column->setAutoFillBackground(false);
    // Focus that moves to a control the sidebar hides scrolls it into view.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        platform::guarded([&] {
            if (now && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now);
        });
    });
    sidebarArea_ = area;
    fitSidebar();
}

void W1::fitSidebar()
{
    if (!sidebarArea_)
        return;
    sidebarArea_->widget()->setMinimumHeight(smallestColumnIn(R(0).height()));
    sidebarArea_->setGeometry(R(0).widget()->rect());
    layOutSidebarColumn();
}

// The sidebar keeps every row of its groups: a shorter window narrows the gaps and the header (the
// icon shrinks with it) before the ratings group gets less than its rows; a taller one gives the
// ratings group the room. Shorter still, the column keeps its smallest height and scrolls. The header
// and the groups share the column's width with the scroll bar while it shows.
void W1::layOutSidebarColumn()
{
    if (!sidebarArea_ || !sidebarArea_->isVisible())
        return; // the column has its size once shown
    const QSize column = sidebarArea_->widget()->size();
    const QRect sidebar = R(0).bounds();
    const SidebarPlan plan = planSidebar(column.height());
    platform::Canvas &header = CA(1);
    header.setBounds(QRect(sidebar.left(), sidebar.top(), column.width(), plan.header));
    const int icon = std::min(plan.header - 2 * iconMargin, headerHeight - 2 * iconMargin);
    CA(0).setBounds(QRect(header.left() + (header.width() - icon) / 2, header.top() + iconMargin, icon, icon));
    const int groupsLeft = sidebar.left() + (column.width() - groupWidth) / 2; // centred, as they are made
    const int columnBottom = sidebar.top() + column.height();
    int top = header.top() + plan.header;
    for (size_t i = 0; i < sidebarGroups.size(); ++i) {
        top += plan.gaps[i];
        platform::GroupBox &group = GB(sidebarGroups[i].index);
        const bool last = i + 1 == sidebarGroups.size();
        const int height = last ? columnBottom - plan.bottom - top : sidebarGroups[i].bounds.height();
        group.setBounds(QRect(groupsLeft, top, groupWidth, height));
        top += height;
    }
}

void W1::connectHandlers()
{
    for (int index : L.indices()) {
        platform::ListBox &list = L(index);
        list.onChange = [this](platform::ListBox &changed) { L_Change(changed); };
        list.onCellClick = [this](platform::ListBox &clicked, int row, int column, int x, int y) {
            return L_CellClick(clicked, row, column, x, y);
        };
        list.onKeyDown = [this](platform::ListBox &typed, const QString &key) { return L_KeyDown(typed, key); };
        list.onDoubleClick = [this](platform::ListBox &clicked) { L_DoubleClick(clicked); };
        list.onCellBackgroundPaint = [this](platform::ListBox &painted, platform::Graphics &g, int row, int column) {
            return L_CellBackgroundPaint(painted, g, row, column);
        };
        list.onConstructContextualMenu = [this](platform::ListBox &clicked, platform::MenuItem &base, int x, int y) {
            return L_ConstructContextualMenu(clicked, base, x, y);
        };
        list.onContextualMenuAction = [this](platform::ListBox &clicked, platform::MenuItem &item) {
            return L_ContextualMenuAction(clicked, item);
        };
    }
    for (int index : GB.indices()) {
        GB(index).onMouseDown = [this](platform::GroupBox &box, int x, int y) { return GB_MouseDown(box, x, y); };
        GB(index).onMouseEnter = [this](platform::GroupBox &box) { GB_MouseEnter(box); };
    }
    for (int index : LA.indices()) {
        LA(index).onMouseDown = [this](platform::Label &label, int x, int y) { return LA_MouseDown(label, x, y); };
        LA(index).onMouseEnter = [this](platform::Label &label) { LA_MouseEnter(label); };
    }
    for (int index : CA.indices()) {
        CA(index).onMouseDown = [this](platform::Canvas &canvas, int x, int y) { return CA_MouseDown(canvas, x, y); };
        CA(index).onMouseEnter = [this](platform::Canvas &canvas) { CA_MouseEnter(canvas); };
    }
    TC->onAction = [this](TB &, platform::ToolButton &button) { TC_Action(button); };
    TC->onDropDownMenuAction = [this](TB &, platform::ToolButton &button, platform::MenuItem &item) {
        TC_DropDownMenuAction(button, item);
    };
    TH1.onRun = [this](platform::Thread &) { TH1_Run(); };
    TH0.onRun = [this](platform::Thread &) { TH0_Run(); };
}
