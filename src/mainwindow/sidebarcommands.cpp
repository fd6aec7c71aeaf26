// The sidebar's clickable groups, labels and icon, and the toolbar's buttons and drop-down menus.

#include "mainwindow/mainwindow.h"

// PLACEHOLDER: the main-window commands issue opens the ratings chart or the log window here.
bool W1::GB_MouseDown(platform::GroupBox &, int, int)
{
    return false;
}

// PLACEHOLDER: the main-window commands issue sets the pointing hand here.
void W1::GB_MouseEnter(platform::GroupBox &) {}

// PLACEHOLDER: the main-window commands issue opens the label's web page here.
bool W1::LA_MouseDown(platform::Label &, int, int)
{
    return false;
}

// PLACEHOLDER: the main-window commands issue sets the pointing hand here.
void W1::LA_MouseEnter(platform::Label &) {}

// PLACEHOLDER: the main-window commands issue opens the application's or the review's store page here.
bool W1::CA_MouseDown(platform::Canvas &, int, int)
{
    return false;
}

// PLACEHOLDER: the main-window commands issue sets the pointing hand here.
void W1::CA_MouseEnter(platform::Canvas &) {}

// PLACEHOLDER: the main-window commands issue runs Add, Stop and Data Mining here.
void W1::TC_Action(platform::ToolButton &) {}

// PLACEHOLDER: the main-window commands issue runs the chosen drop-down command here.
void W1::TC_DropDownMenuAction(platform::ToolButton &, platform::MenuItem &) {}
