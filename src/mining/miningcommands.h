#pragma once

namespace ZQ {
// The Data Mining command: the per-country statistics of the listed reviews.
void action_load_data_mining();
} // namespace ZQ
