/*
 * Keeps the busy state as a count of live scopes plus one fetch flag, so overlapping holds end
 * independently.
 */
#include "shell/busy.h"

namespace ZQ {
namespace {

int scopes = 0;
bool fetching = false;

} // namespace

bool busy() { return scopes > 0 || fetching; }

BusyScope::BusyScope() { ++scopes; }
BusyScope::~BusyScope() { --scopes; }

void beginFetch() { fetching = true; }
void endFetch() { fetching = false; }

void resetBusy()
{
    // No BusyScope may be alive here, or its destructor would take the count to -1.
    scopes = 0;
    fetching = false;
}

} // namespace ZQ
