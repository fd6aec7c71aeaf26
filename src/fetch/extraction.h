#pragma once
// The extraction: once per fetch, every page file of the fetch's application and format (pages 1 to
// 10 of every store) becomes review rows, then the fetch finishes.

namespace ZQ {

// Ends the walk or the drain of the current fetch (Stop, the end of the drain, its deadline): aborts
// what still runs, shows the full progress bar and "Process : Extraction", empties the review table
// and extracts. Does nothing when no fetch walks or drains.
void stopFetch();

// The extraction, then the fetch finish. Runs once per fetch, after stopFetch() has entered it.
void m_fetch_3();

// The page parsers: the page file ZQ::ff2, its text in ZQ::str3 (JSON) or ZQ::str2 (XML), its
// store's row ZQ::in1. A page that cannot be read is logged ("Json bug", "XML bug") and never
// stops the extraction. A JSON page whose text does not parse stays on disk; every other page
// file is deleted once read.
void m_fetch_json();
void m_fetch_xml();

} // namespace ZQ
