#pragma once
// Message boxes and the save-file dialog, both modal within a window (window-modal, so other
// windows go on). Every text in them is plain text. Under test, platform::testing answers them
// from a script instead of showing them (dialogscript.h).

#include <QList>
#include <QString>

namespace platform {

class Window;

class MessageDialog {
public:
    enum class Button { Action, Cancel, Alternate };

    struct ButtonSetting {
        bool visible;
        QString caption; // empty: the platform's caption ("OK", "Cancel")
    };

    QString message;
    QString explanation;
    // The action button is the default button (Return presses it).
    ButtonSetting actionButton{true, {}};
    ButtonSetting cancelButton{false, {}};
    ButtonSetting alternateActionButton{false, {}};

    // Shows the box modal within `owner` (application-modal without one) and returns the
    // button pressed; Escape counts as Cancel when the cancel button is shown.
    Button showModalWithin(Window *owner);
};

class SaveFileDialog {
public:
    struct FileType {
        QString name;      // as shown, e.g. "XML File (*.xml)"
        QString extension; // without the dot
    };

    QString promptText;
    QString suggestedFileName;
    QString initialFolder;
    QList<FileType> fileTypes; // the filter, in this order

    // The chosen file's path, or an empty text when the user cancelled. A chosen name without
    // a dot gets the extension of the file type selected in the dialog.
    QString showModalWithin(Window *owner);
};

// The name that a save dialog gives back for a typed name: the selected type's extension is
// added when the file name holds no dot.
QString withDefaultExtension(const QString &path, const QString &extension);

} // namespace platform
