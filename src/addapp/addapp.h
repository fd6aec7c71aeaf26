#pragma once

namespace ZQ {
// The Add command: shows the add-application sheet over the main window.
void message_add_app();
} // namespace ZQ
