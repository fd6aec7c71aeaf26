#pragma once
// The extraction: once per fetch, every page file the fetch downloaded (pages 1 to 10 of every store)
// becomes review rows, then the fetch finishes.

#include <QList>
#include <QStringList>

namespace ZQ {

// The extraction that ends a review fetch, then the fetch finish: aborts what still runs, reads every
// page file the fetch downloaded into the review table (emptied by the caller). A store that completed
// (its pages all read as feeds) gives the reviews of its pages; every other store keeps the reviews
// listed at the start, in the order of the store list, and so do listed reviews of a store outside the
// list, after all others. Page files that serve nothing are removed at the end. Runs once per fetch:
// does nothing unless the current fetch walks or drains.
void m_fetch_3();

// The review table's rows from `first` on become `rows`.
void listReviewsFrom(int first, const QList<QStringList> &rows);

// The page parsers: the page file ZQ::ff2, its text in ZQ::str3 (JSON) or ZQ::str2 (XML), its
// store's row ZQ::in1. A page that cannot be read whole (its text, its feed or one of its entries) is
// logged ("Json bug", "XML bug") and leaves its store incomplete, as an empty answer does; it never
// stops the extraction. A logged page stays on disk for the log window, but for an XML text that does
// not parse; every other page file is deleted once read.
void m_fetch_json();
void m_fetch_xml();

} // namespace ZQ
