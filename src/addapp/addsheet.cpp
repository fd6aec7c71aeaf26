#include "addapp/addsheet.h"

#include <QApplication>

#include "addapp/addapp.h"
#include "mainwindow/mainwindow.h"
#include "platform/graphics.h"
#include "platform/thread.h"
#include "shell/menubar.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace {

constexpr int fetchingPanel = 0;
constexpr int formPanel = 1;
constexpr int sheetWidth = 500;
constexpr int sheetHeight = 265;
// The left edge of a panel out of sight, to the right of the content area.
constexpr int outOfSight = 520;
constexpr int identifierLength = 18;

} // namespace

void W3::createControls()
{
    setTitle(QString());
    setAccessibleName(ZQ::add_title_()); // its prompt
    setKind(Kind::Sheet);
    setTitleBarButtons({});
    setFixedContentSize(sheetWidth, sheetHeight);
    setVisibleAtCreation(false);
    // The sheet blocks the main window, whose menubar holds the Add item.
    if (MB_main::exists())
        takeShortcutOf(MB_main::get().named(QStringLiteral("FileMenuAdd")));

    platform::Rectangle &fetching = RE.add(fetchingPanel, QRect(outOfSight, 0, sheetWidth, sheetHeight));
    fetching.setFillColor(ZQ::c_blue);
    fetching.setBorderWidth(0);
    P = &add<platform::ProgressBar>(QStringLiteral("P"), QRect(595, 161, 350, 19), platform::lockedTopLeft, &fetching);
    P->setMaximum(0);
    P->setValue(0);
    platform::Label &caption = addLabel(3, QRect(520, 49, 500, 120), 60, fetching);
    caption.setBold(true);
    caption.setItalic(true);
    caption.setAlignment(platform::Label::Alignment::Center);
    caption.setText(ZQ::add_fetching_());

    platform::Rectangle &form = RE.add(formPanel, QRect(0, 0, sheetWidth, sheetHeight));
    form.setFillColor(ZQ::c_blue);
    form.setBorderWidth(0);
    platform::Label &title = addLabel(0, QRect(0, 5, 500, 50), 24, form);
    title.setAlignment(platform::Label::Alignment::Center);
    title.setText(ZQ::add_title_());
    // Down to just above the field: in French, with the example address whole, the text takes seven lines.
    platform::Label &help = addLabel(1, QRect(10, 60, 480, 120), 12, form);
    help.setMultiline(true);
    help.setWrapsAtBlanksOnly(true); // the example address stays whole
    help.setText(ZQ::add_message_());

    T = &add<platform::TextField>(QStringLiteral("T"), QRect(44, 182, 413, 22), platform::lockedTopLeft, &form);
    T->setMask(QString(identifierLength, QLatin1Char('#')));
    T->setCueText(QStringLiteral("612345678"));
    T->setAccessibleName(ZQ::application_id_());
    T->setAlignment(platform::TextField::Alignment::Center);

    addButton(1, QRect(160, 223, 80, 20), ZQ::cancel_(), form).setCancel(true);
    addButton(0, QRect(259, 223, 80, 20), ZQ::add_(), form).setDefault(true);

    L = &add<platform::ListBox>(QStringLiteral("L"), QRect(0, -224, 32, 32));
    L->setColumnCount(1);
    L->setHasHeading(false);
    L->keepOutOfReach();
}

platform::Label &W3::addLabel(int index, const QRect &bounds, int points, platform::Control &panel)
{
    platform::Label &label = LA.add(index, bounds, platform::lockedTopLeft, &panel);
    label.setTextSize(points);
    label.setTextColor(ZQ::c_white);
    label.setMultiline(false);
    label.setSelectable(false);
    return label;
}

platform::PushButton &W3::addButton(int index, const QRect &bounds, const QString &caption, platform::Control &panel)
{
    platform::PushButton &button = PU.add(index, bounds, platform::lockedTopLeft, &panel);
    button.setCaption(caption);
    button.onAction = [this](platform::PushButton &pressed) { PU_Action(pressed); };
    return button;
}

void W3::Event_Open() { ZQ::m_open(3); }

// The window manager may close the sheet too; the tables it disabled must not stay so.
void W3::Event_Close()
{
    ZQ::m_close(3);
    ZQ::enableMainTables();
}

// The window manager's close would drop an addition that waits for the store; Quit ends it.
bool W3::Event_CancelClose(bool appQuitting) { return !appQuitting && ZQ::addWaitsForStore(); }

void W3::Event_Paint(platform::Graphics &g)
{
    g.setForeColor(ZQ::c_blue);
    g.fillRect(0, 0, width(), height());
}

void W3::PU_Action(platform::PushButton &button)
{
    if (button.index() == 0)
        ZQ::addApplication(*this);
    else
        ZQ::cancelAddition(*this);
}

// The form out of sight takes no focus: nothing can be typed into it unseen. Return and Escape still
// reach its buttons, through their keys. Back in view, the field takes the focus the form lost.
void W3::showFetchingPanel(bool fetching)
{
    RE(fetchingPanel).setLeft(fetching ? 0 : outOfSight);
    RE(formPanel).setLeft(fetching ? outOfSight : 0);
    const bool focusInForm = RE(formPanel).widget()->isAncestorOf(QApplication::focusWidget());
    T->setAcceptFocus(!fetching);
    PU(0).setAcceptFocus(!fetching);
    PU(1).setAcceptFocus(!fetching);
    if (fetching && focusInForm)
        QApplication::focusWidget()->clearFocus();
    else if (!fetching && !widget()->isAncestorOf(QApplication::focusWidget()))
        T->setFocus();
}

namespace ZQ {

void message_add(const QString &message, const QString &explanation) { message_(message, explanation, W3::existing()); }

void limitIdentifierField() { W3::get().T->setLimitText(identifierLength); }

void listFollowedApplications()
{
    platform::ListBox &identifiers = *W3::get().L;
    const platform::ListBox &applications = W1::get().L(1);
    for (int row = 0; row < applications.listCount(); ++row) {
        identifiers.addRow(applications.cell(row, 1));
        platform::yield();
    }
}

} // namespace ZQ
