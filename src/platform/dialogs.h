#pragma once
// Message boxes and the save-file dialog, both modal within a window (window-modal, so other
// windows go on). Every text in them is plain text. Under test, platform::testing answers them
// from a script instead of showing them (dialogscript.h).

#include <QList>
#include <QString>
#include <QStringList>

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

    // The chosen file's path, or an empty text when the user cancelled. The dialog proposes the
    // suggested name as proposableFileName() makes it. A chosen name that does not end in the
    // extension of one of the file types gets that of the type selected, before the dialog asks
    // whether an existing file of that name is replaced; a folder of that name is refused.
    QString showModalWithin(Window *owner);
};

// `name` as a save dialog can propose it: every "/", "\"" and control character, and a leading
// "." or "~", becomes "_". Anything else stands, dots and blanks included.
QString proposableFileName(const QString &name);

// The name that a save dialog gives back for a typed name: `extension` is added unless the file
// name already ends in "." and one of `known` (in any letter case). A dot elsewhere in the name,
// as in "Tide Table 2.0" or "J. Smith", is no extension.
QString withDefaultExtension(const QString &path, const QString &extension, const QStringList &known);

} // namespace platform
