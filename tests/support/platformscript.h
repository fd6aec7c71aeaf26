#pragma once
// The platform layer under test: dialogs and pop-up menus answered from a script (an
// unscripted one fails the running test instead of blocking), quits recorded instead of ending
// the event loop, and an exception leaving an event handler failing the test.

#include <QList>
#include <QString>
#include <functional>

#include "platform/dialogs.h"
#include "platform/dialogscript.h"

namespace testsupport {

// Called once by the harness before the tests run.
void installPlatformTestDefaults();
// After a test: every window goes at once (no Close event), recorded quits are forgotten.
void endPlatformTest();

// Scripted answers for one test. Starts with no answer and no record; at its end, answers
// that no dialog took fail the test.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // `whileShown` runs while the box is up, before the answer.
    void answerMessage(platform::MessageDialog::Button button, std::function<void()> whileShown = {});
    void answerSave(const QString &path, int fileType = 0);
    void cancelSave();
    // By the item's text or name.
    void choosePopupItem(const QString &item);
    void dismissPopup();

    const QList<platform::testing::ShownBox> &shown() const;
    int pending() const;
};

} // namespace testsupport
