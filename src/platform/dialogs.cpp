#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/dialogscript.h"
#include "platform/messagelayout.h"
#include "platform/plaintext.h"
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
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

MessageDialog::Button showMessageBox(const MessageDialog &dialog, Window *owner)
{
    QMessageBox box(ownerWidget(owner));
    makeModal(box, owner);
    box.setIcon(QMessageBox::NoIcon);
    setPlainTexts(box, dialog);
    fitMessageBoxToTexts(box);
    QAbstractButton *action = addButton(box, dialog.actionButton, QMessageBox::Ok, QMessageBox::AcceptRole);
    QAbstractButton *alternate =
        addButton(box, dialog.alternateActionButton, QMessageBox::No, QMessageBox::DestructiveRole);
    QAbstractButton *cancel = addButton(box, dialog.cancelButton, QMessageBox::Cancel, QMessageBox::RejectRole);
    if (auto *defaultButton = qobject_cast<QPushButton *>(action))
        box.setDefaultButton(defaultButton);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == alternate)
        return MessageDialog::Button::Alternate;
    if (clicked && clicked == action)
        return MessageDialog::Button::Action;
    return cancel ? MessageDialog::Button::Cancel : MessageDialog::Button::Action;
}

QString filterOf(const SaveFileDialog::FileType &type)
{
    if (type.name.contains(QLatin1String("(*")))
        return type.name;
    return QStringLiteral("%1 (*.%2)").arg(type.name, type.extension);
}

ShownBox recordOf(const SaveFileDialog &dialog, Window *owner)
{
    ShownBox box = boxOver(ShownBox::Kind::SaveFile, owner);
    box.prompt = dialog.promptText;
    box.suggestedFileName = dialog.suggestedFileName;
    box.initialFolder = dialog.initialFolder;
    for (const SaveFileDialog::FileType &type : dialog.fileTypes)
        box.fileTypes << filterOf(type);
    return box;
}

QString extensionAt(const SaveFileDialog &dialog, int position)
{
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

QString showFileDialog(const SaveFileDialog &dialog, Window *owner)
{
    QFileDialog files(ownerWidget(owner), dialog.promptText, dialog.initialFolder);
    makeModal(files, owner);
    files.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveFileDialog::FileType &type : dialog.fileTypes)
        filters << filterOf(type);
    files.setNameFilters(filters);
    files.setDefaultSuffix(extensionAt(dialog, 0));
    QObject::connect(&files, &QFileDialog::filterSelected, &files, [&files, &dialog, filters](const QString &filter) {
        files.setDefaultSuffix(extensionAt(dialog, int(filters.indexOf(filter))));
    });
    if (!dialog.suggestedFileName.isEmpty())
        files.selectFile(dialog.suggestedFileName);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return {};
    const int selectedType = int(filters.indexOf(files.selectedNameFilter()));
    return withDefaultExtension(files.selectedFiles().constFirst(), extensionAt(dialog, selectedType),
                                extensionsOf(dialog));
}

} // namespace

MessageDialog::Button MessageDialog::showModalWithin(Window *owner)
{
    if (!testing::dialogScriptRunning())
        return showMessageBox(*this, owner);
    testing::ScriptedAnswer answer;
    if (!testing::takeAnswer(recordOf(*this, owner), answer))
        return cancelButton.visible ? Button::Cancel : Button::Action;
    return answer.button;
}

QString SaveFileDialog::showModalWithin(Window *owner)
{
    if (!testing::dialogScriptRunning())
        return showFileDialog(*this, owner);
    testing::ScriptedAnswer answer;
    if (!testing::takeAnswer(recordOf(*this, owner), answer) || answer.path.isEmpty())
        return {};
    return withDefaultExtension(answer.path, extensionAt(*this, answer.fileType), extensionsOf(*this));
}

QString withDefaultExtension(const QString &path, const QString &extension, const QStringList &known)
{
    if (extension.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    for (const QString &ending : known) {
        if (!ending.isEmpty() && name.endsWith(QLatin1Char('.') + ending, Qt::CaseInsensitive))
            return path;
    }
    return path + QLatin1Char('.') + extension;
}

} // namespace platform
