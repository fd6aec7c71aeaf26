#pragma once
// The keyboard focus as a user moves it: the Tab key pressed where the focus is.

#include <QApplication>
#include <QList>
#include <QRegion>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Some of it is drawn on the screen: shown, and not wholly clipped by what it lies in.
inline bool seenOnScreen(const QWidget &widget)
{
    return widget.isVisible() && !widget.visibleRegion().isEmpty();
}

// A key pressed and released where the window system sends it: to the focus widget, else the window.
inline void pressKey(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key, modifiers);
}

// The widgets the Tab key gives the focus to, in order, until it comes back to one of them (at most
// `limit` presses). The window must be active.
inline QList<QWidget *> tabStops(QWidget &window, int limit = 100)
{
    QList<QWidget *> stops;
    for (int press = 0; press < limit; ++press) {
        pressKey(window, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || stops.contains(focus))
            break;
        stops << focus;
    }
    return stops;
}

} // namespace testsupport
