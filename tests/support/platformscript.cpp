/*
 * Connects the platform layer's test hooks to QtTest, so that an unexpected dialog or a failing
 * handler becomes a test failure. installPlatformTestDefaults sets the hooks; ScriptedDialogs then
 * queues answers for one test and checks at its end that they were used. The queue and the record
 * of shown boxes belong to the platform layer, so two ScriptedDialogs objects at once would share
 * them.
 */
#include "support/platformscript.h"

#include <QTest>

#include "platform/application.h"
#include "platform/guard.h"
#include "platform/window.h"

namespace testsupport {
namespace {

using platform::testing::ScriptedAnswer;
using platform::testing::ShownBox;

// Records the failure without leaving the running test function, and reports this place as its
// location.
void failTest(const QString &failure)
{
    QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
}

} // namespace

// Runs before each test class and again after withRealBox has stopped the script, so it must bear
// repeating.
void installPlatformTestDefaults()
{
    platform::testing::startDialogScript(failTest);
    platform::testing::interceptQuit(true);
    platform::testing::setScreenFitting(false);
    platform::testing::setHandlerErrorReporter(
        [](const QString &what) { failTest(QStringLiteral("An event handler failed: %1").arg(what)); });
}

void endPlatformTest()
{
    platform::testing::destroyAllWindows();
    platform::testing::quitRequests().clear();
}

ScriptedDialogs::ScriptedDialogs()
{
    platform::testing::clearAnswers();
    platform::testing::clearShownBoxes();
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Must come before clearAnswers(), which would leave nothing to count.
    if (pending() > 0)
        failTest(QStringLiteral("%1 scripted answer(s) left unused").arg(pending()));
    platform::testing::clearAnswers();
}

void ScriptedDialogs::answerMessage(platform::MessageDialog::Button button, std::function<void()> whileShown)
{
    ScriptedAnswer answer;
    answer.kind = ShownBox::Kind::Message;
    answer.button = button;
    answer.whileShown = std::move(whileShown);
    platform::testing::queueAnswer(answer);
}

void ScriptedDialogs::answerSave(const QString &path, int fileType)
{
    ScriptedAnswer answer;
    answer.kind = ShownBox::Kind::SaveFile;
    answer.path = path;
    answer.fileType = fileType;
    platform::testing::queueAnswer(answer);
}

void ScriptedDialogs::cancelSave()
{
    answerSave(QString());
}

void ScriptedDialogs::choosePopupItem(const QString &item)
{
    ScriptedAnswer answer;
    answer.kind = ShownBox::Kind::PopupMenu;
    answer.itemText = item;
    platform::testing::queueAnswer(answer);
}

void ScriptedDialogs::dismissPopup()
{
    choosePopupItem(QString());
}

const QList<ShownBox> &ScriptedDialogs::shown() const
{
    return platform::testing::shownBoxes();
}

int ScriptedDialogs::pending() const
{
    return platform::testing::pendingAnswers();
}

} // namespace testsupport
