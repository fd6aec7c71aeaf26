#pragma once
// The platform layer's own user-visible texts, looked up like the program's (platform::localisedText)
// under the key "Platform.<name>", with the English text built in here.

#include <QList>
#include <QString>

// X(name, English text); "%1", "%2" stand for the file, address or cause given to the function.
#define PLATFORM_TEXTS(X) \
    X(file_not_read, "The file \"%1\" could not be read: %2.") \
    X(file_not_written, "The file \"%1\" could not be written: %2.") \
    X(file_is_link, "it is a symbolic link, which the program does not write through; the link and what it points to are unchanged") \
    X(folder_is_link, "its folder \"%1\" is a symbolic link, which the program does not write through; the link and what it points to are unchanged") \
    X(no_space_left, "no space is left on the disk") \
    X(write_incomplete, "the system did not write every byte and gave no reason") \
    X(address_refused, "The address \"%1\" was not opened: only web addresses (http or https) open in the browser.") \
    X(browser_not_started, "The browser could not be started to open \"%1\".") \
    X(document_not_opened, "No application could be started to open \"%1\".") \
    X(folder_without_name, "A folder without a name cannot be created.") \
    X(folder_not_created, "The folder \"%1\" could not be created.") \
    X(item_not_deleted, "\"%1\" could not be deleted.") \
    X(item_without_target, "\"%1\" could not be copied: no target was given.") \
    X(picture_not_saved, "The picture could not be saved as PNG to \"%1\".") \
    X(save_replace_question, "\"%1\" already exists. Do you want to replace it?") \
    X(save_replace_explanation, "The file already exists in \"%1\". Replacing it overwrites what it holds.") \
    X(save_replace_button, "Replace") \
    X(save_name_is_folder, "\"%1\" is a folder.") \
    X(save_choose_another_name, "Choose another name for the file.") \
    X(unexpected_error, "An unexpected error stopped the command.") \
    X(quit, "&Quit") \
    X(web_sandbox_off, "Running as the superuser: the web views run without the web engine's sandbox, which cannot run for the superuser. They show only pages the program writes itself.")

namespace platform::texts {

#define PLATFORM_DECLARE_TEXT(name, english) QString name();
PLATFORM_TEXTS(PLATFORM_DECLARE_TEXT)
#undef PLATFORM_DECLARE_TEXT

struct Key {
    QString key;
    QString english;
};
// Every key of the platform's texts, with its English text.
QList<Key> allKeys();

} // namespace platform::texts
