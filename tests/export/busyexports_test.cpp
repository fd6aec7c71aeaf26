/*
 * Checks that an export and a fetch keep each other out. One test leaves a fetch hanging and runs
 * the four export commands against it; the other starts a fetch from inside the save dialog of an
 * export. Both drive the program through scripted boxes, so an answer has to be queued before the
 * command that opens its box, and they then read the boxes shown, the enabled state of the two
 * tables and the fetch phase to see which side was refused.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "export/exportcommands.h"
#include "fetch/fetchfixture.h"
#include "platform/toolbar.h"
#include "shell/app.h"
#include "shell/menubar.h"
#include "shell/texts.h"

using testsupport::FetchFixture;

namespace {

platform::ListBox &reviews() { return W1::get().L(0); }
platform::ListBox &applications() { return W1::get().L(1); }

// Two reviews listed for the followed application, the second one selected.
void listTwoReviews()
{
    // Cell 4 is the author, the value that later tells which of the two rows was exported.
    for (const QString author : {"Author 4", "Author 5"})
        reviews().addRow({"fr", "1", "4", "1.0", author, "Title", "Comment", QString(), QString()});
    reviews().setListIndex(1);
}

const QList<std::pair<QString, std::function<void()>>> &exportCommands()
{
    // Built on the first call and kept; the name only labels a failed check.
    static const QList<std::pair<QString, std::function<void()>>> commands = {
        {"application", ZQ::action_export_application},
        {"reviews", ZQ::action_export_reviews},
        {"review", ZQ::action_export_reviews_user},
        {"authors", ZQ::action_export_peoples},
    };
    return commands;
}

bool activateMainWindow()
{
    QWidget *window = W1::get().widget();
    // The Ctrl+S shortcut reaches the window only while it is active, and activation is
    // asynchronous, hence the wait; false means it did not come in time.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QList<platform::testing::ShownBox::Kind> shownKinds()
{
    QList<platform::testing::ShownBox::Kind> kinds;
    for (const platform::testing::ShownBox &box : platform::testing::shownBoxes())
        kinds << box.kind;
    return kinds;
}

} // namespace

// The exports of the main window's tables are refused while the program is busy, and hold the busy
// state while their dialog asks for the file, so that a fetch never replaces the rows they announced.
class BusyExportsTest : public QObject {
    Q_OBJECT
private slots:
    void exportsAreRefusedWhileReviewsAreFetched()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        // The page count of the one store kept stays unanswered, so the fetch remains in its
        // Walking phase until the test stops it.
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::hanging());
        listTwoReviews();
        ProgramFixture::expectMessageBox(); // fetch again?
        ZQ::action_refresh_reviews();
        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Walking);

        // The menu states are recomputed by this call, so it precedes the reads here and again
        // after the fetch has ended.
        App::get().enableMenuItems();
        for (int index = 0; index <= 3; ++index)
            QVERIFY2(!MB_main::get().named("zq_", index).enabled(), qPrintable(QString::number(index)));
        QVERIFY(activateMainWindow());
        QTest::keyClick(W1::get().widget(), Qt::Key_S, Qt::ControlModifier);
        // The one box is the question of the fetch: the shortcut opened neither a save dialog nor
        // a refusal.
        QCOMPARE(platform::testing::shownBoxes().size(), 1);

        // Calling the commands directly goes round the disabled menu items and reaches the busy
        // check of the commands themselves.
        for (const auto &[name, command] : exportCommands()) {
            ProgramFixture::expectMessageBox();
            command();
            const platform::testing::ShownBox &refusal = platform::testing::shownBoxes().constLast();
            QCOMPARE(refusal.kind, platform::testing::ShownBox::Kind::Message);
            QCOMPARE(refusal.message, ZQ::message_busy_title());
            QCOMPARE(refusal.explanation, ZQ::message_busy_());
            // A refusal must not enable the tables that the running fetch still holds disabled.
            QVERIFY2(!reviews().enabled() && !applications().enabled(), qPrintable(name));
        }
        QVERIFY(!shownKinds().contains(platform::testing::ShownBox::Kind::SaveFile));
        QVERIFY(fixture.program->dialogFailures.isEmpty());

        ProgramFixture::expectMessageBox(); // stopped before any store answered
        ZQ::tb3->press();
        QVERIFY(FetchFixture::waitForIdle());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
        App::get().enableMenuItems();
        QVERIFY(MB_main::get().named("zq_", 0).enabled());
    }

    // While the save dialog asks, a fetch is refused: the export writes the rows it announced, and
    // no fetch's finish enables the tables under the dialog.
    void aFetchIsRefusedWhileAnExportAsks()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        listTwoReviews();
        QTemporaryDir folder;
        const QString path = folder.filePath("review.xml");
        // Starts as true so that the check below fails if the callback never runs.
        bool enabledAfterTheCommand = true;
        platform::testing::ScriptedAnswer save;
        save.kind = platform::testing::ShownBox::Kind::SaveFile;
        save.path = path;
        // Runs while the save dialog is open. The captured locals outlive it, because the export
        // command returns only after the dialog has been answered.
        save.whileShown = [&] {
            App::get().enableMenuItems();
            QVERIFY(!MB_main::get().named("FileMenuRefreshVurovas").enabled());
            ProgramFixture::expectMessageBox();
            ZQ::action_refresh_reviews();
            enabledAfterTheCommand = reviews().enabled() || applications().enabled();
        };
        platform::testing::queueAnswer(save);

        ZQ::action_export_reviews_user();

        QCOMPARE(ZQ::fetchPhase(), ZQ::FetchPhase::Idle);
        QVERIFY(fixture.store.requests().isEmpty());
        QVERIFY(!enabledAfterTheCommand);
        // The save dialog comes first and the refusal, opened on top of it, second.
        QCOMPARE(platform::testing::shownBoxes().size(), 2);
        QCOMPARE(platform::testing::shownBoxes().constLast().message, ZQ::message_busy_title());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray xml = written.readAll();
        // Row 1 was selected, so the file holds Author 5 and nothing of Author 4.
        QVERIFY2(xml.contains("author=\"Author 5\"") && !xml.contains("Author 4"), xml.constData());
        QVERIFY(reviews().enabled() && applications().enabled());
        QVERIFY(!ZQ::busy());
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }
};
ZQ_TEST(BusyExportsTest)

#include "busyexports_test.moc"
