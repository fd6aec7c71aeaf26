#pragma once

#include <memory>

class App;

namespace ZQ {

// The start order after the runtime's own: the application object with its menubar and menu handlers,
// its opening step, then the main window, the only window at start. Needs a QApplication.
// While another running program holds the data folder, says so and returns null, having changed no file.
std::unique_ptr<App> startApplication();

// Runs the program: start-up, then the event loop. Returns the exit status (1 when it did not start).
int runProgram(int argc, char **argv);

} // namespace ZQ
