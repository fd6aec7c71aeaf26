/*
 * Keeps the position, locks, font and other settings of a control and applies them to its widget.
 * Bounds are held in window coordinates, so place() converts them to the parent's, and a move or a
 * change of size is passed down to the contained controls. Each font setter stores its value and
 * has updateFont() build the whole font anew. An event filter on the watched widget turns presses,
 * pointer entry and menu requests into calls of the raise methods, which do nothing here until a
 * subclass overrides them.
 */
#include "platform/control.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QWidget>

#include "platform/menu.h"
#include "platform/panels.h"
#include "platform/plaintext.h"
#include "platform/popup.h"
#include "platform/unseenaccessible.h"
#include "platform/window.h"

namespace platform {
namespace {

bool isFixedPitchFamily(const QString &family)
{
    static const QStringList fixed{QStringLiteral("Monaco"), QStringLiteral("Menlo"), QStringLiteral("Courier"),
                                   QStringLiteral("Courier New"), QStringLiteral("Andale Mono")};
    return fixed.contains(family, Qt::CaseInsensitive);
}

bool isSystemFamily(const QString &family)
{
    return family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
}

} // namespace

Qt::Alignment horizontalAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

Control::Control(Window &window, QWidget *widget, const QString &name, int index, Control *container)
    : window_(&window), widget_(widget), name_(name), index_(index), container_(container)
{
    widget_->setParent(container ? container->containerWidget() : window.contentWidget());
    // The control belongs to its widget, and the widget to the one it is placed in, so deleting a
    // container's widget deletes the controls inside with it.
    setParent(widget_);
    if (container)
        container->contents_.append(this);
    watchPointerEvents(widget_);
    // Subclass constructors have not run yet, so this reaches Control::applyFont() and not an
    // override.
    updateFont();
    // Giving a widget a new parent hides it, so it has to be shown again.
    widget_->show();
}

Control::~Control() = default;

void Control::setBounds(const QRect &bounds)
{
    const QPoint shift = bounds.topLeft() - bounds_.topLeft();
    bounds_ = bounds;
    place();
    moveContents(shift.x(), shift.y());
}

void Control::setLeft(int left)
{
    setBounds(QRect(left, bounds_.y(), bounds_.width(), bounds_.height()));
}

void Control::setTop(int top)
{
    setBounds(QRect(bounds_.x(), top, bounds_.width(), bounds_.height()));
}

void Control::setWidth(int width)
{
    setBounds(QRect(bounds_.x(), bounds_.y(), width, bounds_.height()));
}

void Control::setHeight(int height)
{
    setBounds(QRect(bounds_.x(), bounds_.y(), bounds_.width(), height));
}

// Contained controls keep their place inside a container that moves, so their window
// coordinates move with it.
void Control::moveContents(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (const QPointer<Control> &content : std::as_const(contents_)) {
        if (!content)
            continue;
        // No place() is needed: Qt carries child widgets along with their parent, and their
        // position inside it has not changed.
        content->bounds_.translate(dx, dy);
        content->moveContents(dx, dy);
    }
}

void Control::place()
{
    const QPoint origin = container_ ? container_->bounds_.topLeft() : QPoint(0, 0);
    // Qt wants coordinates inside the parent: a control at (120, 80) in a container at (100, 50)
    // goes to (20, 30). Sizes below zero stay in bounds_ but reach the widget as 0.
    const QRect local = bounds_.translated(-origin);
    widget_->setGeometry(local.x(), local.y(), qMax(0, local.width()), qMax(0, local.height()));
}

// A control locked right but not left moves with the right edge; locked both ways it
// stretches. The same holds for top and bottom. The edges are those of the container the control
// lies in (the window's for a control outside any), so contained controls move with their
// container and follow its own change of size.
void Control::followResize(int dw, int dh)
{
    const QRect before = bounds_;
    // With dw at 50, bounds at x 200 and 100 wide go to x 250 when locked right alone, and become
    // 150 wide when locked on both sides; without the right lock x and width stay.
    if (locks_.testFlag(Lock::Right)) {
        if (locks_.testFlag(Lock::Left))
            bounds_.setWidth(bounds_.width() + dw);
        else
            bounds_.translate(dw, 0);
    }
    if (locks_.testFlag(Lock::Bottom)) {
        if (locks_.testFlag(Lock::Top))
            bounds_.setHeight(bounds_.height() + dh);
        else
            bounds_.translate(0, dh);
    }
    const QPoint shift = bounds_.topLeft() - before.topLeft();
    moveContents(shift.x(), shift.y());
    // Contents take the move first and then only the container's growth: a container that merely
    // moved passes on 0, so its contents are not shifted twice.
    const QSize growth = bounds_.size() - before.size();
    for (const QPointer<Control> &content : std::as_const(contents_)) {
        if (content)
            content->followResize(growth.width(), growth.height());
    }
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    applyVisibility();
}

void Control::applyVisibility()
{
    widget_->setVisible(visible_ && shownByPanel());
    visibilityChanged();
}

bool Control::shownByPanel() const
{
    if (!panel_)
        return true;
    // Panels may lie on pages of other panels, so the question goes up until a panel outside any
    // other is reached; a hidden panel or a different page on the way hides the control.
    return panel_->visible_ && panel_->value() == page_ && panel_->shownByPanel();
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

void Control::setHelpTag(const QString &text)
{
    helpTag_ = text;
    showHelpTag(*widget_, text);
}

void Control::setAccessibleName(const QString &name)
{
    accessibleName_ = name;
    applyAccessibleName();
}

void Control::applyAccessibleName()
{
    widget_->setAccessibleName(accessibleName_.isEmpty() ? defaultAccessibleName() : accessibleName_);
}

void Control::setMouseCursor(Qt::CursorShape shape)
{
    widget_->setCursor(shape);
}

void Control::setAcceptFocus(bool accept)
{
    // Once out of reach, a control cannot be made focusable again through here.
    widget_->setFocusPolicy(accept && !outOfReach_ ? Qt::StrongFocus : Qt::NoFocus);
}

void Control::setFocus()
{
    if (!outOfReach_)
        widget_->setFocus(Qt::OtherFocusReason);
}

// The widget's own parts (a list's viewport, header and scroll bars) are kept out of reach too.
void Control::keepOutOfReach()
{
    outOfReach_ = true;
    // Taken as they are now: child widgets made after this call are not covered.
    QList<QWidget *> parts = widget_->findChildren<QWidget *>();
    parts.prepend(widget_);
    for (QWidget *part : std::as_const(parts)) {
        part->clearFocus();
        part->setFocusPolicy(Qt::NoFocus);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    hideFromAssistiveTools(widget_);
    keptOutOfReach();
}

bool Control::hasFocus() const
{
    return widget_->hasFocus();
}

void Control::setTextFont(const QString &family)
{
    family_ = family;
    updateFont();
}

void Control::setTextSize(int points)
{
    textSize_ = points;
    updateFont();
}

void Control::setBold(bool bold)
{
    bold_ = bold;
    updateFont();
}

void Control::setItalic(bool italic)
{
    italic_ = italic;
    updateFont();
}

void Control::setUnderline(bool underline)
{
    underline_ = underline;
    updateFont();
}

// Every property is set explicitly, so a control never inherits the font of the container
// it lies in (a group box's bold caption font, say).
QFont Control::resolvedFont() const
{
    QFont font = isFixedPitchFamily(family_) ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                             : QApplication::font();
    if (!isSystemFamily(family_) && !isFixedPitchFamily(family_))
        font.setFamily(family_);
    // Setting the font's own family again looks idle, but it marks the family as set; Qt fills in
    // unmarked properties from the parent widget. The size is set again below for the same reason.
    font.setFamily(font.family());
    // A font sized in pixels reports a point size of -1, so the default size is repeated in
    // whichever unit the font uses.
    if (textSize_ > 0)
        font.setPixelSize(textSize_);
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF());
    else
        font.setPixelSize(font.pixelSize());
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    return font;
}

void Control::updateFont()
{
    applyFont(resolvedFont());
}

void Control::applyFont(const QFont &font)
{
    widget_->setFont(font);
}

void Control::refresh()
{
    widget_->update();
}

void Control::watchPointerEvents(QWidget *target)
{
    if (pointerTarget_)
        pointerTarget_->removeEventFilter(this);
    pointerTarget_ = target;
    target->installEventFilter(this);
}

bool Control::raiseMouseDown(int, int)
{
    return false;
}

bool Control::raiseConstructContextualMenu(MenuItem &, int, int)
{
    return false;
}

bool Control::raiseContextualMenuAction(MenuItem &)
{
    return false;
}

bool Control::hasContextualMenuHandler() const
{
    return false;
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != pointerTarget_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // True keeps the press from the widget, so a handler that returns true replaces what the
        // click would do there.
        return mouse->button() == Qt::LeftButton && raiseMouseDown(at.x(), at.y());
    }
    case QEvent::Enter:
        raiseMouseEnter();
        return false;
    case QEvent::ContextMenu: {
        // With no handler the widget gets the request itself; with one it does not, even when the
        // menu stays empty.
        if (!hasContextualMenuHandler())
            return false;
        auto *request = static_cast<QContextMenuEvent *>(event);
        showContextualMenu(request->pos(), request->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// A fresh base menu per request; it shows only when the handler put items in it.
void Control::showContextualMenu(const QPoint &local, const QPoint &global)
{
    MenuItem base;
    base.onChosen = [this](MenuItem &item) { raiseContextualMenuAction(item); };
    raiseConstructContextualMenu(base, local.x(), local.y());
    if (base.count() > 0)
        popUpMenu(base, global);
}

} // namespace platform
