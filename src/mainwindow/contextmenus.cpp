// The context menus of the application and review lists: offered for the selected row while no
// review fetch runs, and dispatched by the chosen item's name. The store list has none.

#include "export/exportcommands.h"
#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/textcommands.h"
#include "platform/menu.h"
#include "records/removals.h"
#include "refresh/refreshapplication.h"
#include "shell/busy.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

enum ListIndex { reviewList = 0, applicationList = 1 };

using Text = QString (*)(const QString &lang);
using Picture = const platform::Picture &(*)();

// One item of a context menu; a separator has no text function. Its name is the localised text alone;
// its display text adds a blank and the selected row's cell in `subjectColumn`, when there is one.
struct ContextItem {
    Text text;
    Picture icon;
    int subjectColumn;
};

constexpr int noSubject = -1;
constexpr ContextItem separator{nullptr, nullptr, noSubject};

constexpr ContextItem applicationMenu[] = {
    {ZQ::refresh_application_, img_refresh_16, 0},
    separator,
    {ZQ::remove_application_, img_delete_16, 0},
    {ZQ::delete_all_reviews_from_, img_delete_16, 0},
    separator,
    {ZQ::export_application_, img_application_16, 0},
};

constexpr ContextItem reviewMenu[] = {
    {ZQ::refresh_reviews_, img_refresh_16, noSubject},
    separator,
    {ZQ::delete_all_reviews_, img_delete_16, noSubject},
    separator,
    {ZQ::export_reviews_from_, img_user_vurova_16, 4},
    {ZQ::export_reviews_, img_reviews, noSubject},
};

// The commands a chosen name runs, in the order the names are compared.
constexpr ZQ::TextCommand applicationCommands[] = {
    {ZQ::refresh_application_, ZQ::action_refresh_application},
    {ZQ::remove_application_, ZQ::action_remove_application},
    {ZQ::export_application_, ZQ::action_export_application},
    {ZQ::delete_all_reviews_from_, ZQ::action_remove_reviews_all},
};

constexpr ZQ::TextCommand reviewCommands[] = {
    {ZQ::export_reviews_from_, ZQ::action_export_reviews_user},
    {ZQ::export_reviews_, ZQ::action_export_reviews},
    {ZQ::refresh_reviews_, ZQ::action_refresh_reviews},
    {ZQ::delete_all_reviews_, ZQ::action_remove_reviews_all},
};

platform::MenuItem *newItem(const ContextItem &entry, const platform::ListBox &list, int row)
{
    if (!entry.text)
        return new platform::MenuItem(QStringLiteral("-"));
    const QString name = entry.text(QString());
    const QString text =
        entry.subjectColumn == noSubject ? name : name + QLatin1Char(' ') + list.cell(row, entry.subjectColumn);
    auto *item = new platform::MenuItem(text, name);
    item->setIcon(entry.icon().icon());
    return item;
}

// A menu is offered for a list with rows and a selected row, while no review fetch runs (nor
// anything else that keeps the program busy).
bool offersMenu(const platform::ListBox &list)
{
    const int row = list.listIndex();
    return list.listCount() > 0 && !ZQ::b4 && !ZQ::busy() && row >= 0 && row < list.listCount();
}

} // namespace

bool W1::L_ConstructContextualMenu(platform::ListBox &list, platform::MenuItem &base, int, int)
{
    const int index = list.index();
    if ((index != applicationList && index != reviewList) || !offersMenu(list))
        return false;
    const auto append = [&](const auto &menu) {
        for (const ContextItem &entry : menu)
            base.append(newItem(entry, list, list.listIndex()));
    };
    if (index == applicationList)
        append(applicationMenu);
    else
        append(reviewMenu);
    return false;
}

bool W1::L_ContextualMenuAction(platform::ListBox &list, platform::MenuItem &item)
{
    const QString name = item.name();
    if (list.index() == applicationList)
        ZQ::runFirstMatching(applicationCommands, name);
    else if (list.index() == reviewList)
        ZQ::runFirstMatching(reviewCommands, name);
    return false;
}
