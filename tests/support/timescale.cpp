/*
 * Reads the scale once, on the first call, and keeps it: unset or non-numeric text gives 1, 0
 * becomes 1 and 500 becomes 100.
 */
#include "support/timescale.h"

#include <QtGlobal>

namespace testsupport {

int timeScale()
{
    static const int scale = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("ZQ_TEST_TIME_SCALE", &ok);
        return ok ? qBound(1, value, 100) : 1;
    }();
    return scale;
}

int scaled(int ms) { return ms * timeScale(); }

} // namespace testsupport
