/*
 * Passes text and pictures straight to Qt's clipboard, which needs a running QGuiApplication.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

// Empty when the clipboard holds no text.
QString clipboardText() { return QGuiApplication::clipboard()->text(); }

void setClipboardPicture(const QImage &picture) { QGuiApplication::clipboard()->setImage(picture); }

} // namespace platform
