/*
 * Decides whether an edit command can act on the focused widget, and carries it out. Both public
 * entry points find the widget's type by trying casts in the same order. Text controls are reduced
 * to an EditState, which one rule set judges for all of them; web pages have a smaller rule set of
 * their own. Performing checks availability again, so a call for a command that cannot act does
 * nothing.
 */
#include "platform/editcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWebEngineView>

namespace platform {
namespace {

using Kind = MenuItem::Kind;

// What the commands depend on, the same for every kind of text control.
struct EditState {
    // False for a read-only control, which rules out undo, cut, paste and delete but leaves copy
    // and select all.
    bool writable = false;
    // False for a line edit in any echo mode but Normal, such as a password field: its text must
    // not reach the clipboard, so cut and copy are off while delete still works.
    bool revealsText = true;
    bool selection = false;
    bool undo = false;
    bool text = false;
};

EditState stateOf(const QLineEdit &edit)
{
    return {!edit.isReadOnly(), edit.echoMode() == QLineEdit::Normal, edit.hasSelectedText(),
            edit.isUndoAvailable(), !edit.text().isEmpty()};
}

// QTextEdit and QPlainTextEdit offer the same operations under the same names.
template <class Document>
EditState stateOf(const Document &edit)
{
    return {!edit.isReadOnly(), true, edit.textCursor().hasSelection(), edit.document()->isUndoAvailable(),
            !edit.document()->isEmpty()};
}

bool available(Kind kind, const EditState &state)
{
    switch (kind) {
    case Kind::Undo:
        return state.writable && state.undo;
    case Kind::Cut:
        return state.writable && state.revealsText && state.selection;
    case Kind::Copy:
        return state.revealsText && state.selection;
    case Kind::Paste:
        // Looks at the clipboard's text only, so a clipboard that holds just an image leaves Paste
        // unavailable.
        return state.writable && !QApplication::clipboard()->text().isEmpty();
    case Kind::Delete:
        return state.writable && state.selection;
    case Kind::SelectAll:
        return state.text;
    default:
        return false;
    }
}

void removeSelection(QLineEdit &edit)
{
    // Without a selection del() would delete the character to the right of the cursor; perform()
    // gets here only when there is one.
    edit.del();
}

template <class Document>
void removeSelection(Document &edit)
{
    // textCursor() returns a copy, but its edits reach the shared document and can be undone. A
    // cursor edits even a read-only control's document, so the check in perform() is what protects
    // it.
    edit.textCursor().removeSelectedText();
}

template <class Edit>
void perform(Kind kind, Edit &edit)
{
    if (!available(kind, stateOf(edit)))
        return;
    switch (kind) {
    case Kind::Undo:
        edit.undo();
        break;
    case Kind::Cut:
        edit.cut();
        break;
    case Kind::Copy:
        edit.copy();
        break;
    case Kind::Paste:
        edit.paste();
        break;
    case Kind::Delete:
        removeSelection(edit);
        break;
    case Kind::SelectAll:
        edit.selectAll();
        break;
    default:
        break;
    }
}

// The web view the focused widget belongs to (its page has the focus through a child widget).
QWebEngineView *webViewOf(QWidget *focus)
{
    // Starts at the widget itself and climbs its parents; a null focus skips the loop and gives
    // null.
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<QWebEngineView *>(widget))
            return view;
    }
    return nullptr;
}

// A page can be copied from and selected whole; nothing on it is edited.
bool availableOnPage(Kind kind, const QWebEngineView &view)
{
    return (kind == Kind::Copy && view.hasSelection()) || kind == Kind::SelectAll;
}

void performOnPage(Kind kind, QWebEngineView &view)
{
    if (!availableOnPage(kind, view))
        return;
    // Past the check the kind is Copy or SelectAll, so one two-way choice covers both.
    view.triggerPageAction(kind == Kind::Copy ? QWebEnginePage::Copy : QWebEnginePage::SelectAll);
}

} // namespace

bool isEditCommand(MenuItem::Kind kind)
{
    return kind != Kind::Plain && kind != Kind::Quit;
}

bool editCommandAvailable(MenuItem::Kind kind, QWidget *focus)
{
    // qobject_cast gives null for a null pointer, so without a focused widget every cast fails and
    // the answer is false.
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return available(kind, stateOf(*line));
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return available(kind, stateOf(*text));
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return available(kind, stateOf(*plain));
    if (const QWebEngineView *view = webViewOf(focus))
        return availableOnPage(kind, *view);
    return false;
}

void performEditCommand(MenuItem::Kind kind, QWidget *focus)
{
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        perform(kind, *line);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        perform(kind, *text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        perform(kind, *plain);
    else if (QWebEngineView *view = webViewOf(focus))
        performOnPage(kind, *view);
}

} // namespace platform
