#pragma once
// The opening and closing steps of the secondary windows, by window number: their open flags, and
// what each window needs beyond its layout (tool buttons, list headings, first contents).

#include <QString>

#include "platform/toolbar.h"

namespace platform {
class Picture;
}

namespace ZQ {

// Run by the Open and Close events of windows 2 to 8 and 12 with their own number; any other
// number does nothing.
void m_open(int n);
void m_close(int n);

// Closes the window when its open flag is set. A window whose flag is clear is not named, since
// naming a window creates it.
template <class W>
void closeIfOpen(bool openFlag)
{
    if (W *window = openFlag ? W::existing() : nullptr)
        window->close();
}

// Closes the author, application-details and ratings-chart windows that are open, in this order.
void closeDetailWindows();

// A new tool button named and help-tagged `text`, not yet on a toolbar.
platform::ToolButton *newToolButton(platform::ToolButton::Style style, const QString &text,
                                    const QString &caption, const platform::Picture &picture);

} // namespace ZQ
