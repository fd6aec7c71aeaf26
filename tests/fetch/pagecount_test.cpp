/*
 * Checks how many pages the program reads out of a store's page-count answer, and what it then
 * downloads, logs and shows. The parsing of the link is tested directly, the rest through whole
 * fetches over a few stores where a rule replaces the answer of one of them. Most of these fetch
 * XML, since the page count is itself a request for page 1 in JSON: an XML path can then only be a
 * download. Stores before and after the one under test show that its answer does not stop the
 * walk.
 */
#include "support/harness.h"

#include <QTest>

#include "fetch/pagecount.h"
#include "fetchfixture.h"
#include "windows/preferenceswindow.h"
#include "shell/texts.h"

using testsupport::FakeStore;
using testsupport::FetchFixture;

namespace {

// The slash after the page number is not included, so the prefix matches page 1 and page 10 alike.
QString xmlPagesOf(const QString &store) { return "/" + store + "/rss/customerreviews/page="; }

// Counts the pages downloaded for one store. The page-count request has the same beginning but
// ends in "json", so the test on the ending leaves it out.
int xmlDownloadsOf(const FakeStore &store, const QString &code)
{
    int count = 0;
    for (const FakeStore::Request &request : store.requests()) {
        if (request.path.startsWith(xmlPagesOf(code)) && request.path.endsWith("/xml"))
            ++count;
    }
    return count;
}

// A page-count answer whose link 3 has this href.
QByteArray answerWithHref(const QByteArray &href, int links = 4)
{
    // The default of four links makes index 3 the last one and the only one with an href. With
    // three links the index is never reached, and the answer is valid JSON that announces no page.
    QList<QByteArray> items;
    for (int i = 0; i < links; ++i)
        items << (i == 3 ? "{\"attributes\":{\"rel\":\"last\",\"href\":\"" + href + "\"}}" : QByteArray("{\"attributes\":{}}"));
    return "{\"feed\":{\"link\":[" + items.join(',') + "]}}";
}

// The log rows of the page-count answers: store and status.
QStringList loggedPageCounts()
{
    // Rows of downloads have another action and are passed over. An answer that was received but
    // could not be read gives two entries, such as "fr 200" and "fr Json bug".
    QStringList logged;
    for (const QStringList &row : FetchFixture::logRows()) {
        if (row.at(4).startsWith("Fetching"))
            logged << row.at(1) + " " + row.at(3);
    }
    return logged;
}

} // namespace

// The page-count answer: how many pages a store's answer announces, and what each status does.
class PageCountTest : public QObject {
    Q_OBJECT
private slots:
    // The page is looked for in the seventh field between slashes: "https:", an empty field, the
    // host, the store, "rss", "customerreviews", then "page=N". Anything but a number from 1 to 10
    // written plainly gives 0, except that a larger one stops at 10.
    void pagesFromTheLastPageLink_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<int>("pages");
        const QString base = "https://host.example/us/rss/customerreviews/";
        QTest::newRow("page=1") << base + "page=1/id=42/sortby=mostrecent/json" << 1;
        QTest::newRow("page=10") << base + "page=10/id=42/json" << 10;
        // The colon of the port must not shift the fields, as only slashes separate them.
        QTest::newRow("a port in the host") << "http://127.0.0.1:8080/fr/rss/customerreviews/page=4/id=1/json" << 4;
        QTest::newRow("page=11: the tenth is the last read") << base + "page=11/id=42/json" << 10;
        QTest::newRow("page=0") << base + "page=0/id=42/json" << 0;
        // A leading zero is not accepted: the text has to match a page number exactly, so this
        // gives 0 and not 1.
        QTest::newRow("page=01") << base + "page=01/id=42/json" << 0;
        QTest::newRow("page=x") << base + "page=x/id=42/json" << 0;
        QTest::newRow("page=") << base + "page=/id=42/json" << 0;
        QTest::newRow("fewer than seven fields") << "https://host/us/rss" << 0;
        QTest::newRow("an empty seventh field") << "https://host/us/rss/customerreviews//id=1" << 0;
        QTest::newRow("empty") << "" << 0;
        // Without the store in the path the fields move up by one: "page=3" is the sixth and
        // "id=1" the seventh, so no page is found.
        QTest::newRow("another layout") << "https://host/rss/customerreviews/page=3/id=1/json" << 0;
    }
    void pagesFromTheLastPageLink()
    {
        QFETCH(QString, href);
        QFETCH(int, pages);
        QCOMPARE(ZQ::pageCountFromHref(href), pages);
    }

    // Every page count is logged with its status, a refusal and one that got no answer too; an answer
    // whose page count cannot be read is logged again as a failure.
    void answersOfEveryKind_data()
    {
        QTest::addColumn<bool>("http11");
        QTest::addColumn<FakeStore::Rule>("rule");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<QStringList>("logged"); // the statuses of the rows of "fr"
        const QByteArray href = "http://store.example/fr/rss/customerreviews/page=3/id=1/json";
        const auto answer = [](int status, const QByteArray &body) { return testsupport::answered(status, body); };
        FakeStore::Rule cutOff = testsupport::answered(200, answerWithHref(href));
        // Cut well before the end of the body, the answer counts as none at all: it is logged with
        // status 0, and nothing of it is read.
        cutOff.truncateAt = 20;
        // The same answers are expected to give the same outcome on both clients; the two rows
        // after the loop hold the one case where they differ.
        for (const bool http11 : {true, false}) {
            const QByteArray path = http11 ? "1.1 " : "1.0 ";
            QTest::newRow(path + "page=3") << http11 << answer(200, answerWithHref(href)) << 3 << QStringList{"200"};
            QTest::newRow(path + "{}") << http11 << answer(200, "{}") << 0 << QStringList{"200", "Json bug"};
            QTest::newRow(path + "empty") << http11 << answer(200, {}) << 0 << QStringList{"200", "Json bug"};
            QTest::newRow(path + "blanks") << http11 << answer(200, " \n ") << 0 << QStringList{"200", "Json bug"};
            QTest::newRow(path + "[]") << http11 << answer(200, "[]") << 0 << QStringList{"200", "Json bug"};
            QTest::newRow(path + "not JSON") << http11 << answer(200, "<html>busy</html>") << 0 << QStringList{"200", "Json bug"};
            // The boundary between a failure and a plain zero: JSON with a "link" member that
            // leads to no href announces no pages and is logged once, while a text without a feed
            // is logged again as a "Json bug".
            QTest::newRow(path + "three links") << http11 << answer(200, answerWithHref(href, 3)) << 0 << QStringList{"200"};
            QTest::newRow(path + "no href") << http11 << answer(200, "{\"feed\":{\"link\":[1,2,3,{\"attributes\":{}}]}}")
                                            << 0 << QStringList{"200"};
            QTest::newRow(path + "link not a list") << http11 << answer(200, "{\"feed\":{\"link\":{}}}") << 0 << QStringList{"200"};
            QTest::newRow(path + "403") << http11 << answer(403, {}) << 0 << QStringList{"403"};
            QTest::newRow(path + "404") << http11 << answer(404, "<html/>") << 0 << QStringList{"404"};
            QTest::newRow(path + "503") << http11 << answer(503, {}) << 0 << QStringList{"503"};
            // The body announces three pages, yet nothing is downloaded: with a status other than
            // 200 the body is not used.
            QTest::newRow(path + "500") << http11 << answer(500, answerWithHref(href)) << 0 << QStringList{"500"};
            QTest::newRow(path + "301") << http11 << answer(301, {}) << 0 << QStringList{"301"};
            QTest::newRow(path + "cut off: no answer") << http11 << cutOff << 0 << QStringList{"0"};
        }
        // The newer client reads the body as UTF-8 text; the classic one hands its bytes to the JSON node.
        const QByteArray notUtf8 = QByteArray(answerWithHref(href)).replace("rel\":\"last", "rel\":\"l\xff");
        // The bad byte sits in "rel", not in the href. The 1.0 client can therefore still read
        // three pages, while the 1.1 client refuses the whole text.
        QTest::newRow("1.1 not UTF-8") << true << answer(200, notUtf8) << 0 << QStringList{"200", "Json bug"};
        QTest::newRow("1.0 not UTF-8") << false << answer(200, notUtf8) << 3 << QStringList{"200"};
    }
    void answersOfEveryKind()
    {
        QFETCH(bool, http11);
        QFETCH(FakeStore::Rule, rule);
        QFETCH(int, downloads);
        QFETCH(QStringList, logged);
        FetchFixture fixture;
        // "fr", the store under test, stands between two stores with ordinary answers, so the log
        // shows the walk both before and after it.
        FetchFixture::keepStores({"de", "fr", "us"});
        FetchFixture::useXml();
        ZQ::b2 = http11;
        fixture.store.addRule(testsupport::pageCountPath("fr"), rule);
        QVERIFY(FetchFixture::fetch());
        QCOMPARE(xmlDownloadsOf(fixture.store, "fr"), downloads);
        // The store after "fr" is asked exactly once, whatever "fr" answered.
        QCOMPARE(fixture.store.countRequests(testsupport::pageCountPath("us")), 1);
        QStringList expected{"de 200"};
        for (const QString &status : logged)
            expected << "fr " + status;
        QCOMPARE(loggedPageCounts(), expected << "us 200");
        // The second row of an unreadable answer must also name the transport that was used, not
        // just the first.
        for (const QStringList &row : FetchFixture::logRows()) {
            if (row.at(4).startsWith("Fetching"))
                QCOMPARE(row.at(4), http11 ? ZQ::logs_fetch_h11() : ZQ::logs_fetch_h10());
        }
        QVERIFY(fixture.pageFiles().isEmpty());
    }

    void theProcessLineShowsTheLastOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("200") << 200 << "Process : fetching. (200)";
        QTest::newRow("403") << 403 << "Process : fetching. (403)";
        QTest::newRow("404") << 404 << "Process : fetching. (404)";
        QTest::newRow("503") << 503 << "Process : fetching. (503)";
        // Of the statuses tried here, this is the one that adds no number to the line.
        QTest::newRow("500: the line stays") << 500 << "Process : fetching.";
    }
    void theProcessLineShowsTheLastOutcome()
    {
        QFETCH(int, status);
        QFETCH(QString, line);
        FetchFixture fixture;
        FetchFixture::keepStores({"fr", "us"});
        fixture.store.addRule(testsupport::pageCountPath("fr"), testsupport::answered(status));
        // An answer that never comes holds the walk at "us", so the window can be examined while
        // the outcome of "fr" is still shown.
        fixture.store.addRule(testsupport::pageCountPath("us"), testsupport::hanging());
        ZQ::action_refresh_reviews();
        // The stores are asked one after another, so once the request for "us" has arrived, the
        // answer of "fr" has been dealt with.
        QVERIFY(FetchFixture::waitFor([&] { return fixture.store.countRequests(testsupport::pageCountPath("us")) == 1; }));
        QCOMPARE(W1::get().LX1(6).text(), line);
        // The fetching line trails the requests by one store.
        QCOMPARE(W1::get().LX1(7).text(), "Fetching : fr");
        // Two stores are kept and the second has been asked, so the bar already stands at its end
        // although the fetch is still waiting.
        QCOMPARE(W1::get().PB->value(), 2);
        QCOMPARE(W1::get().PB->maximum(), 2);
        ZQ::tb3->press();
    }

    void thePageLimitPreference_data()
    {
        QTest::addColumn<int>("limit"); // the "pages" preference, 0 to 9
        QTest::newRow("one page") << 0;
        QTest::newRow("five pages") << 4;
        QTest::newRow("ten pages") << 9;
    }
    void thePageLimitPreference()
    {
        QFETCH(int, limit);
        FetchFixture fixture;
        FakeStore::Feed feed;
        // Only "fr" has reviews, one on each of two pages; "de" has none, which shows that the
        // limit and not the feed decides how many pages are asked.
        feed.pages = 0;
        feed.storePages = {{"fr", 2}};
        feed.reviewsPerPage = 1;
        fixture.store.setFeed(testsupport::fetchedAppId, feed);
        FetchFixture::keepStores({"de", "fr", "us"});
        FetchFixture::useXml();
        // b6 puts the limit in force, and in10 counts from zero: 0 asks for one page, 4 for five,
        // 9 for ten.
        ZQ::b6 = true;
        ZQ::in10 = limit;
        fixture.store.addRule(testsupport::pageCountPath("us"), testsupport::answered(200, "{}"));
        QVERIFY(FetchFixture::fetch());
        // Every store answered with a page count gets as many pages, whatever its feed says; "{}" none.
        QCOMPARE(xmlDownloadsOf(fixture.store, "de"), limit + 1);
        QCOMPARE(xmlDownloadsOf(fixture.store, "fr"), limit + 1);
        QCOMPARE(xmlDownloadsOf(fixture.store, "us"), 0);
        // With a limit of 4, "fr" is asked for five pages but only the first two hold a review, so
        // two rows appear; with 0 there is one page and one row.
        QCOMPARE(FetchFixture::reviewRows().size(), std::min(limit + 1, 2));
    }

    void aLimitChosenInTheOpenPreferencesWindowApplies()
    {
        FetchFixture fixture;
        FetchFixture::keepStores({"fr"});
        FetchFixture::useXml();
        ZQ::b6 = true;
        // Starts from another value than the one chosen in the window, so the 2 found at the end
        // can only come from there.
        ZQ::in10 = 0;
        W8 &preferences = W8::get();
        QVERIFY(ZQ::W8B);
        // The choice is made in the open window and nothing confirms it. Starting the fetch has to
        // close the window and take the choice over before the pages are counted: index 2 means
        // three downloads.
        preferences.P(0).setListIndex(2);
        QVERIFY(FetchFixture::fetch());
        QVERIFY(!ZQ::W8B);
        QCOMPARE(ZQ::in10, 2);
        QCOMPARE(xmlDownloadsOf(fixture.store, "fr"), 3);
    }
};

ZQ_TEST(PageCountTest)
#include "pagecount_test.moc"
