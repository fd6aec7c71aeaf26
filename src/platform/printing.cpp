/*
 * Runs the caller's drawing on a printer or, under a dialog script, on an image in memory. Both
 * paths give drawPage a Graphics made with the page's size, and return false without calling it
 * when the dialog or the script declines.
 */
#include "platform/printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/dialogscript.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace platform {
namespace {

// A Letter page at 72 dots per inch.
constexpr QSize scriptedPageSize(612, 792);

// Holds the last scripted page in a function-local static that starts as a null image.
QImage &printedPage()
{
    static QImage page;
    return page;
}

bool printScripted(Window *owner, const std::function<void(Graphics &)> &drawPage)
{
    testing::ShownBox box;
    box.kind = testing::ShownBox::Kind::Print;
    box.ownerWindow = owner;
    box.owner = owner ? owner->title() : QString();
    testing::ScriptedAnswer answer;
    if (!testing::takeAnswer(box, answer) || answer.button != MessageDialog::Button::Action)
        return false;
    QImage page(scriptedPageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter ends with this block, so the page is complete before it is stored.
        QPainter painter(&page);
        Graphics g(painter, page.size());
        drawPage(g);
    }
    printedPage() = page;
    return true;
}

} // namespace

bool printPage(PageSetup &setup, Window *owner, const std::function<void(Graphics &)> &drawPage)
{
    if (testing::dialogScriptRunning())
        return printScripted(owner, drawPage);
    QPrinter printer;
    if (setup.chosen)
        printer.setPageLayout(setup.layout);
    QPrintDialog dialog(&printer, owner ? owner->widget() : nullptr);
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Kept before painting starts, so the next dialog opens with this layout even if printing
    // fails now.
    setup.layout = printer.pageLayout();
    setup.chosen = true;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printable area in device pixels, so its size depends on the printer's resolution, unlike
    // the fixed size of a scripted page.
    Graphics g(painter, printer.pageRect(QPrinter::DevicePixel).size().toSize());
    drawPage(g);
    return painter.end();
}

namespace testing {

QImage lastPrintedPage() { return printedPage(); }

} // namespace testing

} // namespace platform
