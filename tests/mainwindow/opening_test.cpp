/*
 * Starts the program over prepared data folders and compares what the new window holds with fixed
 * expected values. The tests read the state through W1::get() and through the shared variables of
 * ZQ, so a fixture object has to be alive while they do; its preparing function fills the folder
 * before the program starts. Some tests edit the fixture's XML first to reach cases such as an
 * empty title or an unusable rating. Two helpers measure headings and cells with the widget's own
 * style and font, which tells whether a text would be cut without comparing images.
 */
#include "support/harness.h"

#include <QDir>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/menu.h"
#include "platform/toolbar.h"
#include "shell/state.h"
#include "support/recorders.h"

using testsupport::starCounters;

namespace {

// Reviews in many scripts, with review ids of ten digits and the version "214.0".
void copyScriptsFixture(ProgramFixture &program)
{
    const QDir fixtures(ZQ_TEST_FIXTURES "/scripts");
    for (const QString &name : fixtures.entryList(QDir::Files)) {
        QFile file(fixtures.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            program.writeDataFile(name, file.readAll());
    }
}

// Whether the header draws the column's heading without eliding it.
bool headingShownWhole(const QHeaderView &header, int column)
{
    // The option is filled by hand with the section's size and text, so that the style can work
    // out the room left for the label. Only the sizes matter, hence the rectangle at 0, 0.
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, header.sectionSize(column), header.height());
    option.section = column;
    option.text = header.model()->headerData(column, Qt::Horizontal).toString();
    const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    // elidedText() returns the text unchanged when it fits the width and a shortened one
    // otherwise, so equality means that nothing is cut.
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, label.width()) == option.text;
}

// Whether the list draws the cell's text without eliding it, within the margins of an item's text.
bool cellShownWhole(const QTreeView &view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    // Qt's item drawing keeps this margin on both sides of the text, so it is taken off twice.
    // With a style value of 2 the margin is 3, and a text rectangle 80 pixels wide leaves 74 for
    // the text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect text = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, text.width() - 2 * margin) == option.text;
}

} // namespace

// The main window as it opens: over three followed applications, over none, and its fixed parts.
class OpeningTest : public QObject {
    Q_OBJECT
private slots:
    void theLastApplicationIsShownWithItsReviews()
    {
        // The recorder is made before the program, so that it also catches labels set during the
        // start.
        testsupport::BadgeRecorder badge;
        const auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();

        QCOMPARE(window.L(1).listCount(), 3);
        QCOMPARE(window.L(1).listIndex(), 2);
        QCOMPARE(window.title(), QString("Vurova Quorvane : Night Sky Atlas (333333333)"));
        const QStringList sidebar{window.LA(0).text(), window.LA(1).text(), window.LA(2).text(), window.LA(3).text(),
                                  window.LA(4).text(), window.LA(5).text(), window.LA(6).text(), window.LA(7).text()};
        QCOMPARE(sidebar, QStringList({"333333333", "3.1.0", "Orion Labs SARL", "Orion Labs", "$9.99", "Education",
                                       "2012-07-15T08:00:00Z", "Night Sky Atlas"}));
        // The shared variables must describe the same application as the window: str13 repeats the
        // number that LA(0) shows.
        const QStringList mirror{ZQ::str13, ZQ::str10, ZQ::str14, ZQ::str15, ZQ::str11, ZQ::str12};
        QCOMPARE(mirror, QStringList({"333333333", "https://store.example/developer/id3333333339",
                                      "https://images.example/333333333/512x512bb.png",
                                      "https://store.example/app/id333333333", "com.example.app3",
                                      "https://store.example/genre/education"}));
        // The 256-pixel artwork fitted into 128 by 128.
        QCOMPARE(window.CA(0).backdrop().size(), QSize(128, 128));

        QCOMPARE(window.L(0).listCount(), 5);
        QCOMPARE(window.L(0).cell(0, 4), QString::fromUtf8("\u00c9toile"));
        // An index of -1 means that no row is selected: the reviews are listed, but none is chosen
        // at the start.
        QCOMPARE(window.L(0).listIndex(), -1);
        // The counters run from 1 star to 5, and 1 + 0 + 1 + 1 + 2 gives the 5 that in11, the
        // caption and the badge repeat below.
        QCOMPARE(starCounters(), QStringList({"1", "0", "1", "1", "2"}));
        QCOMPARE(ZQ::in11, 5);
        QCOMPARE(window.GB(5).caption(), QString("Ratings : 5"));
        // Only the last label counts, as earlier ones may have been set on the way. With no label
        // at all, value(-1) gives an empty string, so the comparison fails without reading outside
        // the list.
        QCOMPARE(badge.labels.value(badge.labels.size() - 1), QString("5"));
        QCOMPARE(window.T->text(), QString());
        // The application list has the keyboard focus.
        const QWidget *focus = window.widget()->focusWidget();
        // The focus may sit on the control's own widget or on a child inside it; both count.
        QVERIFY(focus && (focus == window.L(1).widget() || window.L(1).widget()->isAncestorOf(focus)));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    void withoutApplicationsNothingIsShown()
    {
        testsupport::BadgeRecorder badge;
        ProgramFixture program;
        W1 &window = W1::get();
        QCOMPARE(window.L(1).listCount(), 0);
        QCOMPARE(window.L(1).listIndex(), -1);
        QCOMPARE(window.L(0).listCount(), 0);
        QCOMPARE(window.title(), QString("Vurova Quorvane"));
        QCOMPARE(window.GB(5).caption(), QString("Ratings"));
        QCOMPARE(starCounters(), QStringList({"0", "0", "0", "0", "0"}));
        QCOMPARE(ZQ::str13, QString());
        QCOMPARE(ZQ::in11, 0);
        QVERIFY(window.LA(7).text().isEmpty());
        QVERIFY(window.CA(0).backdrop().isNull());
        // Without any application the start must not touch the badge at all, not even to set it to
        // an empty text.
        QVERIFY(badge.labels.isEmpty());
        QVERIFY(program.dialogFailures.isEmpty());
    }

    void theLastApplicationWithoutTitleOrReviews_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        const QByteArray three = testsupport::mainWindowFixtureFile("_ZQ.xml");
        QByteArray untitled = three;
        // Only the title is emptied. The reviews belong to the application's number, so they still
        // load and the caption keeps its 5, while the window title falls back to the program's
        // name alone.
        untitled.replace("title=\"Night Sky Atlas\"", "title=\"\"");
        QTest::newRow("empty title column") << untitled << "Vurova Quorvane" << "Ratings : 5";
        QByteArray twoOnly = three;
        // Cutting from the entry with n="2" removes the last application together with the closing
        // tag, which is then put back to keep the XML well formed. Pocket Ledger, which has no
        // reviews, becomes the last one.
        twoOnly.truncate(twoOnly.indexOf("\t<application n=\"2\""));
        twoOnly += "</applications>\n";
        QTest::newRow("no reviews file") << twoOnly << "Vurova Quorvane : Pocket Ledger (222222222)" << "Ratings";
    }
    void theLastApplicationWithoutTitleOrReviews()
    {
        QFETCH(QByteArray, index);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        const auto program = testsupport::startWith([&](ProgramFixture &folder) {
            testsupport::copyThreeApplications(folder);
            // The edited index is written after the copy, so that it replaces the original of the
            // same name.
            folder.writeDataFile("_ZQ.xml", index);
        });
        QCOMPARE(W1::get().title(), title);
        QCOMPARE(W1::get().GB(5).caption(), caption);
        QVERIFY(program->dialogFailures.isEmpty());
    }

    // Reviews whose rating is no whole number of stars from 1 to 5 are listed but counted nowhere.
    void theOpeningCountsRatedReviewsOnly()
    {
        QByteArray reviews = testsupport::mainWindowFixtureFile("333333333_R.xml");
        // Two of the five ratings are spoiled: 7 lies outside the range, and "4.0" has the value 4
        // but is not written as a whole number. Five rows stay listed and 5 - 2 = 3 are counted.
        reviews.replace("id=\"9001\" rating=\"5\"", "id=\"9001\" rating=\"7\"");
        reviews.replace("id=\"9003\" rating=\"4\"", "id=\"9003\" rating=\"4.0\"");
        const auto program = testsupport::startWith([&](ProgramFixture &folder) {
            testsupport::copyThreeApplications(folder);
            folder.writeDataFile("333333333_R.xml", reviews);
        });
        W1 &window = W1::get();
        QCOMPARE(window.L(0).listCount(), 5);
        int stars = 0;
        for (int star = 1; star <= 5; ++star)
            stars += window.LX1(star).text().toInt();
        QCOMPARE(stars, 3);
        QCOMPARE(window.GB(5).caption(), QString("Ratings : 3"));
        QVERIFY(program->dialogFailures.isEmpty());
    }

    // At the default size and in the application's font, as the list draws them.
    void theReviewHeadingsIdsAndVersionsShowWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("French") << "fr";
    }
    void theReviewHeadingsIdsAndVersionsShowWhole()
    {
        QFETCH(QString, language);
        ProgramFixture program(language, copyScriptsFixture);
        W1 &window = W1::get();
        QCOMPARE(window.width(), 1000);
        // Section sizes and cell rectangles are settled only once the window has been laid out and
        // shown, so measuring waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        const QTreeView &view = *window.L(0).view();
        // These two checks guard the fixture: with few rows or short ids the test could pass
        // without having tried anything wide.
        QVERIFY(window.L(0).listCount() >= 10);
        QCOMPARE(window.L(0).cell(0, 1).size(), 10);
        // Cut texts are gathered instead of stopping at the first, so that a failure names them
        // together.
        QStringList cut;
        for (int column = 0; column < 7; ++column) {
            if (!headingShownWhole(*view.header(), column))
                cut << window.L(0).heading(column);
        }
        for (int row = 0; row < window.L(0).listCount(); ++row) {
            // Column 1 holds the review ids and column 3 the versions. The other columns may hold
            // longer text that is allowed to be elided.
            for (int column : {1, 3}) {
                if (!cellShownWhole(view, row, column))
                    cut << window.L(0).cell(row, column);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        // Making columns wider would satisfy the checks above, so the nine widths together must
        // also fit the visible area, with at most 3 pixels over.
        int shown = 0;
        for (int column = 0; column < 9; ++column)
            shown += window.L(0).columnWidth(column);
        QVERIFY2(shown <= view.viewport()->width() + 3, qPrintable(QString::number(shown)));
    }

    void theToolbarReadsAddRefreshRemoveExportToolsDataMining()
    {
        ProgramFixture program;
        TB &toolbar = *W1::get().TC;
        QStringList captions, names, helpTags;
        for (int position = 0; position < toolbar.count(); ++position) {
            captions << toolbar.item(position)->caption();
            names << toolbar.item(position)->name();
            helpTags << toolbar.item(position)->helpTag();
        }
        // Some captions carry a space on each side while the names do not, so code that looks a
        // button up by name must not use its caption.
        QCOMPARE(captions, QStringList({"Add", " Refresh ", " Remove ", " Export ", " Tools ", "Data Mining"}));
        QCOMPARE(names, QStringList({"Add", "Refresh", "Remove", "Export", "Tools", "Data Mining"}));
        QCOMPARE(helpTags, QStringList({"Add an application.", "Refresh", "Remove", "Export", "Tools", "Data Mining"}));
        // The numbers of the shared pointers do not follow the positions: the second button is tb3
        // and the third is tb2.
        QCOMPARE(toolbar.item(0), ZQ::tb1.data());
        QCOMPARE(toolbar.item(1), ZQ::tb3.data());
        QCOMPARE(toolbar.item(2), ZQ::tb2.data());
        QCOMPARE(ZQ::tb1->style(), platform::ToolButton::Style::Push);
        QCOMPARE(ZQ::tb17->style(), platform::ToolButton::Style::Push);
        QCOMPARE(ZQ::tb5->style(), platform::ToolButton::Style::DropDown);
    }

    void theDropDownMenus_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("names");
        // The rows cover positions 1 to 4. Texts and names run in parallel, and an empty name
        // stands for an item that has none, such as a separator.
        QTest::newRow("Refresh") << 1 << QStringList{"Refresh application", "Refresh reviews"} << QStringList{"", ""};
        QTest::newRow("Remove") << 2
                                << QStringList{"Remove application", "Remove all applications", "-",
                                               "Delete all reviews from the application"}
                                << QStringList{"", "", "", ""};
        QTest::newRow("Export") << 3
                                << QStringList{"Export application", "Export review", "Export authors listing", "-",
                                               "Export reviews"}
                                << QStringList{"Export application", "Export review", "Export authors listing", "",
                                               "Export reviews"};
        QTest::newRow("Tools") << 4 << QStringList{"Application", "Author", "Ratings", "-", "Logs"}
                               << QStringList{"Application", "Author", "Ratings", "", "Logs"};
    }
    void theDropDownMenus()
    {
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, names);
        ProgramFixture program;
        const platform::MenuItem *menu = W1::get().TC->item(position)->dropDownMenu();
        QVERIFY(menu);
        QStringList shownTexts, shownNames;
        for (int item = 0; item < menu->count(); ++item) {
            shownTexts << menu->item(item)->text();
            shownNames << menu->item(item)->name();
            // One comparison checks both directions: a separator has no icon, and an item that is
            // not a separator must have one.
            QCOMPARE(menu->item(item)->icon().isNull(), menu->item(item)->isSeparator());
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownNames, names);
    }

    void theStoreListAndTheActivityLines()
    {
        ProgramFixture program;
        W1 &window = W1::get();
        const platform::ListBox &stores = window.L(2);
        QCOMPARE(stores.listCount(), 155);
        QCOMPARE(stores.cell(0, 0), QString("ae"));
        QCOMPARE(stores.cell(47, 0), QString("fr"));
        QCOMPARE(stores.cell(145, 0), QString("us"));
        QCOMPARE(stores.cell(154, 0), QString("zw"));
        QCOMPARE(stores.listIndex(), -1);
        // The maximum equals the number of entries in L(2), so a change to the store list has to
        // be matched here.
        QCOMPARE(window.PB->maximum(), 155);
        QCOMPARE(window.PB->value(), 0);
        QCOMPARE(window.LX1(7).text(), QString("Fetching : idle."));
        QCOMPARE(window.LX1(6).text(), QString("Process : idle."));
    }

    void theCountryNamesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("france");
        QTest::addColumn<QString>("unitedStates");
        QTest::newRow("English") << QString() << "France" << "United States";
        // France is spelled the same in both languages, so only the second name shows that the
        // language took effect.
        QTest::newRow("French") << "fr" << "France" << QString::fromUtf8("\u00c9tats Unis");
    }
    void theCountryNamesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, france);
        QFETCH(QString, unitedStates);
        ProgramFixture program(language);
        // ar1 and ar2 are parallel lists: position 47 holds the code in one and the country's name
        // in the other. Sorting one of them alone, for instance by translated name, would break
        // the pairs.
        QCOMPARE(ZQ::ar1.size(), 155);
        QCOMPARE(ZQ::ar2.size(), 155);
        QCOMPARE(ZQ::ar1.at(47), QString("fr"));
        QCOMPARE(ZQ::ar2.at(47), france);
        QCOMPARE(ZQ::ar1.at(145), QString("us"));
        QCOMPARE(ZQ::ar2.at(145), unitedStates);
    }

    void theFieldNamesAndStarColours()
    {
        ProgramFixture program;
        QCOMPARE(ZQ::ar3.size(), 28);
        QCOMPARE(ZQ::ar4.size(), 9);
        // Position 13 must be empty and the other 27 must not; comparing the two truth values
        // checks both at once.
        for (int column = 0; column < ZQ::ar3.size(); ++column)
            QCOMPARE(ZQ::ar3.at(column).isEmpty(), column == 13);
        QVERIFY(!ZQ::ar4.contains(QString()));
        QCOMPARE(ZQ::ar3.at(26), QString("version"));
        QCOMPARE(ZQ::ar4.at(6), QString("comment"));
        QCOMPARE(ZQ::ar6.size(), 5);
        QCOMPARE(ZQ::ar6.first(), QColor(0x90, 0x1D, 0x1D));
        QCOMPARE(ZQ::ar6.last(), QColor(0x34, 0x4C, 0x84));
    }

    void onlyTheListedControlsExist()
    {
        ProgramFixture program;
        W1 &window = W1::get();
        // The indices have gaps, as in 0, 3, 4, 5, 7, so a loop over a control array must not
        // assume that each number up to the last exists.
        QCOMPARE(window.L.indices(), std::vector<int>({0, 1, 2}));
        QCOMPARE(window.R.indices(), std::vector<int>({0}));
        QCOMPARE(window.GB.indices(), std::vector<int>({0, 3, 4, 5, 7}));
        QCOMPARE(window.LA.indices().size(), size_t(8));
        QCOMPARE(window.LX1.indices().size(), size_t(17));
        QCOMPARE(window.CA.indices(), std::vector<int>({0, 1}));
        // The store list lies wholly above the window's top edge, whatever its size.
        QVERIFY(window.L(2).bounds().bottom() < 0);
        window.setContentSize(1400, 900);
        // The new size may arrive only after further events, so the comparison is retried until it
        // holds or times out.
        QTRY_COMPARE(window.contentWidget()->size(), QSize(1400, 900));
        QVERIFY(window.L(2).bounds().bottom() < 0);
        // The review list and the sidebar follow the window's size by their locks.
        QCOMPARE(window.L(0).bounds(), QRect(130, -1, 1070, 677));
        // The parts meet at x = 1200: 130 + 1070 for L(0) and 131 + 1069 for T, while R(0) takes
        // the last 200 of the 1400 pixels. T and R(0) both end at 880, 20 pixels above the bottom
        // edge.
        QCOMPARE(window.R(0).bounds(), QRect(1200, 0, 200, 880));
        QCOMPARE(window.T->bounds(), QRect(131, 675, 1069, 205));
    }
};

ZQ_TEST(OpeningTest)

#include "opening_test.moc"
