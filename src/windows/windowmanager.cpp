#include "windows/windowmanager.h"

#include "shell/state.h"

namespace ZQ {
namespace {

// The two open flags of window n, or null for a number without flags.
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

void setFlags(int n, bool open)
{
    const OpenFlags flags = flagsOf(n);
    if (!flags.open)
        return;
    *flags.open = open ? 1 : 0;
    *flags.shown = open;
}

} // namespace

// PLACEHOLDER: only the open flags; the window-manager issue sets each window up here.
void m_open(int n) { setFlags(n, true); }

// PLACEHOLDER: only the open flags; the window-manager issue adds each window's closing steps here.
void m_close(int n) { setFlags(n, false); }

} // namespace ZQ
