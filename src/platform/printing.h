#pragma once
// Printing one page: the print dialog, offered with a page setup that its owner keeps, gives a
// drawing surface for the printed page when the user confirms.
//
// Under a dialog script the dialog is not shown: it takes the next scripted answer (the action
// button prints, any other cancels) and the page is drawn on a picture that tests can read.

#include <QImage>
#include <QPageLayout>
#include <functional>

namespace platform {

class Graphics;
class Window;

// The page setup chosen in the print dialog; none until the dialog was confirmed once.
struct PageSetup {
    QPageLayout layout;
    bool chosen = false;
};

// Shows the print dialog (modal within `owner` when given). When the user confirms, `drawPage`
// draws the page and true is returned; when the user cancels nothing is drawn.
bool printPage(PageSetup &setup, Window *owner, const std::function<void(Graphics &)> &drawPage);

namespace testing {
// The page printed last under a dialog script (a null picture before any).
QImage lastPrintedPage();
} // namespace testing

} // namespace platform
