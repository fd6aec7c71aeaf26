#include "fetch/pagecount.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <exception>
#include <optional>
#include <string_view>

#include "fetch/fetchlog.h"
#include "fetch/pageparsers.h"
#include "fetch/sockets.h"
#include "json/jso0.h"
#include "mainwindow/mainwindow.h"
#include "platform/thread.h"
#include "platform/utf8.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int maximumPages = 10;
constexpr int hrefPageField = 6; // the seventh "/"-separated field, counted from 0

// The store of the cursor row: still the store of the request being answered.
QString cursorStore()
{
    const platform::ListBox &stores = W1::get().L(2);
    return stores.cell(stores.listIndex(), 0);
}

QString fetchAction(Transport transport)
{
    if (transport == Transport::Http11)
        return logs_fetch_h11();
    return fetchSettings().proxy ? logs_fetch_h10_proxy() : logs_fetch_h10();
}

QString downloadAction()
{
    if (fetchSettings().http11)
        return logs_download_h11();
    return fetchSettings().proxy ? logs_download_h10_proxy() : logs_download_h10();
}

void showAndLogOutcome(Transport transport, int status)
{
    const QString code = QString::number(status);
    W1::get().LX1(6).setText(vurova_process_() + id_fetching1() + QStringLiteral(" (") + code + QLatin1Char(')'));
    logFetchEntry(code, fetchAction(transport));
}

// A page count without pages: a refusal the process line names is shown there; every other one, an
// answer that never came (status 0) among them, is only logged.
void pageCountFailed(Transport transport, int status, platform::HttpFailure failure)
{
    recordPageCountAnswer(cursorStore(), status, false, failure);
    if (status == 403 || status == 404 || status == 503)
        showAndLogOutcome(transport, status);
    else
        logFetchEntry(QString::number(status), fetchAction(transport));
}

JSONNode requireNode(const JSONNode &node)
{
    if (!node)
        throw NilObjectException();
    return node;
}

bool holdsFeed(const JSO0 &answer)
{
    try {
        return requireNode(answer.Child("feed"))->IsObject();
    } catch (const std::exception &) {
        return false;
    }
}

// The href of the feed's last-page link (element 3 of "link"); throws when the answer lacks a step.
QString lastPageHref(const JSO0 &answer)
{
    const JSONNode link = requireNode(requireNode(answer.Child("feed"))->Child("link"));
    const JSONNode attributes = requireNode(requireNode(link->Child(3))->Child("attributes"));
    return jsonText(attributes->Lookup("href", ""));
}

// The page count of a 200 answer; 0 when its feed lacks the last-page link; none when it is not
// UTF-8 (HTTP 1.1 path), not JSON, or holds no feed: an empty body, white space and "{}" among them,
// as a proxy or a store in trouble may answer.
std::optional<int> pagesOfAnswer(Transport transport, const QByteArray &body)
{
    if (transport == Transport::Http11 && platform::firstInvalidUtf8(body) >= 0)
        return std::nullopt;
    str4 = body;
    try {
        c7 = loadStoreAnswer<JSO00>(std::string_view(str4.constData(), size_t(str4.size())));
    } catch (const std::exception &) {
        str4.clear();
        return std::nullopt;
    }
    str4.clear();
    // An answer that is no feed (nothing, an error message) tells nothing of the store's pages.
    if (!holdsFeed(*c7))
        return std::nullopt;
    const FetchSettings &settings = fetchSettings();
    if (settings.fixedPageCount)
        return settings.fixedPages;
    try {
        return pageCountFromHref(lastPageHref(*c7));
    } catch (const std::exception &) {
        return 0;
    }
}

void startPageDownloads(Transport transport)
{
    const QString store = cursorStore();
    const QString &format = fetchSettings().format;
    // A handler that failed inside a yield has ended the fetch: nothing more is sent for it.
    for (in8 = 1; in8 <= in7 && fetchPhase() == FetchPhase::Walking; ++in8) {
        const QString address = pageAddress(store, int(in8), format);
        const platform::FolderItem file = pageFile(store, int(in8));
        if (transport == Transport::Http11) {
            te2 = address;
            ff1 = file;
            downloadStoreHandOver() = store;
            W1::get().TH1.start();
        } else {
            c2 = newFetchSocket<H11>(store);
            c2->getAsync(address, file);
        }
        recordPageDownloadStart(store);
        platform::yield();
    }
}

// What a page download writes before it completes: the page file's name followed by ".part".
bool isPartialPageFileName(const QString &name)
{
    const QLatin1String partial(".part");
    return name.endsWith(partial) && isPageFileName(name.chopped(partial.size()));
}

void sendPageCountRequest(const QString &address)
{
    if (fetchSettings().http11) {
        te1 = address;
        platform::Thread &thread = W1::get().TH0;
        thread.setPriority(10);
        thread.start();
    } else {
        c1 = newFetchSocket<H10>();
        c1->getAsync(address);
    }
}

} // namespace

int pageCountFromHref(const QString &href)
{
    const QStringList fields = href.split(QLatin1Char('/'));
    if (fields.size() <= hrefPageField)
        return 0;
    const QString &field = fields.at(hrefPageField);
    if (!field.startsWith(QLatin1String("page=")))
        return 0;
    const QStringView digits = QStringView(field).mid(5);
    bool isNumber = false;
    const qlonglong pages = digits.toLongLong(&isNumber);
    if (!isNumber || digits.isEmpty() || digits.front() == QLatin1Char('0') || pages < 1)
        return 0;
    // Pages past the tenth are never read: the tenth is the last one downloaded.
    return int(std::min<qlonglong>(pages, maximumPages));
}

QString pageAddress(const QString &store, int page, const QString &format)
{
    const FetchSettings &settings = fetchSettings();
    return settings.storeUrl + store + QStringLiteral("/rss/customerreviews/page=") + QString::number(page)
         + QStringLiteral("/id=") + settings.appId + QLatin1Char('/') + format;
}

platform::FolderItem pageFile(const QString &store, int page)
{
    const FetchSettings &settings = fetchSettings();
    return platform::FolderItem::dataFolder().child(settings.appId + QLatin1Char('_') + store + QLatin1Char('_')
                                                    + QString::number(page) + QLatin1Char('.') + settings.format);
}

bool isPageFileName(const QString &name)
{
    static const QRegularExpression pageFileName(QStringLiteral("^[0-9]{1,18}_[a-z]{2}_([1-9]|10)\\.(json|xml)$"));
    return pageFileName.match(name).hasMatch();
}

void removePageFilesOf(const QString &appId, const std::function<bool(const platform::FolderItem &)> &kept)
{
    const platform::FolderItem folder = platform::FolderItem::dataFolder();
    const QString prefix = appId + QLatin1Char('_');
    const QStringList names = QDir(folder.path()).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        const platform::FolderItem file = folder.child(name);
        if (isPartialPageFileName(name) || (isPageFileName(name) && !(kept && kept(file))))
            (void)file.remove();
    }
}

void m_fetch_1()
{
    if (fetchPhase() != FetchPhase::Walking)
        return;
    W1 &window = W1::get();
    platform::ListBox &stores = window.L(2);
    if (stores.listIndex() == stores.lastIndex()) {
        beginDrain();
        return;
    }
    const int cursor = stores.listIndex() + 1;
    stores.setListIndex(cursor);
    window.PB->setMaximum(stores.listCount());
    window.PB->setValue(cursor + 1);
    // The line trails the requests by one store.
    window.LX1(7).setText(vurova_fetching_() + QLatin1Char(' ') + stores.cell(cursor > 0 ? cursor - 1 : 0, 0));
    sendPageCountRequest(pageAddress(stores.cell(cursor, 0), 1, QStringLiteral("json")));
}

void pageCountAnswer(FetchGeneration generation, Transport transport, int status, platform::HttpFailure failure,
                     const QByteArray &body)
{
    // Answers of another fetch, or after a quit during the fetch closed the main window, change nothing.
    if (!b4 || !isWalking(generation) || !W1::existing())
        return;
    if (status != 200) {
        pageCountFailed(transport, status, failure);
        m_fetch_1();
        return;
    }
    const std::optional<int> pages = pagesOfAnswer(transport, body);
    recordPageCountAnswer(cursorStore(), status, pages.has_value());
    in7 = pages.value_or(0);
    startPageDownloads(transport);
    showAndLogOutcome(transport, status);
    // Its store does not complete: the log says why beside the status.
    if (!pages)
        logFetchEntry(bug_json(), fetchAction(transport));
    m_fetch_1();
}

void pageDownloadEnded(FetchGeneration generation, const QString &store, int status, const platform::FolderItem &file)
{
    if (b4 && isWalkingOrDraining(generation) && W1::existing()) {
        recordPageDownloadEnd(store, status, file);
        logDownloadEntry(store, QString::number(status), downloadAction());
    }
    fetchRequestEnded(generation);
}

} // namespace ZQ
