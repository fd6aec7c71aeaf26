/*
 * Builds W12 and directs its events to the statistics, chart, map and export code. createControls
 * lays out the pages in one panel, and m_open_12 later adds the headings and tool buttons. The
 * current page drives the timer: PP_Change arms it on the loading page, TI_Action then calls
 * build_ratings_country, and that returns to the table page, which switches the timer off again.
 */
#include "mining/miningwindow.h"

#include <array>

#include "mainwindow/mainwindow.h"
#include "mining/copyrender.h"
#include "mining/countrystatistics.h"
#include "mining/miningchart.h"
#include "mining/miningexport.h"
#include "mining/worldmap.h"
#include "platform/folderitem.h"
#include "platform/menu.h"
#include "platform/toolbar.h"
#include "shell/menubar.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace {

const platform::Locks leftTop = platform::lockedTopLeft;
const platform::Locks topRightBottom =
    platform::Locks(platform::Lock::Top) | platform::Lock::Right | platform::Lock::Bottom;

constexpr int mapView = 0;
constexpr int loadingView = 1;

} // namespace

void W12::createControls()
{
    setTitle(ZQ::data_mining_());
    setContentSize(960, 540);
    setMinimumContentSize(960, 540);
    setMaximumContentSize(32000, 32000);
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);

    // Its own menubar, so that the Edit menu reaches the map without the focus leaving the window.
    showMenuBar(MB_main::get());
    TB1 = &addToolbar(QStringLiteral("TB1"));
    TB1->onAction = [this](TB &toolbar, platform::ToolButton &item) { TB1_Action(toolbar, item); };
    TB1->onDropDownMenuAction = [this](TB &toolbar, platform::ToolButton &item, platform::MenuItem &chosen) {
        TB1_DropDownMenuAction(toolbar, item, chosen);
    };

    PP = &add<platform::PagePanel>(QStringLiteral("PP"), QRect(0, 0, 960, 540), platform::lockedAll);
    PP->setPageCount(4);
    addTablePage();
    addOptionsPanel();
    addOtherPages();
    // The first page is set before onChange is connected, so this setting does not reach
    // PP_Change.
    PP->setValue(tablePage);
    PP->onChange = [this](platform::PagePanel &panel) { PP_Change(panel); };

    // Stays off until the loading page is shown; the period is the wait, in milliseconds, before
    // the statistics start.
    TI.setMode(platform::Timer::Mode::Off);
    TI.setPeriod(1000);
    TI.onAction = [this](platform::Timer &timer) { TI_Action(timer); };
}

void W12::addTablePage()
{
    AL_ = &add<platform::ListBox>(QStringLiteral("AL_"), QRect(0, -1, 793, 542), platform::lockedAll);
    AL_->setColumnCount(4);
    AL_->setHasHeading(true);
    AL_->setColumnsResizable(false);
    AL_->setAcceptFocus(false);
    AL_->onChange = [this](platform::ListBox &list) { AL__Change(list); };
    AL_->onCellBackgroundPaint = [this](platform::ListBox &list, platform::Graphics &g, int row, int column) {
        return AL__CellBackgroundPaint(list, g, row, column);
    };
    PP->addToPage(tablePage, *AL_);
}

void W12::addOptionsPanel()
{
    // The frames are made from the outside in, as each is the parent of the next. Bounds count
    // from the page, not from the frame: the inner frame at x 804 lies 5 to the right of this one
    // at 799.
    platform::GroupBox &options = G_.add(1, QRect(799, 0, 155, 539), topRightBottom);
    options.setCaption(QStringLiteral("Options"));
    options.setBold(true);
    PP->addToPage(tablePage, options);
    platform::GroupBox &datas = G_.add(0, QRect(804, 24, 145, 449), leftTop, &options);
    datas.setCaption(ZQ::data_mining_1());
    datas.setBold(true);
    platform::GroupBox &colour = G_.add(2, QRect(809, 45, 136, 79), leftTop, &datas);
    colour.setCaption(ZQ::color_());

    // The index decides what a box does: AC__Action takes 0 as the colours by mean and anything
    // else as those by count. The boxes start disabled because the table is still empty;
    // enableColourOptions switches them on.
    const auto addBox = [&](int index, const QRect &bounds, const QString &caption) {
        platform::CheckBox &box = AC_.add(index, bounds, leftTop, &colour);
        box.setCaption(caption);
        box.setEnabled(false);
        box.onAction = [this](platform::CheckBox &changed) { AC__Action(changed); };
    };
    addBox(1, QRect(822, 70, 136, 20), ZQ::color_reviews_1());
    addBox(0, QRect(821, 96, 136, 20), ZQ::color_ratings_1());

    // filterOf picks the condition by this index and never reads the caption, so a changed limit
    // has to be changed in both places.
    const auto addFilter = [&](int index, const QRect &bounds, const QString &caption) {
        platform::PushButton &button = P.add(index, bounds, leftTop, &datas);
        button.setCaption(caption);
        button.onAction = [this](platform::PushButton &pressed) { P_Action(pressed); };
    };
    addFilter(0, QRect(808, 157, 70, 30), QStringLiteral("> 050"));
    addFilter(2, QRect(873, 157, 70, 30), QStringLiteral("< 2.98"));
    addFilter(1, QRect(808, 187, 70, 30), QStringLiteral("< 049"));
    addFilter(3, QRect(873, 187, 70, 30), QStringLiteral("> 3.99"));

    // showTotals finds the value labels by index: 3 for the review count, 4 for the number of
    // rows, 7 for the sum of the means and 5 for the score. The other indexes are fixed captions.
    const auto addLabel = [&](int index, const QRect &bounds, const QString &text) -> platform::Label & {
        platform::Label &label = L_.add(index, bounds, leftTop, &datas);
        label.setText(text);
        return label;
    };
    // The values keep to the right edge, clear of a caption longer than the English one.
    const auto addValue = [&](int index, const QRect &bounds) {
        addLabel(index, bounds, QString()).setAlignment(platform::Label::Alignment::Right);
    };
    addLabel(0, QRect(809, 223, 87, 20), ZQ::number_ratings_());
    addValue(3, QRect(888, 223, 58, 20));
    addLabel(1, QRect(809, 248, 75, 20), ZQ::countries_number_());
    addValue(4, QRect(888, 248, 58, 20));
    addLabel(6, QRect(809, 273, 100, 20), ZQ::total_sum_());
    addValue(7, QRect(888, 273, 58, 20));
    addLabel(2, QRect(809, 298, 133, 20), ZQ::final_score_());
    platform::Label &score = addLabel(5, QRect(809, 330, 136, 90), QString());
    score.setBold(true);
    score.setTextSize(45);
    score.setAlignment(platform::Label::Alignment::Center);
}

void W12::addOtherPages()
{
    CH = &add<CHP>(QStringLiteral("CH"), QRect(0, -1, 960, 542), platform::lockedAll);
    PP->addToPage(chartPage, *CH);
    // The index given here is what HV_Open uses to choose the file, so it has to agree with the
    // page the view is put on.
    const auto addView = [this](int index, int page) {
        platform::WebView &view = HV.add(index, QRect(0, 0, 960, 540), platform::lockedAll);
        view.onOpen = [this](platform::WebView &opened) { HV_Open(opened); };
        PP->addToPage(page, view);
    };
    addView(mapView, mapPage);
    addView(loadingView, loadingPage);
}

void W12::Event_Open() { ZQ::m_open(12); }

void W12::Event_Close() { ZQ::m_close(12); }

void W12::TB1_Action(TB &, platform::ToolButton &item)
{
    // Buttons are told apart by the texts m_open_12 created them with, so both places have to use
    // the same text functions. The two drop-down buttons match neither name and end at the second
    // test.
    const QString name = item.name();
    if (name == ZQ::export_()) {
        ZQ::action_export_mine();
        return;
    }
    if (name != ZQ::extraction_())
        return;
    // From another page the button only leads back to the table, and a second press starts the
    // statistics. Pressed on the loading page, it calls off the waiting run, since PP_Change then
    // stops the timer.
    if (PP->value() != tablePage) {
        PP->setValue(tablePage);
        return;
    }
    // Tested before the loading page appears, so with no reviews listed the present rows stay as
    // they are.
    if (W1::get().L(0).listCount() == 0) {
        ZQ::message_(ZQ::message_data_title(), ZQ::message_data_(), *this);
        return;
    }
    ZQ::ReloadFromOrigin(HV(loadingView));
    PP->setValue(loadingPage);
}

void W12::PP_Change(platform::PagePanel &panel)
{
    // Single lets the timer fire once per visit to the loading page; leaving that page earlier
    // drops the wait, so the table is not rebuilt behind another page.
    TI.setMode(panel.value() == loadingPage ? platform::Timer::Mode::Single : platform::Timer::Mode::Off);
}

void W12::AL__Change(platform::ListBox &) { enableColourOptions(); }

void W12::enableColourOptions()
{
    const bool rows = AL_->listCount() > 0;
    AC_(0).setEnabled(rows);
    AC_(1).setEnabled(rows);
}

// The map page is loaded from the same folder into which showWorldMap writes m.css and m.js. A
// view with another index loads nothing.
void W12::HV_Open(platform::WebView &view)
{
    const platform::FolderItem render = ZQ::renderFolder();
    if (view.index() == mapView)
        view.loadFile(render.child(QStringLiteral("m.html")).path());
    else if (view.index() == loadingView)
        view.loadFile(render.child(QStringLiteral("l.html")).path());
}

void W12::TI_Action(platform::Timer &) { ZQ::build_ratings_country(); }

namespace ZQ {

// The suffix, closing space included, is part of the text that TB1_DropDownMenuAction compares. It
// builds its texts with these same two functions, so a change here reaches menu and handler alike.
QString meanEntry(const QString &text) { return text + QStringLiteral(" (S) "); }

QString countEntry(const QString &text) { return text + QStringLiteral(" (R) "); }

namespace {

// Both menus offer the same three choices; the function passed in adds the suffix that tells the
// handler which column is meant.
platform::MenuItem *chartMenu(QString (*entry)(const QString &))
{
    auto *menu = new platform::MenuItem;
    const std::array<std::pair<QString, platform::Picture>, 3> items{{
        {graph_bar_(), img_chart_bar_16()},
        {graph_line_(), img_chart_line_16()},
        {world_map_(), img_world_16()},
    }};
    for (const auto &[text, picture] : items) {
        auto *item = new platform::MenuItem(entry(text), entry(text));
        item->setIcon(picture.icon());
        menu->append(item);
    }
    return menu;
}

} // namespace

void m_open_12()
{
    // Naming a window that does not exist creates it, and its Open event runs this step.
    if (!W12::exists()) {
        W12::get();
        return;
    }
    W12 &window = W12::get();
    // The window's toolbar is built once, whatever runs the opening step again.
    if (window.TB1->count() > 0)
        return;
    // The order has to follow the cells build_country adds: name, code, count, mean.
    const std::array<QString, 4> headings{country_(), country_code(), vurova_number_1(), ratings_1()};
    for (int column = 0; column < int(headings.size()); ++column)
        window.AL_->setHeading(column, headings[size_t(column)]);
    const auto padded = [](const QString &text) { return QLatin1Char(' ') + text + QLatin1Char(' '); };
    using Style = platform::ToolButton::Style;
    tb18 = newToolButton(Style::Push, extraction_(), padded(extraction_()), img_shovel_32());
    tb19 = newToolButton(Style::Push, export_(), padded(export_()), img_export_32());
    // This button carries the count entries and tb20 the mean entries, so the column is settled by
    // the menu the user opens.
    tb21 = newToolButton(Style::DropDown, vurova_number_1(), padded(vurova_number_1()), img_vurova_32());
    tb21->setDropDownMenu(chartMenu(countEntry));
    tb20 = newToolButton(Style::DropDown, ratings_1(), padded(ratings_1()), img_star_32());
    tb20->setDropDownMenu(chartMenu(meanEntry));
    // Once these are appended the toolbar's count is above 0, which is what makes a repeated call
    // return early.
    window.TB1->append(tb18);
    window.TB1->append(tb19);
    window.TB1->append(tb21);
    window.TB1->append(tb20);
}

} // namespace ZQ
