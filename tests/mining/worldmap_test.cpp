/*
 * Checks how the map's files get into the render folder, how rows of the mining table become
 * colour rules in m.css and tooltips in m.js, and what a real web view makes of them. The map
 * tests fill the table, choose a map through the window's menu handler or call showWorldMap, and
 * read the written files back from disk. The last test questions the loaded page itself through
 * JavaScript. The copy tests compare the folder with the files shipped as resources.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "miningfixture.h"
#include "mining/copyrender.h"
#include "mining/worldmap.h"
#include "platform/atomicwriter.h"
#include "platform/menu.h"
#include "shell/texts.h"
#include "support/timescale.h"

using namespace testsupport;

namespace {

// Gives an empty array for an empty file and also for one that cannot be opened.
QByteArray renderFile(const QString &name)
{
    QFile file(ZQ::renderFolder().child(name).path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls the window's menu handler with an item made here, so a map is chosen without opening a
// menu. The entry's text is what tells the maps apart.
void chooseMap(const QString &suffixed)
{
    W12 &window = W12::get();
    platform::MenuItem item(suffixed, suffixed);
    window.TB1_DropDownMenuAction(*window.TB1, *ZQ::tb21, item);
}

// The page's answer to `script`, or an empty text while it has none.
QString evaluate(QWebEngineView &view, const QString &script)
{
    // The callback may run after the wait has given up and this function has returned, so it
    // shares ownership of the answer instead of referring to a local. The optional separates "no
    // answer yet" from an answer that is empty text.
    auto answer = std::make_shared<std::optional<QString>>();
    view.page()->runJavaScript(script, [answer](const QVariant &value) { *answer = value.toString(); });
    (void)QTest::qWaitFor([answer] { return answer->has_value(); }, 10000);
    return answer->value_or(QString());
}

// Gives the bytes as they were before the resource compiler, which may have stored them
// compressed.
QByteArray shippedFile(const QString &name)
{
    return QResource(QStringLiteral(":/render/") + name).uncompressedData();
}

// Truncates, so a shorter replacement leaves no rest of the old copy. The file is flushed and
// closed on return, before the caller lets the program compare it.
void replaceRenderFile(const QString &name, const QByteArray &bytes)
{
    QFile file(ZQ::renderFolder().child(name).path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The frame m.js has around its tooltips, with CRLF line ends whatever the platform. Head directly
// followed by tail is a script without a tooltip.
const QByteArray head = "$(document).ready(function () {\r\n";
const QByteArray tail = "});\r\n";

} // namespace

class WorldMapTest : public QObject {
    Q_OBJECT
private slots:
    void theStartCopiesTheSevenFiles()
    {
        MiningFixture program;
        for (const QString &name : ZQ::renderFileNames())
            QVERIFY2(ZQ::renderFolder().child(name).exists(), qPrintable(name));
        const QByteArray page = renderFile(QStringLiteral("m.html"));
        QVERIFY(page.contains("id=\"fr\""));
        QVERIFY(page.contains("CC BY 4.0"));
        for (const char *script : {"m.css", "jquery.min.js", "jquery.qtip.min.js", "jquery.qtip.min.css", "m.js"})
            QVERIFY2(page.contains(script), script);
        // The copies can be rewritten, and a second start copies again without a word.
        fillMiningTable({{"fr", "012", "4.57"}});
        // Writes the table's tooltips over the copied m.js. The shipped m.js is empty, so finding
        // it empty after the second copy shows that the tooltips were replaced.
        ZQ::action_create_js();
        QVERIFY(renderFile(QStringLiteral("m.js")).startsWith(head));
        ZQ::copy_render();
        QVERIFY(renderFile(QStringLiteral("m.js")).isEmpty());
        QVERIFY(program.dialogs.shown().isEmpty());
    }

    // Each start leaves the seven copies equal to the shipped files, writing only those that differ.
    void aLaterStartWritesOnlyTheCopiesThatDiffer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("changedTo"); // "-" removes the copy
        QTest::addColumn<QStringList>("written");
        // The null name makes the test skip both ways of changing a copy, so the second start must
        // write nothing.
        QTest::newRow("none changed") << QString() << QByteArray() << QStringList();
        QTest::newRow("tooltips of a map") << "m.js" << head + tail << QStringList{"m.js"};
        // With the size unchanged, a comparison of sizes alone would leave this copy as it is.
        QTest::newRow("same size, other bytes")
            << "jquery.qtip.min.css" << QByteArray(shippedFile("jquery.qtip.min.css").size(), 'x')
            << QStringList{"jquery.qtip.min.css"};
        QTest::newRow("longer") << "m.html" << shippedFile("m.html") + "\n" << QStringList{"m.html"};
        QTest::newRow("removed") << "l.html" << QByteArray("-") << QStringList{"l.html"};
    }
    void aLaterStartWritesOnlyTheCopiesThatDiffer()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, changedTo);
        QFETCH(QStringList, written);
        MiningFixture program;
        if (changedTo == "-")
            QVERIFY(QFile::remove(ZQ::renderFolder().child(name).path()));
        else if (!name.isEmpty())
            replaceRenderFile(name, changedTo);
        QStringList writes;
        // Set only after the fixture's own start has made its copies and the row's change is done,
        // so the list holds the writes of the second copy alone.
        platform::testing::setWholeFileWriteObserver([&writes](const QString &path, const platform::Outcome &outcome) {
            QVERIFY(outcome);
            writes << QFileInfo(path).fileName();
        });
        ZQ::copy_render();
        // Cleared before the checks: a failing check returns at once, and the observer refers to
        // the local list.
        platform::testing::setWholeFileWriteObserver({});
        QCOMPARE(writes, written);
        for (const QString &file : ZQ::renderFileNames())
            QVERIFY2(renderFile(file) == shippedFile(file), qPrintable(file));
    }

    // Something else in the place of the render folder: neither the start's copies nor the map's files
    // are written, and each failure is told.
    void mapFilesAreWrittenOnlyIntoARealRenderFolder_data()
    {
        QTest::addColumn<bool>("link"); // else a file in the way
        QTest::newRow("link to a folder elsewhere") << true;
        QTest::newRow("file in the way") << false;
    }
    void mapFilesAreWrittenOnlyIntoARealRenderFolder()
    {
        QFETCH(bool, link);
        // The obstacle must be in place before the program first copies its files, so this test
        // prepares the data folder and then starts the application itself.
        ShellFixture fixture;
        const QString render = fixture.dataPath("render");
        QTemporaryDir elsewhere;
        if (link) {
            QVERIFY(QFile::link(elsewhere.path(), render));
        } else {
            QFile file(render);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogs;
        // The answer is queued before the start, because the box appears while startApplication is
        // still running.
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        std::unique_ptr<App> app = ZQ::startApplication();
        QVERIFY(app);
        QCOMPARE(dialogs.shown().size(), 1);
        const platform::testing::ShownBox &atStart = dialogs.shown().at(0);
        QCOMPARE(atStart.message, QString("The file could not be saved."));
        const QString shownRender = QDir::toNativeSeparators(render);
        // Behind a link each file fails for itself, yet the failures are gathered in one box with
        // a line for each file, in the order of renderFileNames. With a file in the way the folder
        // itself cannot be made, which gives a single sentence.
        if (link) {
            const QStringList lines = atStart.explanation.split('\n');
            QCOMPARE(lines.size(), ZQ::renderFileNames().size());
            for (qsizetype i = 0; i < lines.size(); ++i)
                QCOMPARE(lines[i], QString("The file \"%1\" could not be written: its folder \"%2\" is a symbolic link, "
                                           "which the program does not write through; the link and what it points "
                                           "to are unchanged.")
                                       .arg(QDir::toNativeSeparators(render + '/' + ZQ::renderFileNames()[i]),
                                            shownRender));
        } else {
            QCOMPARE(atStart.explanation, QString("The folder \"%1\" could not be created.").arg(shownRender));
        }

        fillMiningTable({{"fr", "012", "4.57"}});
        // Choosing the map tells of two failures, m.js first and then m.css, so two answers are
        // queued. With the box from the start that makes three.
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        dialogs.answerMessage(platform::MessageDialog::Button::Action);
        chooseMap(ZQ::meanEntry(ZQ::world_map_()));
        QCOMPARE(dialogs.shown().size(), 3);
        QVERIFY2(dialogs.shown().at(1).explanation.contains("m.js"), qPrintable(dialogs.shown().at(1).explanation));
        QVERIFY2(dialogs.shown().at(2).explanation.contains("m.css"), qPrintable(dialogs.shown().at(2).explanation));
        // Hidden entries are listed too, so even a temporary file left behind the link would be
        // found.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The link must still be a link: replacing it with a real folder would also make the files
        // writable.
        QCOMPARE(QFileInfo(render).isSymLink(), link);
        // The test owns the application it started, so it ends it here, and then the windows,
        // while the fixture still exists.
        app.reset();
        platform::testing::destroyAllWindows();
    }

    // The row's code becomes the id selector in both files, and its count keeps the leading zero
    // in the tooltip. Choosing the count map afterwards rewrites m.css with another colour for the
    // same row, so the rule depends on the entry chosen.
    void oneRowGivesOneRuleAndOneTooltip()
    {
        MiningFixture program;
        fillMiningTable({{"fr", "012", "4.57"}});
        chooseMap(ZQ::meanEntry(ZQ::world_map_()));
        QCOMPARE(renderFile(QStringLiteral("m.css")), QByteArray("#fr {fill:#7BC043;}\r\n"));
        QCOMPARE(renderFile(QStringLiteral("m.js")),
                 head + "$('#fr').qtip({content: {title:'France',text:'012 Vurovas / Average ratings : 4.57'},"
                        "style:{classes:'qtip-tipsy qtip-shadow',tip:{corner:false}}})\r\n" + tail);
        QCOMPARE(W12::get().PP->value(), int(W12::mapPage));
        chooseMap(ZQ::countEntry(ZQ::world_map_()));
        QCOMPARE(renderFile(QStringLiteral("m.css")), QByteArray("#fr {fill:#F37736;}\r\n"));
    }

    // The script parser reads the text first and the tooltip then takes it as HTML, so the escapes
    // go on in the opposite order: HTML first, JavaScript last. An apostrophe gets a backslash, an
    // angle bracket becomes an entity, and a line end becomes a backslash and an n, since a raw
    // one would end the string literal.
    void namesAreEscapedForHtmlThenJavaScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("apostrophe") << "Lao People's Democratic Republic" << "Lao People\\'s Democratic Republic";
        QTest::newRow("markup") << "<img src=x onerror=alert(1)>" << "&lt;img src=x onerror=alert(1)&gt;";
        QTest::newRow("backslash and line end") << "a\\b\nc" << "a\\\\b\\nc";
        QTest::newRow("accents kept") << "République de Corée" << "République de Corée";
    }
    void namesAreEscapedForHtmlThenJavaScript()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QCOMPARE(ZQ::htmlInJavaScriptString(name), written);
    }

    void onlyTwoLetterCodesReachThePage()
    {
        MiningFixture program;
        fillMiningTable({{"fr", "012", "4.57"}, {"kr", "003", "2.00"}});
        platform::ListBox &table = *W12::get().AL_;
        // Column 1 holds the code and column 0 the name. This code would close the quoted selector
        // in m.js and add a call of its own; the whole row must be missing from both files, while
        // the row for kr stays.
        table.setCell(0, 1, QStringLiteral("fr'),alert(1);$('#x"));
        table.setCell(1, 0, QStringLiteral("République de Corée"));
        ZQ::showWorldMap(ZQ::MapBand::Mean);
        QCOMPARE(renderFile(QStringLiteral("m.css")), QByteArray("#kr {fill:#EE4035;}\r\n"));
        const QByteArray script = renderFile(QStringLiteral("m.js"));
        QVERIFY(!script.contains("alert"));
        // Compared as UTF-8 bytes, the encoding in which m.js is written.
        QVERIFY(script.contains(QStringLiteral("title:'République de Corée'").toUtf8()));
    }

    void theMapPageShowsTheBandsAndTooltips()
    {
        MiningFixture program;
        fillMiningTable({{"fr", "012", "4.57"}, {"la", "003", "2.00"}});
        W12::get().AL_->setCell(1, 0, QStringLiteral("Lao People's Democratic Republic"));
        ZQ::showWorldMap(ZQ::MapBand::Mean);
        QWebEngineView &view = *W12::get().HV(0).view();
        // The browser reports colours in decimal: #7BC043 is 7B = 123, C0 = 192 and 43 = 67. The
        // question is repeated because the page loads in its own time and gives no such answer
        // before.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "getComputedStyle(document.getElementById('fr')).fill"),
                                  QStringLiteral("rgb(123, 192, 67)"), testsupport::patientWaitMs);
        // The backslash before the apostrophe is gone here, used up by the script parser, so the
        // title reads as it does in the table.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "$('#la').qtip('api').get('content.title')"),
                                  QStringLiteral("Lao People's Democratic Republic"), testsupport::patientWaitMs);
    }
};

ZQ_TEST(WorldMapTest)
#include "worldmap_test.moc"
