#pragma once
// Clicks on a toolbar button as a user does, answering the drop-down menu it opens.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/toolbar.h"

namespace testsupport {

// A point on the button's icon, away from any arrow drawn at its side.
inline QPoint iconPoint(const QToolButton &button)
{
    return QPoint(button.width() / 3, button.iconSize().height() / 2 + 3);
}

// Clicks the icon of `button`; the menu that pops up, if any, goes to `inMenu`, which closes it or
// clicks one of its entries. Returns the menu that popped up, or null.
inline QMenu *clickIcon(platform::ToolButton &button, const std::function<void(QMenu &)> &inMenu)
{
    QToolButton &widget = *button.widget();
    QTest::mouseMove(&widget, iconPoint(widget));
    QPointer<QMenu> shown;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (shown)
            inMenu(*shown);
    });
    QTest::mouseClick(&widget, Qt::LeftButton, {}, iconPoint(widget));
    QCoreApplication::processEvents(); // runs the timer when no menu did
    return shown;
}

inline void closeMenu(QMenu &menu)
{
    menu.close();
}

// Clicks the entry of that text, as the user does.
inline std::function<void(QMenu &)> clickEntry(const QString &text)
{
    return [text](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text() == text) {
                const QPoint entry = menu.actionGeometry(action).center();
                QCursor::setPos(menu.mapToGlobal(entry));
                QTest::mouseMove(&menu, entry);
                QTest::mouseClick(&menu, Qt::LeftButton, {}, entry);
                return;
            }
        }
        menu.close();
    };
}

} // namespace testsupport
