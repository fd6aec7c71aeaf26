/*
 * Asks the user through message boxes and a save dialog, or takes the answers from a dialog script
 * while one runs. In both cases a box is described by its settings object, and a script gets a
 * record of it instead of a window on screen. A save name takes the same path either way: it is
 * completed with an extension, refused if it is a folder, and confirmed if something would be
 * replaced. Those follow-up questions go through askWithin() too, so a script answers them as
 * well. An empty path means that nothing was chosen.
 */
#include "platform/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/dialogscript.h"
#include "platform/messagelayout.h"
#include "platform/plaintext.h"
#include "platform/savedialog.h"
#include "platform/texts.h"
#include "platform/window.h"

namespace platform {
namespace {

using testing::ShownBox;

QWidget *ownerWidget(Window *owner)
{
    return owner ? owner->widget() : nullptr;
}

void makeModal(QDialog &dialog, Window *owner)
{
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
}

ShownBox boxOver(ShownBox::Kind kind, Window *owner)
{
    ShownBox box;
    box.kind = kind;
    box.ownerWindow = owner;
    box.owner = owner ? owner->title() : QString();
    return box;
}

ShownBox recordOf(const MessageDialog &dialog, Window *owner)
{
    ShownBox box = boxOver(ShownBox::Kind::Message, owner);
    box.message = dialog.message;
    box.explanation = dialog.explanation;
    if (dialog.actionButton.visible)
        box.buttons << QStringLiteral("action");
    if (dialog.cancelButton.visible)
        box.buttons << QStringLiteral("cancel");
    if (dialog.alternateActionButton.visible)
        box.buttons << QStringLiteral("alternate");
    return box;
}

QAbstractButton *addButton(QMessageBox &box, const MessageDialog::ButtonSetting &setting,
                           QMessageBox::StandardButton standard, QMessageBox::ButtonRole role)
{
    // Null stands for a hidden button; showMessageBox() counts on that when it reads the click.
    if (!setting.visible)
        return nullptr;
    if (setting.caption.isEmpty())
        return box.addButton(standard);
    return box.addButton(escapeMnemonics(setting.caption), role);
}

// Both texts of the box as plain text: QMessageBox guesses the informative text's format.
void setPlainTexts(QMessageBox &box, const MessageDialog &dialog)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(dialog.message);
    box.setInformativeText(dialog.explanation);
    // The label of the informative text exists only once that text has been set, so the search has
    // to come after it.
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

MessageDialog::Button showMessageBox(const MessageDialog &dialog, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    setPlainTexts(box, dialog);
    fitMessageBoxToTexts(box);
    QAbstractButton *action = addButton(box, dialog.actionButton, QMessageBox::Ok, QMessageBox::AcceptRole);
    QAbstractButton *alternate =
        addButton(box, dialog.alternateActionButton, QMessageBox::No, QMessageBox::DestructiveRole);
    QAbstractButton *cancel = addButton(box, dialog.cancelButton, QMessageBox::Cancel, QMessageBox::RejectRole);
    if (auto *defaultButton = qobject_cast<QPushButton *>(action))
        box.setDefaultButton(defaultButton);
    // Escape and closing the window then count as a click on this button.
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // A hidden button is null, and so is clickedButton() when nothing was clicked. Without the
    // first test, a box closed that way would seem to have had its hidden alternate button
    // pressed.
    if (clicked && clicked == alternate)
        return MessageDialog::Button::Alternate;
    if (clicked && clicked == action)
        return MessageDialog::Button::Action;
    // Without a click the box counts as cancelled if it could be, and as agreed to if it offered
    // no cancel button.
    return cancel ? MessageDialog::Button::Cancel : MessageDialog::Button::Action;
}

// The box over `parent`, or from the script while one runs (recorded as shown within `owner`).
MessageDialog::Button askWithin(const MessageDialog &dialog, Window *owner, QWidget *parent)
{
    if (!testing::dialogScriptRunning())
        return showMessageBox(dialog, parent);
    testing::ScriptedAnswer answer;
    // With no answer from the script the result is the same as for a box closed without a click.
    if (!testing::takeAnswer(recordOf(dialog, owner), answer))
        return dialog.cancelButton.visible ? MessageDialog::Button::Cancel : MessageDialog::Button::Action;
    return answer.button;
}

QString filterOf(const SaveFileDialog::FileType &type)
{
    // A name that already carries a pattern is used as it is; "Text" with "txt" becomes "Text
    // (*.txt)".
    if (type.name.contains(QLatin1String("(*")))
        return type.name;
    // One arg() call fills both places, so a %2 inside the name is not taken for a place.
    return QStringLiteral("%1 (*.%2)").arg(type.name, type.extension);
}

QStringList filtersOf(const SaveFileDialog &dialog)
{
    QStringList filters;
    for (const SaveFileDialog::FileType &type : dialog.fileTypes)
        filters << filterOf(type);
    return filters;
}

ShownBox recordOf(const SaveFileDialog &dialog, Window *owner)
{
    ShownBox box = boxOver(ShownBox::Kind::SaveFile, owner);
    box.prompt = dialog.promptText;
    box.suggestedFileName = proposableFileName(dialog.suggestedFileName);
    box.initialFolder = dialog.initialFolder;
    box.fileTypes = filtersOf(dialog);
    return box;
}

QString extensionAt(const SaveFileDialog &dialog, int position)
{
    // selectedType() gives -1 when no filter matches; the empty extension then leaves the typed
    // name as it is.
    if (position < 0 || position >= dialog.fileTypes.size())
        return {};
    return dialog.fileTypes.at(position).extension;
}

QStringList extensionsOf(const SaveFileDialog &dialog)
{
    QStringList extensions;
    for (const SaveFileDialog::FileType &type : dialog.fileTypes)
        extensions << type.extension;
    return extensions;
}

QString completedPath(const SaveFileDialog &dialog, const QString &typed, int fileType)
{
    return withDefaultExtension(typed, extensionAt(dialog, fileType), extensionsOf(dialog));
}

void tellNameIsFolder(const QFileInfo &file, Window *owner, QWidget *parent)
{
    MessageDialog told;
    told.message = texts::save_name_is_folder().arg(file.fileName());
    told.explanation = texts::save_choose_another_name();
    askWithin(told, owner, parent);
}

bool replacementConfirmed(const QFileInfo &file, Window *owner, QWidget *parent)
{
    MessageDialog question;
    question.message = texts::save_replace_question().arg(file.fileName());
    question.explanation = texts::save_replace_explanation().arg(QDir::toNativeSeparators(file.absolutePath()));
    question.actionButton.caption = texts::save_replace_button();
    question.cancelButton.visible = true;
    // Every other outcome, a closed box or a script without an answer included, means no.
    return askWithin(question, owner, parent) == MessageDialog::Button::Action;
}

// Whether the dialog may close on `path`, the completed name: a folder is refused, an existing
// file (or link) is replaced only when the user says so.
bool savePathConfirmed(const QString &path, Window *owner, QWidget *parent)
{
    const QFileInfo file(path);
    // isDir() follows links, so a link to a folder is refused as well.
    if (file.isDir()) {
        tellNameIsFolder(file, owner, parent);
        return false;
    }
    // exists() looks at a link's target, so a link whose target is gone needs the second test.
    if (file.exists() || file.isSymLink())
        return replacementConfirmed(file, owner, parent);
    return true;
}

QString showFileDialog(const SaveFileDialog &dialog, Window *owner)
{
    SaveFileDialogWidget files(dialog, owner);
    if (files.exec() != QDialog::Accepted)
        return {};
    return files.chosenPath();
}

// The script answers for the user; a declined question leaves the dialog open for the next answer.
QString scriptedSaveAnswer(const SaveFileDialog &dialog, Window *owner)
{
    for (;;) {
        testing::ScriptedAnswer answer;
        if (!testing::takeAnswer(recordOf(dialog, owner), answer) || answer.path.isEmpty())
            return {};
        const QString path = completedPath(dialog, answer.path, answer.fileType);
        // The replace question and the folder notice take answers from the script too, so those
        // must stand right after the path that leads to them.
        if (savePathConfirmed(path, owner, nullptr))
            return path;
    }
}

} // namespace

SaveFileDialogWidget::SaveFileDialogWidget(const SaveFileDialog &settings, Window *owner)
    : QFileDialog(ownerWidget(owner), settings.promptText, settings.initialFolder), settings_(settings), owner_(owner)
{
    makeModal(*this, owner);
    // accept() below runs only in the program's own dialog, which asks the replace question itself.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(filtersOf(settings));
    const QString proposed = proposableFileName(settings.suggestedFileName);
    if (!proposed.isEmpty())
        selectFile(proposed);
}

int SaveFileDialogWidget::selectedType() const
{
    // The position is found by the filter's text, so the list must be built by filtersOf() just as
    // in the constructor; of two equal filters the first counts.
    return int(filtersOf(settings_).indexOf(selectedNameFilter()));
}

void SaveFileDialogWidget::accept()
{
    const QStringList typed = selectedFiles();
    // A typed folder, "..", or several names: the file dialog's own handling (it opens folders).
    if (typed.size() != 1 || QFileInfo(typed.constFirst()).isDir()) {
        QFileDialog::accept();
        return;
    }
    // Completed before it is checked, since the completed name is the one that would be written:
    // typing "report" must ask about an existing "report.txt".
    const QString path = completedPath(settings_, typed.constFirst(), selectedType());
    if (!savePathConfirmed(path, owner_, this))
        return;
    chosenPath_ = path;
    // QDialog's own accept() closes at once; QFileDialog's would go by the typed name and not the
    // completed one.
    QDialog::accept();
}

MessageDialog::Button MessageDialog::showModalWithin(Window *owner)
{
    return askWithin(*this, owner, ownerWidget(owner));
}

QString SaveFileDialog::showModalWithin(Window *owner)
{
    if (testing::dialogScriptRunning())
        return scriptedSaveAnswer(*this, owner);
    return showFileDialog(*this, owner);
}

QString withDefaultExtension(const QString &path, const QString &extension, const QStringList &known)
{
    if (extension.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    // Each known ending is left alone, not just the chosen one: with "txt" chosen and "csv" also
    // known, "data.CSV" stays, while "data.v2" becomes "data.v2.txt".
    for (const QString &ending : known) {
        if (!ending.isEmpty() && name.endsWith(QLatin1Char('.') + ending, Qt::CaseInsensitive))
            return path;
    }
    return path + QLatin1Char('.') + extension;
}

QString proposableFileName(const QString &name)
{
    // Characters no file name holds, or that the dialog's name field reads as more than the name.
    const auto unfit = [](QChar character) {
        return character == QLatin1Char('/') || character == QLatin1Char('"') ||
               character.category() == QChar::Other_Control;
    };
    QString proposed = name;
    for (QChar &character : proposed) {
        if (unfit(character))
            character = QLatin1Char('_');
    }
    // A leading dot would hide the file on Unix or name a folder, as ".." does, and a leading
    // tilde can be read as the home folder: ".env" becomes "_env". An empty name passes neither
    // test, so proposed[0] exists whenever it is changed.
    if (proposed.startsWith(QLatin1Char('.')) || proposed.startsWith(QLatin1Char('~')))
        proposed[0] = QLatin1Char('_');
    return proposed;
}

} // namespace platform
