#pragma once
// Pops up a menu built in code (a context menu) at a screen position and waits for the choice;
// the chosen item reaches the menu's onChosen. Under test a script chooses (dialogscript.h).

#include <QPoint>

namespace platform {

class MenuItem;

void popUpMenu(MenuItem &menu, const QPoint &globalPosition);

} // namespace platform
