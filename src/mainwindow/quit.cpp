// Closing the main window, by its close box or by Quit: while a review fetch runs, a confirmed quit
// abandons the fetch (its downloads and page files) and ends the program without saving; otherwise
// the record files, the preferences and the open log are saved, and the program ends. A file that
// cannot be saved is reported and the other saves go on.

#include "activitylog/logfile.h"
#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/http.h"
#include "records/appindex.h"
#include "records/detailsfile.h"
#include "records/reviewsfile.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/opening.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/preferenceswindow.h"
#include "windows/windowmanager.h"

bool W1::Event_CancelClose(bool)
{
    const bool fetching = ZQ::b4;
    if (fetching && !confirmQuitDuringFetch())
        return true;
    if (fetching)
        ZQ::abandonFetch();
    // An add or a refresh waiting for the store must not hold the program open.
    if (platform::isBlockingHttpRequestWaiting())
        platform::abortAllHttpRequests();
    if (!fetching)
        saveEverything();
    quitProgram();
    return false;
}

bool W1::confirmQuitDuringFetch()
{
    const ZQ::BusyScope question;
    platform::MessageDialog box;
    box.message = ZQ::quit_title_();
    box.explanation = ZQ::quit_message_();
    box.actionButton = {true, {}};
    box.cancelButton = {true, {}};
    return box.showModalWithin(this) == platform::MessageDialog::Button::Action;
}

void W1::saveEverything()
{
    if (L(1).listCount() > 0) {
        ZQ::xml_create_applications();
        ZQ::xml_create_app();
        if (L(0).listCount() > 0)
            ZQ::xml_create_reviews();
    }
    // The preferences window stores its page-limit choice as it closes: before the preferences are
    // stored.
    ZQ::closeIfOpen<W8>(ZQ::W8B);
    ZQ::storePreferenceVariables();
    if (ZQ::W7B)
        ZQ::xml_create_logs();
    if (const platform::Outcome written = ZQ::preferences_write(); !written)
        ZQ::message_save_failed(written);
}

// The other windows close and the event loop ends with status 0; this window closes as the handler
// returns, and is never made again in this run.
void W1::quitProgram()
{
    if (!platform::Application::exists())
        return;
    platform::Application &application = platform::Application::instance();
    closedIn_ = &application;
    application.quit(0);
}
