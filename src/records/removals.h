#pragma once
// The removal commands: the selected application, every application, every review of the selected
// application. Each is refused while the program is busy or when there is nothing to remove, asks
// first, and deletes only the files of the applications it removes.

#include <QString>
#include <QStringList>

namespace platform {
class FolderItem;
}

namespace ZQ {

// Deletes files of the data folder. Deletions that failed are told to the user once the deleting is
// done (when this object ends): those files stay, and what they hold would come back at the next start.
class Deletions {
public:
    Deletions() = default;
    ~Deletions();
    Deletions(const Deletions &) = delete;
    Deletions &operator=(const Deletions &) = delete;

    // False when the file exists and stays. A null file (an identifier that names no file) is nothing
    // to delete.
    bool remove(const platform::FolderItem &file);

private:
    QStringList failures_;
};

void action_remove_application();
void action_remove_application_all();
void action_remove_reviews_all();

// The questions and the removals behind the three commands.
void message_remove(const QString &message, const QString &explanation);
void message_remove_all(const QString &message, const QString &explanation);
void message_remove_all_vurova(const QString &message, const QString &explanation);

} // namespace ZQ
