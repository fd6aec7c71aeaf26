#pragma once
// The opening and closing steps of the secondary windows, by window number.

namespace ZQ {

void m_open(int n);
void m_close(int n);

} // namespace ZQ
