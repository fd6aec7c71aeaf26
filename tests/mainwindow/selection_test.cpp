/*
 * Moves the selection in the main window's lists and compares what the rest of the window then
 * shows. Each test starts with three applications: row 0 Tide Table with two reviews, row 1 Pocket
 * Ledger with none, and row 2 Night Sky Atlas with five, which is selected at start. A selection
 * in L(1) refills the review list L(0), the labels, the star counters and the badge, while a
 * selection in L(0) fills the text area T. Keys, clicks and double-clicks are checked by the boxes
 * they open.
 */
#include "support/harness.h"

#include <QTest>

#include "charts/chartwindow.h"
#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/dialogscript.h"
#include "shell/state.h"
#include "support/recorders.h"

using testsupport::starCounters;

namespace {

// The window joins its own lines with carriage returns, while line feeds inside a review's text
// are kept, so an expected text can hold both.
const QString cr(QChar(13));

} // namespace

// The window follows the selected application; the text area shows the selected review.
class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    // A new program for each test, so rows removed or labels overwritten in one do not reach the
    // next.
    void init() { program_ = testsupport::startWithThreeApplications(); }
    void cleanup()
    {
        QVERIFY(program_->dialogFailures.isEmpty());
        program_.reset();
    }

    void selectingAnotherApplicationShowsIt()
    {
        // The recorder has to exist before the selection changes, or it would miss the badge
        // labels set by it.
        testsupport::BadgeRecorder badge;
        W1 &window = W1::get();
        // A review is selected first so that the text area holds something. Otherwise the empty
        // text checked further down would prove nothing.
        window.L(0).setListIndex(1);
        QVERIFY(!window.T->text().isEmpty());

        window.L(1).setListIndex(0);
        QCOMPARE(window.title(), QString("Vurova Quorvane : Tide Table (111111111)"));
        QCOMPARE(window.LA(0).text(), QString("111111111"));
        QCOMPARE(window.LA(3).text(), QString("Harbour Tools"));
        QCOMPARE(window.LA(4).text(), QString("Free"));
        QCOMPARE(ZQ::str13, QString("111111111"));
        QCOMPARE(ZQ::str15, QString("https://store.example/app/id111111111"));
        // 300 by 200 fitted into 128 by 128.
        QCOMPARE(window.CA(0).backdrop().size(), QSize(128, 85));
        // The review list now belongs to Tide Table: two rows in place of the five of Night Sky
        // Atlas.
        QCOMPARE(window.L(0).listCount(), 2);
        QCOMPARE(window.L(0).cell(0, 4), QString("Sailor Sam"));
        // The counters add up to the number of reviews, 0 + 1 + 0 + 1 + 0 = 2, which the caption
        // and the badge repeat.
        QCOMPARE(starCounters(), QStringList({"0", "1", "0", "1", "0"}));
        QCOMPARE(window.GB(5).caption(), QString("Ratings : 2"));
        // The last label is the one in force. value() gives an empty text for an index outside the
        // list, so a badge that was not set fails the comparison and does not stop the program.
        QCOMPARE(badge.labels.value(badge.labels.size() - 1), QString("2"));
        QCOMPARE(window.T->text(), QString());

        // Neither reviews nor artwork.
        window.L(1).setListIndex(1);
        QCOMPARE(window.title(), QString("Vurova Quorvane : Pocket Ledger (222222222)"));
        QCOMPARE(window.LA(2).text(), QString("Ledger & Sons"));
        // The previous application's artwork has to be removed, not left standing, when the new
        // one has none.
        QVERIFY(window.CA(0).backdrop().isNull());
        QCOMPARE(window.L(0).listCount(), 0);
        QCOMPARE(starCounters(), QStringList({"0", "0", "0", "0", "0"}));
        QCOMPARE(ZQ::in11, 0);
        // Without reviews the caption drops the number altogether and does not read "Ratings : 0";
        // the badge is emptied likewise.
        QCOMPARE(window.GB(5).caption(), QString("Ratings"));
        QCOMPARE(badge.labels.value(badge.labels.size() - 1), QString());
    }

    void selectingAReviewShowsItsText()
    {
        W1 &window = W1::get();
        window.L(0).setListIndex(0);
        // The title, rating and country form one line, the author and version the next, then an
        // empty line comes before the review. Its own line feed is passed on unchanged.
        QCOMPARE(window.T->text(), cr + QString::fromUtf8("Magnifique ( 5/5 )  ( fr )") + cr +
                                       QString::fromUtf8("By \u00c9toile - Version 3.1.0") + cr + cr +
                                       QString::fromUtf8("Les constellations sont superbes.\nMerci !"));
        window.L(0).setListIndex(3);
        QVERIFY(window.T->text().contains(QString::fromUtf8("By \u661f - Version 3.0")));
    }

    void theReviewText_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("text");
        // The cells are used by position: 0 country, 2 rating, 3 version, 4 author, 5 title, 6
        // text. The 7 in cell 1 does not appear in the result.
        QTest::newRow("every field") << QStringList{"us", "7", "4", "2.0", "Ann", "Nice", "Works.\nTwice."}
                                     << cr + "Nice ( 4/5 )  ( us )" + cr + "By Ann - Version 2.0" + cr + cr +
                                            "Works.\nTwice.";
        QTest::newRow("empty fields keep the fixed pieces")
            << QStringList{"", "", "", "", "", "", ""} << cr + " ( /5 )  (  )" + cr + "By  - Version " + cr + cr;
    }
    void theReviewText()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, text);
        W1 &window = W1::get();
        // The row is added behind the five loaded ones and read through lastIndex(), without
        // selecting it, so reviewText is checked apart from the selection.
        window.L(0).addRow(cells);
        QCOMPARE(window.reviewText(window.L(0).lastIndex()), text);
    }

    void losingTheReviewSelectionEmptiesTheTextAndRecounts()
    {
        W1 &window = W1::get();
        window.L(0).setListIndex(2);
        // A value that no count could give is put in by hand. Getting 2 back afterwards shows that
        // the counters were worked out again.
        window.LX1(5).setText("stale");
        // -1 takes the selection away while the rows stay, so there are still reviews to count.
        window.L(0).setListIndex(-1);
        QCOMPARE(window.T->text(), QString());
        QCOMPARE(window.LX1(5).text(), QString("2"));
    }

    void aReviewListWithoutRowsChangesNothing()
    {
        W1 &window = W1::get();
        window.L(0).setListIndex(0);
        const QString shown = window.T->text();
        window.LX1(5).setText("kept");
        // Removing the rows takes the selection away too, but with an empty list the text and the
        // counter are left alone, unlike in the test above.
        window.L(0).deleteAllRows();
        QCOMPARE(window.T->text(), shown);
        QCOMPARE(window.LX1(5).text(), QString("kept"));
    }

    void anApplicationStaysSelected()
    {
        W1 &window = W1::get();
        window.L(1).setListIndex(0);
        // The list cannot be left without a selection: clearing it goes to row 2, the last one,
        // and not back to row 0 that was selected before.
        window.L(1).setListIndex(-1);
        QCOMPARE(window.L(1).listIndex(), 2);
        QCOMPARE(window.title(), QString("Vurova Quorvane : Night Sky Atlas (333333333)"));
        QCOMPARE(window.L(0).listCount(), 5);

        window.L(1).setListIndex(1);
        // With row 1 selected, a click on row -1 moves the selection to row 2. The later click on
        // row 0 leaves it there, as this handler does not select the clicked row.
        QCOMPARE(window.L_CellClick(window.L(1), -1, 0, 5, 5), false);
        QCOMPARE(window.L(1).listIndex(), 2);
        QCOMPARE(window.L(0).listCount(), 5);
        QCOMPARE(window.L_CellClick(window.L(1), 0, 0, 5, 5), false);
        QCOMPARE(window.L(1).listIndex(), 2);
    }

    void theChartWindowFollowsTheApplication()
    {
        W1 &window = W1::get();
        // The first get() creates a window, and its flag in ZQ is set along with it.
        W2::get();
        W5::get();
        W6::get();
        QVERIFY(ZQ::W2B && ZQ::W5B && ZQ::W6B);

        window.L(1).setListIndex(0);
        // An application with reviews keeps the chart window open under its own title.
        QVERIFY(W6::exists());
        QCOMPARE(W6::get().title(), QString("Ratings : Tide Table (111111111)"));

        window.L(1).setListIndex(1); // no reviews: no chart
        QVERIFY(!W6::exists());
        QVERIFY(!ZQ::W6B);
        // Losing the reviews closes the chart alone; the other two windows stay open.
        QVERIFY(W2::exists() && W5::exists());
    }

    void duringAFetchAnApplicationWithoutReviewsKeepsTheCounts()
    {
        W1 &window = W1::get();
        // The flag stands in for a running fetch. With it set, an empty review list does not reset
        // the counts: 1 + 0 + 1 + 1 + 2 = 5 still belongs to Night Sky Atlas.
        ZQ::b4 = true;
        window.L(1).setListIndex(1);
        QCOMPARE(window.L(0).listCount(), 0);
        QCOMPARE(starCounters(), QStringList({"1", "0", "1", "1", "2"}));
        QCOMPARE(ZQ::in11, 5);
        QCOMPARE(window.GB(5).caption(), QString("Ratings : 5"));
        // An application that has reviews is counted during a fetch as well.
        window.L(1).setListIndex(0);
        QCOMPARE(starCounters(), QStringList({"0", "1", "0", "1", "0"}));
        ZQ::b4 = false;
    }

    void theLastApplicationGone_data()
    {
        QTest::addColumn<bool>("windowsOpen");
        QTest::addColumn<bool>("labelsClearedFirst");
        QTest::newRow("windows open, labels cleared first") << true << true;
        QTest::newRow("windows closed, title label still set") << false << false;
    }
    void theLastApplicationGone()
    {
        QFETCH(bool, windowsOpen);
        QFETCH(bool, labelsClearedFirst);
        W1 &window = W1::get();
        // A selected review gives the text area something to lose.
        window.L(0).setListIndex(0);
        if (windowsOpen) {
            W2::get();
            W5::get();
            W6::get();
        }
        // A tag naming the application is set by hand, so the general wording expected below can
        // come only from a reset.
        ZQ::tb2->setHelpTag("Remove Night Sky Atlas");
        if (labelsClearedFirst) {
            for (int label = 0; label <= 7; ++label)
                window.LA(label).setText(QString());
        }
        // The reviews go first. As shown above, that alone leaves the text standing, so the empty
        // text below is due to the removal of the applications.
        window.L(0).deleteAllRows();
        window.L(1).deleteAllRows();

        QCOMPARE(window.T->text(), QString());
        QCOMPARE(ZQ::str13, QString());
        QCOMPARE(ZQ::tb2->helpTag(), QString("Remove the application."));
        QCOMPARE(ZQ::tb3->helpTag(), QString("Refresh reviews of the application."));
        // In the row with closed windows this checks that clearing the list does not open one of
        // them.
        QVERIFY(!W2::exists() && !W5::exists() && !W6::exists());
        QVERIFY(!ZQ::W2B && !ZQ::W5B && !ZQ::W6B);
        QCOMPARE(window.title(), QString("Vurova Quorvane"));
    }

    void backspaceOnTheSelectedApplicationAsksToRemoveIt()
    {
        W1 &window = W1::get();
        platform::testing::ScriptedAnswer cancel;
        cancel.kind = platform::testing::ShownBox::Kind::Message;
        cancel.button = platform::MessageDialog::Button::Cancel;
        platform::testing::queueAnswer(cancel);
        // Character 8 is Backspace, given straight to the handler. The question is answered with
        // Cancel, so all three applications remain.
        QCOMPARE(window.L_KeyDown(window.L(1), QString(QChar(8))), false);
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(platform::testing::shownBoxes().first().message,
                 QString("Remove the application Night Sky Atlas from the list ?"));
        QCOMPARE(window.L(1).listCount(), 3);
    }

    void backspaceOutsideASelectedApplicationDoesNothing()
    {
        W1 &window = W1::get();
        // Backspace in the review list, or without a selected application: no command, so no question
        // or refusal either; nor does a double-click in the store list.
        window.L(0).setListIndex(0);
        QCOMPARE(window.L_KeyDown(window.L(0), QString(QChar(8))), false);
        // Without rows there is no selected application, and the key that asked a question in the
        // test above now has nothing to act on.
        window.L(1).deleteAllRows();
        QCOMPARE(window.L_KeyDown(window.L(1), QString(QChar(8))), false);
        window.L_DoubleClick(window.L(2));
        QVERIFY(platform::testing::shownBoxes().isEmpty());
    }

    void removalKeysPressedInTheApplicationListAskToRemoveIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
    }
    void removalKeysPressedInTheApplicationListAskToRemoveIt()
    {
        QFETCH(int, key);
        W1 &window = W1::get();
        // The middle row is chosen so that the remaining rows show whether the right one went:
        // rows 0 and 2 become 0 and 1.
        window.L(1).setListIndex(1);
        platform::testing::ScriptedAnswer remove;
        remove.kind = platform::testing::ShownBox::Kind::Message;
        remove.button = platform::MessageDialog::Button::Action;
        platform::testing::queueAnswer(remove);
        // A key event sent to the widget also covers the way from the widget to the key handler,
        // which a direct call to L_KeyDown skips.
        QTest::keyClick(window.L(1).widget(), Qt::Key(key));
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(platform::testing::shownBoxes().first().message,
                 QString("Remove the application Pocket Ledger from the list ?"));
        QCOMPARE(window.L(1).listCount(), 2);
        QCOMPARE(window.L(1).cell(0, 0), QString("Tide Table"));
        QCOMPARE(window.L(1).cell(1, 0), QString("Night Sky Atlas"));
    }

    // Qt Test looks for the data by the test's own name, so the shared rows need this forwarding
    // function.
    void removalKeysPressedInTheReviewListDoNothing_data()
    {
        removalKeysPressedInTheApplicationListAskToRemoveIt_data();
    }
    void removalKeysPressedInTheReviewListDoNothing()
    {
        QFETCH(int, key);
        W1 &window = W1::get();
        window.L(0).setListIndex(0);
        QTest::keyClick(window.L(0).widget(), Qt::Key(key));
        // An unchanged count alone could also follow from a refused question, so the absence of a
        // box is checked too.
        QVERIFY(platform::testing::shownBoxes().isEmpty());
        QCOMPARE(window.L(0).listCount(), 5);
        QCOMPARE(window.L(1).listCount(), 3);
    }

    void doubleClicksRunTheDetailCommands()
    {
        W1 &window = W1::get();
        // Emptying a list makes its command refuse, and the refusal's wording tells which command
        // the double-click reached. The box is announced before each double-click.
        window.L(0).deleteAllRows();
        ProgramFixture::expectMessageBox();
        window.L_DoubleClick(window.L(0));
        window.L(1).deleteAllRows();
        ProgramFixture::expectMessageBox();
        window.L_DoubleClick(window.L(1));
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).message, QString("You can't obtain author details."));
        QCOMPARE(boxes.at(1).message, QString("No application ?"));
    }

private:
    // Owned by the running test; init fills it and cleanup destroys the program.
    std::unique_ptr<ProgramFixture> program_;
};

ZQ_TEST(SelectionTest)

#include "selection_test.moc"
