/*
 * Drives the platform controls from two sides, through their own setters and through the Qt
 * widgets beneath them, and checks that values, events and what is shown agree. Form gathers the
 * controls on pages, tabs and a toolbar, and Sheet has a default and a cancel button. Handlers set
 * by a test append to a list of strings, so one comparison covers the number and order of the
 * events. Every test runs with an Application of its own, and the tests' shared clean-up comes
 * before that Application goes.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui.h"
#include "support/platformscript.h"

using namespace platform;

namespace {

// A preferences-like window: a page panel with group boxes, fields, pop-ups and check boxes.
class Form : public WindowOf<Form> {
public:
    PagePanel *PP = nullptr;
    TabPanel *TP = nullptr;
    // A control array is addressed by the number given to add, not by position, and the numbers
    // may have gaps: G holds 1, 3 and 6, and T holds 0 and 2.
    ControlArray<GroupBox> G{*this, "G"};
    ControlArray<TextField> T{*this, "T"};
    ControlArray<PopupMenu> P{*this, "P"};
    ControlArray<CheckBox> C{*this, "C"};
    ControlArray<PushButton> PU{*this, "PU"};
    Label *label = nullptr;
    Canvas *canvas = nullptr;
    TextArea *area = nullptr;
    ProgressBar *bar = nullptr;
    Toolbar *TB1 = nullptr;

protected:
    // Sets the pointers above, which are null until it has run. Rectangles are in the window's
    // coordinates even for a control inside a group: T(2) lies at y 245 in a group that starts at
    // 190 and is 85 high.
    void createControls() override
    {
        setFixedContentSize(320, 400);
        TB1 = &addToolbar("TB1");
        PP = &add<PagePanel>("PP", QRect(0, 0, 320, 290), lockedAll);
        PP->setPageCount(2);
        GroupBox &g1 = G.add(1, QRect(10, 10, 300, 55));
        PP->addToPage(0, g1);
        PP->addToPage(0, T.add(0, QRect(20, 35, 280, 20), lockedTopLeft, &g1));
        GroupBox &g6 = G.add(6, QRect(10, 190, 300, 85));
        PP->addToPage(0, g6);
        // Put in the group but not added to the page itself, so it follows page 0 only through its
        // group. The page test relies on this.
        T.add(2, QRect(20, 245, 280, 20), lockedTopLeft, &g6);
        // Overlaps the corner of group 6, whose right edge is at 310, but has no parent group.
        // Disabling the group must therefore leave it enabled.
        PP->addToPage(0, C.add(1, QRect(299, 196, 20, 20)));
        GroupBox &g3 = G.add(3, QRect(10, 10, 300, 55));
        PP->addToPage(1, g3);
        P.add(0, QRect(20, 35, 255, 20), lockedTopLeft, &g3);
        PP->addToPage(1, C.add(0, QRect(280, 35, 16, 20)));
        TP = &add<TabPanel>("TP", QRect(0, 290, 320, 60));
        // The ampersand is there for the tab test, which checks that it is shown and not taken as
        // a keyboard shortcut.
        TP->setTabCaptions({"Vurova", "Search & Find", "Tools"});
        PU.add(0, QRect(10, 320, 100, 24));
        // On the second tab, so hidden until tab 1 is chosen.
        TP->addToPage(1, PU(0));
        label = &add<Label>("label", QRect(120, 320, 100, 20));
        canvas = &add<Canvas>("canvas", QRect(230, 300, 40, 40));
        area = &add<TextArea>("area", QRect(0, 350, 160, 50));
        bar = &add<ProgressBar>("bar", QRect(170, 350, 140, 20));
    }
};

// A small dialog in which Return should press Add and Escape should press Cancel. Both buttons
// share one handler that records the caption, so the list shows which key reached which button.
class Sheet : public WindowOf<Sheet> {
public:
    ControlArray<PushButton> PU{*this, "PU"};
    QStringList pressed;

protected:
    void createControls() override
    {
        setFixedContentSize(200, 100);
        PU.add(0, QRect(10, 60, 80, 24)).setCaption("Cancel");
        PU.add(1, QRect(100, 60, 80, 24)).setCaption("Add");
        PU(1).setDefault(true);
        PU(0).setCancel(true);
        for (int index : PU.indices())
            PU(index).onAction = [this](PushButton &button) { pressed << button.caption(); };
    }
};

// Types each character as a key press, Latin-1 or not.
void type(QWidget *widget, const QString &text)
{
    // QTest::keyClicks handles Latin-1 characters only. Here the key is left unknown and the
    // character travels as the event's text, which is what an editor inserts; the Arabic digit of
    // the mask test needs this.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// The caption may carry blanks around it for spacing, while the name is trimmed: " Refresh " is
// named "Refresh". The caller hands the button to a toolbar, and it then goes with the toolbar's
// window.
ToolButton *toolButton(const QString &caption, ToolButton::Style style)
{
    auto *button = new ToolButton;
    button->setCaption(caption);
    button->setName(caption.trimmed());
    button->setStyle(style);
    return button;
}

// Two toggles on the form's toolbar, Network pushed; `actions` gets the name of each button that
// raises Action.
std::pair<ToolButton *, ToolButton *> addPageToggles(Form &form, QStringList &actions)
{
    ToolButton *network = toolButton("Network", ToolButton::Style::Toggle);
    ToolButton *parameters = toolButton("Parameters", ToolButton::Style::Toggle);
    form.TB1->append(network);
    form.TB1->append(parameters);
    // The handler keeps a reference to the caller's list, which must outlive the presses.
    form.TB1->onAction = [&actions](Toolbar &, ToolButton &button) { actions << button.name(); };
    // Pushed after the handler is set, and still the tests find no "Network" in their lists:
    // pushing from code raises no Action.
    network->setPushed(true);
    return {network, parameters};
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;
    // Filled by the handlers of the running test and emptied before the next one.
    QStringList changes;

private slots:
    // QtTest calls this before each test and before each row of its data, so no row sees another's
    // events.
    void init()
    {
        app = std::make_unique<Application>();
        changes.clear();
    }
    void cleanup()
    {
        // Comes first, while the Application still exists.
        testsupport::endPlatformTest();
        app.reset();
    }

    // The change events fire for code as for the user, and only on a real change.
    void changeEventsFireOnlyForRealChanges()
    {
        // Each setter is called twice with the same value, and the second call must add nothing to
        // the list.
        Form &form = Form::get();
        form.T(0).onTextChange = [this](TextField &f) { changes << "T:" + f.text(); };
        form.P(0).onChange = [this](PopupMenu &p) { changes << QString("P:%1").arg(p.listIndex()); };
        form.C(0).onAction = [this](CheckBox &c) { changes << QString("C:%1").arg(c.value()); };
        form.PP->onChange = [this](PagePanel &p) { changes << QString("PP:%1").arg(p.value()); };
        form.area->onTextChange = [this](TextArea &a) { changes << "A:" + a.text(); };
        form.T(0).setText("a");
        form.T(0).setText("a");
        // Adding rows to the empty pop-up selects none of them, so the first event comes from
        // setListIndex.
        form.P(0).addRow("1");
        form.P(0).addRow("2");
        form.P(0).setListIndex(1);
        form.P(0).setListIndex(1);
        form.C(0).setValue(true);
        form.C(0).setValue(true);
        form.PP->setValue(1);
        form.PP->setValue(1);
        // The carriage return must come back unchanged, although the editor beneath works with
        // line feeds.
        form.area->setText("x\ry");
        form.area->setText("x\ry");
        QCOMPARE(changes, QStringList({"T:a", "P:1", "C:1", "PP:1", "A:x\ry"}));
    }

    void popupMenuKeepsNoSelectionWhenRowsAreAdded()
    {
        PopupMenu &popup = Form::get().P(0);
        popup.onChange = [this](PopupMenu &p) { changes << QString::number(p.listIndex()); };
        // A QComboBox selects its first row by itself when it was empty, so the control has to
        // undo that to stay at -1 and to keep its change event silent.
        for (const QString code : {"ae", "ag", "ai"})
            popup.addRow(code);
        QCOMPARE(popup.listIndex(), -1);
        QCOMPARE(popup.comboBox()->currentIndex(), -1);
        QCOMPARE(popup.text(), QString());
        popup.setListIndex(2);
        QCOMPARE(popup.text(), QString("ai"));
        // Removing a row above the selection moves it from 2 to 1. The text is still "ai", but the
        // index is a new one, so Change is raised.
        popup.removeRow(0);
        QCOMPARE(popup.listIndex(), 1);
        // An index past the end clears the selection instead of failing, whereas reading a row
        // past the end throws. After the removal the valid rows are 0 and 1, so list(2) is the
        // first one outside.
        popup.setListIndex(9);
        QCOMPARE(popup.listIndex(), -1);
        QCOMPARE(changes, QStringList({"2", "1", "-1"}));
        QCOMPARE(popup.list(0), QString("ag"));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, popup.list(2));
    }

    // The change starts in the combo box and not in setListIndex, so the control must pick it up
    // from the widget, raise one event and report the new index.
    void userChoiceInAPopupMenuRaisesChange()
    {
        PopupMenu &popup = Form::get().P(0);
        popup.addRow("json");
        popup.addRow("xml");
        popup.onChange = [this](PopupMenu &p) { changes << p.text(); };
        popup.comboBox()->setCurrentIndex(1); // as the user's choice does
        QCOMPARE(changes, QStringList({"xml"}));
        QCOMPARE(popup.listIndex(), 1);
    }

    void maskAcceptsDigitsUpToTheLimit_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The letters are refused, leaving 8, 0, 8, 0, 1 and 2. The mask has room for all six, but
        // the limit of 5 cuts the last.
        QTest::newRow("port") << "######" << 5 << "8a0b8012" << "80801";
        // A limit of 0 means none. The mask alone decides here and keeps 18 of the 20 digits.
        QTest::newRow("identifier") << "##################" << 0 << "12345678901234567890x" << "123456789012345678";
        QTest::newRow("no mask") << "" << 4 << "ab1cd" << "ab1c";
        // The middle character is an Arabic three, which Unicode counts as a digit; the mask takes
        // only 0 to 9.
        QTest::newRow("other digits refused") << "####" << 0 << QString::fromUtf8("1٣2") << "12";
    }
    void maskAcceptsDigitsUpToTheLimit()
    {
        QFETCH(QString, mask);
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TextField &field = Form::get().T(2);
        field.setMask(mask);
        field.setLimitText(limit);
        type(field.editor(), typed);
        QCOMPARE(field.text(), kept);
    }

    // QLineEdit leaves out its placeholder while it is centred and has the focus, so the field
    // must draw the cue in some other way. The test grabs the field with the cue and without it,
    // and the two pictures must differ.
    void cueTextShowsInAFocusedCentredField()
    {
        Form &form = Form::get();
        TextField &field = form.T(0);
        field.setCueText("612345678");
        field.setAlignment(TextField::Alignment::Center);
        field.setTextSize(40);
        form.widget()->activateWindow();
        // A field gets the keyboard focus only in an active window, so the focus is asked for
        // after this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.widget()));
        field.setFocus();
        QTRY_VERIFY(field.hasFocus());
        const QImage withCue = field.widget()->grab().toImage();
        field.setCueText("");
        const QImage withoutCue = field.widget()->grab().toImage();
        QVERIFY(withCue != withoutCue);
    }

    void pagesShowOnlyTheirControls()
    {
        Form &form = Form::get();
        // A widget counts as visible only once its window is shown, so the checks wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        QVERIFY(form.T(0).widget()->isVisible());
        QVERIFY(!form.P(0).widget()->isVisible());
        QVERIFY(form.T(2).widget()->isVisible());
        form.PP->setValue(1);
        QVERIFY(!form.T(0).widget()->isVisible());
        QVERIFY2(!form.T(2).widget()->isVisible(), "inside a group of page 0");
        QVERIFY(form.P(0).widget()->isVisible());
        QVERIFY(form.C(0).widget()->isVisible());
        // Hiding the panel hides what is on it, but visible() keeps reporting the control's own
        // setting. That is why P(0) comes back by itself when the panel does.
        form.PP->setVisible(false);
        QVERIFY(!form.P(0).widget()->isVisible());
        QVERIFY2(form.P(0).visible(), "its own setting is kept");
        form.PP->setVisible(true);
        QVERIFY(form.P(0).widget()->isVisible());
    }

    void disablingAGroupDisablesItsContentsOnly()
    {
        Form &form = Form::get();
        // As with visibility, the widget's state includes that of its parents while enabled()
        // tells the control's own setting. C(1) only overlaps the group on screen and must stay
        // usable.
        form.G(6).setEnabled(false);
        QVERIFY(!form.T(2).widget()->isEnabled());
        QVERIFY2(form.T(2).enabled(), "its own setting is kept");
        QVERIFY2(form.C(1).widget()->isEnabled(), "on the page, not in the group");
    }

    void tabsChooseTheirPage()
    {
        Form &form = Form::get();
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        form.TP->onChange = [this](TabPanel &t) { changes << QString::number(t.value()); };
        QCOMPARE(form.TP->value(), 0);
        QVERIFY(!form.PU(0).widget()->isVisible());
        auto *tabs = static_cast<QTabWidget *>(form.TP->widget());
        // Changed in the widget, as a click on the tab would do; the next change goes through
        // setValue. Both must raise the event, hence "1" and "2".
        tabs->setCurrentIndex(1);
        QVERIFY(form.PU(0).widget()->isVisible());
        form.TP->setValue(2);
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(changes, QStringList({"1", "2"}));
        // Qt reads a single ampersand in a tab's text as a shortcut mark, so the widget gets it
        // doubled while tabCaption gives the caption as it was set.
        QCOMPARE(tabs->tabText(1), QString("Search && Find"));
        QCOMPARE(form.TP->tabCaption(1), QString("Search & Find"));
    }

    void dataTextShowsAsItStands()
    {
        Form &form = Form::get();
        // The label returns the text with its carriage return, while the widget gets a line feed.
        // The plain text format keeps the tags as characters instead of making "Ann" bold.
        form.label->setText("<b>Ann</b> & Co\rline 2");
        QCOMPARE(form.label->text(), QString("<b>Ann</b> & Co\rline 2"));
        QCOMPARE(form.label->label()->textFormat(), Qt::PlainText);
        QCOMPARE(form.label->label()->text(), QString("<b>Ann</b> & Co\nline 2"));
        // A QLabel takes an ampersand as a shortcut mark only when it has a buddy. Without one the
        // text needs no doubling, unlike the captions below.
        QVERIFY(!form.label->label()->buddy());
        form.G(1).setCaption("Price & Co");
        QCOMPARE(form.G(1).groupBox()->title(), QString("Price && Co"));
        form.C(0).setCaption("Ratings & reviews");
        QCOMPARE(form.C(0).checkBox()->text(), QString("Ratings && reviews"));
        form.PU(0).setCaption("Reset & go");
        QCOMPARE(form.PU(0).button()->text(), QString("Reset && go"));
        // Qt guesses whether a tool tip is rich text from how it looks, so the brackets must be
        // escaped for the tag to show as written.
        form.label->setHelpTag("<img src=x>");
        QVERIFY(form.label->widget()->toolTip().contains("&lt;img src=x&gt;"));
        form.area->setText("<i>comment</i>");
        QCOMPARE(form.area->editor()->toPlainText(), QString("<i>comment</i>"));
    }

    void controlsInABoldGroupKeepTheirOwnFont()
    {
        Form &form = Form::get();
        // Qt passes a parent's font on to its children, so the field inside this group would turn
        // bold too unless it sets its own weight. The text size is counted in pixels.
        form.G(1).setBold(true);
        form.T(0).setTextSize(11);
        QVERIFY(form.G(1).widget()->font().bold());
        QVERIFY(!form.T(0).widget()->font().bold());
        QCOMPARE(form.T(0).widget()->font().pixelSize(), 11);
    }

    void textAreaKeepsItsTextUntilTheUserEdits()
    {
        TextArea &area = *Form::get().area;
        // Until an edit, text() returns what was set, carriage returns included, although the
        // editor holds line feeds. Once the user types, the editor's content counts, so the line
        // ends come back as line feeds.
        area.setText("\rTitle ( 5/5 )\rBy Ann");
        QCOMPARE(area.text(), QString("\rTitle ( 5/5 )\rBy Ann"));
        QCOMPARE(area.editor()->toPlainText(), QString("\nTitle ( 5/5 )\nBy Ann"));
        // Moves to the end, so that the typed character comes after "Ann".
        area.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(area.editor(), "!");
        QCOMPARE(area.text(), QString("\nTitle ( 5/5 )\nBy Ann!"));
    }

    // Words wrap at their boundaries; a run of letters far wider than the area wraps anywhere, so
    // that all of it shows and laying it out stays quick.
    void textAreaWrapsAnOverlongWordAnywhere_data()
    {
        // The length of a single word decides, not that of the text: 66,000 characters of short
        // words keep normal wrapping. A run of 1000 letters still does as well, and 1001 is the
        // first that wraps anywhere.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wrap");
        QTest::newRow("words") << QString("Fine app, works well. ").repeated(3000) << int(QTextOption::WordWrap);
        QTest::newRow("a long word") << "A " + QString(1000, 'W') << int(QTextOption::WordWrap);
        QTest::newRow("an overlong word") << "A " + QString(1001, 'W') + " B" << int(QTextOption::WrapAnywhere);
        QTest::newRow("a review's longest text") << QString(64 * 1024, 'W') << int(QTextOption::WrapAnywhere);
    }
    void textAreaWrapsAnOverlongWordAnywhere()
    {
        QFETCH(QString, text);
        QFETCH(int, wrap);
        TextArea &area = *Form::get().area;
        area.setText(text);
        QCOMPARE(int(area.editor()->wordWrapMode()), wrap);
        QCOMPARE(area.text(), text);
        // The choice is made anew for each text, so a short one after an overlong one must bring
        // back wrapping at words.
        area.setText("short");
        QCOMPARE(area.editor()->wordWrapMode(), QTextOption::WordWrap);
    }

    void progressBarKeepsItsValueWithinItsMaximum()
    {
        ProgressBar &bar = *Form::get().bar;
        bar.setMaximum(155);
        bar.setValue(120);
        // Lowering the maximum below the value pulls the value down with it, from 120 to 100.
        // Setting a value above the maximum stops at the maximum too.
        bar.setMaximum(100);
        QCOMPARE(bar.value(), 100);
        bar.setValue(500);
        QCOMPARE(bar.value(), 100);
    }

    void canvasDrawsItsBackdropThenItsPaintEvent()
    {
        Form &form = Form::get();
        QImage backdrop(40, 40, QImage::Format_ARGB32);
        backdrop.fill(Qt::blue);
        form.canvas->setBackdrop(backdrop);
        form.canvas->onPaint = [](Canvas &, Graphics &g) {
            g.setForeColor(Qt::red);
            // Paints only the left half: 20 of 40 pixels. Column 5 must then be red, which shows
            // that painting comes after the backdrop, and column 35 must still show the blue
            // beneath.
            g.fillRect(0, 0, g.width() / 2, g.height());
        };
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        const QImage shot = form.canvas->widget()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(5, 20)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(35, 20)), QColor(Qt::blue));
    }

    // A backdrop larger than the canvas (160 by 320 in 40 by 40): cut at the canvas's edges, scaled down
    // whole, or scaled down to the width and cut at the bottom. Its right edge is red, its bottom green.
    void aBackdropFitsAsAsked_data()
    {
        // Scaling whole takes the smaller of 40/160 and 40/320, which is 1/8, and gives 20 by 40
        // with the bottom edge in view. Scaling to the width takes 1/4 and gives 40 by 80, so the
        // lower half is cut off. Unscaled, the canvas shows just the top left 40 by 40, with
        // neither edge.
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("drawnWidth");
        QTest::addColumn<bool>("bottomEdgeShown");
        QTest::newRow("at its own size") << int(Canvas::BackdropFit::None) << 160 << false;
        QTest::newRow("whole") << int(Canvas::BackdropFit::Whole) << 20 << true;
        QTest::newRow("to the width") << int(Canvas::BackdropFit::Width) << 40 << false;
    }
    void aBackdropFitsAsAsked()
    {
        QFETCH(int, fit);
        QFETCH(int, drawnWidth);
        QFETCH(bool, bottomEdgeShown);
        Form &form = Form::get();
        QImage backdrop(160, 320, QImage::Format_ARGB32);
        backdrop.fill(Qt::blue);
        // Eight pixels, so that an edge is still one pixel wide at the smallest scale, 1/8.
        constexpr int edge = 8;
        for (int y = 0; y < backdrop.height(); ++y) {
            for (int x = 0; x < backdrop.width(); ++x) {
                // Red wins where the two edges meet, so the checks below keep away from that
                // corner: row 1 for the right edge, column 1 for the bottom.
                if (x >= backdrop.width() - edge)
                    backdrop.setPixelColor(x, y, Qt::red);
                else if (y >= backdrop.height() - edge)
                    backdrop.setPixelColor(x, y, Qt::green);
            }
        }
        form.canvas->setBackdrop(backdrop);
        form.canvas->setBackdropFit(Canvas::BackdropFit(fit));
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        const QImage shot = form.canvas->widget()->grab().toImage();
        QCOMPARE(shot.size(), QSize(40, 40));
        // The last column the backdrop reaches on the canvas: 39 when it is cut or fits the width,
        // and 19 when it is scaled whole. The picture starts at the left edge and is not centred.
        const int rightmost = std::min(drawnWidth, shot.width()) - 1;
        // The red edge is in view exactly when the drawn width fits, so the row drawn 160 wide
        // expects another colour at column 39.
        QCOMPARE(QColor(shot.pixel(rightmost, 1)) == QColor(Qt::red), drawnWidth <= shot.width());
        QCOMPARE(QColor(shot.pixel(1, shot.height() - 1)) == QColor(Qt::green), bottomEdgeShown);
    }

    void mouseDownReachesTheHandlerWithItsPosition()
    {
        Form &form = Form::get();
        QPoint at;
        form.label->onMouseDown = [&](Label &, int x, int y) {
            at = QPoint(x, y);
            return true;
        };
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        // The position is relative to the label, not to the window: the label lies at 120, 320 and
        // the handler still gets 7, 9.
        QTest::mouseClick(form.label->widget(), Qt::LeftButton, {}, QPoint(7, 9));
        QCOMPARE(at, QPoint(7, 9));
    }

    void defaultAndCancelButtonsAnswerReturnAndEscape()
    {
        Sheet &sheet = Sheet::get();
        sheet.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.widget()));
        // The keys go to the window and not to a button, so it is the default and cancel settings
        // that lead them to Add and Cancel.
        QTest::keyClick(sheet.widget(), Qt::Key_Return);
        QTest::keyClick(sheet.widget(), Qt::Key_Escape);
        QCOMPARE(sheet.pressed, QStringList({"Add", "Cancel"}));
    }

    void toggleButtonsOfAToolbarFormOneSelection()
    {
        QStringList actions;
        auto [network, parameters] = addPageToggles(Form::get(), actions);
        QVERIFY(network->pushed());
        // Pushing one toggle must release the other, both in its pushed() state and in the
        // widget's checked state.
        parameters->widget()->click();
        QVERIFY(parameters->pushed());
        QVERIFY(!network->pushed());
        QVERIFY(!network->widget()->isChecked());
        // A checkable Qt button would come unchecked on a second click. The toggle must stay
        // pushed, yet the click still raises Action, so the list holds "Parameters" twice.
        parameters->widget()->click();
        QVERIFY2(parameters->pushed(), "clicking the pushed toggle changes nothing");
        QCOMPARE(actions, QStringList({"Parameters", "Parameters"}));
    }

    // An assistive tool's toggle checks the button without a click: it pushes it as a click does,
    // releases the other and raises Action once; the pushed one stays pushed.
    void anAssistiveToggleActsAsAClick()
    {
        QStringList actions;
        auto [network, parameters] = addPageToggles(Form::get(), actions);
        // Goes through the accessibility interface, which changes the checked state without the
        // widget's click signal. A control that listened to clicks alone would miss it.
        const auto toggle = [](ToolButton &button) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button.widget());
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };
        toggle(*parameters);
        QVERIFY(parameters->pushed() && parameters->widget()->isChecked());
        QVERIFY(!network->pushed() && !network->widget()->isChecked());
        // Repeats the toggle on the pushed button. The check must be put back, and unlike a second
        // click this raises no further Action.
        toggle(*parameters);
        QVERIFY(parameters->pushed() && parameters->widget()->isChecked());
        QCOMPARE(actions, QStringList({"Parameters"}));
        // Code may still release the pushed toggle.
        parameters->setPushed(false);
        // Releasing from code is allowed and silent: the list keeps its single entry.
        QVERIFY(!parameters->widget()->isChecked());
        QCOMPARE(actions, QStringList({"Parameters"}));
    }

    // The tool tip shows the help tag as it stands; assistive tools get it as plain text, not the
    // tool tip's rich text.
    void assistiveToolsGetTheHelpTagAsPlainText_data()
    {
        QTest::addColumn<QString>("helpTag");
        QTest::addColumn<QString>("description");
        QTest::newRow("a word") << "Network" << "Network";
        QTest::newRow("a sentence") << "Add an application." << "Add an application.";
        QTest::newRow("what looks like markup") << "<p>Price</p> & <b>Co</b>" << "<p>Price</p> & <b>Co</b>";
        // The carriage return reaches assistive tools as a line feed.
        QTest::newRow("two lines") << "Refresh reviews\rof the application." << "Refresh reviews\nof the application.";
    }
    void assistiveToolsGetTheHelpTagAsPlainText()
    {
        QFETCH(QString, helpTag);
        QFETCH(QString, description);
        Form &form = Form::get();
        // The help tag is tested on a toolbar button and on a push button in the window, which
        // must give the same description.
        ToolButton *add = toolButton(" Add ", ToolButton::Style::Push);
        form.TB1->append(add);
        add->setHelpTag(helpTag);
        form.PU(0).setHelpTag(helpTag);
        // The cast gives both entries of the list one type, without which the loop does not
        // compile.
        for (QWidget *widget : {static_cast<QWidget *>(add->widget()), form.PU(0).widget()}) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Description), description);
            // A plain description must not be had by giving up the tool tip.
            QVERIFY(!widget->toolTip().isEmpty());
        }
    }

    // A name given to a label stays whatever text it shows; without one, it is named by its text as
    // written.
    void aLabelKeepsTheNameItWasGiven_data()
    {
        QTest::addColumn<bool>("wrapsAtBlanksOnly");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("name");
        QTest::newRow("given, on one line") << false << "Price" << "Price";
        QTest::newRow("given, wrapping at blanks") << true << "Price" << "Price";
        // An empty given name counts as none, so the label's text becomes its name. The slash
        // offers a line break that is not at a blank; whichever way the label wraps, the name must
        // be the text as written.
        QTest::newRow("none, on one line") << false << "" << "12/3 EUR";
        QTest::newRow("none, wrapping at blanks") << true << "" << "12/3 EUR";
    }
    void aLabelKeepsTheNameItWasGiven()
    {
        QFETCH(bool, wrapsAtBlanksOnly);
        QFETCH(QString, givenName);
        QFETCH(QString, name);
        Form &form = Form::get();
        // Given before the text is set, so that setting the text afterwards would show if it
        // overwrote the name.
        form.label->setAccessibleName(givenName);
        form.label->setMultiline(wrapsAtBlanksOnly);
        form.label->setWrapsAtBlanksOnly(wrapsAtBlanksOnly);
        form.label->setText("12/3 EUR");
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form.label->label());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Assistive tools find a control's caption beside it, as written, "&" included.
    void aCaptionNamesItsControlAsWritten()
    {
        Form &form = Form::get();
        form.label->setText("Price & Co");
        // Ties the label to the text area as its caption. The area's accessibility interface must
        // then list the label among its relations, and the ampersand must appear once, not
        // doubled.
        form.label->setCaptionOf(*form.area);
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(form.area->widget());
        QVERIFY(area);
        QStringList captions;
        for (const auto &[caption, relation] : area->relations(QAccessible::Label))
            captions << caption->text(QAccessible::Name);
        QCOMPARE(captions, QStringList({"Price & Co"}));
        // The text changes after the label has become a caption, and its accessible name must
        // follow.
        form.label->setText("R & D");
        QCOMPARE(QAccessible::queryAccessibleInterface(form.label->label())->text(QAccessible::Name), QString("R & D"));
    }

    void dropDownButtonsReportTheirMenusChoices()
    {
        Form &form = Form::get();
        ToolButton *refresh = toolButton(" Refresh ", ToolButton::Style::DropDown);
        auto *menu = new MenuItem;
        menu->append("Refresh application");
        // This entry takes an index as well, so "Refresh reviews & more" is item 2.
        menu->append("-");
        menu->append("Refresh reviews & more");
        refresh->setDropDownMenu(menu);
        ToolButton *add = toolButton("Add", ToolButton::Style::Push);
        form.TB1->append(add);
        // "Add" is already at index 0, so inserting at 1 places the drop-down after it, and
        // removing item 0 at the end leaves the drop-down alone.
        form.TB1->insert(1, refresh);
        QCOMPARE(form.TB1->item(1), refresh);
        QStringList events;
        form.TB1->onAction = [&](Toolbar &, ToolButton &button) { events << "action " + button.name(); };
        form.TB1->onDropDownMenuAction = [&](Toolbar &, ToolButton &button, MenuItem &item) {
            events << "menu " + button.name() + ": " + item.text();
        };
        // Pressing a drop-down button raises Action for the button itself; choosing from its menu
        // raises the other event, with the chosen item.
        refresh->press();
        menu->item(2)->choose();
        add->press();
        QCOMPARE(events, QStringList({"action Refresh", "menu Refresh: Refresh reviews & more", "action Add"}));
        QCOMPARE(refresh->widget()->text(), QString(" Refresh "));
        // With this mode a click anywhere on the button opens the menu.
        QCOMPARE(refresh->widget()->popupMode(), QToolButton::InstantPopup);
        // A push button must not open a menu, so the change of style takes the menu off the
        // widget.
        refresh->setStyle(ToolButton::Style::Push);
        QCOMPARE(refresh->widget()->menu(), nullptr);
        form.TB1->remove(0);
        QCOMPARE(form.TB1->count(), 1);
        QCOMPARE(form.TB1->item(0), refresh);
    }

    // Handlers are called from within Qt's signals and events, through which an exception must not
    // travel. The platform catches it, passes its text to the reporter and lets the setter finish.
    void anExceptionLeavingAHandlerIsReportedNotPropagated()
    {
        QStringList reported;
        testing::setHandlerErrorReporter([&](const QString &what) { reported << what; });
        CheckBox &box = Form::get().C(0);
        box.onAction = [](CheckBox &) { throw MissingObject("W6 does not exist"); };
        box.setValue(true);
        // Called before the checks, since a failing check returns at once and the reporter refers
        // to the local list.
        testsupport::installPlatformTestDefaults();
        QCOMPARE(reported, QStringList({"W6 does not exist"}));
        // The value was set before the handler threw and is not taken back.
        QVERIFY(box.value());
    }

    void toolButtonsGoWithTheirWindow()
    {
        // A QPointer turns null when its object is destroyed, which lets the test see the end of a
        // button it does not own.
        QPointer<ToolButton> button = toolButton("Add", ToolButton::Style::Push);
        Form::get().TB1->append(button);
        Form::get().close();
        // Qt carries out a deferred deletion only when its event is handled. No event loop runs
        // here, so these events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(button.isNull());
    }
};
ZQ_TEST(ControlsTest)

#include "controls_test.moc"
