#pragma once
// The log window W7: the activity log's rows, their Status cells coloured by outcome, the page file of
// a failed parse opened by a double-click, and the Export and Remove buttons. Its list is the only
// store of log rows while the program runs; the activity log file fills it at opening and receives it
// at closing.

#include <QColor>
#include <QString>
#include <optional>

#include "platform/listbox.h"
#include "platform/window.h"
#include "shell/toolbar.h"

namespace platform {
class Graphics;
class ToolButton;
} // namespace platform

class W7 : public platform::WindowOf<W7> {
public:
    TB *TB1 = nullptr;
    platform::ListBox *L = nullptr;

    void TB1_Action(TB &toolbar, platform::ToolButton &item);
    bool L_CellBackgroundPaint(platform::ListBox &list, platform::Graphics &g, int row, int column);
    void L_DoubleClick(platform::ListBox &list);

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;
};

namespace ZQ {

// How many times the log window has opened since the program started: while the window stays open,
// the number stays the same, so a caller can tell whether the log recorded without a gap.
int logWindowOpenings();

// The log window's opening step, after the window manager has set its open flags: the two tool
// buttons, the list's headings, alignment, widths and row height, then the rows of the log file.
void m_open_7();
// The log window's closing step, after the window manager has cleared its open flags: the rows go to
// the activity log file.
void m_close_7();

// The fill of a Status cell: red for "403", "404", "503" and the two parse failures, green for "200";
// none for any other text. Only whole, equal texts count.
std::optional<QColor> statusColour(const QString &status);

} // namespace ZQ
