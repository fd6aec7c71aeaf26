#pragma once
// What assistive tools see of a widget the user never sees: an invisible, off-screen object without
// children, name, actions or any other interface, so that nothing of it is read, focused or selected.

class QWidget;

namespace platform {

// From now on `widget` (and each of its child widgets) shows itself to assistive tools that way.
void hideFromAssistiveTools(QWidget *widget);

} // namespace platform
