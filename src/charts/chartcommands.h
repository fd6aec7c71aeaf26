#pragma once

namespace ZQ {
// The Ratings command: the ratings chart of the selected application.
void action_load_chart();
} // namespace ZQ
