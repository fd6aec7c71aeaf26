#pragma once
// The export commands of the selected application, its reviews, one review and its authors list:
// each entry refuses when there is nothing to export, then runs its export.

namespace ZQ {

void action_export_application();
void action_export_reviews();
void action_export_reviews_user();
void action_export_peoples();

// The exports themselves, run by the entries once they found something to export.
void xml_export_applications();
void xml_export_reviews();
void xml_export_user_vurova();
void xml_export_people();

} // namespace ZQ
