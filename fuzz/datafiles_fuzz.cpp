// Fuzz target of the data-file readers (application index, reviews file, activity log) and the two
// page parsers of the review feed. Any input is read or refused cleanly. A data file that gives rows
// is written back by the program's writer and reads again to the same rows (less the code points that
// XML forbids, which the writer drops); so do the reviews a page gives, once saved as a reviews file.
// A reviews file that the streaming reader reads gives the rows the whole-text reader gives.
//
// Input: one byte choosing the reader ('0' index, '1' reviews, '2' log, '3' JSON page, '4' XML page;
// other bytes modulo 5), then the file's bytes.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "activitylog/logfile.h"
#include "fetch/pageparsers.h"
#include "json/jso0.h"
#include "mainwindow/tables.h"
#include "platform/folders.h"
#include "records/appindex.h"
#include "records/recordfiles.h"
#include "records/reviewsfile.h"
#include "records/tableaccess.h"
#include "records/xmlreader.h"
#include "records/xmlwriter.h"
#include "support/rowstable.h"

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

using Table = testsupport::RowsTable;

class MainWindow : public ZQ::MainWindowAccess {
public:
    ZQ::WorkingTable &applications() override { return applicationTable; }
    ZQ::WorkingTable &reviews() override { return reviewTable; }
    int storeCount() override { return 155; }
    void setProcessLine(const QString &) override {}
    void setProgressValue(int) override {}
    void setProgressMaximum(int) override {}
    void setStarCount(int, const QString &) override {}
    void setRatingsCaption(const QString &) override {}

    Table applicationTable;
    Table reviewTable;
};

const QString appId = QStringLiteral("284882215");

struct Setting {
    std::unique_ptr<QCoreApplication> application;
    QTemporaryDir root;
    MainWindow window;
    int problems = 0;
};

Setting *setting = nullptr;

bool allowedInXml(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The text as the XML writer keeps it.
QString writable(const QString &text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            kept += text[i];
            kept += text[++i];
        } else if (allowedInXml(unit)) {
            kept += text[i];
        }
    }
    return kept;
}

std::vector<ZQ::TableRow> writable(const std::vector<ZQ::TableRow> &rows)
{
    std::vector<ZQ::TableRow> kept;
    for (const ZQ::TableRow &row : rows) {
        ZQ::TableRow cells;
        for (const QString &cell : row)
            cells << writable(cell);
        kept.push_back(cells);
    }
    return kept;
}

void emptyDataFolder()
{
    QDir folder(platform::dataFolderPath());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

void writeDataFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    QFile file(QDir(platform::dataFolderPath()).filePath(name));
    check(file.open(QIODevice::WriteOnly), "the data folder takes no file");
    check(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size), "the file was cut");
}

// Written by `write` and read by `read` into `table`, the rows come back as the writer keeps them.
void checkRoundTrip(Table &table, ZQ::WriteResult (*write)(), void (*read)(), const char *what)
{
    if (table.rows.empty())
        return;
    const std::vector<ZQ::TableRow> expected = writable(table.rows);
    const int problemsBefore = setting->problems;
    check(write() == ZQ::WriteResult::Written, what);
    table.rows.clear();
    read();
    check(setting->problems == problemsBefore, "a file the program wrote was refused");
    check(table.rows == expected, what);
}

void readIndex(const std::uint8_t *data, std::size_t size)
{
    Table &applications = setting->window.applicationTable;
    writeDataFile(QStringLiteral("_ZQ.xml"), data, size);
    ZQ::xml_load_app();
    checkRoundTrip(applications, &ZQ::xml_create_app, &ZQ::xml_load_app, "the index did not read back the same");
}

void listOneApplication()
{
    Table &applications = setting->window.applicationTable;
    applications.removeAllRows();
    ZQ::TableRow row;
    for (int column = 0; column < ZQ::applicationColumns; ++column)
        row << QString();
    row[1] = appId;
    applications.appendRow(row);
    applications.selected = 0;
}

void saveAndReadReviews()
{
    checkRoundTrip(setting->window.reviewTable, &ZQ::xml_create_reviews, &ZQ::xml_load_reviews,
                   "the reviews did not read back the same");
}

// When the stream reads the file (in small pieces, so that tokens are cut), its rows are the whole-text
// reader's; when it gives up, it has added none.
void checkStreamedReviews(const std::uint8_t *data, std::size_t size)
{
    Table &reviews = setting->window.reviewTable;
    reviews.removeAllRows();
    ZQ::testing::setXmlPieceSize(qsizetype(1 + size % 13));
    ZQ::XR01 streamed;
    const bool accepted = streamed.parseStreamed(QDir(platform::dataFolderPath()).filePath(appId + QStringLiteral("_R.xml")));
    ZQ::testing::setXmlPieceSize(0);
    if (!accepted) {
        check(reviews.rows.empty(), "a stream that gave up added rows");
        return;
    }
    const std::vector<ZQ::TableRow> streamedRows = reviews.rows;
    reviews.removeAllRows();
    ZQ::XR01 whole;
    check(bool(whole.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))),
          "the stream read a text that the whole-text reader refuses");
    check(reviews.rows == streamedRows, "the stream read other rows than the whole-text reader");
    reviews.removeAllRows();
}

void readReviews(const std::uint8_t *data, std::size_t size)
{
    listOneApplication();
    writeDataFile(appId + QStringLiteral("_R.xml"), data, size);
    checkStreamedReviews(data, size);
    ZQ::xml_load_reviews();
    saveAndReadReviews();
}

void readLog(const std::uint8_t *data, std::size_t size)
{
    Table rows;
    ZQ::XR02 reader(rows);
    if (!reader.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))) || rows.rows.empty())
        return;
    ZQ::IndentedXmlWriter writer("logs");
    ZQ::writeLogRows(writer, rows);
    const QByteArray text = writer.finishedText();
    ZQ::IndentedXmlWriter::releaseState();
    Table again;
    ZQ::XR02 rereader(again);
    check(bool(rereader.parse(text)), "a log the program wrote was refused");
    check(again.rows == writable(rows.rows), "the log did not read back the same");
}

ZQ::ReviewSink reviewRows()
{
    return [](const ZQ::PageReview &review) {
        setting->window.reviewTable.appendRow(QStringList{"fr", review.id, review.rating, review.version,
                                                          review.author, review.title, review.comment,
                                                          review.authorUrl, "https://store.example/fr/app/id1"});
    };
}

// A page that does not parse is refused as the extraction refuses it: by an exception of the parser.
void readJsonPage(const std::uint8_t *data, std::size_t size)
{
    listOneApplication();
    std::shared_ptr<ZQ::JSO01> page;
    try {
        page = ZQ::loadStoreAnswer<ZQ::JSO01>(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const std::exception &) {
        return;
    }
    (void)ZQ::readJsonReviews(*page, reviewRows());
    saveAndReadReviews();
}

void readXmlPage(const std::uint8_t *data, std::size_t size)
{
    listOneApplication();
    pugi::xml_document page;
    if (!page.load_buffer(data, size))
        return;
    (void)ZQ::readXmlReviews(page.document_element(), reviewRows());
    saveAndReadReviews();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    setting = new Setting;
    setting->application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    platform::testing::setFolderRoot(setting->root.path());
    QDir().mkpath(platform::dataFolderPath());
    ZQ::buildFieldTables();
    ZQ::testing::setMainWindowAccess(&setting->window);
    ZQ::testing::setFileProblemSink([](const QString &, const QString &) { ++setting->problems; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    emptyDataFolder();
    setting->window.applicationTable.removeAllRows();
    setting->window.reviewTable.removeAllRows();
    setting->problems = 0;
    const std::uint8_t *body = data + 1;
    const std::size_t bodySize = size - 1;
    switch (static_cast<std::uint8_t>(data[0] - '0') % 5) {
    case 0:
        readIndex(body, bodySize);
        break;
    case 1:
        readReviews(body, bodySize);
        break;
    case 2:
        readLog(body, bodySize);
        break;
    case 3:
        readJsonPage(body, bodySize);
        break;
    default:
        readXmlPage(body, bodySize);
        break;
    }
    return 0;
}
