#pragma once
// The walk over the stores: the country step with its page-count request, the page-count answer
// that starts the page downloads of its store, and the end of a page download.

#include <QByteArray>
#include <QString>
#include <functional>

#include "fetch/fetchstate.h"
#include "platform/folderitem.h"
#include "platform/http.h"

namespace ZQ {

// The country step: the next store's page-count request, or the drain after the last store.
void m_fetch_1();

// The page-count answer of the fetch of `generation` (both transports; `failure` says why a status 0
// got no answer): ignored unless that fetch walks; else starts the store's page downloads (200),
// shows the outcome (200, 403, 404, 503), logs it whatever the status and takes the next country step.
void pageCountAnswer(FetchGeneration generation, Transport transport, int status, platform::HttpFailure failure,
                     const QByteArray &body);
// A page download of `store` of the fetch of `generation` has ended in `file` (status 0: no answer,
// and no file): counted for its store and logged.
void pageDownloadEnded(FetchGeneration generation, const QString &store, int status, const platform::FolderItem &file);

// The number of pages a page-count answer announces in its last-page link: the seventh
// "/"-separated field of `href`, "page=1" to "page=10"; 10 for a larger page number; 0 otherwise.
int pageCountFromHref(const QString &href);
// The review feed's address of page `page` of `store` in `format`, for the current fetch.
QString pageAddress(const QString &store, int page, const QString &format);
// The page file of page `page` of `store`, for the current fetch.
platform::FolderItem pageFile(const QString &store, int page);
// A page file's name: the application identifier, the store code and the page number, with the feed
// format as extension.
bool isPageFileName(const QString &name);
// Removes the page files of the application `appId` in the data folder, of either format, and the
// ".part" files of their downloads, but for the page files `kept` holds (none when it is empty).
void removePageFilesOf(const QString &appId, const std::function<bool(const platform::FolderItem &)> &kept = {});

} // namespace ZQ
