#pragma once
// The program started over a data folder holding one followed application, with the fake store as the
// store, HTTP time limits that prompt answers meet and hanging requests do not reach while a test looks
// at them (a test that waits for a time-out sets its own), the log window open unless told otherwise
// (so that log rows are recorded), notifications and the launcher badge recorded, and message boxes
// answered from a script.

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "activitylog/logwindow.h"
#include "buildsettings.h"
#include "fetch/extraction.h"
#include "fetch/fetchstate.h"
#include "fetch/refreshreviews.h"
#include "handmadepages.h"
#include "mainwindow/mainwindow.h"
#include "platform/http.h"
#include "platform/window.h"
#include "shell/busy.h"
#include "shell/programfixture.h"
#include "shell/state.h"
#include "support/fakestore.h"
#include "support/recorders.h"
#include "support/timescale.h"

namespace testsupport {

inline const QString fetchedAppId = QStringLiteral("424242424");
inline const QString fetchedAppName = QStringLiteral("Comet & Finder");

// The store's web address the review rows point to, which is not the fake store's.
inline QString applicationUrl(const QString &store)
{
    return QString::fromUtf8(buildsettings::storeUrl) + store + QStringLiteral("/app/id") + fetchedAppId;
}

// The path of page `page` of `store`'s review feed of the fetched application, in `format`.
inline QString feedPath(const QString &store, int page, const QString &format)
{
    return "/" + store + "/rss/customerreviews/page=" + QString::number(page) + "/id=" + fetchedAppId + "/" + format;
}
// The path of `store`'s page-count request (also the path of its page 1 in JSON).
inline QString pageCountPath(const QString &store) { return feedPath(store, 1, QStringLiteral("json")); }

// A feed with `pages` pages for the stores named, none for the others.
inline FakeStore::Feed feedOf(const QHash<QString, int> &pages, int reviews = 2)
{
    FakeStore::Feed feed;
    feed.pages = 0;
    feed.storePages = pages;
    feed.reviewsPerPage = reviews;
    return feed;
}

// Rules of the fake store.
inline FakeStore::Rule hanging()
{
    FakeStore::Rule rule;
    rule.hang = true;
    return rule;
}
inline FakeStore::Rule delayed(int ms)
{
    FakeStore::Rule rule;
    rule.delayMs = ms;
    return rule;
}
inline FakeStore::Rule trickled(int bytes, int everyMs)
{
    FakeStore::Rule rule;
    rule.trickleBytes = bytes;
    rule.trickleMs = everyMs;
    return rule;
}
// Sixteen bytes every 100 ms of a body padded to a megabyte: bytes keep coming for longer than any
// test lasts.
inline FakeStore::Rule trickledWithoutEnd()
{
    FakeStore::Rule rule = trickled(16, 100);
    rule.padTo = 1 << 20;
    return rule;
}
inline FakeStore::Rule endless()
{
    FakeStore::Rule rule;
    rule.status = 200;
    rule.endless = true;
    return rule;
}
inline FakeStore::Rule answered(int status, std::optional<QByteArray> body = std::nullopt)
{
    FakeStore::Rule rule;
    rule.status = status;
    rule.body = std::move(body);
    return rule;
}

// The bytes of a file of tests/fixtures/store (empty when it cannot be read).
inline QByteArray storeFixture(const QString &name)
{
    QFile file(FakeStore::fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A reviews file of one review per (store, identifier) pair, in the order given, rated 1 to 5 in turn.
inline QByteArray reviewsFileOf(const QList<QPair<QString, QString>> &reviews)
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reviews>\n";
    for (int num = 0; num < reviews.size(); ++num)
        file += "\t<vurova num=\"" + QByteArray::number(num) + "\" country=\"" + reviews[num].first.toUtf8()
              + "\" id=\"" + reviews[num].second.toUtf8() + "\" rating=\"" + QByteArray::number(num % 5 + 1)
              + "\"/>\n";
    return file + "</reviews>\n";
}

// The two formats of a review fetch as the rows of a test's data, in a column "xml".
inline void addFeedFormatRows()
{
    QTest::addColumn<bool>("xml");
    QTest::newRow("JSON") << false;
    QTest::newRow("XML") << true;
}

class FetchFixture {
public:
    enum class LogWindow { Open, Closed };

    // `reviewsFile`: the application's reviews file before the start (none when empty); `language`: the
    // interface language ("fr"; empty for English). The log window is opened unless told otherwise, so
    // that log rows are recorded.
    explicit FetchFixture(const QByteArray &reviewsFile = {}, const QString &language = {},
                          LogWindow log = LogWindow::Open)
    {
        program = std::make_unique<ProgramFixture>(language, [&](ProgramFixture &seeded) {
            seeded.writeDataFile(QStringLiteral("_ZQ.xml"), indexFile());
            if (!reviewsFile.isEmpty())
                seeded.writeDataFile(fetchedAppId + QStringLiteral("_R.xml"), reviewsFile);
        });
        platform::testing::setHttpTimeLimits(scaled(5000), scaled(20000));
        ZQ::str8 = store.baseAddress();
        if (log == LogWindow::Open)
            W7::get();
    }
    ~FetchFixture()
    {
        if (W1 *window = W1::existing(); window && ZQ::fetchPhase() != ZQ::FetchPhase::Idle)
            window->stopFetch();
        platform::testing::restoreHttpTimeLimits();
        program.reset();
    }
    FetchFixture(const FetchFixture &) = delete;
    FetchFixture &operator=(const FetchFixture &) = delete;

    static QByteArray indexFile()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<applications>\n\t<application n=\"0\" "
               "name=\"Comet &amp; Finder\" id=\"" + fetchedAppId.toUtf8() + "\" title=\"Comet &amp; Finder\"/>\n"
               "</applications>\n";
    }

    // Starts the program again over the same data folder, as a new start after a kill: nothing is
    // saved on the way out, so the new start shows what the files hold.
    void restart()
    {
        program->app.reset();
        platform::testing::destroyAllWindows();
        ZQ::resetState();
        program->app = ZQ::startApplication();
        ZQ::str8 = store.baseAddress();
    }

    // Keeps only these rows of the store list, so that a walk is short.
    static void keepStores(const QStringList &codes)
    {
        platform::ListBox &stores = W1::get().L(2);
        for (int row = stores.listCount() - 1; row >= 0; --row) {
            if (!codes.contains(stores.cell(row, 0)))
                stores.removeRow(row);
        }
    }

    // The proxy preference pointing at the fake store, which then answers only through it.
    void useProxy()
    {
        store.setProxyMode(true);
        ZQ::b1 = true;
        ZQ::str6 = QStringLiteral("127.0.0.1");
        ZQ::str5 = QString::number(store.port());
        ZQ::str8 = QStringLiteral("http://store.example/");
    }

    static void useXml()
    {
        ZQ::b3 = false;
        ZQ::str7 = QStringLiteral("xml");
    }

    // Fetches the store "fr" alone, in XML or JSON: its page 1 as the store generates it, its page 2
    // written by hand from `reviews`. True when the fetch ended.
    bool fetchWithHandmadePage(const QList<HandmadeReview> &reviews, bool xml)
    {
        keepStores({QStringLiteral("fr")});
        if (xml)
            useXml();
        store.setFeed(fetchedAppId, feedOf({{QStringLiteral("fr"), 2}}));
        store.addRule(feedPath(QStringLiteral("fr"), 2, xml ? QStringLiteral("xml") : QStringLiteral("json")),
                      answered(200, handmadePage(reviews, xml)));
        return fetch();
    }

    // Runs the command and waits for the fetch to end.
    static bool fetch(int timeoutMs = patientWaitMs)
    {
        ZQ::action_refresh_reviews();
        return waitForIdle(timeoutMs);
    }

    static bool waitForIdle(int timeoutMs = patientWaitMs) { return waitForPhase(ZQ::FetchPhase::Idle, timeoutMs); }

    static bool waitForPhase(ZQ::FetchPhase phase, int timeoutMs = patientWaitMs)
    {
        return waitFor([phase] { return ZQ::fetchPhase() == phase; }, timeoutMs);
    }

    // Runs the event loop until `condition` holds (checked every millisecond), without the sleeps of
    // QTest::qWaitFor, which would add to every round trip of a walk.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = patientWaitMs)
    {
        if (condition())
            return true;
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (condition())
                loop.quit();
        });
        check.start(1);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return condition();
    }

    static QList<QStringList> rowsOf(const platform::ListBox &list)
    {
        QList<QStringList> rows;
        for (int row = 0; row < list.listCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.cell(row, column);
            rows << cells;
        }
        return rows;
    }
    static QList<QStringList> reviewRows() { return rowsOf(W1::get().L(0)); }
    // The listed review rows of `store`, in their order.
    static QList<QStringList> reviewRowsOf(const QString &store)
    {
        QList<QStringList> rows;
        for (const QStringList &row : reviewRows()) {
            if (row.at(0) == store)
                rows << row;
        }
        return rows;
    }
    static QList<QStringList> logRows() { return rowsOf(*W7::get().L); }

    // The log rows' status and action cells, in order.
    static QList<QStringList> logOutcomes()
    {
        QList<QStringList> outcomes;
        for (const QStringList &row : logRows())
            outcomes << QStringList{row.at(3), row.at(4)};
        return outcomes;
    }

    // The review row the fake store's review `index` of `page` of `store` gives.
    QStringList expectedRow(const QString &store, int page, int index, const QString &base = {}) const
    {
        const FakeStore::Review review =
            FakeStore::review(fetchedAppId, store, page, index, base.isEmpty() ? this->store.baseAddress() : base);
        return {store,          review.id,      review.rating,    review.version, review.author,
                review.title,   review.content, review.authorUri, applicationUrl(store)};
    }

    // Files of the data folder whose names start with the application's identifier and "_", but for
    // its reviews file: the page files left behind.
    QStringList pageFiles() const
    {
        QStringList names = QDir(program->folder.path()).entryList({fetchedAppId + QStringLiteral("_*")}, QDir::Files);
        names.removeAll(fetchedAppId + QStringLiteral("_R.xml"));
        return names;
    }

    QString dataPath(const QString &name) const { return program->dataPath(name); }

    FakeStore store;
    std::unique_ptr<ProgramFixture> program;
    NotificationRecorder notifications;
    BadgeRecorder badges;
};

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::FakeStore::Rule)
