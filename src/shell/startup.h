#pragma once

namespace ZQ {
// Runs the program: start-up, then the event loop. Returns the exit status.
int runProgram(int argc, char **argv);
} // namespace ZQ
