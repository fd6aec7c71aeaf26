#pragma once
// The removal commands: the selected application, every application, every review of the selected application.

namespace ZQ {

void action_remove_application();
void action_remove_application_all();
void action_remove_reviews_all();

} // namespace ZQ
