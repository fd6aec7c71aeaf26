#include "platform/guard.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include "platform/dialogs.h"
#include "platform/texts.h"

namespace platform {
namespace {

std::function<void(const QString &)> &errorReporter()
{
    static std::function<void(const QString &)> reporter;
    return reporter;
}

// Shown once control is back in the event loop: the error may come from a paint event.
void showErrorLater(const QString &what)
{
    QTimer::singleShot(0, [what] {
        MessageDialog box;
        box.message = texts::unexpected_error();
        box.explanation = what;
        box.showModalWithin(nullptr);
    });
}

} // namespace

void reportHandlerError(const QString &what)
{
    // From another thread (the relay's), the report is made on the GUI thread.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [what] { reportHandlerError(what); }, Qt::QueuedConnection);
        return;
    }
    qCritical("Unhandled error in an event handler: %s", qUtf8Printable(what));
    if (errorReporter())
        errorReporter()(what);
    else
        showErrorLater(what);
}

namespace testing {
void setHandlerErrorReporter(std::function<void(const QString &)> reporter)
{
    errorReporter() = std::move(reporter);
}
} // namespace testing

} // namespace platform
