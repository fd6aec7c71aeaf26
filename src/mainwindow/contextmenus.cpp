// The context menus of the application and review lists.

#include "mainwindow/mainwindow.h"

// PLACEHOLDER: the main-window commands issue builds the lists' context menus here.
bool W1::L_ConstructContextualMenu(platform::ListBox &, platform::MenuItem &, int, int)
{
    return false;
}

// PLACEHOLDER: the main-window commands issue runs the chosen context-menu command here.
bool W1::L_ContextualMenuAction(platform::ListBox &, platform::MenuItem &)
{
    return false;
}
