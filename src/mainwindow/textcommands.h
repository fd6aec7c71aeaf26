#pragma once
// Commands recognised by a localised text: a context-menu item's name or a drop-down item's text is
// compared with the texts looked up anew, in a fixed order, and the first equal one runs.

#include <QString>
#include <span>

namespace ZQ {

struct TextCommand {
    QString (*text)(const QString &lang);
    void (*run)();
};

// Runs the first command whose text equals `chosen`; false when none does.
bool runFirstMatching(std::span<const TextCommand> commands, const QString &chosen);

} // namespace ZQ
