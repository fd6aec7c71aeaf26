/*
 * Wraps a QWebEngineView as a Control; loading, reloading and the address reach the widget through
 * view().
 */
#include "platform/webview.h"

#include <QWebEngineView>

#include "platform/guard.h"

namespace platform {

WebView::WebView(Window &window, const QString &name, int index, Control *container)
    : Control(window, new QWebEngineView, name, index, container)
{
}

QWebEngineView *WebView::view() const
{
    // The unchecked cast holds because the constructor passes no other widget type.
    return static_cast<QWebEngineView *>(widget());
}

void WebView::loadFile(const QString &path)
{
    view()->load(QUrl::fromLocalFile(path));
}

void WebView::reloadFromOrigin()
{
    view()->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

QUrl WebView::url() const
{
    return view()->url();
}

void WebView::raiseOpen()
{
    // Window::construct() calls this before the window's own Event_Open.
    if (onOpen)
        guarded([this] { onOpen(*this); });
}

} // namespace platform
