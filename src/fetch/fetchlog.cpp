#include "fetch/fetchlog.h"

#include "activitylog/logentries.h"
#include "activitylog/logwindow.h"
#include "shell/state.h"

namespace ZQ {
namespace {
// The log window's opening that recorded since the fetch started; -1 when it was closed then.
int openingAtFetchStart = -1;
} // namespace

void logFetchEntry(const QString &status, const QString &action) { m_logs(QString(), status, action); }

void logDownloadEntry(const QString &store, const QString &status, const QString &action)
{
    logSelectedApplicationEntry(store, status, action);
}

void logPageBug(const QString &status, const platform::FolderItem &file) { logFetchEntry(status, file.shellPath()); }

void noteLogAtFetchStart() { openingAtFetchStart = W7B ? logWindowOpenings() : -1; }

bool logRecordedWholeFetch() { return W7B && openingAtFetchStart == logWindowOpenings(); }

} // namespace ZQ
