/*
 * Walks a command table in order, so of two entries with equal texts only the earlier runs.
 */
#include "mainwindow/textcommands.h"

namespace ZQ {

bool runFirstMatching(std::span<const TextCommand> commands, const QString &chosen)
{
    for (const TextCommand &command : commands) {
        if (chosen == command.text(QString())) {
            command.run();
            return true;
        }
    }
    return false;
}

} // namespace ZQ
