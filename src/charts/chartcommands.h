#pragma once

namespace ZQ {
// The Ratings command: the ratings chart of the selected application.
void action_load_chart();
// Refills the ratings chart from the star counters; only while the chart window is open.
void m_chart();
} // namespace ZQ
