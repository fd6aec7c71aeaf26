#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void Clipboard::setPicture(const QImage &picture)
{
    picture_ = picture;
    pending_ = true;
}

void Clipboard::close()
{
    if (!pending_)
        return;
    pending_ = false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture_);
}

} // namespace platform
