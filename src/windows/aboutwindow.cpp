/*
 * Builds a small fixed-size window with a picture and two centred labels, and opens web pages when
 * they are clicked. createControls makes the controls and connects their mouse handlers; m_open_4
 * later centres the window and writes the version, so the labels must exist by then.
 */
#include "windows/aboutwindow.h"

#include "platform/application.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "shell/weblinks.h"
#include "windows/windowmanager.h"

namespace {

constexpr int nameLabel = 0;
constexpr int versionLabel = 1;

// No leading slash, because the base address it is appended to ends with one.
const QString productPage = QStringLiteral("software/vurova-quorvane/");

platform::Label &addLabel(W4 &window, int index, const QRect &bounds, int points, bool bold)
{
    platform::Label &label = window.T.add(index, bounds);
    label.setTextFont(QStringLiteral("System"));
    label.setTextSize(points);
    label.setBold(bold);
    label.setAlignment(platform::Label::Alignment::Center);
    label.setTextColor(Qt::black);
    label.setMultiline(false);
    label.setSelectable(false);
    // The handler keeps a reference to the window, so the window must outlive its labels.
    label.onMouseDown = [&window](platform::Label &pressed, int x, int y) { return window.T_MouseDown(pressed, x, y); };
    return label;
}

} // namespace

void W4::createControls()
{
    setTitle(QString());
    setAccessibleName(ZQ::about_());
    setFixedContentSize(320, 232);
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButton::Close);
    setClosesOnEscape(true);

    C = &add<platform::Canvas>(QStringLiteral("C"), QRect(96, 20, 128, 128));
    C->setBackdrop(img_vurova_quorvane_128().image());
    C->setTransparent(true);
    C->setAcceptFocus(false);
    C->onMouseDown = [this](platform::Canvas &canvas, int x, int y) { return C_MouseDown(canvas, x, y); };

    addLabel(*this, nameLabel, QRect(96, 160, 128, 26), 15, true).setText(ZQ::str17);
    // Left without text here; m_open_4 fills it in.
    addLabel(*this, versionLabel, QRect(96, 182, 128, 36), 10, false);
}

void W4::Event_Open() { ZQ::m_open(4); }

void W4::Event_Close() { ZQ::m_close(4); }

bool W4::C_MouseDown(platform::Canvas &, int, int)
{
    ZQ::m_load(QString());
    return false;
}

bool W4::T_MouseDown(platform::Label &label, int, int)
{
    // The name leads to the product page; the version label, like the picture, leads to the site's
    // base address.
    ZQ::m_load(label.index() == nameLabel ? productPage : QString());
    return false;
}

namespace ZQ {

// A screen 1440 wide and a window 320 wide give 560; a window larger than the screen gives a
// negative origin.
int centredOrigin(int screen, int window) { return (screen - window) / 2; }

void m_open_4()
{
    W4 &about = W4::get();
    const QSize screen = platform::mainScreenSize();
    about.setLeft(centredOrigin(screen.width(), about.width()));
    about.setTop(centredOrigin(screen.height(), about.height()));
    // Without an application object the version stays empty and the label reads "Version " on its
    // first line.
    const QString version = platform::Application::exists() ? platform::Application::instance().shortVersion()
                                                           : QString();
    about.T(versionLabel).setText(QStringLiteral("Version ") + version + QLatin1Char('\r') + QStringLiteral("Palvix"));
}

} // namespace ZQ
