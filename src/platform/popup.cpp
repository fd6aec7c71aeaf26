/*
 * Opens a menu at a screen position or, while a dialog script runs, lets the script choose without
 * showing it. The scripted path records the item texts, takes an answer, finds the item and
 * triggers its action.
 */
#include "platform/popup.h"

#include <QAction>
#include <QMenu>

#include "platform/dialogscript.h"
#include "platform/menu.h"

namespace platform {
namespace {

testing::ShownBox recordOf(const MenuItem &menu)
{
    testing::ShownBox box;
    box.kind = testing::ShownBox::Kind::PopupMenu;
    // Records the top level only, separators included.
    for (int position = 0; position < menu.count(); ++position)
        box.items << menu.item(position)->text();
    return box;
}

// Searches depth first: an item's inner items come before its next sibling, and the first match
// wins.
MenuItem *itemWithTextOrName(const MenuItem &menu, const QString &wanted)
{
    for (int position = 0; position < menu.count(); ++position) {
        MenuItem *item = menu.item(position);
        if (!item->isSeparator() && (item->text() == wanted || item->name() == wanted))
            return item;
        if (MenuItem *inner = itemWithTextOrName(*item, wanted))
            return inner;
    }
    return nullptr;
}

} // namespace

void popUpMenu(MenuItem &menu, const QPoint &globalPosition)
{
    if (!testing::dialogScriptRunning()) {
        menu.ensureMenu()->exec(globalPosition);
        return;
    }
    testing::ScriptedAnswer answer;
    // An answer without an item text closes the menu with nothing chosen.
    if (!testing::takeAnswer(recordOf(menu), answer) || answer.itemText.isEmpty())
        return;
    MenuItem *chosen = itemWithTextOrName(menu, answer.itemText);
    if (!chosen) {
        testing::reportScriptFailure(QStringLiteral("The pop-up menu has no item \"%1\"").arg(answer.itemText));
        return;
    }
    chosen->action()->trigger();
}

} // namespace platform
