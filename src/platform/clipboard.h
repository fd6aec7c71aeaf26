#pragma once
// The system clipboard: what is set on it is handed over when the clipboard object is closed.

#include <QImage>

namespace platform {

class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard &) = delete;
    Clipboard &operator=(const Clipboard &) = delete;
    ~Clipboard() { close(); }

    void setPicture(const QImage &picture);
    void close();

private:
    QImage picture_;
    bool pending_ = false;
};

} // namespace platform
