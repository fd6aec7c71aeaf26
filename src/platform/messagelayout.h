#pragma once
// The width of a message box: enough for its title beside the frame's buttons and for each sentence
// of its texts on one or two lines, within the screen. The texts are shown by MessageText, which
// never breaks a word that fits on a line (a path, an address) and keeps the text as it is.

class QMessageBox;

namespace platform {

// Call once both texts are set, before the box is shown.
void fitMessageBoxToTexts(QMessageBox &box);

} // namespace platform
