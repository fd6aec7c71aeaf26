#pragma once

#include <QString>

namespace ZQ {
// The Ratings command: the ratings chart of the selected application.
void action_load_chart();
// Rebuilds and redraws the ratings chart from the star counters W1.LX1(1) to W1.LX1(5); naming the
// chart window creates it when it does not exist.
void m_chart();
// The ratings chart's title for the application of that name: "Ratings : name (identifier)".
QString chartTitle(const QString &applicationName);
} // namespace ZQ
