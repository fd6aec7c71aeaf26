/*
 * Checks an address, then hands it to the test sink or to the desktop's browser, and reports the
 * result as an Outcome.
 */
#include "platform/browser.h"

#include <QDesktopServices>
#include <QtDebug>

#include "platform/texts.h"

namespace platform {
namespace {

std::function<void(const QUrl &)> &browserSink()
{
    static std::function<void(const QUrl &)> sink;
    return sink;
}

bool isWebAddress(const QUrl &url)
{
    // QUrl lower-cases the scheme, so an address typed in capitals passes as well.
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

Outcome refused(const QString &address)
{
    const QString text = texts::address_refused().arg(address);
    qWarning().noquote() << text;
    return Outcome::failure(text);
}

} // namespace

Outcome showUrl(const QString &address)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return refused(address);
    // Consulted after the check, so refused addresses do not reach the sink and tests see the same
    // refusals as users.
    if (browserSink()) {
        browserSink()(url);
        return Outcome::success();
    }
    if (QDesktopServices::openUrl(url))
        return Outcome::success();
    return Outcome::failure(texts::browser_not_started().arg(address));
}

namespace testing {
void setBrowserSink(std::function<void(const QUrl &)> sink) { browserSink() = std::move(sink); }
} // namespace testing

} // namespace platform
