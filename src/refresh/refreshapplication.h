#pragma once

namespace ZQ {
// The Refresh-application command: refreshes the selected application's data and artwork from the store.
void action_refresh_application();
} // namespace ZQ
