#include "support/harness.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include "platform/dialogscript.h"
#include "platform/messagetext.h"
#include "platform/savedialog.h"
#include "platform/ui.h"
#include "support/platformscript.h"
#include "support/realmessagebox.h"
#include "support/testcopy.h"
#include "support/virtualdisplay.h"

using namespace platform;

namespace {

class Owner : public WindowOf<Owner> {
protected:
    void createControls() override
    {
        setContentSize(300, 200);
        setTitle("Owner");
    }
};

MessageDialog question(const QString &message, const QString &explanation)
{
    MessageDialog box;
    box.message = message;
    box.explanation = explanation;
    box.cancelButton.visible = true;
    return box;
}

// Runs `body` with the script reporting failures into `failures` instead of failing the test.
void withFailuresCollected(QStringList &failures, const std::function<void()> &body)
{
    testing::startDialogScript([&failures](const QString &failure) { failures << failure; });
    body();
    testsupport::installPlatformTestDefaults();
}

// A window the size of the add sheet.
class SheetSized : public WindowOf<SheetSized> {
protected:
    void createControls() override { setContentSize(500, 265); }
};

int lineAt(const QList<qsizetype> &starts, qsizetype position)
{
    int line = 0;
    while (line + 1 < starts.size() && starts[line + 1] <= position)
        ++line;
    return line;
}

// What a box's text shows badly: a sentence over more than two lines, a line broken inside a word that
// would fit on a line, a line wider than the text.
QStringList readingFaults(const MessageText &shown)
{
    QStringList faults;
    const QString text = shown.text();
    const QList<qsizetype> starts = shown.lineStarts();
    const QFontMetricsF metrics(shown.font());
    for (int line = 0; line < starts.size(); ++line) {
        const qsizetype end = line + 1 < starts.size() ? starts[line + 1] : text.size();
        const QString lineText = text.sliced(starts[line], end - starts[line]).trimmed();
        if (metrics.horizontalAdvance(lineText) > shown.width())
            faults << QStringLiteral("wider than the text: \"%1\"").arg(lineText);
        const qsizetype wordStart = text.lastIndexOf(QRegularExpression("\\s"), starts[line]) + 1;
        const qsizetype wordEnd = text.indexOf(QRegularExpression("\\s|$"), starts[line]);
        if (line > 0 && !text.at(starts[line] - 1).isSpace() &&
            metrics.horizontalAdvance(text.sliced(wordStart, wordEnd - wordStart)) <= shown.width())
            faults << QStringLiteral("broken inside a word at \"%1\"").arg(text.mid(starts[line] - 8, 16));
    }
    // Up to a full stop, "!" or "?" before a blank or the end; dots inside addresses and paths do not end one.
    // A sentence that holds a word wider than the text takes the lines it needs.
    static const QRegularExpression sentence(QStringLiteral("\\S.*?(?:[.!?](?=\\s|$)|$)"));
    for (const QRegularExpressionMatch &match : sentence.globalMatch(text)) {
        const QStringList words = match.captured().split(QRegularExpression("\\s+"));
        if (std::any_of(words.begin(), words.end(),
                        [&](const QString &word) { return metrics.horizontalAdvance(word) > shown.width(); }))
            continue;
        const int lines = lineAt(starts, match.capturedEnd() - 1) - lineAt(starts, match.capturedStart()) + 1;
        if (lines > 2)
            faults << QStringLiteral("%1 lines: %2").arg(lines).arg(match.captured().trimmed());
    }
    return faults;
}

// The names of the box's two texts.
const QString messageName = QStringLiteral("qt_msgbox_label");
const QString explanationName = QStringLiteral("qt_msgbox_informativelabel");

// The widget that shows the box's text of that name (the hidden label of the same name aside).
QWidget *shownText(const QMessageBox &box, const QString &name)
{
    for (QWidget *widget : box.findChildren<QWidget *>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget *shownExplanation(const QMessageBox &box)
{
    return shownText(box, explanationName);
}

// What a screen reader is told of a text widget.
struct HeardText {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString text; // through the text interface
};

HeardText heard(QWidget *shown)
{
    QAccessibleInterface *accessible = shown ? QAccessible::queryAccessibleInterface(shown) : nullptr;
    if (!accessible)
        return {};
    QAccessibleTextInterface *text = accessible->textInterface();
    return {accessible->role(), accessible->text(QAccessible::Name),
            text ? text->text(0, text->characterCount()) : QString()};
}

// The names of the box's parts that a screen reader finds shown.
QStringList shownPartNames(QWidget &box)
{
    QStringList names;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    for (int index = 0; accessible && index < accessible->childCount(); ++index) {
        QAccessibleInterface *part = accessible->child(index);
        if (part && !part->state().invisible)
            names << part->text(QAccessible::Name);
    }
    return names;
}

// Drags the mouse over the text from one position to another.
void dragOver(MessageText &shown, qsizetype from, qsizetype to)
{
    QTest::mousePress(&shown, Qt::LeftButton, {}, shown.pointAt(from));
    QTest::mouseMove(&shown, shown.pointAt((from + to) / 2));
    QTest::mouseMove(&shown, shown.pointAt(to));
    QTest::mouseRelease(&shown, Qt::LeftButton, {}, shown.pointAt(to));
}

// Runs the test function now running in a copy of this program on an X display of its own, where the
// system has a selection (the offscreen platform has none).
void checkOnAnXDisplay()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QSKIP("this X display has no selection");
    if (!testsupport::VirtualDisplay::serverInstalled())
        QSKIP("no virtual display server (Xvfb) on this machine");
    testsupport::VirtualDisplay display;
    QVERIFY2(!display.name().isEmpty(), "the virtual display did not start");
    QProcessEnvironment onTheDisplay;
    onTheDisplay.insert("QT_QPA_PLATFORM", "xcb");
    onTheDisplay.insert("DISPLAY", display.name());
    testsupport::checkInACopy("DialogsTest", onTheDisplay);
}

// A text shown on its own, `width` wide.
void showAt(MessageText &shown, int width)
{
    shown.resize(width, shown.heightForWidth(width));
    shown.show();
}

// Presses Ctrl and `key` where the keyboard focus is, as the user does.
void pressControlKey(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyClick(focused, key, Qt::ControlModifier);
}

// Selects the whole text as the user does: "keys" clicks into it and presses Ctrl+A, "mouse" drags over it.
void selectWhole(QWidget &shown, const QString &how)
{
    if (how == "keys") {
        QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(1, 1));
        pressControlKey(Qt::Key_A);
    } else {
        QTest::mousePress(&shown, Qt::LeftButton, {}, QPoint(0, 1));
        QTest::mouseMove(&shown, QPoint(shown.width() / 2, shown.height() / 2));
        QTest::mouseMove(&shown, QPoint(shown.width() - 1, shown.height() - 1));
        QTest::mouseRelease(&shown, Qt::LeftButton, {}, QPoint(shown.width() - 1, shown.height() - 1));
    }
}

// Selects the whole text as the user does, then copies it with Ctrl+C.
void selectAllAndCopy(QWidget &shown, const QString &how)
{
    selectWhole(shown, how);
    pressControlKey(Qt::Key_C);
}

// Whether the text shows a selection: some of it drawn on the selection's colour.
bool showsASelection(QWidget &shown)
{
    const QImage image = shown.grab().toImage();
    const QColor active = shown.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = shown.palette().color(QPalette::Inactive, QPalette::Highlight);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == active || pixel == inactive)
                return true;
        }
    }
    return false;
}

// Right-clicks the text and clicks the item `caption` of the menu that opens.
void chooseFromContextMenu(QWidget &shown, const QString &caption)
{
    QTimer::singleShot(0, [caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text().remove('&') == caption)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        if (menu->isVisible())
            menu->close();
    });
    // Through the window, which turns a right click into a request for the menu.
    QTest::mouseClick(shown.window()->windowHandle(), Qt::RightButton, {}, shown.mapTo(shown.window(), QPoint(1, 1)));
}

using testsupport::withRealBox;

// What the program's own save dialog did when Return was pressed on a name.
struct SaveOutcome {
    bool accepted = false;
    bool open = false;
    QString chosen;
    int typeCount = 0;
};

// Shows the real save dialog over `folder` proposing `suggested`, with the type `type` selected;
// replaces the proposal with `typed` unless that is null, then presses Return in the name field.
SaveOutcome pressReturnInSaveDialog(const QString &folder, const QString &suggested, const QString &typed, int type)
{
    SaveFileDialog settings;
    settings.initialFolder = folder;
    settings.suggestedFileName = suggested;
    settings.fileTypes = {{"XML File (*.xml)", "xml"}, {"TXT File (*.txt)", "txt"}};
    SaveFileDialogWidget dialog(settings, &Owner::get());
    // Selecting a type rewrites what follows the last dot of the name shown, so only a name typed
    // afterwards is sure to stand.
    if (type != 0)
        dialog.selectNameFilter(dialog.nameFilters().value(type));
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
    if (!name)
        return {};
    if (!typed.isNull())
        name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);
    return {dialog.result() == QDialog::Accepted, dialog.isVisible(), dialog.chosenPath(),
            int(dialog.nameFilters().size())};
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;

private slots:
    void init() { app = std::make_unique<Application>(); }
    void cleanup()
    {
        testsupport::endPlatformTest();
        app.reset();
    }

    void scriptedMessageReturnsTheScriptedButton_data()
    {
        QTest::addColumn<MessageDialog::Button>("answer");
        QTest::newRow("action") << MessageDialog::Button::Action;
        QTest::newRow("cancel") << MessageDialog::Button::Cancel;
        QTest::newRow("alternate") << MessageDialog::Button::Alternate;
    }
    void scriptedMessageReturnsTheScriptedButton()
    {
        QFETCH(MessageDialog::Button, answer);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerMessage(answer);
        MessageDialog box = question("Remove all logs ?", "Are you sure you want to remove logs ?");
        QCOMPARE(box.showModalWithin(&Owner::get()), answer);
        QCOMPARE(dialogs.shown().size(), 1);
        const testing::ShownBox &shown = dialogs.shown().constFirst();
        QCOMPARE(shown.message, QString("Remove all logs ?"));
        QCOMPARE(shown.explanation, QString("Are you sure you want to remove logs ?"));
        QCOMPARE(shown.buttons, QStringList({"action", "cancel"}));
        QCOMPARE(shown.ownerWindow, &Owner::get());
    }

    void anUnscriptedBoxFailsAtOnceInsteadOfBlocking()
    {
        QStringList failures;
        MessageDialog::Button answer = MessageDialog::Button::Action;
        withFailuresCollected(failures, [&] {
            answer = question("Do you want to quit?", "").showModalWithin(nullptr);
        });
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.constFirst().contains("Do you want to quit?"));
        QCOMPARE(answer, MessageDialog::Button::Cancel);
    }

    void aBoxOfAnotherKindThanScriptedFails()
    {
        QStringList failures;
        withFailuresCollected(failures, [&] {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answerSave("/tmp/x.xml");
            MessageDialog box;
            box.message = "Infeasible refresh.";
            box.showModalWithin(nullptr);
            platform::testing::clearAnswers();
        });
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.constFirst().contains("Expected a save dialog"));
    }

    void saveDialogGivesThePathWithTheTypesExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension, XML selected") << "/tmp/Notes (123)" << 0 << "/tmp/Notes (123).xml";
        QTest::newRow("no extension, TXT selected") << "/tmp/Notes (123)" << 1 << "/tmp/Notes (123).txt";
        QTest::newRow("a type's extension kept") << "/tmp/report.txt" << 0 << "/tmp/report.txt";
        QTest::newRow("a type's extension in capitals kept") << "/tmp/report.XML" << 1 << "/tmp/report.XML";
        QTest::newRow("another extension") << "/tmp/report.text" << 0 << "/tmp/report.text.xml";
        QTest::newRow("a dot inside the name") << "/tmp/Tide Table 2.0" << 1 << "/tmp/Tide Table 2.0.txt";
        QTest::newRow("an initial") << "/tmp/J. Smith" << 0 << "/tmp/J. Smith.xml";
        QTest::newRow("an ending without a dot") << "/tmp/reporttxt" << 1 << "/tmp/reporttxt.txt";
        QTest::newRow("dot in a folder only") << "/tmp/a.b/report" << 1 << "/tmp/a.b/report.txt";
        QTest::newRow("cancelled") << "" << 0 << "";
    }
    void saveDialogGivesThePathWithTheTypesExtension()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, chosen);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answerSave(typed, type);
        SaveFileDialog save;
        save.promptText = "Export reviews";
        save.suggestedFileName = "Notes (123)";
        save.initialFolder = "/tmp";
        save.fileTypes = {{"XML File (*.xml)", "xml"}, {"TXT File (*.txt)", "txt"}};
        QCOMPARE(save.showModalWithin(&Owner::get()), chosen);
        const testing::ShownBox &shown = dialogs.shown().constFirst();
        QCOMPARE(shown.prompt, QString("Export reviews"));
        QCOMPARE(shown.suggestedFileName, QString("Notes (123)"));
        QCOMPARE(shown.fileTypes, QStringList({"XML File (*.xml)", "TXT File (*.txt)"}));
    }

    // The real dialog proposes names from data as one file name in its folder.
    void theRealDialogProposesOneFileName_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("chosenName");
        QTest::newRow("quotes") << "Notes \"Pro\"" << "Notes _Pro_.xml";
        QTest::newRow("one quote") << "a\"b" << "a_b.xml";
        QTest::newRow("a slash") << "AC/DC Tools" << "AC_DC Tools.xml";
        QTest::newRow("a path") << "x/../y" << "x_.._y.xml";
        QTest::newRow("a leading dot") << ".hidden" << "_hidden.xml";
        QTest::newRow("two dots") << ".." << "_..xml";
        QTest::newRow("a tilde") << "~" << "_.xml";
        QTest::newRow("a tilde and a user") << "~root" << "_root.xml";
        QTest::newRow("control characters") << "a\tb\x01" "c\u0085d" << "a_b_c_d.xml";
        QTest::newRow("dots, blanks and brackets stand") << "Tide Table 2.0 (12) ~x" << "Tide Table 2.0 (12) ~x.xml";
    }
    void theRealDialogProposesOneFileName()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, chosenName);
        QTemporaryDir folder;
        testsupport::ScriptedDialogs dialogs;
        const SaveOutcome outcome = pressReturnInSaveDialog(folder.path(), suggested, QString(), 0);
        QVERIFY(outcome.accepted);
        QCOMPARE(outcome.chosen, QDir(folder.path()).filePath(chosenName));
        QCOMPARE(dialogs.shown().size(), 0);
    }

    // The type's extension is added before the dialog decides: it asks about the file that will be
    // written, and refuses a folder of that name while staying usable.
    void theRealDialogAsksAboutTheCompletedName_data()
    {
        QTest::addColumn<QString>("present"); // a file, or a folder when it ends in "/"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("chosenName"); // empty: the dialog stays open
        QTest::newRow("the typed name present") << "ow12.final" << "ow12.final" << 0 << QString() << true
                                                << "ow12.final.xml";
        QTest::newRow("the completed name present, replaced")
            << "ow11.final.xml" << "ow11.final" << 0 << "\"ow11.final.xml\" already exists. Do you want to replace it?"
            << true << "ow11.final.xml";
        QTest::newRow("the completed name present, kept")
            << "ow11.final.xml" << "ow11.final" << 0 << "\"ow11.final.xml\" already exists. Do you want to replace it?"
            << false << QString();
        QTest::newRow("the text type's name present")
            << "notes.txt" << "notes" << 1 << "\"notes.txt\" already exists. Do you want to replace it?" << true
            << "notes.txt";
        QTest::newRow("a folder of the completed name")
            << "dir5.xml/" << "dir5" << 0 << "\"dir5.xml\" is a folder." << true << QString();
    }
    void theRealDialogAsksAboutTheCompletedName()
    {
        QFETCH(QString, present);
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, asked);
        QFETCH(bool, confirmed);
        QFETCH(QString, chosenName);
        QTemporaryDir folder;
        if (present.endsWith('/')) {
            QVERIFY(QDir(folder.path()).mkdir(present));
        } else {
            QFile file(QDir(folder.path()).filePath(present));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        testsupport::ScriptedDialogs dialogs;
        if (!asked.isEmpty())
            dialogs.answerMessage(confirmed ? MessageDialog::Button::Action : MessageDialog::Button::Cancel);
        const SaveOutcome outcome = pressReturnInSaveDialog(folder.path(), "Rows", typed, type);

        QCOMPARE(dialogs.shown().size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty()) {
            QCOMPARE(dialogs.shown().constFirst().message, asked);
            QCOMPARE(dialogs.shown().constFirst().ownerWindow, &Owner::get());
        }
        QCOMPARE(outcome.accepted, !chosenName.isEmpty());
        QCOMPARE(outcome.open, chosenName.isEmpty());
        QCOMPARE(outcome.chosen, chosenName.isEmpty() ? QString() : QDir(folder.path()).filePath(chosenName));
        QCOMPARE(outcome.typeCount, 2);
    }

    // The real box, outside the script: both texts plain, window-modal over its owner.
    void realMessageBoxShowsPlainText()
    {
        Owner &owner = Owner::get();
        QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
        testing::stopDialogScript();
        QStringList formats;
        Qt::WindowModality modality = Qt::NonModal;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            modality = box->windowModality();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text().contains('<'))
                    formats << (label->textFormat() == Qt::PlainText ? "plain" : "rich");
            }
            box->button(QMessageBox::Cancel)->click();
        });
        const MessageDialog::Button answer = question("<b>Ann & Bob</b>", "<img src=x> & more").showModalWithin(&owner);
        testsupport::installPlatformTestDefaults();
        QCOMPARE(answer, MessageDialog::Button::Cancel);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(formats, QStringList({"plain", "plain"}));
    }

    // The real box over a window as narrow as the add sheet, or over none: its title fits beside the
    // frame's buttons, each sentence takes one or two lines, and a path is never broken inside.
    void realMessageBoxIsWideEnoughToRead_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        const QString unknown = "There is an error with the identifier you provided. The identifier 612345678 "
                                "doesn't exist.";
        const QString running = "Another copy of the program is using its data folder "
                                "\"/home/someone/.local/share/com.palvix.vurova-quorvane\". This copy ends without "
                                "changing any file.";
        const QString busy = "This command is not available while reviews are being fetched or an application is "
                             "being added or refreshed.";
        QTest::newRow("unknown identifier") << true << "There is an error !" << unknown;
        QTest::newRow("busy") << true << "Please wait." << busy;
        QTest::newRow("artwork") << true << "The artwork of the application could not be downloaded or stored."
                                 << "Its address is not an http or https address: ftp://127.0.0.1/512.png. Refresh "
                                    "application downloads it later.";
        QTest::newRow("already running") << false << "Vurova Quorvane is already running." << running;
        QTest::newRow("no explanation") << true << "There is an error with the identifier you provided." << "";
        QTest::newRow("path wider than the box")
            << true << "The file could not be written."
            << "Its path is /" + QString("a-b/c.d_").repeated(40) + "e.xml. Choose another folder.";
    }
    void realMessageBoxIsWideEnoughToRead()
    {
        QFETCH(bool, owned);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        const QString displayName = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName("Vurova Quorvane");
        SheetSized &owner = SheetSized::get();
        QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
        testing::stopDialogScript();
        int boxWidth = 0;
        QString title;
        QStringList faults;
        QStringList shownTexts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxWidth = box->width();
            title = box->windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box->windowTitle();
            for (const MessageText *text : box->findChildren<MessageText *>()) {
                shownTexts << text->text();
                faults << readingFaults(*text);
            }
            box->button(QMessageBox::Ok)->click();
        });
        MessageDialog box;
        box.message = message;
        box.explanation = explanation;
        (void)box.showModalWithin(owned ? &owner : nullptr);
        testsupport::installPlatformTestDefaults();
        QGuiApplication::setApplicationDisplayName(displayName);
        QCOMPARE(title, QString("Vurova Quorvane"));
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // Room for the title and, beside it, the frame's icon and three buttons.
        QVERIFY2(boxWidth >= QFontMetrics(titleFont).horizontalAdvance(title) + 120, qPrintable(QString::number(boxWidth)));
        QCOMPARE(faults, QStringList());
        const QStringList texts = explanation.isEmpty() ? QStringList({message}) : QStringList({message, explanation});
        QCOMPARE(shownTexts, texts);
    }

    // What the user selects in a box and copies is the text as it stands: a path pasted into a shell
    // names the file.
    void theUserCopiesTheTextAsItStands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("explanation");
        const QString lock = "The lock file \"/home/someone/.local/share/com.palvix.vurova-quorvane/vurova-quorvane.lock\" "
                             "cannot be read. When no copy of the program runs, remove this file and start the program again.";
        const QString unbroken = "The file /" + QString("a-b/c.d_").repeated(40) + "e.xml could not be written.";
        for (const char *how : {"keys", "mouse"}) {
            QTest::addRow("%s, lock file", how) << QString(how) << lock;
            QTest::addRow("%s, path wider than the box", how) << QString(how) << unbroken;
            QTest::addRow("%s, lines", how) << QString(how) << QString("First line: /tmp/a-b\nSecond line: /tmp/c-d.");
        }
    }
    void theUserCopiesTheTextAsItStands()
    {
        QFETCH(QString, how);
        QFETCH(QString, explanation);
        QApplication::clipboard()->setText("before");
        withRealBox(Owner::get(), "The data folder is locked.", explanation, [&](QMessageBox &box) {
            if (QWidget *text = shownExplanation(box))
                selectAllAndCopy(*text, how);
        });
        QCOMPARE(QApplication::clipboard()->text(), explanation);
    }

    // As in a label, what the user selects is what a middle click pastes. A selection made with the mouse
    // or with Select All is offered as the primary selection, as a label's is.
    void aSelectionBecomesThePrimarySelection_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("thenIntoTheMessage");
        QTest::newRow("mouse drag") << false << false;
        QTest::newRow("Select All key") << true << false;
        // Clearing the selection that no longer shows leaves the system's selection as it is.
        QTest::newRow("Select All key, then a click into the message") << true << true;
    }
    void aSelectionBecomesThePrimarySelection()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, thenIntoTheMessage);
        if (!QGuiApplication::clipboard()->supportsSelection())
            return checkOnAnXDisplay();
        QGuiApplication::clipboard()->setText("before", QClipboard::Selection);
        const QString explanation = "The file /tmp/a-b/reviews.xml could not be read.";
        const QString path = "/tmp/a-b/reviews.xml";
        QString selected;
        QString left;
        withRealBox(Owner::get(), "The reviews could not be read.", explanation, [&](QMessageBox &box) {
            auto *text = qobject_cast<MessageText *>(shownExplanation(box));
            if (!text)
                return;
            const qsizetype from = explanation.indexOf(path);
            if (byKey)
                selectWhole(*text, "keys");
            else
                dragOver(*text, from, from + path.size());
            selected = text->selectedText();
            if (thenIntoTheMessage)
                QTest::mouseClick(shownText(box, messageName), Qt::LeftButton, {}, QPoint(1, 1));
            left = text->selectedText();
        });
        const QString expected = byKey ? explanation : path;
        QCOMPARE(selected, expected);
        QCOMPARE(left, thenIntoTheMessage ? QString() : expected);
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), expected);
    }

    // Only the text that has the keyboard focus, the one Ctrl+C copies, shows a selection: clicking into
    // the other text of the box clears the first one's.
    void onlyTheFocusedTextShowsASelection_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("how");
        QTest::newRow("explanation by Select All key") << explanationName << "keys";
        QTest::newRow("explanation by mouse") << explanationName << "mouse";
        QTest::newRow("message by Select All key") << messageName << "keys";
    }
    void onlyTheFocusedTextShowsASelection()
    {
        QFETCH(QString, first);
        QFETCH(QString, how);
        const QString message = "The reviews could not be read.";
        const QString explanation = "The file /tmp/a-b/reviews.xml is not valid XML.";
        const QString then = first == messageName ? explanation : message;
        QApplication::clipboard()->setText("before");
        bool selectedFirst = false;
        bool firstShowsASelection = true;
        QString firstSelection;
        QString thenSelection;
        withRealBox(Owner::get(), message, explanation, [&](QMessageBox &box) {
            QWidget *firstText = shownText(box, first);
            QWidget *thenText = shownText(box, first == messageName ? explanationName : messageName);
            if (!firstText || !thenText)
                return;
            selectWhole(*firstText, how);
            selectedFirst = showsASelection(*firstText);
            QTest::mouseClick(thenText, Qt::LeftButton, {}, QPoint(1, 1));
            pressControlKey(Qt::Key_A);
            pressControlKey(Qt::Key_C);
            firstShowsASelection = showsASelection(*firstText);
            firstSelection = qobject_cast<MessageText *>(firstText)->selectedText();
            thenSelection = qobject_cast<MessageText *>(thenText)->selectedText();
        });
        QVERIFY(selectedFirst);
        QVERIFY(!firstShowsASelection);
        QCOMPARE(firstSelection, QString());
        QCOMPARE(thenSelection, then);
        QCOMPARE(QApplication::clipboard()->text(), then);
    }

    // The selection stays while the text's own menu is open, and while another window is active: the
    // menu's Copy, or Ctrl+C back in the box, copies it.
    void theSelectionOutlastsItsMenuAndAnotherWindow_data()
    {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("the text's menu") << true;
        QTest::newRow("another window") << false;
    }
    void theSelectionOutlastsItsMenuAndAnotherWindow()
    {
        QFETCH(bool, throughTheMenu);
        const QString explanation = "The file /tmp/a-b/reviews.xml is not valid XML.";
        QApplication::clipboard()->setText("before");
        QString selected;
        withRealBox(Owner::get(), "The reviews could not be read.", explanation, [&](QMessageBox &box) {
            QWidget *text = shownExplanation(box);
            if (!text)
                return;
            selectWhole(*text, "keys");
            if (throughTheMenu) {
                chooseFromContextMenu(*text, "Copy");
            } else {
                QWidget other;
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                box.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&box));
                pressControlKey(Qt::Key_C);
            }
            selected = qobject_cast<MessageText *>(text)->selectedText();
        });
        QCOMPARE(selected, explanation);
        QCOMPARE(QApplication::clipboard()->text(), explanation);
    }

    // A selection an assistive tool makes in a text is the one Ctrl+C copies and the only one shown,
    // wherever the focus was: the text takes the focus, and the other text's selection goes.
    void anAssistiveToolsSelectionIsTheOneToCopy_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("before");
        QTest::newRow("set, the message selected") << "set" << "message selected";
        QTest::newRow("add, the message selected") << "add" << "message selected";
        QTest::newRow("set, the button focused") << "set" << "button focused";
        QTest::newRow("set from another window, the message selected") << "set" << "another window";
    }
    void anAssistiveToolsSelectionIsTheOneToCopy()
    {
        QFETCH(QString, call);
        QFETCH(QString, before);
        const QString explanation = "The file /tmp/a-b/reviews.xml is not valid XML.";
        const QString path = "/tmp/a-b/reviews.xml";
        const int from = int(explanation.indexOf(path));
        QApplication::clipboard()->setText("before");
        bool messageShowsASelection = true;
        bool explanationShowsASelection = false;
        withRealBox(Owner::get(), "The reviews could not be read.", explanation, [&](QMessageBox &box) {
            QWidget *messageText = shownText(box, messageName);
            QWidget *explanationText = shownExplanation(box);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(explanationText);
            if (!messageText || !accessible || !accessible->textInterface())
                return;
            if (before == "button focused")
                box.button(QMessageBox::Ok)->setFocus(Qt::TabFocusReason);
            else
                selectWhole(*messageText, "keys");
            QWidget other;
            if (before == "another window") {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
            }
            if (call == "add")
                accessible->textInterface()->addSelection(from, from + int(path.size()));
            else
                accessible->textInterface()->setSelection(0, from, from + int(path.size()));
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            messageShowsASelection = showsASelection(*messageText);
            explanationShowsASelection = showsASelection(*explanationText);
            pressControlKey(Qt::Key_C);
        });
        QVERIFY(!messageShowsASelection);
        QVERIFY(explanationShowsASelection);
        QCOMPARE(QApplication::clipboard()->text(), path);
    }

    // A screen reader reads both texts of a real box, as static text named by the text, and finds the
    // explanation among the box's shown parts.
    void aScreenReaderReadsBothTexts()
    {
        const QString message = "The reviews of the application could not be read.";
        const QString explanation = "The file \"/tmp/a-b/612345678.xml\" is not valid XML.\nIt was renamed "
                                    "\"612345678.xml.bad\"; the list stays empty.";
        QList<HeardText> texts;
        QStringList partNames;
        withRealBox(Owner::get(), message, explanation, [&](QMessageBox &box) {
            texts << heard(shownText(box, messageName)) << heard(shownExplanation(box));
            partNames = shownPartNames(box);
        });
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].role, QAccessible::StaticText);
        QCOMPARE(texts[0].name, message);
        QCOMPARE(texts[0].text, message);
        QCOMPARE(texts[1].role, QAccessible::StaticText);
        QCOMPARE(texts[1].name, explanation);
        QCOMPARE(texts[1].text, explanation);
        QVERIFY2(partNames.contains(explanation), qPrintable(partNames.join(" | ")));
    }

    // The selection made with the mouse is the one assistive tools see, and one they make is the widget's.
    void assistiveToolsShareTheSelection()
    {
        MessageText shown("The file /tmp/a-b/reviews.xml could not be read.");
        showAt(shown, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&shown)->textInterface();
        QVERIFY(text);
        dragOver(shown, 9, 29);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->selectionCount(), 1);
        QCOMPARE(QString("%1-%2").arg(start).arg(end), QString("9-29"));
        QCOMPARE(text->cursorPosition(), 29);

        text->setSelection(0, 0, 8);
        QCOMPARE(shown.selectedText(), QString("The file"));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(shown.selectedText(), QString());
    }

    // Where a character is shown and which character is at a point, on any line, on the screen.
    void assistiveToolsFindTheCharacters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("first line") << "file";
        QTest::newRow("a later line") << "read";
        QTest::newRow("after a line feed") << "kept";
    }
    void assistiveToolsFindTheCharacters()
    {
        QFETCH(QString, word);
        const QString all = "The file /tmp/a-b/reviews.xml could not be read.\nThe reviews are kept.";
        MessageText shown(all);
        showAt(shown, shown.fontMetrics().horizontalAdvance("/tmp/a-b/reviews.xml could"));
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&shown)->textInterface();
        QVERIFY(text);
        const int position = int(all.indexOf(word));
        const QRect character = text->characterRect(position);
        QCOMPARE(character.topLeft(), shown.mapToGlobal(shown.characterRect(position).topLeft()));
        QVERIFY(character.width() > 0);
        QCOMPARE(shown.mapFromGlobal(character.center()).y() / shown.fontMetrics().lineSpacing(),
                 lineAt(shown.lineStarts(), position));
        QCOMPARE(text->offsetAtPoint(character.topLeft() + QPoint(1, character.height() / 2)), position);
        QCOMPARE(text->offsetAtPoint(shown.mapToGlobal(QPoint(-5, 1))), -1);
    }

    // The lines are worked out once for a text at a width: painting and selecting reuse them, and a new
    // width or font works them out anew.
    void theLinesAreWorkedOutOncePerWidthAndFont_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("layouts");
        QTest::newRow("none") << "" << 0;
        QTest::newRow("another width") << "width" << 1;
        QTest::newRow("another font") << "font" << 1;
    }
    void theLinesAreWorkedOutOncePerWidthAndFont()
    {
        QFETCH(QString, change);
        QFETCH(int, layouts);
        const QString all = "The file /tmp/a-b/reviews.xml could not be read. The reviews shown are those kept.";
        MessageText shown(all);
        showAt(shown, 200);
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        shown.repaint();
        if (change == "width")
            shown.resize(140, shown.height());
        if (change == "font") {
            QFont larger = shown.font();
            larger.setPointSizeF(larger.pointSizeF() * 1.5);
            shown.setFont(larger);
        }
        const qint64 before = testing::messageLineLayouts();
        shown.repaint();
        dragOver(shown, 4, 40);
        QTest::mouseDClick(&shown, Qt::LeftButton, {}, shown.pointAt(12));
        shown.repaint();
        QCOMPARE(shown.selectedText(), QString("/tmp/a-b/reviews.xml"));
        QCOMPARE(shown.lineStarts(), messageLineStarts(all, QFontMetricsF(shown.font()), shown.width()));
        QCOMPARE(testing::messageLineLayouts() - before, qint64(layouts) + 1); // the check's own, just above
    }
};
ZQ_TEST(DialogsTest)

#include "dialogs_test.moc"
