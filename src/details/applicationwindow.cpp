/*
 * Builds the application window W5 and answers its clicks. A page panel holds two pages, one with
 * the picture and the property list, the other with the description and release notes, and the
 * toolbar toggles switch between them. createControls makes the pages and binds the handlers,
 * m_open_5 adds the toggles, and fillApplicationDetails supplies the contents. Clicks on certain
 * property rows open web pages, so the handlers here depend on the row order used there.
 */
#include "details/applicationwindow.h"

#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "shell/weblinks.h"
#include "windows/windowmanager.h"

namespace {

// Serves as the group's caption and as the button name TB1_Action looks for; m_open_5 must create
// its button with the same text or the click is ignored.
const QString descriptionName = QStringLiteral("Description");
constexpr int textSize = 12;

// Text and background colours are set together, so the text stays black on white even where the
// system's own colours are dark.
void setUpTextArea(platform::TextArea &area)
{
    area.setReadOnly(true);
    area.setTextSize(textSize);
    area.setTextColor(Qt::black);
    area.setBackColor(Qt::white);
}

} // namespace

void W5::createControls()
{
    setKind(Kind::Document);
    setFixedContentSize(1024, 512);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize);
    setBackgroundColor(QColor(0xC0, 0xC0, 0xC0));
    TB1 = &addToolbar<TB>(QStringLiteral("TB1"));
    P = &add<platform::PagePanel>(QStringLiteral("P"), QRect(0, 0, 1024, 512));
    P->setPageCount(2);
    // The window starts on the property page, in step with m_open_5, which pushes tb9.
    P->setValue(propertyPage);
    addDescriptionPage();
    addPropertyPage();
    // Comes last because the handlers are attached through TB1, C and L, which are null until the
    // steps above have created them.
    bindHandlers();
}

void W5::addDescriptionPage()
{
    platform::GroupBox &description = G.add(0, QRect(10, 10, 492, 492));
    description.setCaption(descriptionName);
    // The bounds share their origin with the group's: 15 to 497 across lies 5 pixels inside the
    // group's 10 to 502, and the top is 20 pixels down to clear the caption.
    setUpTextArea(T.add(0, QRect(15, 30, 482, 467), platform::lockedTopLeft, &description));
    platform::GroupBox &notes = G.add(1, QRect(512, 10, 502, 492));
    notes.setCaption(ZQ::app_releasenotes());
    setUpTextArea(T.add(1, QRect(517, 30, 492, 467), platform::lockedTopLeft, &notes));
    // The text areas were created inside their groups, so adding the groups puts them on the page
    // as well.
    P->addToPage(descriptionPage, description);
    P->addToPage(descriptionPage, notes);
}

void W5::addPropertyPage()
{
    C = &add<platform::Canvas>(QStringLiteral("C"), QRect(0, 0, 512, 512));
    C->setAcceptFocus(false);
    C->setTransparent(false);
    // Its top border lies above the content area.
    L = &add<platform::ListBox>(QStringLiteral("L"), QRect(512, -2, 512, 514));
    L->setColumnCount(2);
    L->setHasHeading(false);
    L->setColumnWidths(QStringLiteral("50%,50%"));
    L->setColumnsResizable(false);
    L->setTextSize(textSize);
    L->setScrollBarAlwaysShown(true);
    L->setAccessibleName(ZQ::application_()); // the page's name
    P->addToPage(propertyPage, *C);
    P->addToPage(propertyPage, *L);
}

void W5::bindHandlers()
{
    TB1->onAction = [this](TB &toolbar, platform::ToolButton &button) { TB1_Action(toolbar, button); };
    C->onMouseDown = [this](platform::Canvas &canvas, int x, int y) { return C_MouseDown(canvas, x, y); };
    L->onChange = [this](platform::ListBox &list) { L_Change(list); };
    L->onCellClick = [this](platform::ListBox &list, int row, int column, int x, int y) {
        return L_CellClick(list, row, column, x, y);
    };
}

void W5::Event_Open() { ZQ::m_open(5); }

void W5::Event_Close() { ZQ::m_close(5); }

// The buttons are told apart by name: the first is named in the interface language, the second not.
void W5::TB1_Action(TB &, platform::ToolButton &button)
{
    if (button.name() == ZQ::application_()) {
        // The toggle is pushed again so that a click on the one already down does not release it
        // while its page is showing.
        if (ZQ::tb9)
            ZQ::tb9->setPushed(true);
        P->setValue(propertyPage);
    } else if (button.name() == descriptionName) {
        if (ZQ::tb10)
            ZQ::tb10->setPushed(true);
        P->setValue(descriptionPage);
    }
}

bool W5::C_MouseDown(platform::Canvas &, int, int) { return false; }

// One row stays selected once the list was touched, and never the empty separator row.
void W5::L_Change(platform::ListBox &list)
{
    // An empty list has no row to select, and fillList empties the list before refilling it.
    if (list.listCount() == 0)
        return;
    const int row = list.listIndex();
    // A click on the separator, row 11, moves on to row 12, the artist. The step to row + 1 stays
    // inside the list because the separator is not the last row.
    if (row >= 0 && list.cell(row, 0).isEmpty())
        list.setListIndex(row + 1);
    // A lost selection, index -1, falls back to the first row.
    if (list.listIndex() < 0)
        list.setListIndex(0);
}

// Rows 0, 2 and 12 open the pages of the application selected in the main window now; row 14 the
// seller address it shows.
bool W5::L_CellClick(platform::ListBox &list, int row, int column, int, int)
{
    // Column 0 holds the labels; the links belong to the values in column 1.
    if (column != 1)
        return false;
    // The row constants must match the order of the pairs built by properties. The seller address
    // is read from the cell, so it stays the one filled in with the window, including the str10
    // put there when the application had none.
    switch (row) {
    case applicationRow: ZQ::openWebPage(ZQ::str15); break;
    case categoryRow: ZQ::openWebPage(ZQ::str12); break;
    case artistRow: ZQ::openWebPage(ZQ::str10); break;
    case sellerUrlRow: ZQ::openWebPage(list.cell(row, column)); break;
    default: break;
    }
    return false;
}

namespace ZQ {

void m_open_5()
{
    W5 &window = W5::get();
    // tb9 starts without a picture because its icon is the application's own, set by
    // fillApplicationDetails; tb10 has a fixed one.
    tb9 = newToolButton(platform::ToolButton::Style::Toggle, application_(), application_(), platform::Picture());
    tb10 = newToolButton(platform::ToolButton::Style::Toggle, QStringLiteral("Description"),
                         QStringLiteral("Description"), img_application_32());
    window.TB1->append(tb9);
    window.TB1->append(tb10);
    tb9->setPushed(true);
}

} // namespace ZQ
