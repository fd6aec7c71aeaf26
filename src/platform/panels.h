#pragma once
// Page panels and tab panels: several pages, one shown at a time. Controls are put on a page
// with addToPage() and keep window coordinates; they show only while their page is shown.
// Change is raised whenever the shown page changes, by the user (tabs) or by code.

#include <QStringList>
#include <functional>

#include "platform/control.h"

class QTabWidget;

namespace platform {

class Panel : public Control {
    Q_OBJECT
public:
    int pageCount() const { return pageCount_; }
    void setPageCount(int pages);
    // The page shown, -1 when there is none.
    int value() const { return value_; }
    void setValue(int page);
    void addToPage(int page, Control &control);

protected:
    Panel(Window &window, QWidget *widget, const QString &name, int index, Control *container);
    virtual void raiseChange() = 0;
    virtual void showPage(int) {}
    void pageShownByUser(int page);
    void visibilityChanged() override;

private:
    void updateMembers();

    int pageCount_ = 0;
    int value_ = -1;
    QList<QPointer<Control>> members_;
};

// Draws nothing; only chooses which page's controls are shown.
class PagePanel : public Panel {
    Q_OBJECT
public:
    PagePanel(Window &window, const QString &name, int index, Control *container);
    std::function<void(PagePanel &)> onChange;

protected:
    void raiseChange() override;
};

class TabPanel : public Panel {
    Q_OBJECT
public:
    TabPanel(Window &window, const QString &name, int index, Control *container);

    // One tab per caption; the first is shown.
    void setTabCaptions(const QStringList &captions);
    QString tabCaption(int page) const;
    std::function<void(TabPanel &)> onChange;

protected:
    void raiseChange() override;
    void showPage(int page) override;

private:
    QTabWidget *tabs_;
    QStringList captions_;
};

} // namespace platform
