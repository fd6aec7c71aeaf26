// The lists' selection, click, key, double-click and cell-paint handlers: the window follows the
// selected application, and the text area shows the selected review. The store list takes part in
// none of it.

#include "charts/chartcommands.h"
#include "charts/chartwindow.h"
#include "details/detailcommands.h"
#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "platform/guard.h"
#include "records/removals.h"
#include "records/reviewsfile.h"
#include "refresh/icon.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace {

enum ListIndex { reviewList = 0, applicationList = 1 };

constexpr int iconSide = 128;
const QChar backspace(8);
const QChar forwardDelete(127);
const QChar carriageReturn(13);

// Backspace, and Delete as Linux users press it, remove the selected application.
bool isRemovalKey(const QString &key) { return key == backspace || key == forwardDelete; }

// Where the mirror variables and the sidebar labels take their values: the columns of an application row.
struct MirrorField {
    QString *variable;
    int column;
};

struct SidebarField {
    int label;
    int column; // -1: the identifier, through ZQ::str13
};

} // namespace

int W1::selectedApplication() const
{
    const platform::ListBox &applications = L(applicationList);
    const int row = applications.listIndex();
    return row >= 0 && row < applications.listCount() ? row : -1;
}

void W1::showApplicationFields(int row)
{
    const platform::ListBox &applications = L(applicationList);
    const MirrorField mirror[] = {{&ZQ::str13, 1}, {&ZQ::str10, 4}, {&ZQ::str14, 6},
                                  {&ZQ::str15, 8}, {&ZQ::str11, 9}, {&ZQ::str12, 11}};
    for (const MirrorField &field : mirror)
        *field.variable = applications.cell(row, field.column);
    const SidebarField sidebar[] = {{0, -1}, {1, 26}, {2, 2}, {3, 3}, {4, 5}, {7, 7}, {5, 10}, {6, 12}};
    for (const SidebarField &field : sidebar)
        LA(field.label).setText(field.column < 0 ? ZQ::str13 : applications.cell(row, field.column));
}

QString W1::applicationTitle(int row) const
{
    return ZQ::str19 + QLatin1Char(' ') + L(applicationList).cell(row, 7) + QStringLiteral(" (") + ZQ::str13 +
           QLatin1Char(')');
}

// The application's title while the title label shows one and a row is selected; else the product name.
void W1::showTitle()
{
    const int row = selectedApplication();
    setTitle(!LA(7).text().isEmpty() && row >= 0 ? applicationTitle(row) : ZQ::str17);
}

QString W1::reviewText(int row) const
{
    const platform::ListBox &reviews = L(reviewList);
    const auto cell = [&](int column) { return reviews.cell(row, column); };
    return carriageReturn + cell(5) + QStringLiteral(" ( ") + cell(2) + QStringLiteral("/5 ) ") + QStringLiteral(" ( ") +
           cell(0) + QStringLiteral(" )") + carriageReturn + ZQ::by_() + QLatin1Char(' ') + cell(4) +
           QStringLiteral(" - Version ") + cell(3) + carriageReturn + carriageReturn + cell(6);
}

void W1::L_Change(platform::ListBox &list)
{
    try {
        if (list.index() == reviewList)
            reviewSelectionChanged();
        else if (list.index() == applicationList && !openingSelection_)
            applicationSelectionChanged();
    } catch (const platform::MissingObject &) {
        // A step met an object that is gone: what was done stays, the rest is skipped.
    }
}

void W1::reviewSelectionChanged()
{
    const platform::ListBox &reviews = L(reviewList);
    if (reviews.listCount() == 0)
        return;
    ZQ::m_stars();
    const int row = reviews.listIndex();
    T->setText(row >= 0 && row < reviews.listCount() ? reviewText(row) : QString());
}

void W1::applicationSelectionChanged()
{
    platform::ListBox &applications = L(applicationList);
    if (applications.listIndex() < 0) {
        // Selecting the row added last raises this handler again, which shows that application.
        applications.setListIndex(applications.lastIndex());
        if (applications.listIndex() >= 0)
            return;
    }
    if (applications.listCount() == 0)
        clearApplication();
    else if (const int row = selectedApplication(); row >= 0)
        showApplication(row);
    if (L(reviewList).listCount() == 0)
        ZQ::closeIfOpen<W6>(ZQ::W6B); // an application without reviews has no chart
    showTitle();
}

void W1::clearApplication()
{
    T->setText(QString());
    if (ZQ::tb2)
        ZQ::tb2->setHelpTag(ZQ::remove_the_application_());
    if (ZQ::tb3)
        ZQ::tb3->setHelpTag(ZQ::refresh_reviews_application_1_());
    ZQ::str13.clear();
    ZQ::closeDetailWindows();
}

void W1::showApplication(int row)
{
    T->setText(QString());
    showApplicationFields(row);
    if (!LA(7).text().isEmpty())
        setTitle(applicationTitle(row));
    if (ZQ::W6B) {
        // The counters still hold the previous application's counts; the chart's own redraw follows.
        ZQ::m_chart();
        W6::get().setTitle(ZQ::chartTitle(L(applicationList).cell(row, 0)));
    }
    CA(0).setBackdrop(ZQ::get_image_32(iconSide, iconSide).image());
    ZQ::xml_load_reviews();
    if (!ZQ::b4 || L(reviewList).listCount() > 0)
        ZQ::m_stars();
}

bool W1::L_CellClick(platform::ListBox &list, int row, int, int, int)
{
    if (list.index() == applicationList && row == -1)
        list.setListIndex(list.lastIndex());
    return false;
}

bool W1::L_KeyDown(platform::ListBox &list, const QString &key)
{
    if (list.index() == applicationList && list.listIndex() >= 0 && isRemovalKey(key))
        ZQ::action_remove_application();
    return false;
}

void W1::L_DoubleClick(platform::ListBox &list)
{
    if (list.index() == reviewList)
        ZQ::action_load_user();
    else if (list.index() == applicationList)
        ZQ::action_load_application();
}

bool W1::L_CellBackgroundPaint(platform::ListBox &, platform::Graphics &, int, int)
{
    return false;
}
