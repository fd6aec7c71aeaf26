#pragma once
// The export commands of the selected application, its reviews, one review and its authors list.

namespace ZQ {

void action_export_application();
void action_export_reviews();
void action_export_reviews_user();
void action_export_peoples();

} // namespace ZQ
