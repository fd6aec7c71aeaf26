/*
 * Gives the shared variables their storage and restores their defaults, both by expanding the one
 * list in the header.
 */
#include "shell/state.h"

#include "fetch/fetchstate.h"
#include "shell/busy.h"

namespace ZQ {

#define ZQ_DEFINE_STATE_VARIABLE(type, name, value) type name = value;
ZQ_STATE_VARIABLES(ZQ_DEFINE_STATE_VARIABLE)
#undef ZQ_DEFINE_STATE_VARIABLE

void resetState()
{
#define ZQ_RESET_STATE_VARIABLE(type, name, value) name = value;
    ZQ_STATE_VARIABLES(ZQ_RESET_STATE_VARIABLE)
#undef ZQ_RESET_STATE_VARIABLE
    resetBusy();
    // Busy and fetch state live outside the list, so they need their own resets.
    resetFetch();
}

} // namespace ZQ
