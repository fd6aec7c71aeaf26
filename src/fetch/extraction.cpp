#include "fetch/extraction.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string_view>

#include "buildsettings.h"
#include "fetch/fetchfinish.h"
#include "fetch/fetchlog.h"
#include "fetch/fetchstate.h"
#include "fetch/pagecount.h"
#include "fetch/pageparsers.h"
#include "mainwindow/mainwindow.h"
#include "platform/thread.h"
#include "platform/utf8.h"
#include "records/xmlreader.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int pagesPerStore = 10;

// The store being extracted (cell 0 of row ZQ::in1 of the store list) and the store's page of the
// application, which complete each row the store's pages give.
struct StoreOfRows {
    QString store;
    QString applicationUrl;
};

// The store of the row being extracted (cell 0 of row ZQ::in1 of the store list).
QString extractedStore() { return W1::get().L(2).cell(int(in1), 0); }

// None when the store did not complete: its pages give no row, its listed reviews stand instead.
std::optional<StoreOfRows> storeOfRows()
{
    const QString store = extractedStore();
    if (!storeCompleted(store))
        return std::nullopt;
    return StoreOfRows{store, QString::fromUtf8(buildsettings::storeUrl) + store + QStringLiteral("/app/id") +
                                  fetchSettings().appId};
}

// The page being read could not be read whole: logged, kept for the log window, which points at it,
// and its store does not complete.
void pageUnreadable(const QString &bug)
{
    logPageBug(bug, ff2);
    recordPageUnreadable(extractedStore());
}

// Appends a review row given as UTF-8: as it stands when the list keeps those bytes for its texts,
// else through its texts, so that the list holds what the texts give.
void appendReviewRow(std::span<const QByteArrayView> cells)
{
    platform::ListBox &reviews = W1::get().L(0);
    if (std::all_of(cells.begin(), cells.end(), platform::decodesAsTheyAre)) {
        reviews.addRowUtf8(cells);
        return;
    }
    QStringList texts;
    for (const QByteArrayView cell : cells)
        texts << QString::fromUtf8(cell);
    reviews.addRow(texts);
}

// Appends each review of the JSON page being read, completed by its store.
ReviewSink reviewRows()
{
    std::optional<StoreOfRows> of = storeOfRows();
    if (!of)
        return [](const PageReview &) {};
    return [of = std::move(*of)](const PageReview &review) {
        W1::get().L(0).addRow(QStringList{of.store, review.id, review.rating, review.version, review.author,
                                          review.title, review.comment, review.authorUrl, of.applicationUrl});
        platform::yield();
    };
}

// The same for the XML page being read, from the bytes of its document.
ReviewUtf8Sink reviewRowsUtf8()
{
    const std::optional<StoreOfRows> of = storeOfRows();
    if (!of)
        return [](const PageReviewUtf8 &) {};
    return [store = of->store.toUtf8(), applicationUrl = of->applicationUrl.toUtf8()](const PageReviewUtf8 &review) {
        const QByteArrayView cells[] = {store,      review[0], review[1], review[2],     review[3],
                                        review[4], review[5], review[6], applicationUrl};
        appendReviewRow(cells);
        platform::yield();
    };
}

// What ToString() gives as "{}": an untyped node (a blank text) or an object without names.
bool isEmptyObject(const JSO0 &node) { return !node.IsArray() && node.Count() == 0; }

void deletePageFile() { (void)ff2.remove(); }

// A page with an entry that could not be read is not read whole; a page read whole is deleted.
void endPage(const PageReading &reading, const QString &bug)
{
    if (reading.broken)
        pageUnreadable(bug);
    else
        deletePageFile();
}

// Page `page` of `store`, when this fetch downloaded it, to its parser.
void extractPage(const QString &store, int page)
{
    ff2 = pageFile(store, page);
    if (ff2.isNull() || !pageArrived(ff2))
        return;
    const bool json = fetchSettings().json;
    c9 = std::make_shared<platform::TextFile>(ff2);
    std::optional<QByteArray> text = c9->readAll();
    if (!text) {
        pageUnreadable(json ? bug_json() : bug_xml());
        return;
    }
    if (json) {
        str3 = std::move(*text).trimmed();
        m_fetch_json();
    } else {
        str2 = std::move(*text).trimmed();
        m_fetch_xml();
    }
}

} // namespace

void listReviewsFrom(int first, const QList<QStringList> &rows)
{
    platform::ListBox &reviews = W1::get().L(0);
    for (int row = reviews.listCount() - 1; row >= first; --row)
        reviews.removeRow(row);
    for (const QStringList &row : rows) {
        reviews.addRow(row);
        platform::yield();
    }
}

void m_fetch_3()
{
    if (!enterExtraction())
        return;
    reachFetchMoment(FetchMoment::ExtractionStarted);
    b4 = false;
    platform::ListBox &stores = W1::get().L(2);
    stores.setListIndex(-1);
    QStringList walked;
    for (int row = 0; row < stores.listCount(); ++row) {
        stores.setListIndex(row);
        in1 = row;
        const QString store = stores.cell(row, 0);
        walked << store;
        const int firstRow = W1::get().L(0).listCount();
        for (int page = 1; page <= pagesPerStore; ++page) {
            in2 = page;
            extractPage(store, page);
            platform::yield();
        }
        // A later page that could not be read undoes the rows of the earlier ones.
        if (!storeCompleted(store))
            listReviewsFrom(firstRow, listedReviewsOf(store));
        platform::yield();
    }
    listReviewsFrom(W1::get().L(0).listCount(), listedReviewsOutside(walked));
    stores.setListIndex(-1);
    // Pages answered with another status than 200 and unfinished downloads serve nothing; the pages
    // the parsers kept for the log stay.
    removePageFilesOf(fetchSettings().appId, pageArrived);
    reachFetchMoment(FetchMoment::ExtractionEnded);
    m_fetch_2();
}

void m_fetch_json()
{
    try {
        c8 = loadStoreAnswer<JSO01>(std::string_view(str3.constData(), size_t(str3.size())));
    } catch (const std::exception &) {
        pageUnreadable(bug_json());
        return;
    }
    // An empty answer holds no feed: its store keeps its reviews.
    if (str3.isEmpty() || isEmptyObject(*c8)) {
        deletePageFile();
        recordPageUnreadable(extractedStore());
        return;
    }
    endPage(readJsonReviews(*c8, reviewRows()), bug_json());
}

void m_fetch_xml()
{
    try {
        c10 = std::make_shared<pugi::xml_document>();
        const QByteArray page = withoutNulReferences(str2);
        const pugi::xml_parse_result parsed = c10->load_buffer(page.constData(), size_t(page.size()));
        if (!parsed) {
            pageUnreadable(bug_xml());
            deletePageFile();
            return;
        }
        c11 = c10->document_element();
        const PageReading reading = readXmlReviewsUtf8(c11, reviewRowsUtf8());
        // A page of entries that gave no review stays for the log, which points at it.
        if (!reading.broken && reading.entries > 0 && reading.reviews == 0) {
            logPageBug(bug_xml(), ff2);
            return;
        }
        endPage(reading, bug_xml());
    } catch (const std::exception &) {
        pageUnreadable(bug_xml());
    }
}

} // namespace ZQ
