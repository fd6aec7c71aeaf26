// The sidebar's clickable groups, labels and icon, and the toolbar's buttons and drop-down menus.

#include "activitylog/logwindow.h"
#include "addapp/addapp.h"
#include "charts/chartcommands.h"
#include "details/detailcommands.h"
#include "export/exportcommands.h"
#include "fetch/extraction.h"
#include "fetch/fetchguard.h"
#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/textcommands.h"
#include "mining/miningcommands.h"
#include "platform/menu.h"
#include "platform/toolbar.h"
#include "records/removals.h"
#include "refresh/refreshapplication.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "shell/weblinks.h"

namespace {

enum ListIndex { reviewList = 0, applicationList = 1 };
enum Group { ratingsGroup = 5, activityGroup = 7 };
enum Canvas { iconCanvas = 0 };
constexpr int applicationUrlColumn = 8;

void showLogWindow() { W7::get().show(); }

// The page a value label opens: the seller's the developer page, the title's the store page, the
// category's the category page; none for the other labels.
const QString *pageOfLabel(int label)
{
    switch (label) {
    case 2: return &ZQ::str10;
    case 7: return &ZQ::str15;
    case 5: return &ZQ::str12;
    default: return nullptr;
    }
}

// The drop-down items' commands, in the order their texts are compared.
constexpr ZQ::TextCommand dropDownCommands[] = {
    {ZQ::export_application_, ZQ::action_export_application},
    {ZQ::export_author_list_, ZQ::action_export_peoples},
    {ZQ::export_reviews_, ZQ::action_export_reviews},
    {ZQ::export_reviews_from_1_, ZQ::action_export_reviews_user},
    {ZQ::remove_application_, ZQ::action_remove_application},
    {ZQ::remove_all_applications_, ZQ::action_remove_application_all},
    {ZQ::refresh_application_, ZQ::action_refresh_application},
    {ZQ::refresh_reviews_, ZQ::action_refresh_reviews},
    {ZQ::ratings_, ZQ::action_load_chart},
    {ZQ::author_, ZQ::action_load_user},
    {ZQ::application_, ZQ::action_load_application},
    {ZQ::logs_, showLogWindow},
    {ZQ::delete_all_reviews_from_, ZQ::action_remove_reviews_all},
};

} // namespace

bool W1::GB_MouseDown(platform::GroupBox &box, int, int)
{
    const bool reviews = L(reviewList).listCount() > 0;
    if (box.index() == activityGroup)
        showLogWindow();
    else if (box.index() == ratingsGroup && reviews)
        ZQ::action_load_chart();
    else if (box.index() == ratingsGroup)
        ZQ::message_(ZQ::message_chart_title(), ZQ::message_chart_(), *this);
    return false;
}

void W1::GB_MouseEnter(platform::GroupBox &box)
{
    if (box.index() == activityGroup || (box.index() == ratingsGroup && L(reviewList).listCount() > 0))
        box.setMouseCursor(Qt::PointingHandCursor);
}

bool W1::LA_MouseDown(platform::Label &label, int, int)
{
    if (const QString *page = pageOfLabel(label.index()))
        ZQ::openWebPage(*page);
    return false;
}

void W1::LA_MouseEnter(platform::Label &label)
{
    if (!label.text().isEmpty() && pageOfLabel(label.index()))
        label.setMouseCursor(Qt::PointingHandCursor);
}

// The store page of the selected review's application in the review's country, else the selected
// application's store page.
bool W1::CA_MouseDown(platform::Canvas &canvas, int, int)
{
    if (canvas.index() != iconCanvas || L(applicationList).listCount() == 0)
        return false;
    const platform::ListBox &reviews = L(reviewList);
    const int review = reviews.listIndex();
    const bool reviewSelected = review >= 0 && review < reviews.listCount();
    ZQ::openWebPage(reviewSelected ? reviews.cell(review, applicationUrlColumn) : ZQ::str15);
    return false;
}

void W1::CA_MouseEnter(platform::Canvas &canvas)
{
    if (canvas.index() == iconCanvas && L(applicationList).listCount() > 0)
        canvas.setMouseCursor(Qt::PointingHandCursor);
}

void W1::TC_Action(platform::ToolButton &button)
{
    const QString name = button.name();
    if (name == ZQ::add_())
        ZQ::message_add_app();
    else if (name == ZQ::stop_())
        stopFetch();
    else if (name == ZQ::data_mining_())
        ZQ::action_load_data_mining();
}

// Brings the end of the running fetch forward, with the steps its walk ends with. Once the extraction
// has begun (it clears ZQ::b4 first) a press does nothing more.
void W1::stopFetch()
{
    if (!ZQ::b4)
        return;
    ZQ::runFetchHandler([this] {
        PB->setValue(100);
        PB->setMaximum(100);
        LX1(6).setText(ZQ::vurova_process_() + QLatin1Char(' ') + ZQ::extraction_());
        L(reviewList).deleteAllRows();
        ZQ::m_fetch_3();
    });
}

void W1::TC_DropDownMenuAction(platform::ToolButton &, platform::MenuItem &item)
{
    ZQ::runFirstMatching(dropDownCommands, item.text());
}
