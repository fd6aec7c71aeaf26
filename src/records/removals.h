#pragma once
// The removal commands: the selected application, every application, every review of the selected
// application. Each is refused while the program is busy or when there is nothing to remove, asks
// first, and deletes only the files of the applications it removes.

#include <QString>

namespace ZQ {

void action_remove_application();
void action_remove_application_all();
void action_remove_reviews_all();

// The questions and the removals behind the three commands.
void message_remove(const QString &message, const QString &explanation);
void message_remove_all(const QString &message, const QString &explanation);
void message_remove_all_vurova(const QString &message, const QString &explanation);

} // namespace ZQ
