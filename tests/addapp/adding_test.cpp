/*
 * Runs the adding of an application, from the typed identifier to the table row, the files, the
 * log and the notification, against a fake store that the fixture owns. A test calls start(),
 * gives the store its answers or rules, queues an answer for each dialog it expects, and presses
 * Add through openAndAdd(). That call waits while the store is asked, so checks on the waiting
 * state run in callbacks fired by the incoming request and must be installed beforehand. The
 * message about a missing artwork comes later from the event loop and has to be waited for.
 */
#include "support/harness.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "addapp/addapp.h"
#include "activitylog/logwindow.h"
#include "addapp/addsheet.h"
#include "refresh/refreshapplication.h"
#include "refresh/storefixture.h"
#include "shell/busy.h"
#include "shell/texts.h"
#include "support/filesizelimit.h"
#include "support/timescale.h"
#include "support/tlsserver.h"
#include "support/focuschain.h"
#include "support/whenasked.h"

using testsupport::FakeStore;
using testsupport::StoreFixture;
using Files = StoreFixture::Files;

namespace {

// Marks artwork cases in which no request goes out and so no log row is written. It differs from
// "0", which is logged when a request was made but brought no usable answer.
const QString none = QStringLiteral("none");

// The lookup answer of the fake store for `id` in `country`, with changes.
QJsonObject resultOf(const FakeStore &store, const QString &id, const QString &country = "us")
{
    // The result is built on the store's own base address, so the artwork request that follows the
    // lookup comes back to the same fake store.
    return FakeStore::lookupResult(id, country, store.baseAddress());
}

// Wraps one result in the shape of a lookup answer. Tests use it when they need to alter the
// serialised bytes or send them with a status of their own.
QByteArray answerWith(const QJsonObject &result)
{
    return QJsonDocument(QJsonObject{{"resultCount", 1}, {"results", QJsonArray{result}}}).toJson();
}

// Sets the text directly instead of sending keys, so the field's key handling and the Return key
// are not exercised here.
void pressAdd(const QString &typed)
{
    W3 &sheet = W3::get();
    sheet.T->setText(typed);
    sheet.PU(0).press();
}

// The sheet has two panels side by side. With the form in view, RE(1) stands at 0 and RE(0) waits
// at 520; during an add RE(0) is the one at 0.
bool formInView() { return W3::get().RE(1).left() == 0 && W3::get().RE(0).left() == 520; }

// QMap keeps its keys sorted, so the names come out in a fixed order and can be compared as a
// list.
QStringList namesOf(const QMap<QString, QByteArray> &files) { return files.keys(); }

} // namespace

class AddingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even when a failed check
    // returned early, so the next start() finds no program alive.
    void cleanup() { program_.reset(); }

    void anApplicationIsAdded_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("English") << "" << "Application 42 application added.";
        QTest::newRow("French") << "fr" << "Application Application 42 ajoutée.";
    }
    void anApplicationIsAdded()
    {
        QFETCH(QString, language);
        QFETCH(QString, notice);
        start(Files::ThreeApplications, language);
        // Read after start(), because the started program supplies the country. The fake result
        // has to be for that same country or the lookup would not match it.
        const QString country = ZQ::str1;
        store().setLookupResults("42", {resultOf(store(), "42", country)});
        const QMap<QString, QByteArray> before = program_->files();

        openAndAdd("42");

        QVERIFY(shownMessages(program_->dialogs).isEmpty());
        // The request, as it went out.
        const QList<FakeStore::Request> lookups = program_->requestsTo("/" + country + "/lookup");
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups[0].method, QByteArray("GET"));
        QCOMPARE(lookups[0].target, ("/" + country + "/lookup?id=42").toUtf8());
        // The target holds just the path and query, as in a request sent straight to the server; a
        // proxy would be given the full address.
        QVERIFY(!lookups[0].absoluteForm);
        QCOMPARE(lookups[0].header("Content-Type"), QByteArray("text/javascript; charset=UTF-8"));
        QCOMPARE(lookups[0].header("Connection"), QByteArray("keep-alive"));
        // headerIndex() gives -1 for a missing header, which would pass as "before". The two
        // checks above establish that both are present.
        QVERIFY(headerIndex(lookups[0], "Content-Type") < headerIndex(lookups[0], "Connection"));
        const QList<FakeStore::Request> artwork = program_->requestsTo("/artwork/42/512.png");
        QCOMPARE(artwork.size(), 1);
        // An empty value means that the header is absent: the lookup sends a Content-Type and the
        // artwork request does not.
        QCOMPARE(artwork[0].header("Content-Type"), QByteArray());
        // The new row, selected, and the sidebar.
        platform::ListBox &applications = StoreFixture::applications();
        QCOMPARE(applications.listCount(), 4);
        QCOMPARE(StoreFixture::rowOf(applications, 3), testsupport::rowOf42(store().baseAddress(), country));
        QCOMPARE(applications.listIndex(), 3);
        QCOMPARE(StoreFixture::sidebar(), QStringList({"42", "2.4.1", "Seller of 42", "Seller of 42", "$1.99",
                                                       "Productivity", "2015-03-02T08:00:00Z", "Application 42"}));
        QCOMPARE(ZQ::str13, QString("42"));
        QCOMPARE(ZQ::in11, 0);
        // The artwork and the icon.
        QCOMPARE(program_->pictureSize("42_.png"), QSize(512, 512));
        QCOMPARE(StoreFixture::iconSize(), QSize(128, 128));
        // The files.
        const QMap<QString, QByteArray> after = program_->files();
        QStringList added = namesOf(after);
        // Taking away the names known before leaves the files this add created. The index file
        // already existed, so it is not among them although its contents change.
        for (const QString &name : namesOf(before))
            added.removeOne(name);
        QCOMPARE(added, QStringList({"42_.png", "42_A.xml"}));
        const QString index = QString::fromUtf8(after.value("_ZQ.xml"));
        QVERIFY(index.indexOf("id=\"333333333\"") < index.indexOf("id=\"42\""));
        // n counts from 0, so the fourth application is written with n="3".
        QVERIFY(index.contains("<application n=\"3\" name=\"Application 42\" id=\"42\""));
        const QString details = QString::fromUtf8(after.value("42_A.xml"));
        QVERIFY(details.contains("\t<title>Application 42</title>\n\t<title_id>42</title_id>\n"));
        QVERIFY(details.contains("<zq_total>0</zq_total>"));
        // The end of the run.
        QVERIFY(!W3::exists());
        QVERIFY(!ZQ::W3B);
        QVERIFY(StoreFixture::tablesEnabled());
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QCOMPARE(program_->notifications.delivered[0].title, QString("Vurova Quorvane"));
        QCOMPARE(program_->notifications.delivered[0].subtitle, notice);
        QCOMPARE(program_->notifications.delivered[0].informativeText, QString());
        // One row per request, in order. The lookup is logged under the typed identifier because
        // the name is not known yet; the artwork is logged under the name from the answer.
        QCOMPARE(StoreFixture::logRows(),
                 QList<QStringList>({{"42", country, "200", ZQ::logs_fetch_h10()},
                                     {"Application 42", country, "200", ZQ::logs_download_h10()}}));
    }

    // A surrogate escape without its pair in the lookup answer becomes U+FFFD; the rest is read and
    // the application added.
    void anUnpairedSurrogateInTheAnswerIsReplaced()
    {
        start(Files::None);
        QJsonObject result = resultOf(store(), "42");
        // MARK holds the place of the escape, which is put into the serialised bytes afterwards.
        // Setting it in the object would leave its written form to the JSON writer.
        result["sellerName"] = "Seller MARK of 42";
        const QByteArray answer = answerWith(result).replace("MARK", "\\ud800");
        // Makes sure the answer really carries the lone escape; otherwise the test could pass on
        // harmless text.
        QVERIFY(answer.contains("Seller \\ud800 of 42"));
        program_->answerLookup("42", answer);
        openAndAdd("42");
        QVERIFY(shownMessages(program_->dialogs).isEmpty());
        platform::ListBox &applications = StoreFixture::applications();
        QCOMPARE(applications.listCount(), 1);
        QCOMPARE(applications.cell(0, 2), QString::fromUtf16(u"Seller \uFFFD of 42"));
        QCOMPARE(applications.cell(0, 0), QString("Application 42"));
    }

    // A member of the answer far past its limit: the application is added with that member cut, never
    // inside a character, and the index file holds the cut text.
    void overlongMembersAreCut_data() { testsupport::addOverlongMemberRows(); }
    void overlongMembersAreCut()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, value);
        QFETCH(testsupport::CellsByColumn, cells);
        start(Files::None);
        QJsonObject result = resultOf(store(), "42");
        result[member] = QString::fromUtf8(value);
        store().setLookupResults("42", {result});

        openAndAdd("42");

        QVERIFY(shownMessages(program_->dialogs).isEmpty());
        // The expected row is the usual one for 42 with just the cut cells put in, so the other
        // columns must come through unchanged.
        QCOMPARE(StoreFixture::rowOf(StoreFixture::applications(), 0),
                 testsupport::withCells(testsupport::rowOf42(store().baseAddress(), "us"), cells));
        QCOMPARE(testsupport::fieldsNotSaved(program_->readDataFile("_ZQ.xml"), cells), QStringList());
        QCOMPARE(program_->notifications.delivered.size(), 1);
    }

    void theFirstApplicationIsSelected()
    {
        start(Files::None);
        store().setLookupResults("42", {resultOf(store(), "42")});
        openAndAdd("42");
        QCOMPARE(StoreFixture::applications().listCount(), 1);
        // The table was empty before, so the new row is row 0 and selecting it cannot be confused
        // with a selection that was there earlier.
        QCOMPARE(StoreFixture::applications().listIndex(), 0);
        QVERIFY(QFile::exists(program_->dataPath("42_A.xml")));
        QVERIFY(QFile::exists(program_->dataPath("_ZQ.xml")));
    }

    void theRequestsGoThroughTheProxy()
    {
        start(Files::None);
        store().setProxyMode(true);
        // Names under .invalid are reserved and never resolve, so a request for this host can
        // reach the fake store only by way of the proxy.
        ZQ::str8 = "http://store.invalid/";
        ZQ::b1 = true;
        ZQ::b2 = false;
        ZQ::str6 = "127.0.0.1";
        // The port setting carries a fraction on purpose. With port 40000 the text is "40000.9",
        // and the requests must still go to 40000: rounding up to 40001 would miss the store.
        ZQ::str5 = QString::number(store().port()) + ".9";
        // The artwork address in the result uses the same unresolvable host, so the second request
        // depends on the proxy as well.
        store().setLookupResults("42", {FakeStore::lookupResult("42", "us", "http://store.invalid/")});
        openAndAdd("42");
        QCOMPARE(store().requests().size(), 2);
        for (const FakeStore::Request &request : store().requests())
            QVERIFY(request.absoluteForm);
        QCOMPARE(store().requests()[0].target, QByteArray("http://store.invalid/us/lookup?id=42"));
        QCOMPARE(store().requests()[1].target, QByteArray("http://store.invalid/artwork/42/512.png"));
        QCOMPARE(StoreFixture::logRows(),
                 QList<QStringList>({{"42", "us", "200", "Fetching / HTTP 1.0 / Proxy"},
                                     {"Application 42", "us", "200", "Downloading / HTTP 1.0 / Proxy"}}));
        QCOMPARE(StoreFixture::applications().listCount(), 1);
    }

    void theProxyIsNotUsedWhenItIsOff()
    {
        start(Files::None);
        ZQ::b1 = false;
        ZQ::str6 = "127.0.0.1";
        // The proxy settings point to port 1, where the fake store does not listen. Both requests
        // arriving below shows that the switch, not the presence of an address, decides.
        ZQ::str5 = "1";
        store().setLookupResults("42", {resultOf(store(), "42")});
        openAndAdd("42");
        QCOMPARE(store().requests().size(), 2);
        QVERIFY(!store().requests()[0].absoluteForm);
        QCOMPARE(StoreFixture::applications().listCount(), 1);
    }

    void identifiersAreRefusedBeforeTheStoreIsAsked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("empty") << "" << "The identifier was not provided.";
        QTest::newRow("followed") << "222222222" << "The application 222222222 is already in the database.";
    }
    void identifiersAreRefusedBeforeTheStoreIsAsked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, explanation);
        start(Files::ThreeApplications);
        const QMap<QString, QByteArray> before = program_->files();
        // The answer has to be queued before the add starts, because the box is shown and answered
        // while openAndAdd() is running.
        expectBox();
        openAndAdd(typed);
        QCOMPARE(shownMessages(program_->dialogs), QStringList{"There is an error ! / " + explanation});
        QCOMPARE(program_->dialogs.shown()[0].ownerWindow, static_cast<const platform::Window *>(W3::existing()));
        // Both refusals are decided from the typed text and the applications already followed,
        // without a request.
        QVERIFY(store().requests().isEmpty());
        QVERIFY(W3::exists());
        QVERIFY(formInView());
        QCOMPARE(W3::get().T->text(), typed);
        QVERIFY(StoreFixture::tablesEnabled());
        QCOMPARE(program_->files(), before);
        // A second Add on the same sheet runs again.
        expectBox();
        W3::get().PU(0).press();
        QCOMPARE(program_->dialogs.shown().size(), 2);
    }

    void theStoresIdentifierIsCheckedToo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("explanation");
        // "0333333333" is not the same text as the followed "333333333", so it passes the first
        // check. The store answers with trackId 333333333, and the second check then finds it.
        QTest::newRow("leading zero of a followed application")
            << "0333333333" << "The application 333333333 is already in the database.";
        QTest::newRow("another number for a followed application")
            << "7" << "The application 333333333 is already in the database.";
    }
    void theStoresIdentifierIsCheckedToo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, explanation);
        start(Files::ThreeApplications);
        store().setLookupResults(typed, {resultOf(store(), "333333333")});
        const QMap<QString, QByteArray> before = program_->files();
        expectBox();
        openAndAdd(typed);
        QCOMPARE(shownMessages(program_->dialogs), QStringList{"There is an error ! / " + explanation});
        // The typed text goes to the store as it stands, leading zero included.
        QCOMPARE(program_->requestsTo("/us/lookup?id=" + typed).size(), 1);
        expectNothingAdded(before, 3);
    }

    void answersThatAddNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("explanation");
        // The texts are put together from the program's own message functions, so the rows follow
        // a change of wording while still telling the four kinds of refusal apart.
        const QString unknown = ZQ::error_no_code() + "42" + ZQ::error_no_code1();
        const QString unreadable = ZQ::error_bad_answer();
        const QString noIdentifier = ZQ::error_answer_member_1() + "trackId" + ZQ::error_answer_member_2();
        const QString noName = ZQ::error_answer_member_1() + "trackName" + ZQ::error_answer_member_2();
        // The two helpers leave out opposite things: result() has a name and artwork but no
        // trackId, withId() has a trackId but no name. A row then supplies a wrong value for the
        // absent member or leaves it out.
        const auto result = [](const char *members) {
            return QByteArray(R"({"resultCount":1,"results":[{"trackName":"A","artworkUrl512":"x",)") + members + "}]}";
        };
        const auto withId = [](const char *members) {
            return QByteArray(R"({"resultCount":1,"results":[{"trackId":42,)") + members + "}]}";
        };
        QTest::newRow("no result") << 200 << QByteArray(R"({"resultCount":0,"results":[]})") << unknown;
        // An empty object counts as having no result, just as an empty list does. An object with
        // members, further down, is an unreadable answer instead.
        QTest::newRow("results an empty object") << 200 << QByteArray(R"({"results":{}})") << unknown;
        QTest::newRow("empty body") << 200 << QByteArray() << unreadable;
        QTest::newRow("not JSON") << 200 << QByteArray("resultCount=1") << unreadable;
        // The body decides the message, not the status: this 503 is reported like the unreadable
        // answers that came with 200, while the log still records 503.
        QTest::newRow("HTML") << 503 << QByteArray("<html><body>Service Unavailable</body></html>") << unreadable;
        QTest::newRow("cut off") << 200 << QByteArray(R"({"resultCount":1,"results":[{"trackId":42,)") << unreadable;
        QTest::newRow("results not a list") << 200 << QByteArray(R"({"results":{"trackId":42}})") << unreadable;
        QTest::newRow("results a number") << 200 << QByteArray(R"({"results":1})") << unreadable;
        QTest::newRow("first result null") << 200 << QByteArray(R"({"results":[null]})") << unreadable;
        QTest::newRow("first result a text") << 200 << QByteArray(R"({"results":["42"]})") << unreadable;
        QTest::newRow("no trackId") << 200 << result(R"("kind":"software")") << noIdentifier;
        QTest::newRow("trackId a word") << 200 << result(R"("trackId":"forty-two")") << noIdentifier;
        // The identifier has to be a JSON number. The same digits inside a text are refused, not
        // converted.
        QTest::newRow("trackId digits in a text") << 200 << result(R"("trackId":"42")") << noIdentifier;
        QTest::newRow("trackId negative") << 200 << result(R"("trackId":-42)") << noIdentifier;
        QTest::newRow("trackId with a fraction") << 200 << result(R"("trackId":42.5)") << noIdentifier;
        // The value lies above 2^53 (9007199254740992), past which a double cannot tell
        // neighbouring whole numbers apart. It is refused, so no rounded number can end up naming
        // another application.
        QTest::newRow("trackId of 19 digits") << 200 << result(R"("trackId":1234567890123456789)") << noIdentifier;
        // The identifier becomes part of file names such as 42_.png and 42_A.xml, so a text with
        // path parts must not get that far.
        QTest::newRow("trackId a path") << 200 << result(R"("trackId":"../42")") << noIdentifier;
        QTest::newRow("trackId an object") << 200 << result(R"("trackId":{"id":42})") << noIdentifier;
        QTest::newRow("only trackId") << 200 << withId("\"kind\":\"software\"") << noName;
        QTest::newRow("trackName empty") << 200 << withId(R"("trackName":"")") << noName;
        QTest::newRow("trackName a number") << 200 << withId(R"("trackName":7)") << noName;
        QTest::newRow("trackName null") << 200 << withId(R"("trackName":null)") << noName;
        QTest::newRow("trackName a list") << 200 << withId(R"("trackName":["A"])") << noName;
    }
    void answersThatAddNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, explanation);
        start(Files::ThreeApplications);
        program_->answerLookup("42", body, status);
        const QMap<QString, QByteArray> before = program_->files();
        expectBox();
        openAndAdd("42");
        QCOMPARE(shownMessages(program_->dialogs), QStringList{"There is an error ! / " + explanation});
        expectNothingAdded(before, 3);
        // One request means that the artwork is not asked for once the lookup answer has been
        // refused.
        QCOMPARE(store().requests().size(), 1);
        QCOMPARE(StoreFixture::logRows(), QList<QStringList>({{"42", "us", QString::number(status), ZQ::logs_fetch_h10()}}));
        // The typed identifier stays in the field after the refusal.
        QCOMPARE(W3::get().T->text(), QString("42"));
    }

    void anAnswerOfAnErrorStatusStillAdds()
    {
        start(Files::None);
        // Both answers come with 404 but usable bodies. The add goes by the bodies, and the status
        // only shows up in the log rows.
        program_->answerLookup("42", answerWith(resultOf(store(), "42")), 404);
        FakeStore::Rule pictureWith404;
        pictureWith404.status = 404;
        pictureWith404.body = testsupport::pngOf(64);
        store().addRule("/artwork/42/512.png", pictureWith404);
        openAndAdd("42");
        QCOMPARE(StoreFixture::applications().listCount(), 1);
        QCOMPARE(StoreFixture::logRows(), QList<QStringList>({{"42", "us", "404", ZQ::logs_fetch_h10()},
                                                              {"Application 42", "us", "404", ZQ::logs_download_h10()}}));
    }

    void anArtworkOfAnotherFormatIsStoredAsPng()
    {
        start(Files::None);
        store().setLookupResults("42", {resultOf(store(), "42")});
        // The picture is neither square nor PNG, so this covers conversion and scaling together.
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::darkRed);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(wide.save(&buffer, "JPG"));
        FakeStore::Rule artwork;
        artwork.body = jpeg;
        artwork.headers = {{"Content-Type", "image/jpeg"}};
        store().addRule("/artwork/42/512.png", artwork);
        openAndAdd("42");
        // These are the opening bytes of a PNG file, so the JPEG was converted and not merely
        // stored under a .png name.
        QVERIFY(program_->readDataFile("42_.png").startsWith("\x89PNG\r\n"));
        QCOMPARE(program_->pictureSize("42_.png"), QSize(200, 100));
        // The file keeps 200 by 100, while the icon is scaled to a width of 128 with its
        // proportions kept: 100 * 128 / 200 = 64.
        QCOMPARE(StoreFixture::iconSize(), QSize(128, 64));
    }

    void aStoreThatDoesNotAnswer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("connection refused") << "refused" << ZQ::error_no_answer();
        QTest::newRow("no answer in time") << "hang" << ZQ::error_time_limit();
        QTest::newRow("certificate refused") << "untrusted" << ZQ::error_certificate();
        QTest::newRow("answer without end") << "endless" << ZQ::error_too_large();
    }
    void aStoreThatDoesNotAnswer()
    {
        QFETCH(QString, how);
        QFETCH(QString, explanation);
        start(Files::ThreeApplications);
        // Created for all rows although one uses it. It has to stay alive until openAndAdd()
        // returns, or that row would see a refused connection instead of a refused certificate.
        const testsupport::TlsServer untrusted;
        FakeStore::Rule rule;
        if (how == "hang") {
            // The time limits are shortened so that the hanging request is given up soon.
            platform::testing::setHttpTimeLimits(300, 600);
            rule.hang = true;
            store().addRule(program_->lookupPath("42"), rule);
        } else if (how == "endless") {
            // The body has no end, so the add can finish only by hitting the size limit.
            rule.endless = true;
            store().addRule(program_->lookupPath("42"), rule);
        } else if (how == "untrusted") {
            ZQ::str8 = untrusted.baseAddress();
        } else {
            ZQ::str8 = StoreFixture::refusingAddress();
        }
        const QMap<QString, QByteArray> before = program_->files();
        expectBox();
        openAndAdd("42");
        QCOMPARE(shownMessages(program_->dialogs), QStringList{"There is an error ! / " + explanation});
        expectNothingAdded(before, 3);
        // The request is logged with status 0 in these four cases, whether the connection failed,
        // timed out, was distrusted or was broken off for size.
        QCOMPARE(StoreFixture::logRows(), QList<QStringList>({{"42", "us", "0", ZQ::logs_fetch_h10()}}));
    }

    void anArtworkThatCannotBeHadStillAdds_data()
    {
        QTest::addColumn<QString>("address"); // the answer's artwork address; "%BASE%" the store's
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<QString>("loggedStatus"); // none: no request
        QTest::addColumn<QString>("why");
        // %BASE% is filled in by the test, because the store and its address do not exist yet when
        // the data rows are built.
        const QString served = "%BASE%artwork/42/512.png";
        const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                               R"(<rect width="64" height="64" fill="red"/></svg>)";
        QTest::newRow("HTML error page") << served << 404 << QByteArray("<html><body>Not Found</body></html>") << false
                                         << "404" << ZQ::artwork_not_picture_();
        QTest::newRow("HTML with 200") << served << 200 << QByteArray("<!DOCTYPE html><html></html>") << false << "200"
                                       << ZQ::artwork_not_picture_();
        QTest::newRow("empty") << served << 200 << QByteArray() << false << "200" << ZQ::artwork_not_picture_();
        // The first 60 bytes include the PNG signature, so a check of the signature alone would
        // accept this picture; it has to be decoded to be found incomplete.
        QTest::newRow("cut-off picture") << served << 200 << testsupport::pngOf(64).left(60) << false << "200"
                                         << ZQ::artwork_not_picture_();
        // The SVG is well formed and drawable, yet it is refused as not being a picture.
        QTest::newRow("SVG") << served << 200 << svg << false << "200" << ZQ::artwork_not_picture_();
        QTest::newRow("no answer in time") << served << 0 << QByteArray() << true << "0" << ZQ::error_time_limit();
        // A request is made here and logged with 0, but it goes to another port, so the fake store
        // counts none.
        QTest::newRow("unreachable host") << "http://127.0.0.1:1/512.png" << 0 << QByteArray() << false << "0"
                                          << ZQ::artwork_no_answer_();
        QTest::newRow("no address") << "" << 0 << QByteArray() << false << none << ZQ::artwork_no_address_();
        // Addresses that are not for the web are turned down before a request, so there is no
        // download row. The message ends with the address and a full stop.
        QTest::newRow("file address") << "file:///etc/hostname" << 0 << QByteArray() << false << none
                                      << ZQ::artwork_not_web_() + "file:///etc/hostname.";
        QTest::newRow("ftp address") << "ftp://127.0.0.1/512.png" << 0 << QByteArray() << false << none
                                     << ZQ::artwork_not_web_() + "ftp://127.0.0.1/512.png.";
    }
    void anArtworkThatCannotBeHadStillAdds()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hang);
        QFETCH(QString, loggedStatus);
        QFETCH(QString, why);
        start(Files::ThreeApplications);
        address.replace("%BASE%", store().baseAddress());
        QJsonObject result = resultOf(store(), "42");
        // An empty address removes the member from the answer altogether; the artwork cell is
        // still expected to be an empty text.
        if (address.isEmpty())
            result.remove("artworkUrl512");
        else
            result["artworkUrl512"] = address;
        program_->answerLookup("42", answerWith(result));
        FakeStore::Rule artwork;
        artwork.status = status;
        artwork.body = body;
        artwork.hang = hang;
        // The lookup runs under the same limits as the hanging artwork, so they have to leave it
        // time to be answered on a slow machine.
        if (hang)
            platform::testing::setHttpTimeLimits(testsupport::scaled(1000), testsupport::scaled(2000));
        store().addRule("/artwork/42/512.png", artwork);
        expectBox();
        openAndAdd("42");

        // The box appears from the event loop after the add, so the comparison is repeated until
        // it holds or the wait runs out.
        QTRY_COMPARE_WITH_TIMEOUT(shownMessages(program_->dialogs),
                                  QStringList{ZQ::error_artwork() + " / " + why + ZQ::artwork_later_()},
                                  testsupport::patientWaitMs);
        // The sheet has closed by now, which is why the main window owns the box.
        QCOMPARE(program_->dialogs.shown()[0].ownerWindow, static_cast<const platform::Window *>(&StoreFixture::main()));
        // Added, without a picture.
        platform::ListBox &applications = StoreFixture::applications();
        QCOMPARE(applications.listCount(), 4);
        QCOMPARE(applications.listIndex(), 3);
        QCOMPARE(applications.cell(3, 6), address);
        QCOMPARE(StoreFixture::sidebar().value(0), QString("42"));
        QVERIFY(StoreFixture::main().CA(0).backdrop().isNull());
        QVERIFY(!QFile::exists(program_->dataPath("42_.png")));
        QVERIFY(QFile::exists(program_->dataPath("42_A.xml")));
        QVERIFY(program_->readDataFile("_ZQ.xml").contains("id=\"42\""));
        QVERIFY(!W3::exists());
        QVERIFY(StoreFixture::tablesEnabled());
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QCOMPARE(program_->notifications.delivered[0].subtitle, QString("Application 42 application added."));
        QList<QStringList> logged{{"42", "us", "200", ZQ::logs_fetch_h10()}};
        // A download row is expected only when a request was attempted; the lookup row is there in
        // each case.
        if (loggedStatus != none)
            logged << QStringList{"Application 42", "us", loggedStatus, ZQ::logs_download_h10()};
        QCOMPARE(StoreFixture::logRows(), logged);
        // Of the addresses used here, only those that begin with the store's base address can
        // reach it.
        QCOMPARE(store().countRequests("/artwork"), address.startsWith(store().baseAddress()) ? 1 : 0);
    }

    void aPictureMissedByTheAddComesWithARefresh()
    {
        start(Files::None);
        store().setLookupResults("42", {resultOf(store(), "42")});
        FakeStore::Rule notFound;
        notFound.status = 404;
        notFound.body = QByteArray("Not Found");
        store().addRule("/artwork/42/512.png", notFound);
        expectBox();
        openAndAdd("42");
        // The first box has to be over before the next answer is queued, or it could take the
        // answer meant for the refresh's question.
        QTRY_COMPARE_WITH_TIMEOUT(program_->dialogs.shown().size(), 1, testsupport::patientWaitMs);
        QVERIFY(!QFile::exists(program_->dataPath("42_.png")));

        // Without the rule the store serves its usual picture again, so the refresh can fetch what
        // the add missed.
        store().clearRules();
        program_->dialogs.answerMessage(platform::MessageDialog::Button::Action);
        ZQ::action_refresh_application();
        QCOMPARE(program_->pictureSize("42_.png"), QSize(512, 512));
        QCOMPARE(StoreFixture::iconSize(), QSize(128, 128));
        QCOMPARE(program_->dialogs.shown().size(), 2); // the add's word on the picture, the refresh's question
    }

    void aFailedWriteIsAFailedAdd_data()
    {
        QTest::addColumn<QString>("blocked"); // a folder in the way of this file; empty: a file size limit
        QTest::addColumn<bool>("listed");
        QTest::newRow("index file") << "_ZQ.xml" << false;
        // The index file is written before the details file, so when the details fail the
        // application is already listed and stays so.
        QTest::newRow("details file") << "42_A.xml" << true;
        QTest::newRow("file size limit") << "" << false;
    }
    void aFailedWriteIsAFailedAdd()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, listed);
        start(Files::ThreeApplications);
        store().setLookupResults("42", {resultOf(store(), "42")});
        if (!blocked.isEmpty()) {
            QFile::remove(program_->dataPath(blocked));
            // The folder takes the file's place and holds another folder. Not being empty, it
            // cannot be cleared away by a plain directory removal, so the write is sure to fail.
            QVERIFY(QDir(program_->folder.path()).mkpath(blocked + "/kept"));
        }
        expectBox();
        {
            // The limit applies inside this block alone, so it covers the add and is lifted before
            // the checks. For the rows that block a file with a folder it is never set.
            std::optional<testsupport::FileSizeLimit> limit;
            if (blocked.isEmpty())
                limit.emplace(1024);
            openAndAdd("42");
        }
        const QStringList shown = shownMessages(program_->dialogs);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(ZQ::message_save_title() + " / "), qPrintable(shown[0]));
        QVERIFY(program_->notifications.delivered.isEmpty());
        QVERIFY(W3::exists());
        QVERIFY(formInView());
        QVERIFY(StoreFixture::tablesEnabled());
        QVERIFY(!ZQ::busy());
        // Listed in the table only when the index file on disk lists it.
        const bool inTable = StoreFixture::applications().listCount() == 4;
        // Row, index entry and picture have to agree. When the index cannot be written none of
        // them remains; when just the details file fails, all three stay.
        QCOMPARE(inTable, listed);
        QCOMPARE(program_->readDataFile("_ZQ.xml").contains("id=\"42\""), listed);
        QCOMPARE(QFile::exists(program_->dataPath("42_.png")), listed);
        if (listed)
            QCOMPARE(StoreFixture::applications().listIndex(), 3);
    }

    // While the store is asked the form lies out of sight: the Tab key takes the focus to nothing of
    // it and a typed digit changes no identifier. Back on the form after a refusal, the field has the
    // focus again.
    void theFormOutOfSightTakesNoFocus()
    {
        start(Files::ThreeApplications);
        // An empty result makes the store refuse the identifier, which is what brings the form
        // back at the end of the test.
        store().setLookupResults("42", {});
        FakeStore::Rule slow;
        slow.delayMs = 300;
        store().addRule(program_->lookupPath("42"), slow);
        ZQ::message_add_app();
        QWidget &sheet = *W3::get().widget();
        sheet.activateWindow();
        // A widget has keyboard focus only in the active window, so the focus checks would mean
        // nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        W3::get().T->setFocus();
        QStringList unseenStops;
        QString identifier;
        // The callback runs when the lookup arrives, while pressAdd() below is still waiting. The
        // results go into locals and are compared once the add has ended.
        testsupport::whenAsked(store(), "/lookup", [&] {
            for (const QWidget *stop : testsupport::tabStops(sheet)) {
                if (!testsupport::seenOnScreen(*stop))
                    unseenStops << stop->metaObject()->className();
            }
            // If the field out of sight still took keys, the 7 would change its text from "42".
            testsupport::pressKey(sheet, Qt::Key_7);
            identifier = W3::get().T->text();
        });
        expectBox();
        pressAdd("42");

        QCOMPARE(unseenStops, QStringList());
        QCOMPARE(identifier, QString("42"));
        QVERIFY(formInView());
        QVERIFY(W3::get().T->hasFocus());
    }

    void nothingElseRunsWhileTheStoreIsAsked()
    {
        start(Files::ThreeApplications);
        store().setLookupResults("42", {resultOf(store(), "42")});
        FakeStore::Rule slow;
        // The delay keeps the add waiting long enough for the calls made in the callback.
        slow.delayMs = 400;
        store().addRule(program_->lookupPath("42"), slow);
        bool busyMeanwhile = false;
        bool fetchingPanelMeanwhile = false;
        testsupport::whenAsked(store(), "/lookup", [&] {
            busyMeanwhile = ZQ::busy();
            fetchingPanelMeanwhile = W3::get().RE(0).left() == 0;
            // Both sheet buttons are pressed during the wait; they must neither start a second
            // lookup nor close the sheet.
            W3::get().PU(0).press();
            W3::get().PU(1).press();
            // One answer is queued for the two commands below. The refresh is refused with the
            // busy message, while asking to add again shows no box.
            expectBox();
            ZQ::action_refresh_application();
            ZQ::message_add_app();
        });
        openAndAdd("42");
        QVERIFY(busyMeanwhile);
        QVERIFY(fetchingPanelMeanwhile);
        QCOMPARE(shownMessages(program_->dialogs), QStringList{ZQ::message_busy_title() + " / " + ZQ::message_busy_()});
        QCOMPARE(program_->requestsTo("/us/lookup").size(), 1);
        QCOMPARE(StoreFixture::applications().listCount(), 4);
        QVERIFY(!W3::exists());
        QVERIFY(!ZQ::busy());
    }

    // The word on a missing artwork comes from the event loop once the add has ended, whether the
    // sheet closed or stayed open over a details file that could not be written.
    void theArtworkFailureIsToldOnceTheAddHasEnded_data()
    {
        QTest::addColumn<bool>("detailsWritten");
        QTest::newRow("added") << true;
        QTest::newRow("details file not written") << false;
    }
    void theArtworkFailureIsToldOnceTheAddHasEnded()
    {
        QFETCH(bool, detailsWritten);
        start(Files::ThreeApplications);
        QJsonObject result = resultOf(store(), "42");
        // An ftp address is turned down without a request, so the artwork failure is known at once
        // and the test needs no further rule.
        result["artworkUrl512"] = "ftp://127.0.0.1/512.png";
        program_->answerLookup("42", answerWith(result));
        if (!detailsWritten) {
            // The folder blocks the details file, whose failure has a box of its own. That box
            // comes first, so its answer must be queued ahead of the one for the artwork.
            QVERIFY(QDir(program_->folder.path()).mkpath("42_A.xml/kept"));
            expectBox();
        }
        // shown, tablesEnabled, running and busy start at the opposite of what is expected, so a
        // callback that never ran could not pass the checks.
        struct {
            bool shown = false;
            bool tablesEnabled = false;
            bool running = true;
            bool busy = true;
            bool sheetOpen = false;
        } meanwhile;
        // The callback takes down the state at the moment the artwork box is answered; reading it
        // later would not show whether the add had already ended by then.
        program_->dialogs.answerMessage(platform::MessageDialog::Button::Action, [&meanwhile] {
            meanwhile = {true, StoreFixture::tablesEnabled(), ZQ::addRunning(), ZQ::busy(), W3::exists()};
        });
        ZQ::message_add_app();
        W3 &sheet = W3::get();
        sheet.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet.widget()));
        // Real keys and the Return key are used here instead of pressAdd(), so the add runs inside
        // the key press.
        QTest::keyClicks(sheet.T->editor(), "42");
        QTest::keyClick(sheet.widget(), Qt::Key_Return);
        // The add has ended when the key press returns, yet the box must not have appeared: it is
        // left to the event loop.
        QVERIFY(!meanwhile.shown);

        QTRY_VERIFY_WITH_TIMEOUT(meanwhile.shown, testsupport::patientWaitMs);
        QVERIFY(meanwhile.tablesEnabled);
        QVERIFY(!meanwhile.running);
        QVERIFY(!meanwhile.busy);
        // The sheet closes after a complete add and stays open when the details file failed. The
        // owner of the box follows from that: the main window or the sheet.
        QCOMPARE(meanwhile.sheetOpen, !detailsWritten);
        const platform::Window *over = detailsWritten ? static_cast<const platform::Window *>(&StoreFixture::main())
                                                      : W3::existing();
        QCOMPARE(program_->dialogs.shown().constLast().ownerWindow, over);
        QCOMPARE(program_->dialogs.shown().constLast().message, ZQ::error_artwork());
        QCOMPARE(StoreFixture::applications().listCount(), 4);
    }

    // The window manager's close (Alt+F4) does not take the sheet away from an add that waits for
    // the store: the add goes on and ends as it would have.
    void theSheetStaysWhileTheStoreIsAsked()
    {
        start(Files::ThreeApplications);
        store().setLookupResults("42", {resultOf(store(), "42")});
        FakeStore::Rule slow;
        slow.delayMs = 300;
        store().addRule(program_->lookupPath("42"), slow);
        bool sheetMeanwhile = false;
        connect(&store(), &FakeStore::requestReceived, this, [&](int index) {
            // The signal also fires for the artwork request, which must not trigger the close
            // again.
            if (!store().requests().at(index).path.contains("/lookup"))
                return;
            // Closing the QWindow takes the same way as a request from the window manager, unlike
            // a call to the sheet's own close().
            W3::get().widget()->windowHandle()->close();
            // exists() is asked first, so that W3::get() is not called for a sheet that has gone.
            sheetMeanwhile = W3::exists() && W3::get().visible();
        });
        openAndAdd("42");
        QVERIFY(sheetMeanwhile);
        QCOMPARE(StoreFixture::applications().listCount(), 4);
        QCOMPARE(StoreFixture::applications().listIndex(), 3);
        QVERIFY(!W3::exists());
        QCOMPARE(program_->notifications.delivered.size(), 1);
        QVERIFY(StoreFixture::tablesEnabled());
        // With nothing to wait for, the window manager's close closes it.
        ZQ::message_add_app();
        W3::get().widget()->windowHandle()->close();
        QVERIFY(!W3::exists());
    }

    // Ctrl+N from another window while the add waits brings the sheet forward, and asks nothing.
    void ctrlNBringsTheWaitingSheetForward()
    {
        start(Files::ThreeApplications);
        FakeStore::Rule never;
        // The lookup is not answered, so quitting in the callback below is what lets openAndAdd()
        // return.
        never.hang = true;
        store().addRule(program_->lookupPath("42"), never);
        bool logWindowActive = false;
        bool sheetActive = false;
        connect(&store(), &FakeStore::requestReceived, this, [&](int index) {
            if (!store().requests().at(index).path.contains("/lookup"))
                return;
            // Naming the log window opens it, which gives the shortcut a window other than the
            // sheet to start from.
            QWidget *log = W7::get().widget();
            log->activateWindow();
            // The log window must really be active first, otherwise the sheet being active
            // afterwards would prove nothing about the shortcut.
            logWindowActive = QTest::qWaitForWindowActive(log);
            QTest::keyClick(log, Qt::Key_N, Qt::ControlModifier);
            sheetActive = QTest::qWaitForWindowActive(W3::get().widget());
            // Quit ends the wait.
            StoreFixture::main().close();
        });
        openAndAdd("42");
        QVERIFY(logWindowActive);
        QVERIFY(sheetActive);
        QVERIFY(program_->dialogs.shown().isEmpty());
    }

    void quittingWhileTheStoreIsAskedAddsNothing()
    {
        start(Files::ThreeApplications);
        FakeStore::Rule never;
        never.hang = true;
        store().addRule(program_->lookupPath("42"), never);
        // The main window closes while the add is still waiting inside openAndAdd(), so the add
        // has to stop without using windows that are gone.
        testsupport::whenAsked(store(), "/lookup", [] { StoreFixture::main().close(); });
        openAndAdd("42");
        QVERIFY(!W1::exists());
        QVERIFY(!W3::exists());
        QVERIFY(!QFile::exists(program_->dataPath("42_.png")));
        // The fixture and its folder outlive the program's windows, so the index file can still be
        // read after quitting.
        QVERIFY(!QString::fromUtf8(program_->readDataFile("_ZQ.xml")).contains("id=\"42\""));
    }

private:
    // make_unique builds the new fixture before the assignment drops an old one. Calling start()
    // twice in a test would have two programs alive at once, so it relies on cleanup() having
    // emptied program_.
    void start(Files files, const QString &language = QString())
    {
        program_ = std::make_unique<StoreFixture>(files, language);
    }
    // Needs start() first, since program_ is null until then.
    FakeStore &store() { return program_->store; }
    // Queues one answer for one box, so a test calls it once for each box it expects, in the order
    // in which they appear.
    void expectBox() { program_->dialogs.answerMessage(platform::MessageDialog::Button::Action); }
    // The sheet has to be opened before pressAdd() fills it in. The call returns when the add has
    // ended, which lets tests check the outcome on the next line.
    static void openAndAdd(const QString &typed)
    {
        ZQ::message_add_app();
        pressAdd(typed);
    }
    // Gives the position of the first header with this name, ignoring case as HTTP does, or -1
    // when there is none.
    static qsizetype headerIndex(const FakeStore::Request &request, const QByteArray &name)
    {
        for (qsizetype at = 0; at < request.headers.size(); ++at) {
            if (request.headers[at].first.compare(name, Qt::CaseInsensitive) == 0)
                return at;
        }
        return -1;
    }
    // After a run that added nothing: no row, no file changed, the form back with the tables enabled,
    // and no notification.
    void expectNothingAdded(const QMap<QString, QByteArray> &filesBefore, int rows)
    {
        // A failed check returns from this helper alone, so the calling test goes on with its
        // remaining checks.
        QCOMPARE(StoreFixture::applications().listCount(), rows);
        QCOMPARE(program_->files(), filesBefore);
        QVERIFY(W3::exists());
        // formInView() reaches the sheet through W3::get(), so exists() has to be checked before
        // it.
        QVERIFY(formInView());
        QVERIFY(StoreFixture::tablesEnabled());
        QVERIFY(program_->notifications.delivered.isEmpty());
        QVERIFY(!ZQ::busy());
    }

    std::unique_ptr<StoreFixture> program_;
};

ZQ_TEST(AddingTest)
#include "adding_test.moc"
