/*
 * Exercises a list control through its own calls, through the Qt view and model behind it, and
 * through simulated clicks, keys and menu requests; a second test class checks how column widths
 * are worked out and applied. A test usually takes the one list of a small window, sets handlers
 * that record what they are told, acts, and compares the record with the list's rows and selection
 * and with what the view shows. The Application is made before each test and dropped after it,
 * once the platform clean-up has run. Tests that use real geometry, painting or input first wait
 * for the window to be exposed or active.
 */
#include "support/harness.h"

#include <QAccessible>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "platform/columnwidths.h"
#include "platform/ui.h"
#include "support/platformscript.h"

using namespace platform;

namespace {

// The window has this list as its only control, and the tests lean on its numbers: three columns,
// rows 20 high and a height of 300. Three rows therefore leave free space to click below them,
// while row 250 can only be seen after scrolling.
class ListWindow : public WindowOf<ListWindow> {
public:
    ListBox *list = nullptr;

protected:
    void createControls() override
    {
        setContentSize(400, 300);
        // The list fills the window and is locked on all sides, so widening the window widens the
        // list, which the resize test at the end relies on. The pointer only refers to the
        // control; this class never deletes it.
        list = &add<ListBox>("L", 1, QRect(0, 0, 400, 300), lockedAll);
        // Three columns make index 3 the first invalid column and the fourth cell of a row the
        // first surplus one; several tests count on both.
        list->setColumnCount(3);
        list->setDefaultRowHeight(20);
    }
};

// Fills the list with rows named "r0".."r<n-1>".
ListBox &listWithRows(int rows)
{
    // Rows are added after whatever the list already holds. With 0 it simply hands over the list.
    ListBox &list = *ListWindow::get().list;
    for (int row = 0; row < rows; ++row)
        list.addRow(QString("r%1").arg(row));
    return list;
}

// The point is in viewport coordinates, as visualRect gives them, so clicks at it go to the
// viewport and not to the view. The row must be scrolled into sight for a click there to land on
// it.
QPoint centreOfRow(ListBox &list, int row)
{
    return list.view()->visualRect(list.view()->model()->index(row, 0)).center();
}

} // namespace

class ListBoxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;
    QList<int> changes; // the selection seen by each Change

    // The view's model has every row of the list, each cell as the list gives it.
    static void expectViewShowsTheRows(ListBox &list)
    {
        const QAbstractItemModel *model = list.view()->model();
        QCOMPARE(model->rowCount(), list.listCount());
        for (int row = 0; row < list.listCount(); ++row) {
            // This comparison suits short, single-line texts only: for longer ones or ones with
            // line breaks the model gives a shortened or flattened text, as the tests of those
            // cases show.
            for (int column = 0; column < list.columnCount(); ++column)
                QCOMPARE(model->index(row, column).data().toString(), list.cell(row, column));
        }
    }

    // The handler is attached after the rows are in, so the record starts with what the test
    // itself does. It captures this test object and adds to the shared record.
    ListBox &watchedList(int rows)
    {
        ListBox &list = listWithRows(rows);
        list.onChange = [this](ListBox &l) { changes << l.listIndex(); };
        return list;
    }

private slots:
    void init()
    {
        app = std::make_unique<Application>();
        // Qt Test runs every test function on the same object, so without this a test would find
        // the selections recorded by the one before.
        changes.clear();
    }
    void cleanup()
    {
        // This runs while the Application still exists, and also after a test that failed. Tests
        // expect the next ListWindow::get() to give an empty list with default settings, as they
        // address their first row as 0.
        testsupport::endPlatformTest();
        app.reset();
    }

    void changeFiresForCodeOnlyWhenTheSelectionChanges()
    {
        ListBox &list = watchedList(3);
        list.setListIndex(1);
        list.setListIndex(1);
        list.setListIndex(2);
        list.setListIndex(-1);
        list.setListIndex(-1);
        // Three rows make 2 the last valid index. Asking for 7 while nothing is selected leaves
        // the selection at -1 and gives no Change.
        list.setListIndex(7);
        QCOMPARE(changes, QList<int>({1, 2, -1}));
        QCOMPARE(list.listIndex(), -1);
    }

    void removalsMoveOrClearTheSelection()
    {
        ListBox &list = watchedList(4);
        list.setListIndex(2);
        // Row 3 lies below the selected row 2, so its removal leaves the index alone and gives no
        // Change. Removing row 0 then shifts the same selected row from 2 to 1, which does count
        // as a change.
        list.removeRow(3);
        list.removeRow(0);
        QCOMPARE(list.listIndex(), 1);
        // This removes the selected row itself: the selection is cleared rather than passed to the
        // row that takes its place.
        list.removeRow(1);
        QCOMPARE(list.listIndex(), -1);
        list.setListIndex(0);
        list.deleteAllRows();
        QCOMPARE(changes, QList<int>({2, 1, -1, 0, -1}));
        // The list is already empty with nothing selected, so a second clearing must not add a
        // sixth Change.
        list.deleteAllRows();
        QCOMPARE(changes.size(), 5);
    }

    void aHandlerMaySelectAgainInsideChange()
    {
        ListBox &list = listWithRows(3);
        // The index is recorded before selecting again, so the outer Change comes first in the
        // record: clearing gives -1, then the nested call gives 2, the row added last. The nested
        // Change sees 2 and stops there; the check on the row count keeps an emptied list from
        // selecting again.
        list.onChange = [this](ListBox &l) {
            changes << l.listIndex();
            if (l.listIndex() == -1 && l.listCount() > 0)
                l.setListIndex(l.lastIndex());
        };
        list.setListIndex(0);
        list.setListIndex(-1);
        QCOMPARE(list.listIndex(), 2);
        QCOMPARE(changes, QList<int>({0, -1, 2}));
    }

    // The index names the row added or inserted last and moves with it. With r0, r1 and r2 it is
    // 2; removing r0 makes it 1, still r2; inserting at the top makes it 0.
    void lastIndexFollowsItsRow()
    {
        ListBox &list = listWithRows(3);
        QCOMPARE(list.lastIndex(), 2);
        list.removeRow(0);
        QCOMPARE(list.lastIndex(), 1);
        QCOMPARE(list.cell(list.lastIndex(), 0), QString("r2"));
        list.insertRow(0, "first");
        QCOMPARE(list.lastIndex(), 0);
        list.removeRow(0);
        // The row it named is gone, so it falls back to the last of the two rows left, r1 and r2,
        // which is 1.
        QCOMPARE(list.lastIndex(), 1);
        list.deleteAllRows();
        QCOMPARE(list.lastIndex(), -1);
    }

    void cellsAndTags()
    {
        ListBox &list = listWithRows(2);
        // The list has three columns, so the fourth text is dropped without an error.
        list.addRow(QStringList{"a", "b", "c", "ignored"});
        QCOMPARE(list.cell(2, 2), QString("c"));
        // A row made from a single text fills column 0 only; its other cells read as empty, yet
        // can be set like any other.
        QCOMPARE(list.cell(0, 2), QString());
        list.setCell(0, 2, "x");
        list.setCellTag(0, 1, QColor(Qt::red));
        list.setRowTag(1, 42);
        QCOMPARE(list.cell(0, 2), QString("x"));
        QCOMPARE(list.cellTag(0, 1).value<QColor>(), QColor(Qt::red));
        // A cell that was never given a tag answers with an invalid QVariant, which tells it apart
        // from a tagged neighbour.
        QVERIFY(!list.cellTag(0, 0).isValid());
        QCOMPARE(list.rowTag(1).toInt(), 42);
        // There are three rows and three columns here, so 3 is the first index past the end in
        // both directions; -1, although it means "none" for a selection, is no valid row or column
        // either.
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.cell(3, 0));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.cell(0, 3));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.cellUtf8(3, 0));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.cellUtf8(0, -1));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.setCell(-1, 0, "x"));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.removeRow(5));
        std::vector<QByteArrayView> held;
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.rowUtf8(3, held));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.rowUtf8(-1, held));
    }

    // A cell gives back exactly the text it was given, in any script, and changing one cell leaves
    // its neighbours as they were, also after the list gained columns.
    void cellsKeepTheirTextExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QString("Works well most of the time.");
        QTest::newRow("accents") << QString::fromUtf8("Tr\xc3\xa8s bien, \xc3\xa0 revoir \xe2\x82\xac");
        QTest::newRow("cyrillic and cjk") << QString::fromUtf16(u"\u0422\u0440\u0435\u0431\u0443 \u3068\u3066\u3082");
        QTest::newRow("outside the basic plane") << QString::fromUtf16(u"ok \U0001F44D\U0001F600");
        // The length is given because reading up to a nul would stop after "b". Seven units take
        // in the literal's closing nul as well, so the text has one nul inside and one at its end.
        QTest::newRow("line breaks and a nul") << QString::fromUtf16(u"a\r\nb\0c", 7);
        QTest::newRow("a leading U+FEFF") << QString::fromUtf16(u"\uFEFFtitle \uFEFF");
    }
    // The same text goes in by the QString and the UTF-8 calls, both as a full row and as one
    // shorter than the columns, and by setCell. Reading back every neighbour shows whether a text
    // of another byte length disturbed the cells around it.
    void cellsKeepTheirTextExactly()
    {
        QFETCH(QString, text);
        ListBox &list = *ListWindow::get().list;
        list.addRow(QStringList{"left", text, "right"});
        list.addRow(QStringList{text});
        // Row 1 starts with the text in column 0 alone. Column 2 is filled first and column 0 is
        // replaced afterwards by a text of another length, so the row must end as "first", empty,
        // text.
        list.setCell(1, 2, text);
        list.setCell(1, 0, "first");
        // The views below only point at these bytes, so the array needs a name and must live until
        // the rows have been added.
        const QByteArray utf8 = text.toUtf8();
        const QByteArrayView given[] = {"left", utf8, "right", "ignored"};
        list.addRowUtf8(given);
        // A span of one view makes row 3 a short row: "left" and two empty cells.
        list.addRowUtf8(std::span<const QByteArrayView>(given, 1));
        QCOMPARE(list.cell(2, 1), text);
        QCOMPARE(list.cell(2, 2), QString("right"));
        QCOMPARE(list.cell(3, 0), QString("left"));
        QCOMPARE(list.cell(3, 2), QString());
        QCOMPARE(list.cell(0, 0), QString("left"));
        QCOMPARE(list.cell(0, 1), text);
        QCOMPARE(list.cell(0, 2), QString("right"));
        QCOMPARE(list.cell(1, 0), QString("first"));
        QCOMPARE(list.cell(1, 1), QString());
        QCOMPARE(list.cell(1, 2), text);

        // The views are copied into byte arrays at once, so the comparison does not depend on how
        // long a view into the list stays valid.
        const auto heldBytes = [&list](int row) {
            std::vector<QByteArrayView> views;
            list.rowUtf8(row, views);
            QList<QByteArray> bytes;
            for (const QByteArrayView view : views)
                bytes << view.toByteArray();
            return bytes;
        };
        QCOMPARE(heldBytes(0), (QList<QByteArray>{"left", utf8, "right"}));
        // A row gives one entry per column of the list, with empty ones for cells that were never
        // set, not just the cells it was made from.
        QCOMPARE(heldBytes(1), (QList<QByteArray>{"first", "", utf8}));
        QCOMPARE(heldBytes(3), (QList<QByteArray>{"left", "", ""}));

        // Rows made while there were three columns must now report five cells, and setting the new
        // last one must leave column 3 empty and the older cells untouched.
        list.setColumnCount(5);
        QCOMPARE(heldBytes(0), (QList<QByteArray>{"left", utf8, "right", "", ""}));
        list.setCell(0, 4, text + "!");
        QCOMPARE(list.cell(0, 1), text);
        QCOMPARE(list.cell(0, 3), QString());
        QCOMPARE(list.cell(0, 4), text + "!");
        QCOMPARE(list.cell(1, 2), text);
        // The view shows a line break as one space, while the list itself keeps the "\r\n".
        QCOMPARE(list.view()->model()->index(0, 1).data().toString(), QString(text).replace("\r\n", " "));
        // Its UTF-8 is read in place, also for a column the row gained after it was made.
        QCOMPARE(list.cellUtf8(0, 1).toByteArray(), utf8);
        QCOMPARE(list.cellUtf8(2, 1).toByteArray(), utf8);
        QCOMPARE(list.cellUtf8(0, 4).toByteArray(), utf8 + "!");
        QVERIFY(list.cellUtf8(1, 4).isEmpty());
    }

    // Unpaired surrogates, which no file holds, are left out of a cell; a pair stays.
    void unpairedSurrogatesAreLeftOut()
    {
        ListBox &list = *ListWindow::get().list;
        // This holds a lone high surrogate, "a", a lone low one, a proper pair, and a lone high
        // one at the very end, so unpaired halves are met at the start, in the middle and at the
        // end. Only "a" and the pair remain.
        const QString given = QString(QChar(0xD800)) + "a" + QChar(0xDC00) + QString::fromUtf16(u"\U0001F600") + QChar(0xD83D);
        const QString kept = "a" + QString::fromUtf16(u"\U0001F600");
        list.addRow(QStringList{given, "b"});
        // The added "b" puts the last lone half in front of an ordinary character instead of at
        // the end of the text.
        list.setCell(0, 1, given + "b");
        QCOMPARE(list.cell(0, 0), kept);
        QCOMPARE(list.cell(0, 1), kept + "b");
        QCOMPARE(list.cellUtf8(0, 0).toByteArray(), kept.toUtf8());
    }

    // A column's texts are counted from the rows' own bytes: exact matches only, in any script, and
    // the empty text counts the empty cells, those of a column the rows gained after them included.
    void countsCellTextsExactly()
    {
        ListBox &list = *ListWindow::get().list;
        const QString accented = QString::fromUtf8("Tr\xc3\xa8s \xf0\x9f\x91\x8d");
        list.addRow(QStringList{"a", "5"});
        list.addRow(QStringList{"b", accented});
        list.addRow(QStringList{"c", "5 "});
        list.addRow(QStringList{"d"});
        const QByteArrayView given[] = {"e", "5"};
        list.addRowUtf8(given);
        list.setColumnCount(4);
        const QByteArray accentedUtf8 = accented.toUtf8();
        const QByteArrayView texts[] = {"5", accentedUtf8, "", "Tr"};
        // "5" is found in the rows "a" and "e" but not in "5 " with its trailing space; the
        // accented text is found once; the empty text matches the row "d", which has no second
        // cell; "Tr" is only the start of a cell and counts 0. The counts come in the order of the
        // texts asked for.
        QCOMPARE(list.countCellTexts(1, texts), (std::vector<int>{2, 1, 1, 0}));
        // Column 3 was added after the five rows, so all five count as empty there.
        QCOMPARE(list.countCellTexts(3, texts), (std::vector<int>{0, 0, 5, 0}));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.countCellTexts(4, texts));
        QVERIFY_THROWS_EXCEPTION(OutOfBounds, list.countCellTexts(-1, texts));
    }

    void clickSelectsAndBelowTheRowsSelectsNone()
    {
        ListBox &list = watchedList(3);
        QList<int> clickedRows;
        list.onCellClick = [&](ListBox &, int row, int, int, int) {
            clickedRows << row;
            // Returning false lets the list go on with its own handling of the click, so the
            // selection changes too.
            return false;
        };
        // Row positions are dependable only once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, centreOfRow(list, 1));
        // Three rows of 20 end far above y = 250, so this click hits no row. It is reported as row
        // -1 and clears the selection.
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, QPoint(20, 250));
        QCOMPARE(clickedRows, QList<int>({1, -1}));
        QCOMPARE(changes, QList<int>({1, -1}));
    }

    void aHandledClickSelectsNothing()
    {
        ListBox &list = watchedList(3);
        // Returning true marks the click as dealt with, and the list then leaves its selection as
        // it is.
        list.onCellClick = [](ListBox &, int, int, int, int) { return true; };
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, centreOfRow(list, 2));
        QVERIFY(changes.isEmpty());
    }

    void keysReachKeyDownAndArrowsMoveTheSelection()
    {
        ListBox &list = watchedList(3);
        QStringList keys;
        // Keys arrive as text: the down arrow as character 31, Backspace as character 8, and the A
        // key as "a". Returning false leaves the arrow to the list, which moves the selection from
        // 0 to 1; the other two keys do not move it.
        list.onKeyDown = [&](ListBox &, const QString &key) {
            keys << key;
            return false;
        };
        // A widget has keyboard focus only in the active window, so the window is activated and
        // waited for before the list asks for focus.
        ListWindow::get().widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ListWindow::get().widget()));
        list.setFocus();
        list.setListIndex(0);
        QCoreApplication::processEvents();
        QTest::keyClick(list.view(), Qt::Key_Down);
        QTest::keyClick(list.view(), Qt::Key_Backspace);
        QTest::keyClick(list.view(), Qt::Key_A);
        QCOMPARE(keys, QStringList({QString(QChar(31)), QString(QChar(8)), "a"}));
        QCOMPARE(changes, QList<int>({0, 1}));
    }

    // A list kept out of reach keeps its rows and its selection, set by code with its Change, but
    // nothing from outside moves it or focuses it: not a click, the code's focus, the view's own
    // selection calls, nor an assistive tool, to which the list and its parts show nothing at all.
    void aListOutOfReachTakesNoFocusAndNoSelectionFromOutside()
    {
        ListBox &list = watchedList(3);
        list.keepOutOfReach();
        // Code can still select after the list is put out of reach, and this gives the single
        // Change expected until the end of the test.
        list.setListIndex(1);
        QWidget &window = *ListWindow::get().widget();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();

        list.setFocus();
        // The click goes to the window, not straight to the viewport, so that Qt's own routing
        // decides which widget receives it. That is why the row's centre is mapped to window
        // coordinates.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          list.view()->viewport()->mapTo(&window, centreOfRow(list, 2)));
        QItemSelectionModel &viewSelection = *list.view()->selectionModel();
        // These calls go round the list and straight to the view's selection. Events are processed
        // between them so that work put off until the event loop cannot slip past the checks.
        viewSelection.select(list.view()->model()->index(2, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        viewSelection.clearSelection();
        list.view()->selectAll();
        QCoreApplication::processEvents();
        // Assistive tools can ask about any widget, so the view and all the widgets inside it are
        // checked, not the view alone.
        QList<QWidget *> parts = list.view()->findChildren<QWidget *>();
        parts.prepend(list.view());
        for (QWidget *part : std::as_const(parts)) {
            QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(part);
            QVERIFY(seen);
            const QAccessible::State state = seen->state();
            QVERIFY2(state.invisible && state.offscreen && !state.focusable && !state.focused && !state.selectable,
                     part->metaObject()->className());
            QCOMPARE(seen->childCount(), 0);
            QVERIFY(seen->text(QAccessible::Name).isEmpty());
            QVERIFY(!seen->actionInterface() && !seen->tableInterface() && !seen->textInterface());
        }
        QCoreApplication::processEvents();

        QVERIFY(!list.hasFocus());
        // The focus widget may be null when nothing has focus; isAncestorOf then gives false,
        // which is the answer wanted.
        QVERIFY(!list.view()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(!viewSelection.currentIndex().isValid());
        QVERIFY(!viewSelection.hasSelection());
        QCOMPARE(list.listIndex(), 1);
        QCOMPARE(changes, QList<int>({1}));
        // The selection still follows code after all the attempts from outside, and only this call
        // adds a second Change.
        list.setListIndex(2);
        QCOMPARE(changes, QList<int>({1, 2}));
    }

    void doubleClickIsReported()
    {
        ListBox &list = listWithRows(2);
        int doubleClicks = 0;
        list.onDoubleClick = [&](ListBox &) { ++doubleClicks; };
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, centreOfRow(list, 0));
        QCOMPARE(doubleClicks, 1);
        // The double click also selects the row it falls on.
        QCOMPARE(list.listIndex(), 0);
    }

    void viewFollowsTheSelection()
    {
        ListBox &list = listWithRows(300);
        // Row 250 begins 5000 pixels down in a list 300 high, so it is visible only if the view
        // scrolled to it. The selection is made before the window is waited for, so the view may
        // catch up later; hence the retrying check.
        list.setListIndex(250);
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QTRY_COMPARE(list.view()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list.view()->selectionModel()->selectedRows().constFirst().row(), 250);
        QVERIFY(list.view()->viewport()->rect().intersects(
            list.view()->visualRect(list.view()->model()->index(250, 0))));
    }

    void contextMenuOffersTheHandlersItems()
    {
        ListBox &list = listWithRows(2);
        QStringList chosen;
        // The first text is what the menu shows, the second the item's name; without a second one,
        // as for "-", only the shown text is given. The script below picks by shown text, while
        // the action handler reads the name.
        list.onConstructContextualMenu = [](ListBox &, MenuItem &base, int, int) {
            base.append("Refresh reviews", "Refresh");
            base.append("-");
            base.append("Export review from Ann & Bob", "Export");
            return false;
        };
        list.onContextualMenuAction = [&](ListBox &, MenuItem &item) {
            chosen << item.name();
            return false;
        };
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        testsupport::ScriptedDialogs dialogs;
        // The choice is set before the event is sent, because the menu is opened and answered
        // within sendEvent.
        dialogs.choosePopupItem("Export review from Ann & Bob");
        QContextMenuEvent request(QContextMenuEvent::Mouse, centreOfRow(list, 0), QPoint(100, 100));
        QCoreApplication::sendEvent(list.view()->viewport(), &request);
        QCOMPARE(chosen, QStringList({"Export"}));
        // The ampersand comes back as it was written, not taken as the mark of a shortcut key.
        QCOMPARE(dialogs.shown().constLast().items,
                 QStringList({"Refresh reviews", "-", "Export review from Ann & Bob"}));
    }

    void anEmptyContextMenuIsNotShown()
    {
        ListBox &list = listWithRows(2);
        list.onConstructContextualMenu = [](ListBox &, MenuItem &, int, int) { return false; };
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        testsupport::ScriptedDialogs dialogs;
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(100, 100));
        QCoreApplication::sendEvent(list.view()->viewport(), &request);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void cellBackgroundPaintCanColourACell()
    {
        ListBox &list = listWithRows(2);
        list.setColumnWidths("100, 100, 100");
        // The handler draws in the cell's own coordinates, with 0, 0 as the cell's top left
        // corner. Returning false for the other cells leaves their background to the list.
        list.onCellBackgroundPaint = [](ListBox &, Graphics &g, int row, int column) {
            if (row != 0 || column != 1)
                return false;
            g.setForeColor(QColor(0xEE4035));
            g.fillRect(0, 0, g.width(), g.height());
            return true;
        };
        // Row 0 is selected on purpose: the handler's colour must win over the selection's
        // highlight.
        list.setListIndex(0);
        list.setAcceptFocus(false); // no focus frame over the row
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QCoreApplication::processEvents();
        const QImage shot = list.view()->viewport()->grab().toImage();
        const QRect cell = list.view()->visualRect(list.view()->model()->index(0, 1));
        QCOMPARE(QColor(shot.pixel(cell.center())), QColor(0xEE4035));
    }

    // A cell far wider than any column gives the view only its start, whole characters, to lay out;
    // the list keeps the whole text.
    void aLongCellShowsItsStart()
    {
        ListBox &list = listWithRows(0);
        // Each accented letter takes two bytes in UTF-8, and the leading "a" makes them start at
        // odd offsets. A cut at an even byte count such as 512 would split a letter; the 256
        // characters expected below take 511 bytes.
        const QString text = "a" + QString::fromUtf8("\xC3\xA9").repeated(100000);
        list.addRow(QStringList{text, "short"});
        QCOMPARE(list.cell(0, 0), text);
        const QAbstractItemModel *model = list.view()->model();
        QCOMPARE(model->index(0, 0).data().toString(), text.left(256));
        QCOMPARE(model->index(0, 1).data().toString(), QString("short"));
    }

    // However long a cell's text, nothing of it shows in the next column.
    void aLongCellStaysInItsColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("painted"); // the cell-background handler paints every cell
        const int usual = int(ListBox::Alignment::Default);
        QTest::newRow("a few words") << QString("Wide words here and there").repeated(4) << usual << false;
        QTest::newRow("one long word") << QString(4096, 'W') << usual << false;
        QTest::newRow("a review's longest text") << QString("Wx ").repeated(22000) << usual << false;
        QTest::newRow("centred") << QString(4096, 'W') << int(ListBox::Alignment::Center) << false;
        QTest::newRow("right to left") << QString(4096, QChar(0x05D0)) << int(ListBox::Alignment::Left) << false;
        QTest::newRow("background painted") << QString(4096, 'W') << usual << true;
    }
    void aLongCellStaysInItsColumn()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, painted);
        ListBox &list = listWithRows(0);
        // With a handler painting every cell, its fill must not open the way for column 0's text
        // to run on.
        if (painted) {
            list.onCellBackgroundPaint = [](ListBox &, Graphics &g, int, int) {
                g.setForeColor(QColor(0xF0F0F0));
                g.fillRect(0, 0, g.width(), g.height());
                return true;
            };
        }
        list.setColumnWidths("100, 100, 100");
        list.setColumnAlignment(0, ListBox::Alignment(alignment));
        list.addRow(QStringList{text, "", ""});
        list.setAcceptFocus(false);
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QCoreApplication::processEvents();
        const QImage shot = list.view()->viewport()->grab().toImage();
        const QRect next = list.view()->visualRect(list.view()->model()->index(0, 1));
        // The neighbouring cell is empty, so one pixel at its bottom centre stands for its
        // background. Every other pixel of the cell must match it, and a single stray stroke of
        // the long text fails the test.
        const QRgb background = shot.pixel(next.center().x(), next.bottom());
        for (int x = next.left(); x <= next.right(); ++x) {
            for (int y = next.top(); y <= next.bottom(); ++y)
                QCOMPARE(shot.pixel(x, y), background);
        }
    }

    void dataTextIsNeverRichText()
    {
        ListBox &list = listWithRows(0);
        // Markup and ampersands must come out of the model as typed, in cells and in headings
        // alike.
        list.addRow("<b>Bold & Co</b>");
        list.setHeading(0, "A & B");
        QCOMPARE(list.view()->model()->data(list.view()->model()->index(0, 0)).toString(), QString("<b>Bold & Co</b>"));
        QCOMPARE(list.view()->model()->headerData(0, Qt::Horizontal).toString(), QString("A & B"));
    }

    void rowsAddedOneByOneReachTheViewInOneInsertion()
    {
        ListBox &list = listWithRows(2);
        QAbstractItemModel *model = list.view()->model();
        // The spy is attached when the first two rows are already in the model, so it counts only
        // what follows.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        for (int row = 2; row < 500; ++row)
            list.addRow(QStringList{QString("r%1").arg(row), "b"});
        // The list's own calls know the new rows at once, before the event loop has run and the
        // view has been told.
        QCOMPARE(list.listCount(), 500);
        QCOMPARE(list.cell(499, 1), QString("b"));
        QCOMPARE(list.lastIndex(), 499);
        QCoreApplication::processEvents();
        // One signal covers all 498 rows, from 2 to 499; its arguments are the parent, the first
        // row and the last row.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 2);
        QCOMPARE(inserted[0][2].toInt(), 499);
        expectViewShowsTheRows(list);
    }

    void packedRowsGoInAsOneInsertion()
    {
        ListBox &list = listWithRows(1);
        QAbstractItemModel *model = list.view()->model();
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        const QByteArrayView twoCells[] = {"a", "b"};
        const QByteArrayView fourCells[] = {"w", "x", "y", "z"};
        // The number beside the cells is how many the packed row holds, which may be fewer or more
        // than the list's three columns.
        std::vector<PackedCells> rows;
        rows.emplace_back(twoCells, 2);
        rows.emplace_back(fourCells, 4);
        rows.emplace_back(QStringList{"p", "q", "r"}, 3);
        list.addRows(std::move(rows));
        // No events are processed here: rows given as a batch reach the model within the call
        // itself, as rows 1 to 3.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(inserted[0][2].toInt(), 3);
        QCOMPARE(list.lastIndex(), 3);
        QCOMPARE(list.cell(1, 2), QString());
        QCOMPARE(list.cell(2, 2), QString("y"));
        // A cell past the list's columns is not kept.
        list.setColumnCount(4);
        QCOMPARE(list.cell(2, 3), QString());
        QCOMPARE(list.cell(3, 0), QString("p"));
        expectViewShowsTheRows(list);
    }

    // Rows appended and not yet shown, then any other change or look: the view agrees with the rows.
    void theViewAgreesWithTheRowsAfterAppends_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("insert between") << "insert";
        QTest::newRow("remove an appended row") << "remove";
        QTest::newRow("set a cell of an appended row") << "set";
        QTest::newRow("select the last appended row") << "select";
        QTest::newRow("scroll to an appended row") << "scroll";
        QTest::newRow("align a column") << "align";
        QTest::newRow("delete all, then append") << "clear";
        QTest::newRow("change the columns") << "columns";
        QTest::newRow("nothing but the event loop") << "";
    }
    void theViewAgreesWithTheRowsAfterAppends()
    {
        QFETCH(QString, change);
        ListBox &list = listWithRows(3);
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        QTreeView *view = list.view();
        QAbstractItemModel *model = view->model();
        // The event loop does not run between these appends and the change below, so the change
        // can meet rows the view has not yet been told of. The rows it touches, such as 45, 50 and
        // 59, are among those just added.
        for (int row = 3; row < 60; ++row)
            list.addRow(QString("r%1").arg(row));
        if (change == "insert")
            list.insertRow(30, "between");
        else if (change == "remove")
            list.removeRow(45);
        else if (change == "set")
            list.setCell(50, 2, "set");
        else if (change == "select")
            list.setListIndex(59);
        else if (change == "scroll")
            list.setScrollPosition(58);
        else if (change == "align")
            list.setColumnAlignment(1, ListBox::Alignment::Right);
        else if (change == "clear")
            list.deleteAllRows(), list.addRow("again");
        else if (change == "columns")
            list.setColumnCount(4);
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), list.listCount());
        expectViewShowsTheRows(list);
        if (change == "select") {
            QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
            QCOMPARE(view->selectionModel()->selectedRows().constFirst().row(), 59);
        }
        // Row 58 begins 1160 pixels down, far outside a view 300 high, so it is in sight only if
        // the scrolling took the appended rows into account.
        if (change == "scroll")
            QVERIFY(view->viewport()->rect().intersects(view->visualRect(model->index(58, 0))));
    }

    void aCellWithLineBreaksKeepsItsRowOnOneLine()
    {
        ListBox &list = listWithRows(0);
        // This lifts the fixed height of 20, which would otherwise make every row equal and the
        // comparison below meaningless.
        list.setDefaultRowHeight(-1);
        list.addRow("one");
        ListWindow::get().widget()->show();
        // The height of an ordinary row is measured first, to compare with the row whose text has
        // line breaks.
        const int oneLineHeight = list.view()->visualRect(list.view()->model()->index(0, 0)).height();
        list.deleteAllRows();
        list.addRow(QStringList{"first\nsecond\rthird\r\nfourth", "x"});
        list.addRow("plain");
        QCOMPARE(list.cell(0, 0), QString("first\nsecond\rthird\r\nfourth"));
        // Each of "\n", "\r" and "\r\n" becomes a single space in the view.
        QCOMPARE(list.view()->model()->data(list.view()->model()->index(0, 0)).toString(),
                 QString("first second third fourth"));
        // The layout is redone now, so that the heights are those of the new rows.
        list.view()->doItemsLayout();
        QCOMPARE(list.view()->visualRect(list.view()->model()->index(0, 0)).height(), oneLineHeight);
        QCOMPARE(list.view()->visualRect(list.view()->model()->index(1, 0)).height(), oneLineHeight);
    }
};
ZQ_TEST(ListBoxTest)

class ColumnWidthsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Application> app;

private slots:
    void init() { app = std::make_unique<Application>(); }
    void cleanup()
    {
        testsupport::endPlatformTest();
        app.reset();
    }

    void computesEveryForm_data()
    {
        QTest::addColumn<QString>("widthsText");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("available");
        QTest::addColumn<std::vector<int>>("widths");
        QTest::newRow("points") << "130" << 1 << 200 << std::vector<int>{130};
        // A fixed width is kept even where it exceeds the space, 130 of 116. The 27 columns
        // without an entry share what is left, which is nothing.
        QTest::newRow("points, the rest of 28 columns gets nothing") << "130" << 28 << 116
                                                                     << [] {
                                                                            std::vector<int> w(28, 0);
                                                                            w[0] = 130;
                                                                            return w;
                                                                        }();
        QTest::newRow("percentages") << "25%, 75%" << 2 << 400 << std::vector<int>{100, 300};
        // Percentages are rounded down, so 7.603687% of 1000 gives 76. Shares of zero or less hide
        // their column.
        QTest::newRow("percentages over 100 and hidden shares")
            << "7.603687%, 11.98157%, 6.221198%, 8.640553%, 19.58525%, 23.61751%, 22.62603%, 0*, -1*" << 9 << 1000
            << std::vector<int>{76, 119, 62, 86, 195, 236, 226, 0, 0};
        // The percentages take 170, 64, 269 and 101, together 604; the two equal shares split the
        // remaining 396.
        QTest::newRow("shares of what is left") << "17.09402%, 6.45774%, 26.99725%, 10.19284%, 1*, 1*" << 6 << 1000
                                                << std::vector<int>{170, 64, 269, 101, 198, 198};
        QTest::newRow("unequal shares") << "100, 1*, 2*" << 3 << 400 << std::vector<int>{100, 100, 200};
        // A bare star counts as one share. Of 101 pixels each gets 50, and the last share takes
        // the odd one.
        QTest::newRow("star alone") << "*, *" << 2 << 101 << std::vector<int>{50, 51};
        QTest::newRow("zero hides") << "0, 50%, 0*" << 3 << 200 << std::vector<int>{0, 100, 0};
        QTest::newRow("negative hides") << "-5, -1*, 10" << 3 << 200 << std::vector<int>{0, 0, 10};
        // Columns without an entry count as one share each, so two of them split the 200 left
        // after the 50.
        QTest::newRow("missing entries share") << "50" << 3 << 250 << std::vector<int>{50, 100, 100};
        // Blanks around an entry are ignored and an unreadable one counts as one share: of the 300
        // left after 40, "abc" gets 100 and "2*" gets 200.
        QTest::newRow("blanks and junk") << " 40 ,abc,  2* " << 3 << 340 << std::vector<int>{40, 100, 200};
        QTest::newRow("empty widthsText shares equally") << "" << 2 << 300 << std::vector<int>{150, 150};
        QTest::newRow("more entries than columns") << "10, 20, 30" << 2 << 300 << std::vector<int>{10, 20};
    }
    void computesEveryForm()
    {
        QFETCH(QString, widthsText);
        QFETCH(int, columns);
        QFETCH(int, available);
        QFETCH(std::vector<int>, widths);
        QCOMPARE(computeColumnWidths(parseColumnWidths(widthsText), columns, available), widths);
    }

    void minimumsWidenColumnsAtTheOthersExpense_data()
    {
        QTest::addColumn<std::vector<int>>("widths");
        QTest::addColumn<std::vector<int>>("minimums");
        QTest::addColumn<std::vector<int>>("fitted");
        QTest::newRow("all wide enough") << std::vector<int>{50, 100} << std::vector<int>{40, 90}
                                         << std::vector<int>{50, 100};
        // The first column lacks 30. The others give in proportion to their widths, 10 from the
        // 100 and 20 from the 200, so the total stays 310.
        QTest::newRow("taken in proportion") << std::vector<int>{10, 100, 200} << std::vector<int>{40, 0, 0}
                                             << std::vector<int>{40, 90, 180};
        // Of the 60 needed, the 50-wide column's part would be 12, but it can give only 5 before
        // reaching its minimum of 45. The other column gives the remaining 55, from 200 down to
        // 145.
        QTest::newRow("a donor stops at its minimum") << std::vector<int>{10, 50, 200} << std::vector<int>{70, 45, 0}
                                                      << std::vector<int>{70, 45, 145};
        // A width of 0 means hidden and is not raised, even with a minimum of 30; only the second
        // column is widened, by 10 taken from the third.
        QTest::newRow("hidden columns stay hidden") << std::vector<int>{0, 20, 100} << std::vector<int>{30, 30, 0}
                                                    << std::vector<int>{0, 30, 90};
        // The minimums add up to 27 while the widths have only 20, so the result may be wider than
        // the space given.
        QTest::newRow("more than there is: the minimums")
            << std::vector<int>{10, 10} << std::vector<int>{15, 12} << std::vector<int>{15, 12};
        // A column without a minimum can give up its width freely: 20 move from the 95 to the 5.
        QTest::newRow("fewer minimums than columns") << std::vector<int>{5, 95} << std::vector<int>{25}
                                                     << std::vector<int>{25, 75};
    }
    void minimumsWidenColumnsAtTheOthersExpense()
    {
        QFETCH(std::vector<int>, widths);
        QFETCH(std::vector<int>, minimums);
        QFETCH(std::vector<int>, fitted);
        QCOMPARE(fitColumnMinimums(widths, minimums), fitted);
    }

    // Whatever the width text gives it, a column shows its heading and its sample whole.
    void aListShowsItsHeadingsAndSamplesWhole()
    {
        ListBox &list = *ListWindow::get().list;
        list.setColumnCount(3);
        // In a list about 400 wide, 2% and 3% are only some 8 and 12 pixels, so the texts can be
        // whole only if their minimums widen the columns.
        list.setColumnWidths("2%, 3%, 1*");
        const QString sample = "8732208114";
        list.setHeading(0, "Ratings");
        list.setColumnMinimumText(1, sample);
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        const QFontMetrics metrics = list.view()->fontMetrics();
        QVERIFY(list.columnWidth(0) > metrics.horizontalAdvance("Ratings"));
        QVERIFY(list.columnWidth(1) > metrics.horizontalAdvance(sample));
        // The widening is taken from the star column, so the three columns still fill the viewport
        // exactly.
        QCOMPARE(list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2), list.view()->viewport()->width());
    }

    // A minimum follows what it is measured from: a longer heading, a longer sample, a larger font.
    void minimumsFollowTheirHeadingSampleAndFont()
    {
        ListBox &list = *ListWindow::get().list;
        list.setColumnCount(3);
        list.setColumnWidths("1%, 1%, 1*");
        list.setHeading(0, "A");
        list.setColumnMinimumText(1, "0");
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        const QString heading = "A much longer heading";
        const QString sample = "0000000000";
        // The texts are replaced after the window is shown, so widths already worked out for "A"
        // and "0" must be worked out anew.
        list.setHeading(0, heading);
        list.setColumnMinimumText(1, sample);
        // Headings are measured in the header's font and samples in the view's, as the two may
        // differ.
        QVERIFY(list.columnWidth(0) > list.view()->header()->fontMetrics().horizontalAdvance(heading));
        QVERIFY(list.columnWidth(1) > list.view()->fontMetrics().horizontalAdvance(sample));
        const int smallerWidth = list.columnWidth(1);
        // Neither the sample nor the width text is given again: the larger font alone must widen
        // the column.
        list.setTextSize(40);
        QVERIFY(list.columnWidth(1) > smallerWidth);
        QVERIFY(list.columnWidth(1) > list.view()->fontMetrics().horizontalAdvance(sample));
    }

    void listAppliesWidthsAndFollowsItsWidth()
    {
        ListBox &list = *ListWindow::get().list;
        list.setColumnCount(3);
        list.setColumnWidths("50%, 0, 1*");
        QVERIFY(QTest::qWaitForWindowExposed(ListWindow::get().widget()));
        const int width = list.view()->viewport()->width();
        QCOMPARE(list.columnWidth(0), width / 2);
        QCOMPARE(list.columnWidth(1), 0);
        QVERIFY(list.view()->header()->isSectionHidden(1));
        // The star column takes what the halving leaves, so an odd width loses no pixel.
        QCOMPARE(list.columnWidth(2), width - width / 2);
        ListWindow::get().widget()->resize(ListWindow::get().widget()->size() + QSize(200, 0));
        // The new size may reach the list only with later events, so the check is repeated until
        // the width has grown.
        QTRY_COMPARE(list.view()->viewport()->width(), width + 200);
        QCOMPARE(list.columnWidth(0), (width + 200) / 2);
    }
};
ZQ_TEST(ColumnWidthsTest)

#include "listbox_test.moc"
