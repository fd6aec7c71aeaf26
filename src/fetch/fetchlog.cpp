#include "fetch/fetchlog.h"

#include "activitylog/logentries.h"

namespace ZQ {

void logFetchEntry(const QString &status, const QString &action) { m_logs(QString(), status, action); }

void logDownloadEntry(const QString &store, const QString &status, const QString &action)
{
    logSelectedApplicationEntry(store, status, action);
}

void logPageBug(const QString &status, const platform::FolderItem &file) { logFetchEntry(status, file.shellPath()); }

} // namespace ZQ
