#pragma once

namespace ZQ {
// The Refresh-reviews command: fetches the reviews of the selected application from every store.
void action_refresh_reviews();
} // namespace ZQ
