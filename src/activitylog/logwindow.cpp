/*
 * Builds the log window and connects its list to the log file, to export and removal, and to saved
 * page files. createControls makes the toolbar and the list, which m_open_7 then needs when it
 * adds the buttons, sets up the columns and loads the rows. Closing writes the list back. A
 * double-click on a parse failure takes the row's action cell as a path, and the file is opened
 * only if it passes the checks in isOpenablePageFile.
 */
#include "activitylog/logwindow.h"

#include <QFileInfo>
#include <array>

#include "activitylog/logexport.h"
#include "activitylog/logfile.h"
#include "fetch/pagecount.h"
#include "platform/documents.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "platform/toolbar.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace {

// Positions in the row that appendLogRow builds and the log file keeps: a row is application,
// country, date, status, action, identifier, so status is 3 and action 4.
constexpr int statusColumn = 3;
constexpr int actionColumn = 4;

// Only a regular file directly inside the data folder, named like a page file, is opened: the path
// comes from the log file, which is plain data.
bool isOpenablePageFile(const QFileInfo &file)
{
    // The link test looks at the path as given, because the canonical path used below has its
    // links already resolved.
    if (file.isSymLink() || !file.isFile() || !ZQ::isPageFileName(file.fileName()))
        return false;
    const QString dataFolder = QFileInfo(platform::FolderItem::dataFolder().path()).canonicalFilePath();
    // Both sides are canonical, so ".." or a linked folder cannot make an outside file look
    // inside. With the data folder at /a/data, /a/data/sub/page has the parent /a/data/sub and is
    // refused. An empty canonical path means that the data folder does not exist, and nothing is
    // opened then.
    return !dataFolder.isEmpty() && QFileInfo(file.canonicalFilePath()).path() == dataFolder;
}

platform::Outcome openPageFile(const platform::FolderItem &file)
{
    // A refusal comes back as a failed Outcome, so L_DoubleClick reports it in the same way as a
    // document that would not open.
    const QFileInfo info(file.path());
    if (!isOpenablePageFile(info))
        return platform::Outcome::failure(ZQ::log_page_refused().arg(file.path()));
    return platform::openDocument(info.canonicalFilePath());
}

void setUpColumns(platform::ListBox &list)
{
    const std::array<QString, 6> headings{QStringLiteral("Application"), ZQ::country_(), QStringLiteral("Date"),
                                          ZQ::status_(), QStringLiteral("Action"), QStringLiteral("UUID")};
    for (int column = 0; column < int(headings.size()); ++column)
        list.setHeading(column, headings[size_t(column)]);
    for (int column = 0; column < int(headings.size()); ++column)
        list.setColumnAlignment(column, platform::ListBox::Alignment::Center);
    list.setColumnWidths(QStringLiteral("17.09402%, 6.45774%, 26.99725%, 10.19284%, 1*, 1*"));
    list.setDefaultRowHeight(14);
}

} // namespace

void W7::createControls()
{
    setTitle(ZQ::logs_());
    setContentSize(1050, 500);
    setMinimumContentSize(845, 480);
    setMaximumContentSize(32000, 32000);
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);
    setClosesOnEscape(true);

    TB1 = &addToolbar(QStringLiteral("TB1"));
    TB1->onAction = [this](TB &toolbar, platform::ToolButton &item) { TB1_Action(toolbar, item); };

    // One point beyond each edge of the content, so that the list's border lies outside.
    L = &add<platform::ListBox>(QStringLiteral("L"), QRect(-1, -1, 1052, 502), platform::lockedAll);
    L->setColumnCount(6);
    L->setHasHeading(true);
    L->setAccessibleName(ZQ::logs_());
    L->setColumnsResizable(true);
    L->setTextFont(QStringLiteral("System"));
    L->setTextSize(10);
    L->onCellBackgroundPaint = [this](platform::ListBox &list, platform::Graphics &g, int row, int column) {
        return L_CellBackgroundPaint(list, g, row, column);
    };
    L->onDoubleClick = [this](platform::ListBox &list) { L_DoubleClick(list); };
}

void W7::Event_Open() { ZQ::m_open(7); }

void W7::Event_Close() { ZQ::m_close(7); }

void W7::TB1_Action(TB &, platform::ToolButton &item)
{
    // The buttons are told apart by the same text functions that m_open_7 passes to newToolButton;
    // changing one place alone would leave a button without effect.
    const QString name = item.name();
    if (name == ZQ::export_())
        ZQ::action_export_logs();
    else if (name == ZQ::remove_())
        ZQ::message_remove_logs();
}

bool W7::L_CellBackgroundPaint(platform::ListBox &list, platform::Graphics &g, int row, int column)
{
    // The row is tested first, so that no cell beyond the last row is read for its status.
    if (row >= list.listCount() || column != statusColumn)
        return false;
    if (const std::optional<QColor> colour = ZQ::statusColour(list.cell(row, statusColumn))) {
        g.setForeColor(*colour);
        g.fillRect(0, 0, g.width(), g.height());
    }
    // The list draws the cell's text over the fill.
    return false;
}

void W7::L_DoubleClick(platform::ListBox &list)
{
    const int row = list.listIndex();
    if (row < 0 || row >= list.listCount())
        return;
    const QString status = list.cell(row, statusColumn);
    if (status != ZQ::bug_xml() && status != ZQ::bug_json())
        return;
    const platform::FolderItem file = platform::FolderItem::fromShellPath(list.cell(row, actionColumn));
    // An answer that could not be read names its request, not a file.
    if (file.isNull())
        return;
    // The page file is gone, so the row has nothing left to open and is dropped. The index in row
    // is stale after that, hence the return.
    if (!file.exists()) {
        list.removeRow(row);
        return;
    }
    const platform::Outcome opened = openPageFile(file);
    if (!opened)
        ZQ::message_(ZQ::log_page_not_opened(), opened.error, *this);
}

namespace ZQ {

std::optional<QColor> statusColour(const QString &status)
{
    // Built anew at each call, since the two parse failure texts come from functions;
    // L_DoubleClick compares the status with the same two.
    const std::array<std::pair<QString, QColor>, 6> fills{{
        {QStringLiteral("403"), c_red},
        {QStringLiteral("404"), c_red},
        {QStringLiteral("200"), c_green},
        {bug_xml(), c_red},
        {bug_json(), c_red},
        {QStringLiteral("503"), c_red},
    }};
    for (const auto &[text, colour] : fills) {
        if (status == text)
            return colour;
    }
    return std::nullopt;
}

namespace {
int openings = 0;
} // namespace

int logWindowOpenings() { return openings; }

void m_open_7()
{
    ++openings;
    W7 &window = W7::get();
    const auto padded = [](const QString &text) { return QLatin1Char(' ') + text + QLatin1Char(' '); };
    tb6 = newToolButton(platform::ToolButton::Style::Push, remove_(), padded(remove_()), img_delete_32());
    tb16 = newToolButton(platform::ToolButton::Style::Push, export_(), padded(export_()), img_export_32());
    // The order of these two calls, not that of creation above, puts Export before Remove.
    window.TB1->append(tb16);
    window.TB1->append(tb6);
    setUpColumns(*window.L);
    xml_load_logs();
}

// Runs while the window still exists: xml_create_logs reaches the list through W7::get().
void m_close_7() { xml_create_logs(); }

} // namespace ZQ
