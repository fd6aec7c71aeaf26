/*
 * Keeps track of a panel's shown page and has its member controls update their visibility. A
 * change of page, by code or by a click on a tab, goes through setValue(), which stores the page,
 * calls showPage(), refreshes the members and raises the change last. TabPanel blocks its widget's
 * signals while code changes the tabs, so that such a change does not come back as a user's
 * choice.
 */
#include "platform/panels.h"

#include <QTabWidget>
#include <QWidget>

#include "platform/plaintext.h"

namespace platform {

Panel::Panel(Window &window, QWidget *widget, const QString &name, int index, Control *container)
    : Control(window, widget, name, index, container)
{
}

void Panel::setPageCount(int pages)
{
    pageCount_ = qMax(0, pages);
    // Falls back to page 0 when the shown page is gone or the first pages arrive: going from 3
    // pages to 2 while page 2 is shown selects page 0. With no pages left the value becomes -1.
    if (value_ >= pageCount_ || (value_ < 0 && pageCount_ > 0))
        setValue(pageCount_ > 0 ? 0 : -1);
}

void Panel::setValue(int page)
{
    if (page < -1 || page >= pageCount_)
        throw OutOfBounds(QStringLiteral("%1: no page %2").arg(name()).arg(page).toStdString());
    if (page == value_)
        return;
    // Stored before anything is notified, so that the change handler already reads the new page
    // from value().
    value_ = page;
    showPage(page);
    updateMembers();
    raiseChange();
}

void Panel::pageShownByUser(int page)
{
    // Ignores a page out of range where setValue() would throw: QTabWidget reports -1 once it has
    // no tabs.
    if (page >= 0 && page < pageCount_)
        setValue(page);
}

void Panel::addToPage(int page, Control &control)
{
    control.panel_ = this;
    control.page_ = page;
    members_.append(&control);
    control.applyVisibility();
}

void Panel::visibilityChanged()
{
    updateMembers();
}

void Panel::updateMembers()
{
    for (const QPointer<Control> &member : std::as_const(members_)) {
        // A QPointer turns null when its control is destroyed, so members may go before the panel
        // does.
        if (member)
            member->applyVisibility();
    }
}

PagePanel::PagePanel(Window &window, const QString &name, int index, Control *container)
    : Panel(window, new QWidget, name, index, container)
{
    // Mouse events pass through the panel to the widgets it covers.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PagePanel::raiseChange()
{
    if (onChange)
        guarded([this] { onChange(*this); });
}

TabPanel::TabPanel(Window &window, const QString &name, int index, Control *container)
    : Panel(window, new QTabWidget, name, index, container), tabs_(static_cast<QTabWidget *>(widget()))
{
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { pageShownByUser(page); });
}

void TabPanel::setTabCaptions(const QStringList &captions)
{
    captions_ = captions;
    const QSignalBlocker blocker(tabs_);
    tabs_->clear();
    for (const QString &caption : captions)
        tabs_->addTab(new QWidget, escapeMnemonics(caption));
    setPageCount(int(captions.size()));
    // setPageCount() leaves the widget alone when the value stays the same, so the rebuilt tabs
    // get their current page here.
    tabs_->setCurrentIndex(value());
}

QString TabPanel::tabCaption(int page) const
{
    return captions_.value(page);
}

void TabPanel::raiseChange()
{
    if (onChange)
        guarded([this] { onChange(*this); });
}

void TabPanel::showPage(int page)
{
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(page);
}

} // namespace platform
