#pragma once
// The program's one menubar, built in code: File, Edit, View, Tools and Help. The items' names are the
// keys of the menu handlers and of the enabling rules; their texts are looked up once, when it is built.
//
// On Linux the About item stands last in Help, and Preferences and Quit stay at the end of File.

#include "platform/menu.h"

class MB_main : public platform::MenuBar {
    Q_OBJECT
public:
    // The menubar, built at the first call (owned by the application object once one exists).
    static MB_main &get();
    static bool exists();

private:
    MB_main();

    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // View
    void Untitled3(); // Tools
    void Untitled4(); // Help

    // Appends an item to the item named `parent` (the menubar itself when empty) and returns it.
    platform::MenuItem &add(const QString &parent, const QString &name, const QString &text,
                            const QString &shortcut = QString(), bool autoEnable = true,
                            platform::MenuItem::Kind kind = platform::MenuItem::Kind::Plain);
    void addSeparator(const QString &parent, const QString &name = QStringLiteral("zq__"));
    void addExportItem(const QString &parent, int index, const QString &text, const QString &shortcut = QString());
};
