#pragma once
// Log entries: one call appends a log row to the log window's list while the window is open.

#include <QDateTime>
#include <QString>

namespace ZQ {

// Appends a log row (application, country, date, status, action, identifier) to W7.L and selects it;
// does nothing while the log window is closed. An empty name stands for the selected application and
// the store being fetched; a name comes with the main store country.
void m_logs(const QString &name, const QString &status, const QString &action);
// As m_logs with an empty name, but for the store `store` whatever the store list's selection.
void logSelectedApplicationEntry(const QString &store, const QString &status, const QString &action);

// The date cell of a log row: the abbreviated date, a blank and the long time of the user's locale.
QString logDate(const QDateTime &moment);

} // namespace ZQ
