#pragma once
// What assistive tools see of a MessageText: static text named by its text, read, measured and
// selected through the accessible text interface.

namespace platform {

// Registers the accessible form of MessageText with Qt; later calls do nothing.
void makeMessageTextsAccessible();

} // namespace platform
