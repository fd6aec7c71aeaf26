#include "shell/startup.h"

#include <QApplication>

#include "buildsettings.h"
#include "json/jso0.h"
#include "mainwindow/mainwindow.h"
#include "platform/datafolderlock.h"
#include "platform/fontwarmup.h"
#include "platform/localisation.h"
#include "platform/processlimits.h"
#include "platform/thread.h"
#include "platform/webenginesandbox.h"
#include "shell/app.h"
#include "shell/menubar.h"
#include "shell/messages.h"
#include "shell/pictures.h"

namespace ZQ {
namespace {

// Takes the data folder's lock; where it cannot be had, says why and returns false.
bool lockDataFolder(platform::DataFolderLock &lock)
{
    using State = platform::DataFolderLock::State;
    switch (lock.take()) {
    case State::Held: return true;
    case State::HeldByAnother: message_already_running(); break;
    case State::HeldElsewhere: message_lock_elsewhere(lock); break;
    case State::Unavailable: message_lock_failed(lock); break;
    }
    return false;
}

} // namespace

std::unique_ptr<App> startApplication()
{
    platform::ignoreFileSizeLimitSignal();
    platform::FontDatabaseWarmUp fonts;
    auto lock = std::make_unique<platform::DataFolderLock>();
    if (!lockDataFolder(*lock)) {
        fonts.finish();
        return nullptr;
    }
    // The JSON loader lets the cooperative threads run at its yield points, as the other long loops do.
    JSO0::setYieldHook(&platform::yield);
    auto app = std::make_unique<App>();
    app->holdDataFolderLock(std::move(lock));
    app->setMenuBar(&MB_main::get());
    app->registerMenuHandlers();
    app->open();
    fonts.finish();
    W1::get();
    return app;
}

Runtime::Runtime(int &argc, char **argv)
    : webEngineSandboxOff_(platform::turnWebEngineSandboxOffForSuperuser()), application_(argc, argv)
{
    // The module's variables took their defaults before main(); Qt 6 draws at high resolution by itself.
    QApplication::setApplicationName(QStringLiteral("Vurova Quorvane"));
    QApplication::setApplicationVersion(QString::fromUtf8(buildsettings::shortVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(buildsettings::bundleIdentifier));
    QApplication::setWindowIcon(img_vurova_quorvane_128().icon());
    platform::useFrameworkTranslations();
    if (webEngineSandboxOff_)
        platform::tellWebEngineSandboxOff();
}

int runProgram(int argc, char **argv)
{
    const Runtime runtime(argc, argv);
    const std::unique_ptr<App> app = startApplication();
    if (!app)
        return 1;
    return QApplication::exec();
}

} // namespace ZQ
