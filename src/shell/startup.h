#pragma once

#include <QApplication>
#include <memory>

class App;

namespace ZQ {

// The start order after the runtime's own: the application object with its menubar and menu handlers,
// its opening step, then the main window, the only window at start. Needs a QApplication.
// When the data folder's lock cannot be had (another running program holds it, a lock that cannot be
// checked stands there, or none can be made), says why and returns null, having changed no file.
std::unique_ptr<App> startApplication();

// The process's runtime: the settings that must come before the application object (the web engine's
// sandbox), then the application object with the program's name, version, icon and Qt's own translations.
class Runtime {
public:
    // `argc` must outlive the runtime.
    Runtime(int &argc, char **argv);
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

private:
    bool webEngineSandboxOff_;
    QApplication application_;
};

// Runs the program: start-up, then the event loop. Returns the exit status (1 when it did not start).
int runProgram(int argc, char **argv);

} // namespace ZQ
