/*
 * Hands out the single main window, refusing to make another within the application object where
 * it closed.
 */
#include "mainwindow/mainwindow.h"

#include "platform/application.h"
#include "platform/guard.h"

W1 &W1::get()
{
    if (!exists() && closedIn_ && platform::Application::exists() && closedIn_ == &platform::Application::instance())
        throw platform::MissingObject("The main window has closed: the program is ending.");
    return WindowOf<W1>::get();
}
