#pragma once
// What the HTTP client tests share: clients that record their completions, one way of asking
// for a page per client path, and a fake store with a data folder per test.

#include <QFile>
#include <QList>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "platform/asynchttpclient.h"
#include "platform/httpclient.h"
#include "support/datafolder.h"
#include "support/fakestore.h"
#include "support/timescale.h"

namespace httptesting {

struct Completion {
    QString url;
    int status = -1; // -1: no completion came
    platform::HttpHeaders headers;
    QByteArray body;
    platform::FolderItem file;
    platform::HttpFailure failure = platform::HttpFailure::None;
};
using Completions = std::shared_ptr<QList<Completion>>;

inline Completions newLog() { return std::make_shared<QList<Completion>>(); }

class RecordingClient : public platform::HttpClient {
public:
    explicit RecordingClient(Completions log) : log_(std::move(log)) {}

protected:
    void pageReceived(const QString &url, int status, const platform::HttpHeaders &headers,
                      const QByteArray &body) override
    {
        log_->append({url, status, headers, body, {}, lastFailure()});
    }
    void downloadComplete(const QString &url, int status, const platform::HttpHeaders &headers,
                          const platform::FolderItem &file) override
    {
        log_->append({url, status, headers, {}, file, lastFailure()});
    }

private:
    Completions log_;
};

class RecordingAsyncClient : public platform::AsyncHttpClient {
public:
    explicit RecordingAsyncClient(Completions log) : log_(std::move(log)) {}

protected:
    void pageReceived(const QString &url, int status, const QByteArray &content) override
    {
        log_->append({url, status, {}, content, {}, lastFailure()});
    }
    void fileReceived(const QString &url, int status, const platform::FolderItem &file) override
    {
        log_->append({url, status, {}, {}, file, lastFailure()});
    }

private:
    Completions log_;
};

// The ways of asking for a page: the classic client's asynchronous and blocking GETs, the newer client.
enum Way { ClassicAsync, ClassicBlocking, Newer };

inline const char *nameOf(Way way)
{
    switch (way) {
    case ClassicAsync: return "classic";
    case ClassicBlocking: return "blocking";
    case Newer: return "newer";
    }
    return "";
}

using ClientSetUp = std::function<void(platform::HttpClient &)>;
// Set-up that either kind of client takes.
using AnyClientSetUp = std::function<void(platform::HttpClientBase &)>;

// Starts an asynchronous request on a new client of either kind, answered in memory or into
// `file`, and returns the client.
inline std::shared_ptr<platform::HttpClientBase> startOn(bool newer, const QString &url,
                                                         const std::optional<platform::FolderItem> &file,
                                                         const Completions &log, const QString &group = {},
                                                         const AnyClientSetUp &setUp = {})
{
    if (newer) {
        auto client = std::make_shared<RecordingAsyncClient>(log);
        client->setConnectionGroup(group);
        if (setUp)
            setUp(*client);
        file ? client->send("GET", url, *file) : client->send("GET", url);
        return client;
    }
    auto client = std::make_shared<RecordingClient>(log);
    client->setConnectionGroup(group);
    if (setUp)
        setUp(*client);
    file ? client->getAsync(url, *file) : client->getAsync(url);
    return client;
}

// Starts a request the given way (into `file` unless it is null) and waits for its completion;
// status -1 when none came. `setUp` applies to the classic client only, `anySetUp` to either.
inline Completion fetch(Way way, const QString &url, const platform::FolderItem &file = {},
                        const ClientSetUp &setUp = {}, const AnyClientSetUp &anySetUp = {})
{
    const Completions log = newLog();
    if (way == ClassicBlocking) {
        RecordingClient client(log);
        if (setUp)
            setUp(client);
        if (anySetUp)
            anySetUp(client);
        const platform::HttpAnswer answer = client.get(url);
        return {answer.url, answer.status, answer.headers, answer.body, answer.file, answer.failure};
    }
    const AnyClientSetUp both = [&](platform::HttpClientBase &client) {
        if (setUp && way == ClassicAsync)
            setUp(static_cast<platform::HttpClient &>(client));
        if (anySetUp)
            anySetUp(client);
    };
    startOn(way == Newer, url, file.isNull() ? std::nullopt : std::optional(file), log, {}, both);
    if (!QTest::qWaitFor([&] { return !log->isEmpty(); }, testsupport::patientWaitMs))
        return {};
    return log->first();
}

// A fake store and a data folder, fresh for every test; no request outlives its test.
class Fixture {
public:
    void start()
    {
        folder = std::make_unique<testsupport::TemporaryDataFolder>();
        store = std::make_unique<testsupport::FakeStore>();
        QVERIFY(store->isListening());
    }
    bool stop()
    {
        platform::abortAllHttpRequests();
        const bool settled =
            QTest::qWaitFor([] { return platform::testing::pendingHttpRequests() == 0; }, testsupport::patientWaitMs);
        platform::testing::restoreHttpTimeLimits();
        platform::testing::restoreRequestsPerHost();
        store.reset();
        folder.reset();
        return settled;
    }

    QString address(const QString &path) const { return store->baseAddress() + path; }
    platform::FolderItem file(const QString &name) const { return platform::FolderItem(folder->filePath(name)); }

    // A rule answering `path` with `status` and `body`.
    void answer(const QString &path, int status, const QByteArray &body)
    {
        testsupport::FakeStore::Rule rule;
        rule.status = status;
        rule.body = body;
        store->addRule(path, rule);
    }

    std::unique_ptr<testsupport::TemporaryDataFolder> folder;
    std::unique_ptr<testsupport::FakeStore> store;
};

// The whole content of a file, or "<absent>".
inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

} // namespace httptesting
