#pragma once
// The system clipboard: plain text, or a picture.

#include <QImage>
#include <QString>

namespace platform {

void setClipboardText(const QString &text);
QString clipboardText();

void setClipboardPicture(const QImage &picture);

} // namespace platform
