#pragma once
// A virtual X display (Xvfb) of its own, for a test that needs what the offscreen platform lacks.

#include <QProcess>
#include <QString>

namespace testsupport {

class VirtualDisplay {
public:
    // Starts the display server and waits until it takes clients.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    static bool serverInstalled();
    // The value of DISPLAY for it (":N"), or an empty text when it did not start.
    QString name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

} // namespace testsupport
