#pragma once

namespace ZQ {

// Recounts the listed reviews: ZQ::in11, the ratings caption, the launcher badge and the five star
// counters (a review counts for k stars when its rating cell is exactly the text of k).
void m_stars();

} // namespace ZQ
