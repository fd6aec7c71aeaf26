#pragma once
// Refreshing the selected application from the store's lookup service: its row, the selected-
// application fields and the sidebar, its artwork file and icon, its details file and the index file,
// and a notification.

namespace ZQ {

// The Refresh-application command: refuses while busy or with no application listed, else refreshes.
void action_refresh_application();

// Asks first, then refreshes the selected application; both main tables are disabled meanwhile.
void xml_refresh_applications();

} // namespace ZQ
