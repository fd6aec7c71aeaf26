#pragma once
// The standard Edit commands (undo, cut, copy, paste, delete, select all) acting on the focused
// text control (line edits, text edits and plain-text edits), and Copy and Select All on a web page.

#include "platform/menu.h"

class QWidget;

namespace platform {

bool isEditCommand(MenuItem::Kind kind);
// Whether the command can act on the widget now (for the Edit items' enabled state).
bool editCommandAvailable(MenuItem::Kind kind, QWidget *focus);
void performEditCommand(MenuItem::Kind kind, QWidget *focus);

} // namespace platform
