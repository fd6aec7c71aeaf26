#pragma once
// The window of the save dialog outside test scripts: a file dialog that completes the typed name
// with the selected type's extension before it decides, so that the question about replacing a
// file names the file that will be written.

#include <QFileDialog>
#include <QString>

#include "platform/dialogs.h"

namespace platform {

class SaveFileDialogWidget : public QFileDialog {
public:
    SaveFileDialogWidget(const SaveFileDialog &settings, Window *owner);

    // The path the user confirmed; empty until the dialog is accepted.
    QString chosenPath() const { return chosenPath_; }

protected:
    void accept() override;

private:
    int selectedType() const;

    SaveFileDialog settings_;
    Window *owner_;
    QString chosenPath_;
};

} // namespace platform
