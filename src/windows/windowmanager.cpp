#include "windows/windowmanager.h"

#include "activitylog/logwindow.h"
#include "addapp/addsheet.h"
#include "charts/chartwindow.h"
#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "mainwindow/mainwindow.h"
#include "mining/miningwindow.h"
#include "platform/listbox.h"
#include "platform/picture.h"
#include "shell/state.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"

namespace ZQ {
namespace {

// The two open flags of window n, or nulls for a number without flags.
struct OpenFlags {
    qint64 *open;
    bool *shown;
};

OpenFlags flagsOf(int n)
{
    switch (n) {
    case 2: return {&iw2, &W2B};
    case 3: return {&iw3, &W3B};
    case 4: return {&iw4, &W4B};
    case 5: return {&iw5, &W5B};
    case 6: return {&iw6, &W6B};
    case 7: return {&iw7, &W7B};
    case 8: return {&iw8, &W8B};
    case 12: return {&iw12, &W12B};
    default: return {nullptr, nullptr};
    }
}

// False for a number without flags: nothing else is done for it.
bool setFlags(int n, bool open)
{
    const OpenFlags flags = flagsOf(n);
    if (!flags.open)
        return false;
    *flags.open = open ? 1 : 0;
    *flags.shown = open;
    return true;
}

// The add sheet keeps both main tables disabled while it is up and closes the windows that show or
// change what an addition replaces. Each closing runs its window's closing step before the next.
void openAddSheet()
{
    W1 &main = W1::get();
    main.L(1).setEnabled(false);
    main.L(0).setEnabled(false);
    limitIdentifierField();
    closeIfOpen<W5>(W5B);
    closeIfOpen<W6>(W6B);
    closeIfOpen<W8>(W8B);
    closeIfOpen<W2>(W2B);
    listFollowedApplications();
}

} // namespace

void m_open(int n)
{
    if (!setFlags(n, true))
        return;
    switch (n) {
    case 3:
        openAddSheet();
        break;
    case 4:
        m_open_4();
        break;
    case 5:
        m_open_5();
        break;
    case 6:
        m_open_6();
        break;
    case 7:
        m_open_7();
        break;
    case 8:
        m_open_8();
        break;
    case 12:
        m_open_12();
        break;
    default:
        break;
    }
}

void m_close(int n)
{
    if (!setFlags(n, false))
        return;
    switch (n) {
    case 7:
        m_close_7();
        break;
    case 8:
        m_close_8();
        break;
    case 12:
        W12CB = false;
        W12CB1 = false;
        break;
    default:
        break;
    }
}

void closeDetailWindows()
{
    closeIfOpen<W2>(W2B);
    closeIfOpen<W5>(W5B);
    closeIfOpen<W6>(W6B);
}

platform::ToolButton *newToolButton(platform::ToolButton::Style style, const QString &text, const QString &caption,
                                    const platform::Picture &picture)
{
    auto *button = new platform::ToolButton;
    button->setStyle(style);
    button->setCaption(caption);
    button->setName(text);
    button->setHelpTag(text);
    button->setIcon(picture.icon());
    return button;
}

} // namespace ZQ
