#pragma once
// The system clipboard, plain text only.

#include <QString>

namespace platform {

void setClipboardText(const QString &text);
QString clipboardText();

} // namespace platform
