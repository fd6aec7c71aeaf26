#include "platform/editcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {
namespace {

using Kind = MenuItem::Kind;

bool clipboardHasText()
{
    return !QApplication::clipboard()->text().isEmpty();
}

bool availableIn(Kind kind, const QLineEdit &edit)
{
    const bool writable = !edit.isReadOnly();
    const bool revealsText = edit.echoMode() == QLineEdit::Normal;
    switch (kind) {
    case Kind::Undo:
        return writable && edit.isUndoAvailable();
    case Kind::Cut:
        return writable && revealsText && edit.hasSelectedText();
    case Kind::Copy:
        return revealsText && edit.hasSelectedText();
    case Kind::Paste:
        return writable && clipboardHasText();
    case Kind::Delete:
        return writable && edit.hasSelectedText();
    case Kind::SelectAll:
        return !edit.text().isEmpty();
    default:
        return false;
    }
}

void performIn(Kind kind, QLineEdit &edit)
{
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
        edit.del();
        break;
    case Kind::SelectAll:
        edit.selectAll();
        break;
    default:
        break;
    }
}

// QTextEdit and QPlainTextEdit offer the same operations under the same names.
template <class Edit>
bool availableInDocument(Kind kind, const Edit &edit)
{
    const bool writable = !edit.isReadOnly();
    const bool selection = edit.textCursor().hasSelection();
    switch (kind) {
    case Kind::Undo:
        return writable && edit.document()->isUndoAvailable();
    case Kind::Cut:
    case Kind::Delete:
        return writable && selection;
    case Kind::Copy:
        return selection;
    case Kind::Paste:
        return writable && clipboardHasText();
    case Kind::SelectAll:
        return !edit.document()->isEmpty();
    default:
        return false;
    }
}

template <class Edit>
void performInDocument(Kind kind, Edit &edit)
{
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
        edit.textCursor().removeSelectedText();
        break;
    case Kind::SelectAll:
        edit.selectAll();
        break;
    default:
        break;
    }
}

} // namespace

bool isEditCommand(MenuItem::Kind kind)
{
    return kind != Kind::Plain && kind != Kind::Quit;
}

bool editCommandAvailable(MenuItem::Kind kind, QWidget *focus)
{
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return availableIn(kind, *line);
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return availableInDocument(kind, *text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return availableInDocument(kind, *plain);
    return false;
}

void performEditCommand(MenuItem::Kind kind, QWidget *focus)
{
    if (!editCommandAvailable(kind, focus))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        performIn(kind, *line);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        performInDocument(kind, *text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        performInDocument(kind, *plain);
}

} // namespace platform
