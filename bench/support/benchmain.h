#pragma once
// What every benchmark program shares: one main that starts Qt (offscreen unless QT_QPA_PLATFORM
// says otherwise) with the JSON loader's yield hook the program sets, runs the program's own set-up,
// then the benchmarks, and prints the ratios of the pairs a program compares.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace benchsupport {

// Work done once Qt runs and before the first benchmark; what it returns lives until Qt ends.
using SetUp = std::function<std::shared_ptr<void>()>;

// Registers a set-up at static initialisation: `const benchsupport::AtStart start([] { ... });`
struct AtStart {
    explicit AtStart(SetUp setUp);
};

// After the runs, prints "measured / floor" for the medians (or the single runs) of two benchmarks,
// named as the report names them or by their function alone, e.g. "Node_LoadRead".
struct Compare {
    Compare(std::string measured, std::string floor);
};

} // namespace benchsupport
