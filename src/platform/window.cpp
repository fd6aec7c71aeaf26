#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "platform/plaintext.h"
#include "platform/toolbar.h"

namespace platform {
namespace {

QList<QPointer<Window>> &registry()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

QSize boundedSize(const QSize &size)
{
    return size.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

} // namespace

// The window's frame: a close request from the window manager goes through CancelClose.
class WindowWidget : public QMainWindow {
public:
    explicit WindowWidget(Window &window) : window_(window) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        window_.requestClose(false);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (window_.closesOnEscape_ && event->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
            window_.requestClose(false);
            return;
        }
        QMainWindow::keyPressEvent(event);
    }
    // The window manager frames the window after it is shown: once the frame is known, the window
    // is kept on the screen with it.
    void moveEvent(QMoveEvent *event) override
    {
        QMainWindow::moveEvent(event);
        if (window_.awaitingFrame_ && frameGeometry() != geometry()) {
            window_.awaitingFrame_ = false;
            window_.fitIntoScreen();
        }
    }

private:
    Window &window_;
};

// The content area: the controls' coordinate space, painted by the window's Paint event.
class ContentWidget : public QWidget {
public:
    explicit ContentWidget(Window &window) : window_(window) {}

    QSize sizeHint() const override { return window_.contentSize_; }

protected:
    void resizeEvent(QResizeEvent *) override { window_.contentResized(size()); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Graphics g(painter, size());
        window_.paintContent(g);
    }

private:
    Window &window_;
};

Window::Window() : widget_(new WindowWidget(*this)), content_(new ContentWidget(*this)), contentSize_(640, 480)
{
    widget_->setCentralWidget(content_);
    widget_->setContextMenuPolicy(Qt::PreventContextMenu);
    registry().append(this);
}

Window::~Window()
{
    registry().removeAll(this);
    const QList<QPointer<Window>> others = registry();
    for (const QPointer<Window> &window : others) {
        if (window && window->owner_ == this)
            delete window.data();
    }
    delete widget_.data();
}

QList<QPointer<Window>> Window::all()
{
    return registry();
}

void Window::setTitle(const QString &title)
{
    title_ = title;
    widget_->setWindowTitle(plainWindowTitle(title));
}

void Window::setAccessibleName(const QString &name)
{
    widget_->setAccessibleName(name);
}

int Window::left() const
{
    return widget_->geometry().x();
}

int Window::top() const
{
    return widget_->geometry().y();
}

int Window::width() const
{
    return shownOnce_ ? content_->width() : contentSize_.width();
}

int Window::height() const
{
    return shownOnce_ ? content_->height() : contentSize_.height();
}

void Window::setLeft(int left)
{
    QRect area = widget_->geometry();
    area.moveLeft(left);
    widget_->setGeometry(area);
}

void Window::setTop(int top)
{
    QRect area = widget_->geometry();
    area.moveTop(top);
    widget_->setGeometry(area);
}

void Window::setContentSize(int width, int height)
{
    contentSize_ = QSize(width, height);
    content_->updateGeometry();
    if (!layoutSize_.isValid())
        layoutSize_ = contentSize_;
    applySize();
}

void Window::setMinimumContentSize(int width, int height)
{
    minimumContent_ = QSize(width, height);
    applySize();
}

void Window::setMaximumContentSize(int width, int height)
{
    maximumContent_ = QSize(width, height);
    applySize();
}

void Window::setFixedContentSize(int width, int height)
{
    minimumContent_ = maximumContent_ = QSize(width, height);
    setContentSize(width, height);
}

// The menubar and the toolbar take the place above the content.
QSize Window::chromeSize() const
{
    widget_->layout()->invalidate();
    return QSize(0, qMax(0, widget_->sizeHint().height() - content_->sizeHint().height()));
}

void Window::applySize()
{
    const QSize chrome = chromeSize();
    widget_->setMinimumSize(minimumContent_ + chrome);
    widget_->setMaximumSize(maximumContent_.isValid() ? boundedSize(maximumContent_ + chrome)
                                                      : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    widget_->resize(contentSize_ + chrome);
}

void Window::applyPlacement()
{
    QRect area = widget_->geometry();
    if (placement_ == Placement::MainScreenCentre) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            area.moveCenter(screen->availableGeometry().center());
    } else if (placement_ == Placement::OverActiveWindow) {
        if (const QWidget *active = QApplication::activeWindow())
            area.moveCenter(active->geometry().center());
    } else {
        return;
    }
    widget_->setGeometry(area);
}

namespace {
bool &screenFitting()
{
    static bool on = true;
    return on;
}
} // namespace

// The window, its frame included, inside the available area of its screen: when it is larger, it
// shrinks, not below its minimum size; then it moves in, its top-left corner last. A window that
// would reach past the bottom is centred in the height instead of set down on the bottom edge.
void Window::fitIntoScreen()
{
    const QScreen *screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
    if (!screenFitting() || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect inner = widget_->geometry();
    const QSize frameExtra = widget_->frameGeometry().size() - inner.size();
    const QSize size = inner.size().boundedTo(area.size() - frameExtra).expandedTo(widget_->minimumSize());
    if (size != inner.size())
        widget_->resize(size);
    QRect frame(widget_->frameGeometry().topLeft(), size + frameExtra);
    if (frame.bottom() > area.bottom())
        frame.moveTop(area.top() + (area.height() - frame.height()) / 2);
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    moveFrameTo(frame.topLeft());
}

// Places the frame, not the window inside it. Once the window exists on the screen side (a message
// box over it while it was hidden makes it so), QWidget::move() places the window itself, and a
// window manager that frames it later leaves it there with its title bar above the area, and sends no
// move event to fit it again. Placing the frame lets the window manager move the window into it.
void Window::moveFrameTo(const QPoint &topLeft)
{
    if (QWindow *handle = widget_->windowHandle())
        handle->setFramePosition(topLeft);
    else
        widget_->move(topLeft);
}

void Window::setKind(Kind kind)
{
    kind_ = kind;
    applyWindowFlags();
}

void Window::setTitleBarButtons(TitleBarButtons buttons)
{
    buttons_ = buttons;
    applyWindowFlags();
}

void Window::applyWindowFlags()
{
    Qt::WindowFlags flags;
    if (kind_ == Kind::Sheet) {
        flags = Qt::Dialog | Qt::FramelessWindowHint;
    } else {
        flags = (kind_ == Kind::Floating ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::Window)
                | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (buttons_.testFlag(TitleBarButton::Close))
            flags |= Qt::WindowCloseButtonHint;
        if (buttons_.testFlag(TitleBarButton::Minimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (buttons_.testFlag(TitleBarButton::Zoom))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    widget_->setWindowFlags(flags);
}

void Window::setBackgroundColor(const QColor &color)
{
    background_ = color;
    content_->update();
}

void Window::show()
{
    const bool first = !shownOnce_;
    if (first) {
        shownOnce_ = true;
        applySize();
        fitIntoScreen();
    }
    const bool wasVisible = widget_->isVisible();
    widget_->show();
    if (first) {
        awaitingFrame_ = true;
        fitIntoScreen();
    }
    if (wasVisible)
        widget_->raise();
    widget_->activateWindow();
}

// A toolbar that grows (its first button) keeps the content's size.
void Window::chromeChanged()
{
    if (shownOnce_)
        contentSize_ = content_->size();
    applySize();
}

void Window::hide()
{
    widget_->hide();
}

bool Window::visible() const
{
    return widget_ && widget_->isVisible();
}

void Window::showWithin(Window &owner)
{
    owner_ = &owner;
    kind_ = Kind::Sheet;
    widget_->setParent(owner.widget_, Qt::Dialog | Qt::FramelessWindowHint);
    widget_->setWindowModality(Qt::WindowModal);
    const QPoint ownerContent = owner.content_->mapToGlobal(QPoint(0, 0));
    const QSize size = contentSize_ + chromeSize();
    widget_->setGeometry(ownerContent.x() + (owner.content_->width() - size.width()) / 2, ownerContent.y(),
                         size.width(), size.height());
    show();
}

bool Window::close()
{
    return requestClose(false);
}

bool Window::requestClose(bool appQuitting)
{
    if (closing_)
        return true;
    closing_ = true;
    if (guarded([&] { return Event_CancelClose(appQuitting); })) {
        closing_ = false;
        return false;
    }
    finishClose();
    return true;
}

// The window stays reachable through its accessor while its Close event runs.
void Window::finishClose()
{
    guarded([this] { Event_Close(); });
    if (widget_)
        widget_->hide();
    forgetInstance();
    registry().removeAll(this);
    deleteLater();
    if (Application::exists())
        Application::instance().windowClosed();
}

bool Window::Event_CancelClose(bool)
{
    return false;
}

void Window::Event_Paint(Graphics &)
{
}

void Window::construct()
{
    createControls();
    applySize();
    applyPlacement();
    for (const QPointer<Control> &control : controls_) {
        if (control)
            control->raiseOpen();
    }
    guarded([this] { Event_Open(); });
    if (visibleAtCreation_ && !closing_ && kind_ != Kind::Sheet)
        show();
}

void Window::showMenuBar(MenuBar &bar)
{
    auto *menuBar = new QMenuBar(widget_);
    widget_->setMenuBar(menuBar);
    bar.showIn(menuBar);
}

void Window::takeShortcutOf(MenuItem &item)
{
    widget_->addAction(item.action());
}

void Window::adopt(Control *control, const QRect &bounds)
{
    if (!layoutSize_.isValid())
        layoutSize_ = contentSize_;
    controls_.emplace_back(control);
    control->setBounds(bounds);
}

// Controls keep the coordinates of the size they were laid out for; a new size moves or
// stretches them by their locks. Containers first, so that contents are placed inside them.
void Window::contentResized(const QSize &size)
{
    if (widget_->isVisible())
        contentSize_ = size;
    if (!layoutSize_.isValid()) {
        layoutSize_ = size;
        return;
    }
    const QSize change = size - layoutSize_;
    layoutSize_ = size;
    if (change.isNull())
        return;
    for (const QPointer<Control> &control : controls_) {
        if (control && !control->container())
            control->followResize(change.width(), change.height());
    }
    for (const QPointer<Control> &control : controls_) {
        if (control)
            control->place();
    }
    guarded([this] { Event_Resized(); });
}

void Window::paintContent(Graphics &g)
{
    if (background_.isValid()) {
        g.setForeColor(background_);
        g.fillRect(0, 0, g.width(), g.height());
    }
    guarded([&] { Event_Paint(g); });
}

void Window::refresh()
{
    content_->update();
}

QSize mainScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

namespace testing {

void destroyAllWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QPointer<Window>> windows = registry();
    for (const QPointer<Window> &window : windows)
        delete window.data();
}

void setScreenFitting(bool on) { screenFitting() = on; }

} // namespace testing

} // namespace platform
