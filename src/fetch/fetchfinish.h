#pragma once
// The end of a review fetch: the main window back to idle, the reviews file, the notification.

namespace ZQ {

// Star counts, toolbar, activity lines, progress bar, tables and store cursor back to idle.
void restoreIdleWindow();
// The finish, after the extraction: star counts, toolbar, activity lines, progress bar, tables and
// store cursor back to idle, the reviews file, the release of the fetch state, the notification.
void m_fetch_2();
// Writes the reviews file of the selected application (nothing when either table is empty; the file
// is removed when stores completed and no review is listed) and releases the fetch state, whatever it
// wrote. False when the file could not be written or removed: the failure has been told.
bool xml_create_reviews_nojson();

} // namespace ZQ
