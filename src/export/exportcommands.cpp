#include "export/exportcommands.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

bool refused(bool nothingToExport, const QString &explanation)
{
    if (nothingToExport)
        message_(message_export_(), explanation, W1::get());
    return nothingToExport;
}

} // namespace

void action_export_application()
{
    if (refused(W1::get().L(1).listCount() == 0, message_app_()))
        return;
    // PLACEHOLDER: the exports issue saves the selected application here (xml_export_applications).
}

void action_export_reviews()
{
    if (refused(W1::get().L(0).listCount() == 0, message_export_vurova_()))
        return;
    // PLACEHOLDER: the exports issue saves every listed review here (xml_export_reviews).
}

void action_export_reviews_user()
{
    if (refused(W1::get().L(0).listCount() == 0, message_export_vurova_()) ||
        refused(W1::get().L(0).listIndex() < 0, message_vurova_user_export_()))
        return;
    // PLACEHOLDER: the exports issue saves the selected review here (xml_export_user_vurova).
}

void action_export_peoples()
{
    if (refused(W1::get().L(0).listCount() == 0, message_export_vurova_1()))
        return;
    // PLACEHOLDER: the exports issue saves the authors of the listed reviews here (xml_export_people).
}

} // namespace ZQ
