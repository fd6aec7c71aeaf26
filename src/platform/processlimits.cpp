/*
 * Ignores SIGXFSZ; an ignored signal stays ignored across exec.
 */
#include "platform/processlimits.h"

#include <csignal>

namespace platform {

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
