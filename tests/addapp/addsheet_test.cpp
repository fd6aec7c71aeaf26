/*
 * Drives the sheet for adding an application through its real widgets and checks what the user,
 * the keyboard and assistive tools meet there. A test first builds a StoreFixture, which supplies
 * the program's files, dialogs and store, then opens the sheet with ZQ::message_add_app() and
 * reads it through W3::get(). The fixture has to exist before the command runs, and cleanup()
 * drops it after each test or data row. Tests that depend on wording build the fixture with a
 * language; the others go through start(). The helpers at the top read the sheet's state, close it
 * in one of three ways, or work out a label's line breaks.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

#include "addapp/addapp.h"
#include "addapp/addsheet.h"
#include "refresh/storefixture.h"
#include "shell/busy.h"
#include "shell/texts.h"
#include "support/focuschain.h"

using testsupport::StoreFixture;

namespace {

// Reads column 0 of each row in row order, so comparing the result with an expected list also
// catches a duplicate, a missing row or a changed order.
QStringList hiddenList()
{
    QStringList ids;
    const platform::ListBox &list = *W3::get().L;
    for (int row = 0; row < list.listCount(); ++row)
        ids << list.cell(row, 0);
    return ids;
}

// The two panels swap places by moving sideways: the one in view has its left edge at 0, the other
// is parked at 520, which is 20 past the sheet's width of 500. Both positions are checked, as one
// alone would not show that the other panel is out of the way.
bool formInView()
{
    W3 &sheet = W3::get();
    return sheet.RE(1).left() == 0 && sheet.RE(0).left() == 520;
}

enum class SheetClose { CancelButton, EscapeKey, WindowManager };

void closeSheet(W3 &sheet, SheetClose how)
{
    switch (how) {
    case SheetClose::CancelButton:
        sheet.PU(1).button()->click();
        break;
    case SheetClose::EscapeKey:
        sheet.widget()->activateWindow();
        // QVERIFY returns from this helper only. When the wait fails the test is marked as failed,
        // yet the caller still runs on to its own checks.
        QVERIFY(QTest::qWaitForWindowActive(sheet.widget()));
        QTest::keyClick(sheet.widget(), Qt::Key_Escape);
        break;
    case SheetClose::WindowManager: {
        QCloseEvent close;
        // sendEvent delivers the event before it returns, so the caller can check the outcome at
        // once, without spinning the event loop.
        QCoreApplication::sendEvent(sheet.widget(), &close);
        break;
    }
    }
}

// The lines of a word-wrapped label as it draws them: its text wrapped at its width in its font, each
// without the word joiners that hold its words together.
QStringList shownLines(const QLabel &label)
{
    QString text = label.text();
    // QTextLayout does not break at a newline character, only at a line separator. One character
    // replaces one character, so the positions in the text stay the same.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, since it decides
        // where the line breaks. The lines are never positioned, because only the breaks matter
        // here.
        line.setLineWidth(label.contentsRect().width());
        lines << text.sliced(line.textStart(), line.textLength()).remove(QChar(0x2060));
    }
    layout.endLayout();
    return lines;
}

} // namespace

// Lets a SheetClose be stored in a test data column and fetched again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SheetClose)

class AddSheetTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, also when a check failed and
    // returned early. A fixture is thus gone before the next one is built; without this, the
    // assignment to program_ would construct the new one while the old one still lived.
    void cleanup() { program_.reset(); }

    void theHiddenListHoldsTheFollowedIdentifiersOnce_data()
    {
        QTest::addColumn<bool>("threeApplications");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << false << QStringList();
        QTest::newRow("three") << true << QStringList{"111111111", "222222222", "333333333"};
    }
    void theHiddenListHoldsTheFollowedIdentifiersOnce()
    {
        QFETCH(bool, threeApplications);
        QFETCH(QStringList, ids);
        start(threeApplications ? StoreFixture::Files::ThreeApplications : StoreFixture::Files::None);
        ZQ::message_add_app();
        QVERIFY(W3::exists() && ZQ::W3B && ZQ::iw3 == 1);
        QCOMPARE(hiddenList(), ids);
        QVERIFY(!StoreFixture::tablesEnabled());
        W3::get().PU(1).press();
        QVERIFY(!W3::exists() && !ZQ::W3B && ZQ::iw3 == 0);
        QVERIFY(StoreFixture::tablesEnabled());
        // Opening a second time shows that the list is filled afresh: identifiers carried over
        // from the first opening would give six rows instead of three.
        ZQ::message_add_app();
        QCOMPARE(hiddenList(), ids);
    }

    void theSheetOpensOnAnEmptyFormOverTheMainWindow()
    {
        start(StoreFixture::Files::ThreeApplications);
        ZQ::message_add_app();
        W3 &sheet = W3::get();
        QVERIFY(sheet.visible());
        QCOMPARE(sheet.widget()->windowModality(), Qt::WindowModal);
        QCOMPARE(QSize(sheet.width(), sheet.height()), QSize(500, 265));
        QVERIFY(formInView());
        QCOMPARE(sheet.T->text(), QString());
        QCOMPARE(sheet.T->cueText(), QString("612345678"));
        QCOMPARE(sheet.T->limitText(), 18);
        QCOMPARE(sheet.LA(0).text(), ZQ::add_title_());
        QCOMPARE(sheet.LA(3).text(), QString("Fetching..."));
        QVERIFY(sheet.LA(1).text().contains("/id612345678\" and taking the last digits."));
        QCOMPARE(sheet.P->maximum(), 0);
        // The list lies wholly above the sheet's top edge, which is what keeps it out of sight.
        QVERIFY(sheet.L->bounds().bottom() < 0);
    }

    // The title, one line at its size, keeps a margin at both edges of the sheet.
    void theTitleStandsClearOfTheEdges_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "";
        QTest::newRow("French") << "fr";
    }
    void theTitleStandsClearOfTheEdges()
    {
        QFETCH(QString, language);
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::None, language);
        ZQ::message_add_app();
        const platform::Label &title = W3::get().LA(0);
        const int textWidth = QFontMetrics(title.label()->font()).horizontalAdvance(title.text());
        // Leaves 16 pixels on either side: in a label 500 wide, the text could take at most 468.
        QVERIFY2(textWidth <= title.width() - 2 * 16, qPrintable(QString::number(textWidth)));
    }

    // The example address of the help text lies whole on one line, whichever the language, and the whole text
    // shows; the label's text stays the text itself.
    void theExampleAddressStaysOnOneLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "";
        QTest::newRow("French") << "fr";
    }
    void theExampleAddressStaysOnOneLine()
    {
        QFETCH(QString, language);
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::None, language);
        ZQ::message_add_app();
        const platform::Label &help = W3::get().LA(1);
        QVERIFY(QTest::qWaitForWindowExposed(help.label()));
        QCOMPARE(help.text(), ZQ::add_message_());
        // Takes the address from between its quotation marks in the translated text, so the test
        // needs no copy of it for each language. help.text() carries no word joiners, and
        // shownLines() removes them too, so the two can be compared.
        const QString address = QRegularExpression("\"(\\S+/id612345678)\"").match(help.text()).captured(1);
        QVERIFY(!address.isEmpty());
        const QStringList lines = shownLines(*help.label());
        // As many lines as the label draws, all of them within it and clear of the field below.
        const int textHeight = help.label()->heightForWidth(help.width());
        // Ties the computed breaks to the label's own layout: if shownLines() wrapped differently
        // from the label, the line count would not give the label's height.
        QCOMPARE(textHeight, QFontMetrics(help.label()->font()).lineSpacing() * int(lines.size()));
        QVERIFY2(textHeight <= help.height(), qPrintable(QString::number(textHeight)));
        QVERIFY(help.bounds().bottom() < W3::get().T->bounds().top());
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(address); }),
                 qPrintable(lines.join(" | ")));
    }

    // Assistive tools get the help text as written: the joiners that keep the example address whole on
    // a line are for the eye only.
    void assistiveToolsGetTheHelpTextAsWritten_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "";
        QTest::newRow("French") << "fr";
    }
    void assistiveToolsGetTheHelpTextAsWritten()
    {
        QFETCH(QString, language);
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::None, language);
        ZQ::message_add_app();
        const platform::Label &help = W3::get().LA(1);
        QVERIFY(help.label()->text().contains(QChar(0x2060))); // what the check is about
        // Qt keeps ownership of the interface it returns, so nothing is deleted here.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(help.label());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), ZQ::add_message_());
        // These kinds may be empty or hold other wording; the one rule for them is that no joiner
        // gets through.
        for (QAccessible::Text kind : {QAccessible::Description, QAccessible::Value, QAccessible::Help})
            QVERIFY2(!accessible->text(kind).contains(QChar(0x2060)), qPrintable(accessible->text(kind)));
        // Qt 6.4 gives a label that is not selectable no text interface; should one come, it reads the same.
        if (QAccessibleTextInterface *text = accessible->textInterface())
            QCOMPARE(text->text(0, text->characterCount()), ZQ::add_message_());
    }

    // The sheet shows no title: assistive tools announce it by its prompt.
    void assistiveToolsNameTheSheetByItsPrompt_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "" << "Add your application by its identifier.";
        QTest::newRow("French") << "fr" << QString::fromUtf8("Ajoutez votre application par identifiant.");
    }
    void assistiveToolsNameTheSheetByItsPrompt()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::None, language);
        ZQ::message_add_app();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(W3::get().widget());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void theFieldTakesEighteenDigitsAndNothingElse()
    {
        start(StoreFixture::Files::None);
        ZQ::message_add_app();
        QLineEdit *field = W3::get().T->editor();
        field->setFocus();
        QTest::keyClicks(field, "a1-2 b3");
        QCOMPARE(W3::get().T->text(), QString("123"));
        // Three digits are already in the field and sixteen more are typed, nineteen in all. The
        // limit of 18 drops the final 9.
        QTest::keyClicks(field, "4567890123456789");
        QCOMPARE(W3::get().T->text(), QString("123456789012345678"));
        // Refused characters are dropped silently, without a message.
        QVERIFY(shownMessages(program_->dialogs).isEmpty());
    }

    void theWholeSheetIsBlueWhicheverPanelIsInView()
    {
        start(StoreFixture::Files::None);
        ZQ::message_add_app();
        W3 &sheet = W3::get();
        // Ends with the fetching panel in view, so both directions of the move are covered: 595 -
        // 75 and 564 - 44 are both the 520 of the panels.
        for (bool fetching : {false, true}) {
            sheet.showFetchingPanel(fetching);
            const QImage shot = sheet.contentWidget()->grab().toImage();
            // Four points lie just inside the corners of the 500 by 265 sheet, the fifth low in
            // the middle. They are image pixels, and match widget coordinates at a device pixel
            // ratio of 1.
            for (const QPoint &point : {QPoint(2, 2), QPoint(497, 2), QPoint(2, 262), QPoint(497, 262), QPoint(250, 215)})
                QCOMPARE(shot.pixelColor(point), ZQ::c_blue);
            QCOMPARE(sheet.RE(0).left(), fetching ? 0 : 520);
            QCOMPARE(sheet.LA(3).left(), fetching ? 0 : 520);
            QCOMPARE(sheet.P->left(), fetching ? 75 : 595);
            QCOMPARE(sheet.T->left(), fetching ? 564 : 44);
        }
    }

    void returnAddsAndEscapeCancels()
    {
        start(StoreFixture::Files::None);
        ZQ::message_add_app();
        W3::get().widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W3::get().widget()));
        // The answer is set up before the key press, because the message is shown and answered
        // while that key is being handled.
        program_->dialogs.answerMessage(platform::MessageDialog::Button::Action);
        QTest::keyClick(W3::get().widget(), Qt::Key_Return);
        QCOMPARE(shownMessages(program_->dialogs),
                 QStringList{"There is an error ! / The identifier was not provided."});
        // The error leaves the sheet open for another try, and it is this same sheet that Escape
        // then closes.
        QVERIFY(W3::exists());
        QTest::keyClick(W3::get().widget(), Qt::Key_Escape);
        QVERIFY(!W3::exists());
        QVERIFY(program_->store.requests().isEmpty());
    }

    // The Tab key goes round the field and the two buttons, never to the sheet's list of identifiers,
    // which is never seen.
    void theTabKeyVisitsOnlyWhatIsSeen()
    {
        start(StoreFixture::Files::None);
        ZQ::message_add_app();
        W3 &sheet = W3::get();
        sheet.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.widget()));
        sheet.T->setFocus();

        const QList<QWidget *> stops = testsupport::tabStops(*sheet.widget());

        // Runs before the count is compared, so that a stray stop is reported by its class name
        // and not just as a wrong number.
        for (const QWidget *stop : stops)
            QVERIFY2(testsupport::seenOnScreen(*stop), stop->metaObject()->className());
        const QList<QWidget *> seen{sheet.T->editor(), sheet.PU(1).button(), sheet.PU(0).button()};
        for (QWidget *control : seen)
            QVERIFY(stops.contains(control));
        // With the three expected controls found above, an equal count rules out a fourth stop.
        // The order of the stops is left open.
        QCOMPARE(stops.size(), seen.size());
    }

    // However the form is closed, both main lists are usable again and drawn so.
    void theListsComeBackHoweverTheSheetCloses_data()
    {
        QTest::addColumn<SheetClose>("how");
        QTest::newRow("Cancel") << SheetClose::CancelButton;
        QTest::newRow("Escape") << SheetClose::EscapeKey;
        QTest::newRow("the window manager") << SheetClose::WindowManager;
    }
    void theListsComeBackHoweverTheSheetCloses()
    {
        QFETCH(SheetClose, how);
        start(StoreFixture::Files::None);
        ZQ::message_add_app();
        const W1 &main = W1::get();
        // Checks the starting state, without which the checks after closing would also pass if the
        // lists had never been disabled.
        QVERIFY(!main.L(0).widget()->isEnabled() && !main.L(1).widget()->isEnabled());
        closeSheet(W3::get(), how);
        QVERIFY(!W3::exists());
        // Both the list's own flag and its widget are checked, since QWidget::isEnabled() is also
        // false when a parent is disabled.
        QVERIFY(main.L(0).enabled() && main.L(0).widget()->isEnabled());
        QVERIFY(main.L(1).enabled() && main.L(1).widget()->isEnabled());
        QVERIFY(program_->store.requests().isEmpty());
    }

    void theAddCommandIsRefusedWhileBusy()
    {
        start(StoreFixture::Files::None);
        ZQ::beginFetch();
        program_->dialogs.answerMessage(platform::MessageDialog::Button::Action);
        ZQ::message_add_app();
        QVERIFY(!W3::exists());
        // The comparison covers the whole list, so the busy message must have been shown exactly
        // once and nothing else with it.
        QCOMPARE(shownMessages(program_->dialogs), QStringList{ZQ::message_busy_title() + " / " + ZQ::message_busy_()});
    }

private:
    void start(StoreFixture::Files files) { program_ = std::make_unique<StoreFixture>(files); }

    std::unique_ptr<StoreFixture> program_;
};

// The moc include below has to stay after the class: a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file.
ZQ_TEST(AddSheetTest)
#include "addsheet_test.moc"
