#pragma once
// The fetch's entries in the activity log: with an empty name, so that each names the selected
// application and the store the walk is at.

#include <QString>

#include "platform/folderitem.h"

namespace ZQ {

void logFetchEntry(const QString &status, const QString &action);
// The entry of a page download: it names the store of its page.
void logDownloadEntry(const QString &store, const QString &status, const QString &action);
// A page file that could not be read: the status text and the file's path in shell form.
void logPageBug(const QString &status, const platform::FolderItem &file);

// Takes note of whether the log window records as a fetch starts.
void noteLogAtFetchStart();
// The log window was open from the start of the fetch to now, without closing between: every entry of
// the fetch is in it.
bool logRecordedWholeFetch();

} // namespace ZQ
