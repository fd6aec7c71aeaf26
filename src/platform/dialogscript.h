#pragma once
// Test support inside the platform: while a script runs, message boxes, save dialogs and pop-up
// menus are not shown; each takes the next scripted answer and is recorded. A box that finds no
// answer of its kind reports a failure (the test fails at once) and is answered as cancelled,
// so a test never blocks on a dialog.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dialogs.h"

namespace platform {
class Window;
}

namespace platform::testing {

struct ShownBox {
    enum class Kind { Message, SaveFile, PopupMenu, Print };
    Kind kind = Kind::Message;
    const Window *ownerWindow = nullptr; // null without an owner
    QString owner;                        // the owner window's title

    // Message box
    QString message;
    QString explanation;
    QStringList buttons; // the visible buttons, from "action", "cancel", "alternate"
    // Save dialog
    QString prompt;
    QString suggestedFileName;
    QString initialFolder;
    QStringList fileTypes;
    // Pop-up menu: the items' texts, separators as "-"
    QStringList items;
};

struct ScriptedAnswer {
    ShownBox::Kind kind = ShownBox::Kind::Message;
    MessageDialog::Button button = MessageDialog::Button::Action;
    QString path;      // save dialog: the chosen path, empty for Cancel
    int fileType = 0;  // save dialog: the selected file type
    QString itemText;  // pop-up menu: the text or name of the chosen item, empty to dismiss
    // Runs while the box is shown, before it is answered: what the user does meanwhile elsewhere.
    std::function<void()> whileShown;
};

void startDialogScript(std::function<void(const QString &failure)> reportFailure);
void stopDialogScript();
bool dialogScriptRunning();

void queueAnswer(const ScriptedAnswer &answer);
int pendingAnswers();
void clearAnswers();
const QList<ShownBox> &shownBoxes();
void clearShownBoxes();

// Used by the platform: records the box and takes the next answer. Returns false (after
// reporting the failure) when the next answer is missing or is for another kind of box.
bool takeAnswer(const ShownBox &box, ScriptedAnswer &answer);
void reportScriptFailure(const QString &failure);

} // namespace platform::testing
