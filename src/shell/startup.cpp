// PLACEHOLDER: start-up until the application shell is built; it shows a placeholder main window.
#include "shell/startup.h"

#include <QApplication>
#include <QLabel>

#include "buildsettings.h"

namespace ZQ {

int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vurova Quorvane");
    QApplication::setDesktopFileName(buildsettings::bundleIdentifier);
    QLabel placeholder("Vurova Quorvane (placeholder main window)");
    placeholder.resize(640, 400);
    placeholder.show();
    return app.exec();
}

} // namespace ZQ
