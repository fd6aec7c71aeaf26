/*
 * Runs the command that fetches the selected application again, from the question to the
 * notification, against a local fake store. A test starts the program, gives the store its answers
 * for the lookup and artwork paths, queues the replies to the dialogs and then calls
 * action_refresh_application(). The refresh is over when that call returns, so the table, sidebar,
 * files, log and notifications can be checked right after it. The lookup is asked for first and
 * the artwork second: a failed lookup leaves everything as it was, a failed artwork only the old
 * picture and its address.
 */
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <optional>

#include "buildsettings.h"
#include "refresh/refreshapplication.h"
#include "refresh/storerequest.h"
#include "refresh/storefixture.h"
#include "shell/busy.h"
#include "shell/texts.h"
#include "support/filesizelimit.h"
#include "support/timescale.h"
#include "support/tlsserver.h"
#include "support/whenasked.h"

using testsupport::FakeStore;
using testsupport::StoreFixture;
using Button = platform::MessageDialog::Button;

namespace {

const QString nightSky = QStringLiteral("333333333");
constexpr int nightSkyRow = 2; // selected at start
// The path as the store sees it. The address in the answer is the store's base address, which ends
// in a slash, followed by the same path without its first slash.
const QString artworkPath = QStringLiteral("/artwork/333333333/300.png");

// Fills in a fixture file: %BASE% becomes the fake store's address, which is known only once the
// store runs, and %STORE% the address built into the program. It makes both the answer to serve
// and the details file to expect, so the two agree. A file that cannot be opened gives an empty
// text.
QByteArray refreshFixture(const QString &name, const QString &base)
{
    QFile file(QStringLiteral(ZQ_TEST_FIXTURES "/refresh/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("%BASE%", base.toUtf8()).replace("%STORE%", buildsettings::storeUrl);
}

// The row of "Night Sky Atlas" after the refresh with the fixture's answer.
QStringList refreshedRow(const QString &base)
{
    // The entries stand in column order, and tests reach into them by number: 6 is the artwork
    // address, which is put back to the old one when the artwork fails, and 11 the category page,
    // which uses the built-in store address and not base. Entry 13 stays empty.
    return {"Night Sky Atlas Pro",
            nightSky,
            "Celestial Apps SARL",
            "Celestial Apps",
            "http://store.example/us/developer/id3339",
            QString::fromUtf8("3,99 €"),
            base + "artwork/333333333/300.png",
            "Night Sky Atlas Pro",
            "http://store.example/us/app/id333333333",
            "com.example.nightsky",
            "Reference",
            QString::fromUtf8(buildsettings::storeUrl) + "us/genre/mac-software/id6006",
            "2012-07-01T07:00:00Z",
            "",
            "http://celestial.example/",
            "9+",
            "9+",
            "4.75",
            "2048",
            "5",
            "64",
            "73400320",
            "Stars & planets\n<tonight>",
            "",
            "12.0",
            "mac-software",
            "3.0",
            "software"};
}

} // namespace

// There is no init(): the tests differ in the files and the language the program starts with, so
// each makes program_ itself, mostly through start(). Replies to dialogs have to be queued before
// the command runs, because it does not return while a dialog is open.
class RefreshingTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { program_.reset(); }

    void withoutApplicationsTheCommandOnlySaysSo()
    {
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::None);
        // The reply is for the message that nothing can be refreshed; with an empty table the
        // question is not asked at all.
        program_->dialogs.answerMessage(Button::Action);
        ZQ::action_refresh_application();
        QCOMPARE(shownMessages(program_->dialogs),
                 QStringList{"Infeasible refresh. / You should add an application by clicking the Add button."});
        QVERIFY(program_->store.requests().isEmpty());
        QVERIFY(StoreFixture::tablesEnabled());
    }

    void theCommandIsRefusedWhileBusy()
    {
        start();
        // Stands for another fetch under way. The command then shows the busy message in place of
        // its question and sends nothing.
        ZQ::beginFetch();
        program_->dialogs.answerMessage(Button::Action);
        ZQ::action_refresh_application();
        QCOMPARE(shownMessages(program_->dialogs), QStringList{ZQ::message_busy_title() + " / " + ZQ::message_busy_()});
        QVERIFY(program_->store.requests().isEmpty());
    }

    void cancellingTheQuestionChangesNothing()
    {
        start();
        const QString line = StoreFixture::processLine();
        const QMap<QString, QByteArray> files = program_->files();
        // Both start as false, so the test also fails if the question is not shown and the
        // callback does not run.
        bool disabledWhileAsked = false;
        bool busyWhileAsked = false;
        // The callback runs while the question is open. By then the tables are disabled and the
        // program is busy, so nothing else can be started behind the dialog; Cancel has to undo
        // both.
        program_->dialogs.answerMessage(Button::Cancel, [&] {
            disabledWhileAsked = !StoreFixture::main().L(0).enabled() && !StoreFixture::main().L(1).enabled();
            busyWhileAsked = ZQ::busy();
        });
        ZQ::action_refresh_application();
        QCOMPARE(shownMessages(program_->dialogs),
                 QStringList{"Refresh application ? / Do you want to fetch application again ?"});
        QVERIFY(disabledWhileAsked);
        QVERIFY(busyWhileAsked);
        QVERIFY(StoreFixture::tablesEnabled());
        QCOMPARE(StoreFixture::processLine(), line);
        QVERIFY(program_->store.requests().isEmpty());
        QVERIFY(program_->notifications.delivered.isEmpty());
        // Compares the contents of the files as well as their names, so a file rewritten with
        // other bytes would show.
        QCOMPARE(program_->files(), files);
        QVERIFY(StoreFixture::logRows().isEmpty());
    }

    void theSelectedApplicationIsRefreshed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("English") << "" << "Night Sky Atlas Pro application refreshed.";
        QTest::newRow("French") << "fr" << "Application Night Sky Atlas Pro actualisée.";
    }
    void theSelectedApplicationIsRefreshed()
    {
        QFETCH(QString, language);
        QFETCH(QString, notice);
        start(language);
        ZQ::str1 = "us";
        const QString base = program_->store.baseAddress();
        serveRefreshedAnswer();
        // The other rows are copied before the refresh, so that a write to the wrong row shows
        // afterwards.
        const QStringList otherRows = {StoreFixture::rowOf(StoreFixture::applications(), 0).join('|'),
                                       StoreFixture::rowOf(StoreFixture::applications(), 1).join('|')};
        const QByteArray oldArtwork = program_->readDataFile("333333333_.png");

        confirmAndRefresh();

        QVERIFY(shownMessages(program_->dialogs).size() == 1); // the question only
        const QList<FakeStore::Request> lookups = program_->requestsTo("/us/lookup");
        QCOMPARE(lookups.size(), 1);
        // The path takes its country from str1, set to "us" above, and not from the system or the
        // language.
        QCOMPARE(lookups[0].target, QByteArray("/us/lookup?id=333333333"));
        QCOMPARE(lookups[0].header("Content-Type"), QByteArray("text/javascript; charset=UTF-8"));
        QCOMPARE(lookups[0].header("Connection"), QByteArray("keep-alive"));
        // The row, the others untouched.
        platform::ListBox &applications = StoreFixture::applications();
        QCOMPARE(StoreFixture::rowOf(applications, nightSkyRow), refreshedRow(base));
        QCOMPARE(StoreFixture::rowOf(applications, 0).join('|'), otherRows[0]);
        QCOMPARE(StoreFixture::rowOf(applications, 1).join('|'), otherRows[1]);
        // Filling the row must not move the selection, since the sidebar and the icon follow the
        // selected row.
        QCOMPARE(applications.listIndex(), nightSkyRow);
        // The selected-application fields and the sidebar.
        QCOMPARE(StoreFixture::mirror(),
                 QStringList({nightSky, "http://store.example/us/developer/id3339", base + "artwork/333333333/300.png",
                              "http://store.example/us/app/id333333333", "com.example.nightsky",
                              QString::fromUtf8(buildsettings::storeUrl) + "us/genre/mac-software/id6006", "5"}));
        QCOMPARE(StoreFixture::sidebar(),
                 QStringList({nightSky, "3.0", "Celestial Apps SARL", "Celestial Apps", QString::fromUtf8("3,99 €"),
                              "Reference", "2012-07-01T07:00:00Z", "Night Sky Atlas Pro"}));
        QCOMPARE(StoreFixture::main().GB(5).caption(), ZQ::ratings_() + " : 5");
        // The artwork, the icon and the files.
        QVERIFY(program_->readDataFile("333333333_.png") != oldArtwork);
        // The file keeps the artwork at its full 300 by 300, whereas the icon in the window is
        // fitted to 128 by 128.
        QCOMPARE(program_->pictureSize("333333333_.png"), QSize(300, 300));
        QCOMPARE(StoreFixture::iconSize(), QSize(128, 128));
        QCOMPARE(program_->readDataFile("333333333_A.xml"), refreshFixture("333333333_A.xml", base));
        const QString index = QString::fromUtf8(program_->readDataFile("_ZQ.xml"));
        // The n attribute is the row number counted from 0, so the third application has 2.
        QVERIFY(index.contains("<application n=\"2\" name=\"Night Sky Atlas Pro\" id=\"333333333\""));
        // The end.
        QCOMPARE(StoreFixture::processLine(), ZQ::vurova_process_() + ZQ::id_());
        QVERIFY(StoreFixture::tablesEnabled());
        QVERIFY(!ZQ::busy());
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QCOMPARE(program_->notifications.delivered[0].title, QString("Vurova Quorvane"));
        QCOMPARE(program_->notifications.delivered[0].subtitle, notice);
        // The lookup is logged before its answer fills the row and so carries the old name; the
        // artwork download is logged after that, under the new name.
        QCOMPARE(StoreFixture::logRows(),
                 QList<QStringList>({{"Night Sky Atlas", "us", "200", ZQ::logs_fetch_h10()},
                                     {"Night Sky Atlas Pro", "us", "200", ZQ::logs_download_h10()}}));
    }

    // A member of the answer far past its limit: the row is refreshed with that member cut, never
    // inside a character, and the index file holds the cut text.
    void overlongMembersAreCut_data() { testsupport::addOverlongMemberRows(); }
    void overlongMembersAreCut()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, value);
        QFETCH(testsupport::CellsByColumn, cells);
        start();
        ZQ::str1 = "us";
        const QString base = program_->store.baseAddress();
        // The answer is taken apart, changed in one member and put together again, so everything
        // but that member is as in the ordinary refresh.
        QJsonObject answer = QJsonDocument::fromJson(refreshFixture("lookup_333333333.json", base)).object();
        QJsonArray results = answer["results"].toArray();
        QJsonObject result = results[0].toObject();
        result[member] = QString::fromUtf8(value);
        // Qt's JSON arrays and objects are values: result and results are copies, and a change
        // counts only once each is put back into the level above.
        results[0] = result;
        answer["results"] = results;
        program_->answerLookup(nightSky, QJsonDocument(answer).toJson());

        confirmAndRefresh();

        QCOMPARE(shownMessages(program_->dialogs).size(), 1); // the question only
        QCOMPARE(StoreFixture::rowOf(StoreFixture::applications(), nightSkyRow),
                 testsupport::withCells(refreshedRow(base), cells));
        // The helper gives back the fields it could not find in the index file, so a failure names
        // them.
        QCOMPARE(testsupport::fieldsNotSaved(program_->readDataFile("_ZQ.xml"), cells), QStringList());
        QCOMPARE(program_->notifications.delivered.size(), 1);
    }

    // With str1 set to "fr" both the request and the category page change their country. The page
    // still begins with the address built into the program, although the answer came from the fake
    // store.
    void theMainCountryChoosesTheStore()
    {
        start();
        ZQ::str1 = "fr";
        program_->store.setLookupResults(nightSky, {FakeStore::lookupResult(nightSky, "fr", program_->store.baseAddress())});
        confirmAndRefresh();
        QCOMPARE(program_->requestsTo("/fr/lookup?id=333333333").size(), 1);
        QCOMPARE(StoreFixture::applications().cell(nightSkyRow, 11),
                 QString::fromUtf8(buildsettings::storeUrl) + "fr/genre/software/id6007");
        QCOMPARE(program_->notifications.delivered.size(), 1);
    }

    // The caption the refresh leaves counts the listed reviews that have a star rating, as the star
    // counters do.
    void theRatingsCaptionCountsRatedReviewsOnly()
    {
        start();
        platform::ListBox &reviews = StoreFixture::main().L(0);
        // Taken before the two extra rows, so it is the count expected at the end; this rests on
        // all the reviews listed at start having a star rating.
        const int rated = reviews.listCount();
        // Neither a rating of 7 nor an empty one counts, so the two added rows leave the number as
        // it was.
        reviews.addRow({"us", "x1", "7", "1.0", "A", "T", "C", "", ""});
        reviews.addRow({"us", "x2", "", "1.0", "A", "T", "C", "", ""});
        serveRefreshedAnswer();
        confirmAndRefresh();
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QCOMPARE(StoreFixture::main().GB(5).caption(), ZQ::ratings_() + " : " + QString::number(rated));
        QCOMPARE(ZQ::in11, qint64(rated));
    }

    // kind is either a word that the test turns into a store rule or, for any other text, the body
    // of the answer itself. status is what the log shows: "0" when no complete answer was had,
    // even if the server began one with 200, and "200" when the body arrived whole but could not
    // be used.
    void aRefreshThatGetsNothingSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("status");
        const QString unknown = ZQ::error_no_code() + nightSky + ZQ::error_no_code1();
        QTest::newRow("connection refused") << "refused" << ZQ::error_no_answer() << "0";
        QTest::newRow("no answer in time") << "hang" << ZQ::error_time_limit() << "0";
        QTest::newRow("certificate refused") << "untrusted" << ZQ::error_certificate() << "0";
        QTest::newRow("answer without end") << "endless" << ZQ::error_too_large() << "0";
        QTest::newRow("answer past the cap") << "past the cap" << ZQ::error_too_large() << "0";
        QTest::newRow("gzip cut short") << "gzip cut short" << ZQ::error_bad_answer() << "0";
        QTest::newRow("no result") << R"({"resultCount":0,"results":[]})" << unknown << "200";
        QTest::newRow("empty body") << "" << ZQ::error_bad_answer() << "200";
        QTest::newRow("HTML") << "<html><body>Bad Gateway</body></html>" << ZQ::error_bad_answer() << "200";
        QTest::newRow("results not a list") << R"({"results":{"trackName":"X"}})" << ZQ::error_bad_answer() << "200";
        QTest::newRow("first result a list") << R"({"results":[["X"]]})" << ZQ::error_bad_answer() << "200";
        const QString noName = ZQ::error_answer_member_1() + "trackName" + ZQ::error_answer_member_2();
        const QString noIdentifier = ZQ::error_answer_member_1() + "trackId" + ZQ::error_answer_member_2();
        // The identifier is right but there is no name. The message names the missing member, and
        // a member of the wrong type counts as missing, as in the next row.
        QTest::newRow("only the identifier") << R"({"resultCount":1,"results":[{"trackId":333333333}]})" << noName
                                             << "200";
        QTest::newRow("name not a text") << R"({"results":[{"trackId":333333333,"trackName":{"en":"X"}}]})" << noName
                                         << "200";
        QTest::newRow("no identifier") << R"({"results":[{"trackName":"X","sellerName":"Y"}]})" << noIdentifier << "200";
        // The digits are right, but trackId has to be a JSON number; a text is treated like no
        // identifier.
        QTest::newRow("identifier as text") << R"({"results":[{"trackId":"333333333","trackName":"X"}]})"
                                            << noIdentifier << "200";
        // The answer is complete and readable but is about 444444444, while 333333333 was asked
        // for. Taking it would put another application into the selected row.
        QTest::newRow("another application")
            << R"({"results":[{"trackId":444444444,"trackName":"Other","artworkUrl512":"http://127.0.0.1:1/a.png"}]})"
            << ZQ::error_other_app_1() + "444444444" + ZQ::error_other_app_2() << "200";
    }
    void aRefreshThatGetsNothingSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, explanation);
        QFETCH(QString, status);
        start();
        // Runs for the whole test, so that its address still answers when the refresh connects to
        // it.
        const testsupport::TlsServer untrusted;
        FakeStore::Rule rule;
        rule.status = 200;
        if (kind == "refused") {
            ZQ::str8 = StoreFixture::refusingAddress();
        } else if (kind == "untrusted") {
            ZQ::str8 = untrusted.baseAddress();
        } else if (kind == "hang") {
            // The limits are cut to fractions of a second, so the row ends soon although the store
            // does not answer.
            platform::testing::setHttpTimeLimits(300, 600);
            rule.hang = true;
            program_->store.addRule(program_->lookupPath(nightSky), rule);
        } else if (kind == "endless") {
            rule.endless = true;
            program_->store.addRule(program_->lookupPath(nightSky), rule);
        } else if (kind == "past the cap") {
            // One byte more than the cap allows, the smallest size that must be refused.
            rule.padTo = ZQ::lookupAnswerCap + 1;
            program_->store.addRule(program_->lookupPath(nightSky), rule);
        } else if (kind == "gzip cut short") {
            // A gzip stream ends in eight bytes of checksum and length. Without the last four the
            // data itself can still be unpacked, so the cut shows only if the end of the stream is
            // checked.
            rule.body = FakeStore::gzip(R"({"resultCount":0,"results":[]})").chopped(4);
            rule.headers = {{"Content-Encoding", "gzip"}};
            program_->store.addRule(program_->lookupPath(nightSky), rule);
        } else {
            program_->answerLookup(nightSky, kind.toUtf8());
        }
        // Row, sidebar and files are copied after the rules are set and just before the refresh,
        // to show that a failure leaves all three alone.
        const QStringList row = StoreFixture::rowOf(StoreFixture::applications(), nightSkyRow);
        const QStringList sidebar = StoreFixture::sidebar();
        const QMap<QString, QByteArray> files = program_->files();
        // This reply is for the error message; confirmAndRefresh() queues another, so there are
        // two for the two dialogs.
        program_->dialogs.answerMessage(Button::Action);
        confirmAndRefresh();
        // value(1) is the message after the question. It gives an empty text if there was none, so
        // the comparison fails without reading past the list.
        QCOMPARE(shownMessages(program_->dialogs).value(1), "Infeasible refresh. / " + explanation);
        QCOMPARE(StoreFixture::rowOf(StoreFixture::applications(), nightSkyRow), row);
        QCOMPARE(StoreFixture::sidebar(), sidebar);
        QCOMPARE(program_->files(), files);
        QVERIFY(program_->notifications.delivered.isEmpty());
        QCOMPARE(StoreFixture::processLine(), ZQ::vurova_process_() + ZQ::id_());
        QVERIFY(StoreFixture::tablesEnabled());
        QCOMPARE(StoreFixture::logRows(), QList<QStringList>({{"Night Sky Atlas", "us", status, ZQ::logs_fetch_h10()}}));
        // A lookup that failed must not be followed by a request for the artwork.
        QCOMPARE(program_->store.countRequests("/artwork"), 0);
    }

    void anArtworkThatCannotBeHadKeepsTheOldPicture_data()
    {
        QTest::addColumn<QString>("address"); // the answer's artwork address; "%BASE%" the store's
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<QString>("why");
        const QString served = "%BASE%artwork/333333333/300.png";
        QTest::newRow("HTML error page") << served << 404 << QByteArray("<html><body>Not Found</body></html>") << false
                                         << ZQ::artwork_not_picture_();
        QTest::newRow("text with 200") << served << 200 << QByteArray("not a picture") << false
                                       << ZQ::artwork_not_picture_();
        QTest::newRow("SVG") << served << 200 << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"></svg>")
                             << false << ZQ::artwork_not_picture_();
        QTest::newRow("no answer in time") << served << 0 << QByteArray() << true << ZQ::error_time_limit();
        // The body is a real picture that the test pads past the cap, so its size is the only
        // reason to refuse it.
        QTest::newRow("picture past the cap") << served << 0 << testsupport::pngOf(64) << false << ZQ::error_too_large();
        QTest::newRow("no address") << "" << 0 << QByteArray() << false << ZQ::artwork_no_address_();
        QTest::newRow("file address") << "file:///tmp/x.png" << 0 << QByteArray() << false
                                      << ZQ::artwork_not_web_() + "file:///tmp/x.png.";
    }
    void anArtworkThatCannotBeHadKeepsTheOldPicture()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hang);
        QFETCH(QString, why);
        start();
        const QString base = program_->store.baseAddress();
        address.replace("%BASE%", base);
        QByteArray answer = refreshFixture("lookup_333333333.json", base);
        answer.replace((base + "artwork/333333333/300.png").toUtf8(), address.toUtf8());
        // The replacement above has left the member with an empty text. Taking it out altogether
        // makes this the case of an answer that has no artwork address.
        if (address.isEmpty())
            answer.replace(R"("artworkUrl512":"",)", "");
        program_->answerLookup(nightSky, answer);
        FakeStore::Rule artwork;
        artwork.status = status;
        artwork.body = body;
        artwork.hang = hang;
        if (hang)
            platform::testing::setHttpTimeLimits(testsupport::scaled(1000), testsupport::scaled(2000));
        // The row is recognised by its expected explanation, which only the oversized picture has.
        if (why == ZQ::error_too_large())
            artwork.padTo = ZQ::artworkAnswerCap + 1;
        program_->store.addRule(artworkPath, artwork);
        // Address, file and icon are kept as they were before the refresh; all three must survive
        // it.
        const QString oldAddress = StoreFixture::applications().cell(nightSkyRow, 6);
        const QByteArray oldPicture = program_->readDataFile("333333333_.png");
        const QImage icon = StoreFixture::main().CA(0).backdrop();
        program_->dialogs.answerMessage(Button::Action);
        confirmAndRefresh();

        // mid(1) leaves out the question. Just one message may follow: the reason, and that the
        // artwork can be fetched later.
        QCOMPARE(shownMessages(program_->dialogs).mid(1),
                 QStringList{ZQ::error_artwork() + " / " + why + ZQ::artwork_later_()});
        // The row follows the answer but for the artwork address; the old picture stays.
        QStringList expected = refreshedRow(base);
        // The row keeps the address that belongs to the picture on disk, so the two still match
        // although the other columns are new.
        expected[6] = oldAddress;
        QCOMPARE(StoreFixture::rowOf(StoreFixture::applications(), nightSkyRow), expected);
        QCOMPARE(ZQ::str14, oldAddress);
        QCOMPARE(program_->readDataFile("333333333_.png"), oldPicture);
        QCOMPARE(StoreFixture::main().CA(0).backdrop(), icon);
        // The files follow the row; the refresh is announced.
        const QByteArray details = program_->readDataFile("333333333_A.xml");
        QVERIFY(details.contains("<name>Night Sky Atlas Pro</name>"));
        // The old address goes into the files as well, so that loading them again does not pair
        // the old picture with the new address.
        QVERIFY(details.contains("<images>" + oldAddress.toUtf8() + "</images>"));
        const QByteArray index = program_->readDataFile("_ZQ.xml");
        QVERIFY(index.contains("name=\"Night Sky Atlas Pro\""));
        QVERIFY(index.contains("images=\"" + oldAddress.toUtf8() + "\""));
        // A missing artwork does not make the refresh a failure: it is still announced.
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QCOMPARE(StoreFixture::processLine(), ZQ::vurova_process_() + ZQ::id_());
        QVERIFY(StoreFixture::tablesEnabled());
    }

    void aFailedWriteIsToldAndNotAnnounced_data()
    {
        QTest::addColumn<QString>("blocked"); // a folder in the way of this file; empty: a file size limit
        QTest::addColumn<int>("failures");
        QTest::newRow("details file") << "333333333_A.xml" << 1;
        QTest::newRow("index file") << "_ZQ.xml" << 1;
        // No file is blocked here; the size limit stops both XML files, hence two messages.
        QTest::newRow("file size limit") << "" << 2;
    }
    void aFailedWriteIsToldAndNotAnnounced()
    {
        QFETCH(QString, blocked);
        QFETCH(int, failures);
        start();
        serveRefreshedAnswer();
        FakeStore::Rule smallPicture;
        // A tiny picture, so that it fits under the size limit and the messages come from the XML
        // files alone.
        smallPicture.body = testsupport::pngOf(8);
        program_->store.addRule(artworkPath, smallPicture);
        if (!blocked.isEmpty()) {
            // A file of that name has to go first, or the folder could not be made. The folder
            // inside it keeps it from being empty, so it cannot be removed as an empty one could.
            QFile::remove(program_->dataPath(blocked));
            QVERIFY(QDir(program_->folder.path()).mkpath(blocked + "/kept"));
        }
        // One reply for each message expected; the question gets its own from confirmAndRefresh().
        for (int failure = 0; failure < failures; ++failure)
            program_->dialogs.answerMessage(Button::Action);
        {
            // The limit lives in this block only, so it covers the refresh and is gone before the
            // checks run. It stays unset when a folder blocks the file.
            std::optional<testsupport::FileSizeLimit> limit;
            if (blocked.isEmpty())
                limit.emplace(1024);
            confirmAndRefresh();
        }
        const QStringList shown = shownMessages(program_->dialogs).mid(1);
        QCOMPARE(shown.size(), failures);
        for (const QString &message : shown)
            QVERIFY2(message.startsWith(ZQ::message_save_title() + " / "), qPrintable(message));
        QVERIFY(program_->notifications.delivered.isEmpty());
        // The table already shows the new name although the files do not: a failed write is told,
        // but the row is not put back.
        QCOMPARE(StoreFixture::applications().cell(nightSkyRow, 0), QString("Night Sky Atlas Pro"));
        QCOMPARE(StoreFixture::processLine(), ZQ::vurova_process_() + ZQ::id_());
        QVERIFY(StoreFixture::tablesEnabled());
    }

    // An artwork may be larger than any page or lookup answer.
    void anArtworkLargerThanAPageIsStored()
    {
        start();
        serveRefreshedAnswer();
        FakeStore::Rule artwork;
        artwork.body = testsupport::pngOf(300);
        // One byte more than a lookup answer may have, which shows that the artwork is measured
        // against a cap of its own.
        artwork.padTo = ZQ::lookupAnswerCap + 1;
        program_->store.addRule(artworkPath, artwork);
        confirmAndRefresh();
        QCOMPARE(shownMessages(program_->dialogs).size(), 1); // the question only
        QCOMPARE(program_->pictureSize("333333333_.png"), QSize(300, 300));
        QCOMPARE(program_->notifications.delivered.size(), 1);
    }

    // The user can remove or leave the row while the program waits for the store. Each change is
    // tried during the lookup and during the artwork, since either answer may come back to a row
    // that is gone or no longer selected.
    void nothingIsWrittenWhenTheRowChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("delayed");
        QTest::addColumn<bool>("remove");
        QTest::newRow("removed during the lookup") << "lookup" << true;
        QTest::newRow("another selected during the lookup") << "lookup" << false;
        QTest::newRow("removed during the artwork") << "artwork" << true;
        QTest::newRow("another selected during the artwork") << "artwork" << false;
    }
    void nothingIsWrittenWhenTheRowChangedMeanwhile()
    {
        QFETCH(QString, delayed);
        QFETCH(bool, remove);
        start();
        serveRefreshedAnswer();
        const QString delayedPath = delayed == "lookup" ? program_->lookupPath(nightSky) : artworkPath;
        FakeStore::Rule slow;
        // The delay leaves time for the callback to change the table before the answer arrives.
        slow.delayMs = 300;
        program_->store.addRule(delayedPath, slow);
        const QMap<QString, QByteArray> files = program_->files();
        const QStringList first = StoreFixture::rowOf(StoreFixture::applications(), 0);
        QString lineMeanwhile;
        // Runs once the request has reached the store, that is, in the middle of the refresh.
        // lineMeanwhile is captured by reference and outlives the call, as the refresh ends inside
        // confirmAndRefresh().
        testsupport::whenAsked(program_->store, delayedPath, [remove, &lineMeanwhile] {
            lineMeanwhile = StoreFixture::processLine();
            platform::ListBox &applications = StoreFixture::applications();
            if (remove)
                applications.removeRow(nightSkyRow);
            applications.setListIndex(0);
        });
        confirmAndRefresh();
        // Proves that the callback ran while the refresh was under way; otherwise the text would
        // still be empty.
        QCOMPARE(lineMeanwhile, ZQ::vurova_process_() + ZQ::id_refreshing1());
        // Holds for the artwork rows too, so no file may be written between the lookup's answer
        // and the artwork's.
        QCOMPARE(program_->files(), files);
        QCOMPARE(StoreFixture::rowOf(StoreFixture::applications(), 0), first);
        // Checked only for a change during the lookup, when the answer has not yet filled the row.
        // Once the artwork is asked for, the row may already have its new name, and a removed row
        // has no cell to read.
        if (!remove && delayed == "lookup")
            QCOMPARE(StoreFixture::applications().cell(nightSkyRow, 0), QString("Night Sky Atlas"));
        // The sidebar shows row 0, selected in the meantime, and not the application the answer
        // was about.
        QCOMPARE(StoreFixture::sidebar().value(0), QString("111111111"));
        QVERIFY(program_->notifications.delivered.isEmpty());
        QCOMPARE(StoreFixture::processLine(), ZQ::vurova_process_() + ZQ::id_());
        QVERIFY(StoreFixture::tablesEnabled());
    }

    // The main window is closed while the artwork request hangs, so the refresh has to end because
    // of the closing and not because of an answer. After that it may touch neither the window nor
    // the files: the picture keeps its 256 by 256.
    void quittingWhileTheStoreIsAskedEndsTheRefresh()
    {
        start();
        serveRefreshedAnswer();
        FakeStore::Rule never;
        never.hang = true;
        program_->store.addRule(artworkPath, never);
        testsupport::whenAsked(program_->store, artworkPath, [] { StoreFixture::main().close(); });
        confirmAndRefresh();
        QVERIFY(!W1::exists());
        QVERIFY(program_->notifications.delivered.isEmpty());
        QCOMPARE(program_->pictureSize("333333333_.png"), QSize(256, 256));
    }

private:
    // Has to come first in a test: it makes the store and the dialogs that the other helpers use.
    // An empty language means English.
    void start(const QString &language = QString())
    {
        program_ = std::make_unique<StoreFixture>(StoreFixture::Files::ThreeApplications, language);
    }
    void serveRefreshedAnswer()
    {
        // The store's address is written into the answer, so the artwork is fetched from the same
        // fake store.
        program_->answerLookup(nightSky, refreshFixture("lookup_333333333.json", program_->store.baseAddress()));
    }
    void confirmAndRefresh()
    {
        // Queued before the command, which shows its question and waits for the reply before it
        // returns.
        program_->dialogs.answerMessage(Button::Action);
        ZQ::action_refresh_application();
    }

    std::unique_ptr<StoreFixture> program_;
};

ZQ_TEST(RefreshingTest)
#include "refreshing_test.moc"
