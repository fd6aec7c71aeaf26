#pragma once

namespace ZQ {
// The extraction that ends a review fetch: the downloaded pages become the review list, the toolbar
// and the lists come back, the reviews are saved and announced.
void m_fetch_3();
} // namespace ZQ
