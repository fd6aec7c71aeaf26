/*
 * Builds the author window's controls in code and answers clicks, menus and buttons from the text
 * the labels hold at that moment. createControls binds the handlers last, because binding walks
 * the controls that exist by then. A control's index in its array carries its role: handlers
 * compare it with the constants below, and row j of the search tab uses the same j for its pop-up,
 * its button and searchQuery. Changing an index therefore means changing its users as well,
 * including the code that fills the labels.
 */
#include "details/authorwindow.h"

#include "details/authorlinks.h"
#include "mainwindow/mainwindow.h"
#include "platform/clipboard.h"
#include "platform/menu.h"
#include "shell/pictures.h"
#include "shell/texts.h"
#include "shell/weblinks.h"
#include "windows/windowmanager.h"

namespace {

constexpr int countryCodeLabel = 0;
constexpr int ratingLabel = 2;
constexpr int storeAddressLabel = 8;
constexpr int searchRows = 5;
constexpr int removalButton = 5, statusButton = 6;
constexpr int reviewTab = 0, searchTab = 1, toolsTab = 2;

// Locked on the left and the right, a control gets wider with the window instead of moving.
const platform::Locks widening = platform::lockedTopLeft | platform::Lock::Right;

// What a search row is called after its caption: without the colon that ends some captions.
QString searchRowName(const QString &caption)
{
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // Trimmed again because a blank may stand before the colon: "Version :" becomes "Version " and
    // then "Version".
    return name.trimmed();
}

// One row of the upper area: its caption label, its caption and the value label beside it (-1 for the
// row of stars).
struct UpperRow {
    // An index into L, while `value` is an index into LA; the two arrays are numbered
    // independently.
    int caption;
    QString text;
    int value;
};

} // namespace

void W2::createControls()
{
    setKind(Kind::Floating);
    setPlacement(Placement::OverActiveWindow);
    setContentSize(400, 600);
    setMinimumContentSize(400, 600);
    setMaximumContentSize(32000, 32000);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);
    addUpperArea();
    addStars();
    addTabs();
    bindHandlers();
}

void W2::addUpperArea()
{
    // Listed in screen order, top to bottom; the numbers are control indices and need not ascend.
    const UpperRow rows[] = {
        {0, ZQ::app_title_(), 5},           {1, ZQ::app_author_(), 4},   {2, QStringLiteral("ID : "), 1},
        {3, QStringLiteral("Code : "), 0},  {11, ZQ::app_country_(), 7}, {4, ZQ::app_rating_(), -1},
        {7, ZQ::app_store_(), 8},           {6, QStringLiteral("Version :"), 3},
    };
    int top = 5;
    for (const UpperRow &row : rows) {
        // The rating caption may be wider because no label stands beside it: 5 + 73 ends at 78,
        // where the first star begins.
        L.add(row.caption, QRect(5, top, row.caption == 4 ? 73 : 60, 20)).setText(row.text);
        if (row.value >= 0)
            LA.add(row.value, QRect(78, top, 310, 20), widening);
        // Advances for the row without a value label too. The rating row is the sixth, so its top
        // is 5 + 5 * 25 = 130, which the fixed star position 132 in addStars depends on.
        top += 25;
    }
    // Never seen: it only holds the rating that the stars are drawn from.
    LA.add(ratingLabel, QRect(-106, -96, 31, 20), widening);
}

void W2::addStars()
{
    for (int k = 0; k < 5; ++k) {
        // Left edges are 78, 95, 112, 129 and 146: 16 pixels of star and a gap of one.
        platform::Canvas &star = C.add(k, QRect(78 + 17 * k, 132, 16, 16));
        star.setBackdrop(img_star_16().image());
        star.setAcceptFocus(false);
        // Hidden until a review is filled in, which shows as many stars from the left as its
        // rating.
        star.setVisible(false);
    }
}

void W2::addTabs()
{
    TP = &add<platform::TabPanel>(QStringLiteral("TP"), QRect(-5, 210, 410, 395), platform::lockedAll);
    TP->setTabCaptions({ZQ::reviews_1(), ZQ::app_search_(), ZQ::app_tools_()});

    T = &add<platform::TextArea>(QStringLiteral("T"), QRect(-1, 245, 402, 355), platform::lockedAll);
    T->setReadOnly(true);
    T->setAccessibleName(ZQ::reviews_1());
    // The text area is placed in window coordinates and then assigned to its page, as are the
    // search rows and the tools.
    TP->addToPage(reviewTab, *T);

    addSearchRows();
    addTools();
}

void W2::addSearchRows()
{
    const QString captions[searchRows] = {ZQ::author_(), QStringLiteral("ID"), ZQ::app_store_(),
                                          QStringLiteral("Version"), QStringLiteral("T + A")};
    for (int j = 0; j < searchRows; ++j) {
        // Tops run from 295 to 455 in steps of 40.
        const int top = 295 + 40 * j;
        // Caption indices 12 to 16 stay clear of the upper captions and of the notice, which use
        // numbers up to 11.
        platform::Label &caption = L.add(12 + j, QRect(j == 0 ? 14 : 15, top, 68, 20));
        caption.setText(captions[j]);
        platform::PopupMenu &engines = P.add(j, QRect(84, top + 2, 194, 18));
        caption.setCaptionOf(engines);
        // Button j must keep the number of its row, since PU_Action uses it to find the pop-up and
        // the query. Numbers 5 and 6 belong to the tools page.
        platform::PushButton &search = PU.add(j, QRect(288, top, 100, 20), widening);
        search.setCaption(ZQ::app_search_());
        // The five buttons show the same caption, so the accessible name adds the row's name to
        // tell them apart.
        search.setAccessibleName(ZQ::app_search_row_().arg(searchRowName(captions[j])));
        for (platform::Control *control : {static_cast<platform::Control *>(&caption),
                                           static_cast<platform::Control *>(&engines),
                                           static_cast<platform::Control *>(&search)})
            TP->addToPage(searchTab, *control);
    }
}

void W2::addTools()
{
    platform::PushButton &removal = PU.add(removalButton, QRect(25, 295, 350, 20), widening);
    removal.setCaption(ZQ::app_remove_reviews());
    G = &add<platform::GroupBox>(QStringLiteral("G"), QRect(25, 337, 350, 148));
    G->setCaption(ZQ::app_howto());
    // The notice is created with G as its last argument, so G has to exist first; it gets no
    // addToPage call of its own.
    platform::Label &notice = L.add(10, QRect(45, 373, 300, 90), platform::lockedTopLeft, G);
    notice.setMultiline(true);
    notice.setText(ZQ::app_notice());
    platform::PushButton &status = PU.add(statusButton, QRect(25, 506, 350, 20), widening);
    status.setCaption(ZQ::app_status());
    TP->addToPage(toolsTab, removal);
    TP->addToPage(toolsTab, *G);
    TP->addToPage(toolsTab, status);
}

void W2::bindHandlers()
{
    // Covers the labels present now; one added after this loop would have no handlers. All of them
    // share the same handlers, which pick out the few indices that react.
    for (int index : LA.indices()) {
        platform::Label &label = LA(index);
        label.onMouseDown = [this](platform::Label &pressed, int x, int y) { return LA_MouseDown(pressed, x, y); };
        label.onMouseEnter = [this](platform::Label &entered) { LA_MouseEnter(entered); };
        label.onConstructContextualMenu = [this](platform::Label &owner, platform::MenuItem &menu, int x, int y) {
            return LA_ConstructContextualMenu(owner, menu, x, y);
        };
        label.onContextualMenuAction = [this](platform::Label &owner, platform::MenuItem &item) {
            return LA_ContextualMenuAction(owner, item);
        };
    }
    for (int index : PU.indices())
        PU(index).onAction = [this](platform::PushButton &button) { PU_Action(button); };
}

void W2::Event_Open() { ZQ::m_open(2); }

void W2::Event_Close() { ZQ::m_close(2); }

bool W2::LA_MouseDown(platform::Label &label, int, int)
{
    if (label.index() == storeAddressLabel)
        ZQ::openWebPage(label.text());
    return false;
}

void W2::LA_MouseEnter(platform::Label &label)
{
    if (label.index() == storeAddressLabel)
        label.setMouseCursor(Qt::PointingHandCursor);
}

namespace {

// The copy item of a value label, empty for a label without one.
QString copyItemText(int labelIndex)
{
    // Used both to build the menu and to recognise the chosen item, so a label gains a copy item
    // by one new case here.
    switch (labelIndex) {
    case countryCodeLabel: return ZQ::copy_country_();
    case storeAddressLabel: return ZQ::copy_store_();
    default: return {};
    }
}

} // namespace

bool W2::LA_ConstructContextualMenu(platform::Label &label, platform::MenuItem &menu, int, int)
{
    const QString text = copyItemText(label.index());
    if (!text.isEmpty()) {
        auto *item = new platform::MenuItem(text);
        item->setIcon(img_copy_16().icon());
        menu.append(item);
    }
    return false;
}

bool W2::LA_ContextualMenuAction(platform::Label &label, platform::MenuItem &item)
{
    // The item is recognised by its text. The empty check keeps a label without a copy item from
    // matching an item without text.
    const QString text = copyItemText(label.index());
    if (!text.isEmpty() && item.text() == text)
        platform::setClipboardText(label.text());
    return false;
}

void W2::PU_Action(platform::PushButton &button)
{
    const int k = button.index();
    if (k >= 0 && k < searchRows) {
        // Safeguards the table lookup: a list index outside 0 to 6, such as -1, opens no page.
        const int engine = P(k).listIndex();
        if (engine >= 0 && engine < ZQ::searchEngineCount)
            ZQ::openWebPage(ZQ::searchAddress(engine, searchQuery(k)));
    } else if (k == removalButton) {
        ZQ::openWebPage(ZQ::reviewRemovalAddress());
    } else if (k == statusButton) {
        ZQ::openWebPage(ZQ::systemStatusAddress());
    }
}

namespace {

QString selectedApplicationName()
{
    const W1 *main = W1::existing();
    // Without a main window the row counts as -1, so the name comes back empty rather than a null
    // pointer being used.
    const int row = main ? main->L(1).listIndex() : -1;
    return row >= 0 ? main->L(1).cell(row, 0) : QString();
}

} // namespace

QString W2::searchQuery(int j) const
{
    // Row 3 joins the application's name and the review's version, as in "Notes version 2.1". Row
    // 4 joins title and author with a blank: "Great" and "Ann" give "Great Ann". The labels must
    // be filled before a query is read, which is why m_user sets them before the pop-up rows.
    switch (j) {
    case 0: return LA(4).text();
    case 1: return LA(1).text();
    case 2: return LA(8).text();
    case 3: return selectedApplicationName() + QStringLiteral(" version ") + LA(3).text();
    case 4: return LA(5).text() + QLatin1Char(' ') + LA(4).text();
    default: return {};
    }
}
