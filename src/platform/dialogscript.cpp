/*
 * Keeps one queue of prepared answers and one list of the boxes that asked for them, in a single
 * object without a lock. Answers are queued after the start, in the order in which the boxes will
 * come up; takeAnswer() matches each box with the head of the queue and sends a mismatch to the
 * callback given at the start.
 */
#include "platform/dialogscript.h"

#include <QQueue>

namespace platform::testing {
namespace {

struct Script {
    bool running = false;
    std::function<void(const QString &)> reportFailure;
    QQueue<ScriptedAnswer> answers;
    QList<ShownBox> shown;
};

Script &script()
{
    static Script instance;
    return instance;
}

QString kindName(ShownBox::Kind kind)
{
    switch (kind) {
    case ShownBox::Kind::Message:
        return QStringLiteral("message box");
    case ShownBox::Kind::SaveFile:
        return QStringLiteral("save dialog");
    case ShownBox::Kind::PopupMenu:
        return QStringLiteral("pop-up menu");
    case ShownBox::Kind::Print:
        return QStringLiteral("print dialog");
    }
    return {};
}

QString describe(const ShownBox &box)
{
    switch (box.kind) {
    case ShownBox::Kind::Message:
        // Both texts go in with one arg() call, so a "%2" inside a message stays as it is; chained
        // calls would replace it.
        return QStringLiteral("message box \"%1\" / \"%2\"").arg(box.message, box.explanation);
    case ShownBox::Kind::SaveFile:
        return QStringLiteral("save dialog \"%1\" suggesting \"%2\"").arg(box.prompt, box.suggestedFileName);
    case ShownBox::Kind::PopupMenu:
        return QStringLiteral("pop-up menu [%1]").arg(box.items.join(QLatin1String(", ")));
    case ShownBox::Kind::Print:
        return QStringLiteral("print dialog");
    }
    return {};
}

} // namespace

void startDialogScript(std::function<void(const QString &)> reportFailure)
{
    Script &s = script();
    s.running = true;
    s.reportFailure = std::move(reportFailure);
    s.answers.clear();
    s.shown.clear();
}

void stopDialogScript()
{
    script() = Script{};
}

bool dialogScriptRunning()
{
    return script().running;
}

void queueAnswer(const ScriptedAnswer &answer)
{
    script().answers.enqueue(answer);
}

int pendingAnswers()
{
    return int(script().answers.size());
}

void clearAnswers()
{
    script().answers.clear();
}

const QList<ShownBox> &shownBoxes()
{
    return script().shown;
}

void clearShownBoxes()
{
    script().shown.clear();
}

bool takeAnswer(const ShownBox &box, ScriptedAnswer &answer)
{
    Script &s = script();
    // Recorded before the check, so a box that fails is in the list too.
    s.shown.append(box);
    QString failure;
    if (s.answers.isEmpty())
        failure = QStringLiteral("Unexpected %1").arg(describe(box));
    else if (s.answers.head().kind != box.kind)
        failure = QStringLiteral("Expected a %1, got %2").arg(kindName(s.answers.head().kind), describe(box));
    // On a mismatch the head stays queued: with a save answer first, a message box fails, and a
    // save dialog after it still gets that answer.
    if (!failure.isEmpty()) {
        reportScriptFailure(failure);
        return false;
    }
    // Taken off the queue before whileShown runs, so a box opened from inside it gets the next
    // answer, not this one again.
    answer = s.answers.dequeue();
    if (answer.whileShown)
        answer.whileShown();
    return true;
}

void reportScriptFailure(const QString &failure)
{
    if (script().reportFailure)
        script().reportFailure(failure);
}

} // namespace platform::testing
