#pragma once
// The program's real message box, shown as the user sees it instead of answered from a script.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "platform/dialogscript.h"
#include "platform/window.h"
#include "support/platformscript.h"

namespace testsupport {

// Shows the real box with these texts over `owner`, runs `whileShown` on it once it is the active window (as
// the user's box is), and presses OK. Dialogs are scripted again afterwards, as the harness sets them.
inline void withRealBox(platform::Window &owner, const QString &message, const QString &explanation,
                        const std::function<void(QMessageBox &)> &whileShown)
{
    QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
    platform::testing::stopDialogScript();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->activateWindow();
        shown = QTest::qWaitFor([box] { return box->isActiveWindow(); });
        if (shown)
            whileShown(*box);
        box->button(QMessageBox::Ok)->click();
    });
    platform::MessageDialog box;
    box.message = message;
    box.explanation = explanation;
    (void)box.showModalWithin(&owner);
    installPlatformTestDefaults();
    QVERIFY2(shown, "the box was not shown active");
}

} // namespace testsupport
