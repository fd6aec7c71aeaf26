#pragma once
// Runs the test function now running in a copy of the test program: on a display of its own, or in a
// process where nothing that the tests before it left running goes on.

#include <QProcessEnvironment>

namespace testsupport {

// Whether this program is a copy that checkInACopy() started.
bool isACopy();

// Runs the test function now running, with its data row, in a copy of this program with `added` in
// its environment; fails the test unless it passes there. `testClass` is the name of its class.
void checkInACopy(const char *testClass, const QProcessEnvironment &added = {});

} // namespace testsupport
