// Starts the program's runtime as the program does, then loads a page into a web view. Prints whether
// the page loaded; the exit status is 0 once it has, 2 when it failed, 3 when nothing came in time.

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>

#include "shell/startup.h"

int main(int argc, char **argv)
{
    const ZQ::Runtime runtime(argc, argv);
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool loaded) {
        std::printf("loaded: %s\n", loaded ? "yes" : "no");
        std::fflush(stdout);
        QCoreApplication::exit(loaded ? 0 : 2);
    });
    // Only a guard against waiting for ever: the engine answers within seconds, a minute or more on a
    // slow build of a busy machine.
    QTimer::singleShot(180000, [] { QCoreApplication::exit(3); });
    view.setHtml(QStringLiteral("<p>probe</p>"));
    view.show();
    return QApplication::exec();
}
