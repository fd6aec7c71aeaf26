#include "records/removals.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

bool refused(bool nothingToRemove, const QString &explanation)
{
    if (nothingToRemove)
        message_(message_del_title(), explanation, W1::get());
    return nothingToRemove;
}

} // namespace

void action_remove_application()
{
    if (refuseWhileBusy() || refused(W1::get().L(1).listCount() == 0, message_app_()))
        return;
    // PLACEHOLDER: the record-files issue asks and removes the selected application here.
}

void action_remove_application_all()
{
    if (refuseWhileBusy() || refused(W1::get().L(1).listCount() == 0, message_app_()))
        return;
    // PLACEHOLDER: the record-files issue asks and removes every application here.
}

void action_remove_reviews_all()
{
    if (refuseWhileBusy() || refused(W1::get().L(0).listCount() == 0, delete_all_reviews_no()))
        return;
    // PLACEHOLDER: the record-files issue asks and removes the reviews of the selected application here.
}

} // namespace ZQ
