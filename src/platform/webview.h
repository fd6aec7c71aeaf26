#pragma once
// An embedded web view that shows a local HTML file. Its Open event comes when its window opens;
// a reload from the origin bypasses every cache, so that rewritten files are read again.

#include <QString>
#include <QUrl>
#include <functional>

#include "platform/control.h"

class QWebEngineView;

namespace platform {

class WebView : public Control {
    Q_OBJECT
public:
    WebView(Window &window, const QString &name, int index, Control *container);

    void loadFile(const QString &path);
    void reloadFromOrigin();
    QUrl url() const;

    QWebEngineView *view() const;

    std::function<void(WebView &)> onOpen;

protected:
    void raiseOpen() override;
};

} // namespace platform
