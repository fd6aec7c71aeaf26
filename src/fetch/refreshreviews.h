#pragma once
// The Refresh-reviews command and the start of a review fetch.

namespace ZQ {

// The command: refused while busy, without applications or without a usable identifier; asks first
// when reviews are listed; then starts the fetch.
void action_refresh_reviews();
// Asks for confirmation when reviews are listed, then starts.
void message_launch();
// Enters the fetching state and takes the first country step.
void m_fetch_0();
// Deletes the URL cache items of the caches folder.
void m_delete();
// A quit during the fetch: its downloads are aborted and its page files removed.
void abandonFetch();

} // namespace ZQ
