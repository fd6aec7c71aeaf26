#pragma once
// Time values of the tests. A limit that a served request must meet is given for a plain build on a
// busy machine and stretched by the time scale where the build runs slower (the sanitizer build sets
// ZQ_TEST_TIME_SCALE); a delay that must outlast such a limit is stretched with it.

namespace testsupport {

// The factor of the environment variable ZQ_TEST_TIME_SCALE: a whole number from 1 (the default) to 100.
int timeScale();

// `ms` times the time scale.
int scaled(int ms);

// The bound of a wait that ends as soon as its condition holds: it costs nothing when all goes well,
// so it is far above anything a slow build on a busy machine needs.
inline constexpr int patientWaitMs = 120000;

// A time limit that no test reaches: a request under it ends only by an abort or an answer.
inline constexpr int beyondAnyTestMs = 10 * patientWaitMs;

} // namespace testsupport
