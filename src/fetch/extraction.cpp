#include "fetch/extraction.h"

namespace ZQ {

// PLACEHOLDER: the fetch issue ends the fetch here (ZQ::b4 cleared first), reads every downloaded page
// file into W1.L(0), restores the toolbar and the lists, recounts the stars, saves and announces.
void m_fetch_3() {}

} // namespace ZQ
