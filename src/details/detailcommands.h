#pragma once

namespace ZQ {
// The Application command: the details of the selected application.
void action_load_application();
// The Author command: the author and the text of the selected review.
void action_load_user();
} // namespace ZQ
