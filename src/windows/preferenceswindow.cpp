/*
 * Fills the preferences window from the shared ZQ variables and writes the user's changes straight
 * back to them. Creation makes the toolbar, then the controls, then binds the handlers, so values
 * set while building reach no variable. Opening runs through ZQ::m_open(8) to m_open_8, which adds
 * the tool buttons and calls showPreferences; closing runs through ZQ::m_close(8) to m_close_8,
 * which keeps the page-limit row. While showing_ is set, the text, pop-up and check box handlers
 * return without writing.
 */
#include "windows/preferenceswindow.h"

#include <algorithm>

#include "activitylog/logfile.h"
#include "activitylog/logwindow.h"
#include "buildsettings.h"
#include "platform/thread.h"
#include "shell/opening.h"
#include "shell/pictures.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace {

constexpr int networkPage = 0;
constexpr int parametersPage = 1;

// Indices of the control sets.
constexpr int urlGroup = 1, lookupGroup = 0, httpGroup = 5, proxyGroup = 6;
constexpr int pagesGroup = 3, methodGroup = 7, countryGroup = 8, resetGroup = 4;
constexpr int urlField = 0, lookupField = 1, portField = 2, proxyAddressField = 3;
constexpr int pagesPopup = 0, httpPopup = 1, methodPopup = 2, countryPopup = 3;
constexpr int pagesBox = 0, proxyBox = 1;
constexpr int resetPreferencesButton = 0, resetLogsButton = 1;

// These numbers must follow the order of the addRow calls in addControls, because the handlers
// compare listIndex() with them.
constexpr int http10Row = 0, http11Row = 1;
constexpr int jsonRow = 0, xmlRow = 1;

constexpr int controlTextSize = 11;

const QString lookupDefault = QStringLiteral("lookup?id=");

// Each group is 300 wide at x = 10; a control in it is 280 by 20 at x = 20, 25 below the group's top.
QRect groupBounds(int top, int height) { return {10, top, 300, height}; }
QRect rowBounds(int top, int width = 280) { return {20, top, width, 20}; }

// The text field's preference variable.
QString &textPreference(int field)
{
    switch (field) {
    case urlField: return ZQ::str8;
    case lookupField: return ZQ::str9;
    case portField: return ZQ::str5;
    default: return ZQ::str6;
    }
}

// The stored main-country row when it names a row; otherwise the row of the stored code, or the first.
int countryRow(const platform::PopupMenu &countries)
{
    if (ZQ::in6 >= 0 && ZQ::in6 < countries.listCount())
        return int(ZQ::in6);
    // indexOf gives -1 for a code that is not in ar1, which max turns into row 0.
    return std::max(0, int(ZQ::ar1.indexOf(ZQ::str1)));
}

// A stored page-limit row held within the pop-up's rows.
int pagesRow(const platform::PopupMenu &pages, qint64 stored)
{
    // With ten rows, a stored 12 becomes 9 and -3 becomes 0. The inner max keeps the upper bound
    // at 0 for an empty pop-up, since clamp needs bounds in order.
    return int(std::clamp<qint64>(stored, 0, std::max(0, pages.listCount() - 1)));
}

template <class C>
C &sized(C &control)
{
    control.setTextFont(QStringLiteral("System"));
    control.setTextSize(controlTextSize);
    return control;
}

} // namespace

void W8::createControls()
{
    setTitle(ZQ::preferences_());
    setFixedContentSize(320, 290);
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);
    setClosesOnEscape(true);
    TB1 = &addToolbar(QStringLiteral("TB1"));
    addControls();
    // This walks the indices present at the moment, so a control added after it would have no
    // handler.
    bindHandlers();
}

// The controls in their state at creation, before any handler is bound: the opening step fills them.
void W8::addControls()
{
    PP = &add<platform::PagePanel>(QStringLiteral("PP"), QRect(0, 0, 320, 290));
    PP->setPageCount(2);

    // Only the group box is put on a page here; the controls inside name it as their parent
    // instead.
    const auto addGroup = [this](int index, int page, int top, int height, const QString &caption) -> platform::GroupBox & {
        platform::GroupBox &group = G.add(index, groupBounds(top, height));
        group.setCaption(caption);
        PP->addToPage(page, group);
        return group;
    };
    platform::GroupBox &url = addGroup(urlGroup, networkPage, 10, 55, QStringLiteral("URL"));
    platform::GroupBox &lookup = addGroup(lookupGroup, networkPage, 70, 55, QStringLiteral("Lookup ID"));
    platform::GroupBox &http = addGroup(httpGroup, networkPage, 130, 55, QStringLiteral("HTTP"));
    platform::GroupBox &proxy = addGroup(proxyGroup, networkPage, 190, 85, ZQ::pref_http_proxy_());
    platform::GroupBox &pages = addGroup(pagesGroup, parametersPage, 10, 55, ZQ::pref_number_max());
    platform::GroupBox &method = addGroup(methodGroup, parametersPage, 70, 55, ZQ::method_title_());
    platform::GroupBox &country = addGroup(countryGroup, parametersPage, 130, 55, ZQ::country_main_());
    platform::GroupBox &reset = addGroup(resetGroup, parametersPage, 190, 88, ZQ::pref_reset_());

    // Made in reading order, which the Tab key follows: top to bottom, left to right.
    sized(T.add(urlField, rowBounds(35), platform::lockedTopLeft, &url));
    sized(T.add(lookupField, rowBounds(95), platform::lockedTopLeft, &lookup));
    platform::PopupMenu &httpPath = sized(P.add(httpPopup, rowBounds(155), platform::lockedTopLeft, &http));
    httpPath.addRow(QStringLiteral("http 1.0"));
    httpPath.addRow(QStringLiteral("http 1.1"));
    httpPath.setListIndex(http11Row);
    // It sits over the proxy group's corner but belongs to the page, so it stays usable when the group is not.
    platform::CheckBox &proxyOn = C.add(proxyBox, QRect(299, 196, 20, 20));
    PP->addToPage(networkPage, proxyOn);
    proxyOn.setAccessibleName(ZQ::pref_http_proxy_()); // the group it turns on
    proxyOn.setEnabled(false);
    sized(T.add(proxyAddressField, rowBounds(215), platform::lockedTopLeft, &proxy))
        .setCueText(ZQ::pref_http_proxy_adress());
    platform::TextField &port = sized(T.add(portField, rowBounds(245), platform::lockedTopLeft, &proxy));
    port.setCueText(QStringLiteral("Port"));
    port.setMask(QStringLiteral("######"));
    port.setLimitText(5);

    platform::PopupMenu &pageLimit = sized(P.add(pagesPopup, rowBounds(35, 255), platform::lockedTopLeft, &pages));
    // Rows start at 0 and pages at 1, so ZQ::in10 holds one less than the number shown: choosing
    // "3" stores 2.
    for (int page = 1; page <= 10; ++page)
        pageLimit.addRow(QString::number(page));
    pageLimit.setListIndex(0);
    pageLimit.setEnabled(false);
    C.add(pagesBox, QRect(280, 35, 16, 20), platform::lockedTopLeft, &pages);
    platform::PopupMenu &format = sized(P.add(methodPopup, rowBounds(95), platform::lockedTopLeft, &method));
    format.addRow(QStringLiteral("json"));
    format.addRow(QStringLiteral("xml"));
    format.setListIndex(jsonRow);
    sized(P.add(countryPopup, rowBounds(155), platform::lockedTopLeft, &country));
    sized(PU.add(resetPreferencesButton, rowBounds(215), platform::lockedTopLeft, &reset))
        .setCaption(ZQ::pref_reset_pref());
    sized(PU.add(resetLogsButton, rowBounds(245), platform::lockedTopLeft, &reset)).setCaption(ZQ::pref_reset_logs());
}

void W8::bindHandlers()
{
    TB1->onAction = [this](TB &toolbar, platform::ToolButton &item) { TB1_Action(toolbar, item); };
    PP->onChange = [this](platform::PagePanel &panel) { PP_Change(panel); };
    for (int index : T.indices())
        T(index).onTextChange = [this](platform::TextField &field) { T_TextChange(field); };
    for (int index : P.indices())
        P(index).onChange = [this](platform::PopupMenu &popup) { P_Change(popup); };
    for (int index : C.indices())
        C(index).onAction = [this](platform::CheckBox &box) { C_Action(box); };
    for (int index : PU.indices())
        PU(index).onAction = [this](platform::PushButton &button) { PU_Action(button); };
}

void W8::Event_Open() { ZQ::m_open(8); }

void W8::Event_Close() { ZQ::m_close(8); }

void W8::TB1_Action(TB &, platform::ToolButton &item)
{
    // m_open_8 names the buttons with these same texts; if the two places differ, a press does
    // nothing.
    const QString name = item.name();
    if (name == ZQ::pref_network_())
        PP->setValue(networkPage);
    else if (name == ZQ::pref_parameters_())
        PP->setValue(parametersPage);
}

void W8::PP_Change(platform::PagePanel &panel)
{
    // Keeps the toolbar in step when code changes the page, as resetPreferences does. A null
    // button is skipped.
    if (platform::ToolButton *button = panel.value() == networkPage ? ZQ::tb13 : ZQ::tb14)
        button->setPushed(true);
}

void W8::T_TextChange(platform::TextField &field)
{
    if (!showing_)
        textPreference(field.index()) = field.text();
}

void W8::P_Change(platform::PopupMenu &popup)
{
    const int row = popup.listIndex();
    // A negative row means no selection and must not reach the variables. Returning during
    // showPreferences also skips the enabling rules, which it applies once at its end.
    if (row < 0 || showing_)
        return;
    switch (popup.index()) {
    case pagesPopup:
        ZQ::in10 = row;
        break;
    case httpPopup:
        ZQ::b2 = row == http11Row;
        break;
    case methodPopup:
        // b3 and str7 hold one choice in two forms and must change together: row 0 gives true and
        // "json", row 1 gives false and "xml".
        ZQ::b3 = row == jsonRow;
        ZQ::str7 = ZQ::b3 ? QStringLiteral("json") : QStringLiteral("xml");
        break;
    case countryPopup:
        // Both are set because countryRow tries in6 first and uses str1 only when in6 names no
        // row.
        ZQ::str1 = popup.text();
        ZQ::in6 = row;
        break;
    default:
        break;
    }
    applyEnablingRules();
}

void W8::C_Action(platform::CheckBox &box)
{
    if (showing_)
        return;
    if (box.index() == pagesBox) {
        ZQ::b6 = box.value();
        // Unticking leaves the pop-up's row alone: with "5" chosen, in10 goes from 4 to 0, and
        // ticking again brings back 4.
        ZQ::in10 = ZQ::b6 ? P(pagesPopup).listIndex() : 0;
    } else if (box.index() == proxyBox) {
        ZQ::b1 = box.value();
    }
    applyEnablingRules();
}

void W8::PU_Action(platform::PushButton &button)
{
    if (button.index() == resetPreferencesButton)
        resetPreferences();
    else if (button.index() == resetLogsButton)
        resetLogs();
}

// Reads the controls, not the variables, so it must run after they have their new values. Nothing
// here clears the proxy tick: with it set, going from "http 1.0" to "http 1.1" disables the box
// and its group, and going back enables both again.
void W8::applyEnablingRules()
{
    const bool http10 = P(httpPopup).listIndex() == http10Row;
    P(pagesPopup).setEnabled(C(pagesBox).value());
    C(proxyBox).setEnabled(http10);
    G(proxyGroup).setEnabled(http10 && C(proxyBox).value());
}

// Back to the values the start-up takes for missing keys, through the controls, whose handlers set
// the variables. Nothing is stored: the quit does that.
void W8::resetPreferences()
{
    T(urlField).setText(QString::fromUtf8(buildsettings::storeUrl));
    T(lookupField).setText(lookupDefault);
    T(portField).setText(QString());
    T(proxyAddressField).setText(QString());
    // Assigned directly as well, so the result does not depend on whether a control set to the
    // value it already shows reports a change.
    ZQ::str6.clear();
    ZQ::str5.clear();
    ZQ::str8 = T(urlField).text();
    ZQ::str9 = T(lookupField).text();
    P(pagesPopup).setListIndex(0);
    P(httpPopup).setListIndex(http11Row);
    P(methodPopup).setListIndex(jsonRow);
    ZQ::str7 = QStringLiteral("json");
    ZQ::b3 = true;
    C(pagesBox).setValue(false);
    C(proxyBox).setValue(false);
    PP->setValue(networkPage);
    // Without a default country, str1 and in6 stay as they were. They are set before the row is
    // chosen because countryRow reads both.
    if (const std::optional<ZQ::MainCountry> country = ZQ::defaultMainCountry()) {
        ZQ::str1 = country->code;
        ZQ::in6 = country->index;
    }
    P(countryPopup).setListIndex(countryRow(P(countryPopup)));
    applyEnablingRules();
}

void W8::resetLogs()
{
    if (!ZQ::W7B)
        W7::get().show();
    ZQ::message_remove_logs();
}

void W8::showPreferences()
{
    // Filling the country pop-up, for instance, could otherwise overwrite str1 and in6 before they
    // have been shown.
    showing_ = true;
    T(urlField).setText(ZQ::str8);
    T(lookupField).setText(ZQ::str9);
    T(portField).setText(ZQ::str5);
    T(proxyAddressField).setText(ZQ::str6);
    platform::PopupMenu &countries = P(countryPopup);
    // Rows are appended without clearing, so the pop-up has to be empty, as addControls leaves it.
    // showing_ stays set across the yields.
    for (int code = 0; code < ZQ::ar1.size(); ++code) {
        countries.addRow(ZQ::ar1[code]);
        platform::yield();
    }
    // Chosen only after the loop, since countryRow tests in6 against the number of rows.
    countries.setListIndex(countryRow(countries));
    C(pagesBox).setValue(ZQ::b6);
    C(proxyBox).setValue(ZQ::b1);
    P(methodPopup).setListIndex(ZQ::b3 ? jsonRow : xmlRow);
    P(httpPopup).setListIndex(ZQ::b2 ? http11Row : http10Row);
    platform::PopupMenu &pages = P(pagesPopup);
    // The row comes from the stored number, 0 when missing, not from the present in10. A stored 12
    // leaves both in10 and the pop-up at 9.
    ZQ::in10 = pagesRow(pages, ZQ::get_number(QStringLiteral("pages"), 0));
    pages.setListIndex(int(ZQ::in10));
    showing_ = false;
    applyEnablingRules();
}

namespace ZQ {

void m_open_8()
{
    W8 &window = W8::get();
    tb13 = newToolButton(platform::ToolButton::Style::Toggle, pref_network_(), pref_network_(), img_network_32());
    tb14 = newToolButton(platform::ToolButton::Style::Toggle, pref_parameters_(), pref_parameters_(),
                         img_vurova_quorvane_32());
    window.TB1->append(tb13);
    window.TB1->append(tb14);
    tb13->setPushed(true);
    window.showPreferences();
}

void m_close_8()
{
    // No selection is stored as row 0. The next opening reads this number back in showPreferences.
    in10 = std::max(0, W8::get().P(pagesPopup).listIndex());
    set_number(QStringLiteral("pages"), in10);
}

} // namespace ZQ
