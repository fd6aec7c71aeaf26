// The reviews file at its largest: 155 stores, 10 pages of 50 reviews (77,500 reviews, what one fetch
// can bring). Load and fill (a plain row sink, and the main window's list) against a bare parse and a
// bare fill, save, the star counts, and the selection of the application in the main window.
// Run one benchmark per process (--benchmark_filter) to read each one's peak memory.
// Start-up: processes of their own, in turn, to a painted main window listing the reviews, to a
// painted bare Qt Widgets window, and to a painted main window with an empty data folder.

#include "benchmain.h"
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <pugixml.hpp>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include "platform/folders.h"
#include "records/appindex.h"
#include "shell/app.h"
#include "shell/startup.h"

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "records/recordsfixture.h"
#include "records/reviewsfile.h"
#include "records/xmlwriter.h"
#include "support/recorders.h"

extern char **environ;

namespace {

constexpr int stores = 155;
constexpr int pagesPerStore = 10;
constexpr int reviewsPerPage = 50;
constexpr int reviewCount = stores * pagesPerStore * reviewsPerPage;
const QString applicationId = QStringLiteral("284882215");

// The kernel's high-water mark of resident memory, reset before each benchmark so that it shows that
// benchmark's own peak (the rows and the file made beforehand included).
void resetPeakMemory()
{
    malloc_trim(0); // what earlier work freed goes back to the system first

    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A memory figure of /proc/self/status ("VmHWM:", the peak; "VmRSS:", now) in megabytes.
double statusMegabytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// ---- start-up, in processes of their own

// Set in a child process: "program <expected rows> <folder root>" or "bare".
constexpr char startupVariable[] = "ZQ_BENCH_STARTUP";

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

template <class Ready> void waitForPaint(QWidget &widget, Ready ready)
{
    PaintWatch watch;
    widget.installEventFilter(&watch);
    while (!(watch.painted && ready()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The child's whole life: started as the program starts, it ends once painted, without tearing down.
[[noreturn]] void runStartupChild(const QByteArray &setting)
{
    const QList<QByteArray> words = setting.split(' ');
    // Both stay alive until the exit, as in a program.
    std::unique_ptr<App> app;
    std::unique_ptr<QWidget> window;
    if (words.value(0) == "program") {
        platform::testing::setFolderRoot(QString::fromUtf8(words.value(2)));
        const int expected = words.value(1).toInt();
        app = ZQ::startApplication();
        waitForPaint(*W1::get().L(0).view()->viewport(), [expected] { return W1::get().L(0).listCount() == expected; });
    } else {
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        window->show();
        waitForPaint(*window, [] { return true; });
    }
    // The kernel's peak for this process alone (a spawned child's own accounting starts before exec).
    std::printf("%s\n", QByteArray::number(statusMegabytes("VmHWM:")).constData());
    std::fflush(nullptr);
    std::_Exit(0);
}

struct ChildRun {
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs this program as a start-up child; its wall time from spawn to exit and the peak memory it gives.
ChildRun runChild(const QByteArray &setting)
{
    const QTemporaryDir outputFolder;
    const QByteArray output = (outputFolder.path() + "/peak").toUtf8();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<QByteArray> variables{QByteArray(startupVariable) + "=" + setting};
    std::vector<char *> environment{variables.front().data()};
    for (char **variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char *arguments[] = {program, nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QFile peak(QString::fromUtf8(output));
    if (!peak.open(QIODevice::ReadOnly))
        return {};
    return {seconds, peak.readAll().trimmed().split('\n').last().toDouble()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

const benchsupport::AtStart startupChild([]() -> std::shared_ptr<void> {
    if (!qEnvironmentVariableIsEmpty(startupVariable))
        runStartupChild(qgetenv(startupVariable));
    return nullptr;
});

// Reviews of the usual shape: a short title, a comment of a few lines, some in other scripts.
std::vector<ZQ::TableRow> makeReviews()
{
    const QString comments[] = {
        QStringLiteral("Works well most of the time.\nThe last update broke the sync & the widget <sometimes>.\n"
                       "Please fix it, I have used this app for years and I \"really\" like it."),
        QString::fromUtf16(u"\u0422\u0440\u0435\u0431\u0443\u0435\u0442\u0441\u044F \u0438\u0441\u043F\u0440\u0430\u0432\u0438"
                           u"\u0442\u044C \u043E\u0448\u0438\u0431\u043A\u0443 \u043F\u0440\u0438 \u0437\u0430\u043F\u0443"
                           u"\u0441\u043A\u0435.\n\u0412 \u043E\u0441\u0442\u0430\u043B\u044C\u043D\u043E\u043C "
                           u"\u0432\u0441\u0451 \u0445\u043E\u0440\u043E\u0448\u043E \U0001F44D"),
        QString::fromUtf16(u"\u3068\u3066\u3082\u4F7F\u3044\u3084\u3059\u3044\u30A2\u30D7\u30EA\u3067\u3059\u3002"
                           u"\u6BCE\u65E5\u4F7F\u3063\u3066\u3044\u307E\u3059\u3002\n\u3067\u3082\u6700\u65B0\u7248"
                           u"\u3067\u5C11\u3057\u91CD\u304F\u306A\u308A\u307E\u3057\u305F\u3002"),
    };
    std::vector<ZQ::TableRow> rows;
    rows.reserve(reviewCount);
    for (int i = 0; i < reviewCount; ++i) {
        const QString country = QStringLiteral("c%1").arg(i / (pagesPerStore * reviewsPerPage), 3, 10, QLatin1Char('0'));
        rows.push_back({country, QString::number(5000000000LL + i), QString::number(i % 5 + 1),
                        QStringLiteral("3.%1").arg(i % 12), QStringLiteral("Reviewer %1").arg(i),
                        QStringLiteral("Review title number %1").arg(i), comments[i % 3],
                        QStringLiteral("https://itunes.apple.com/%1/reviews/id%2").arg(country).arg(i),
                        QStringLiteral("https://itunes.apple.com/%1/app/id%2").arg(country, applicationId)});
    }
    return rows;
}

// What the benchmarks share: the data folder with the reviews file, the window, the rows.
struct Setting {
    Setting()
    {
        fixture.listApplications({testsupport::RecordsFixture::applicationRow(applicationId)});
        fixture.window.reviewTable.rows = makeReviews();
        if (ZQ::xml_create_reviews() != ZQ::WriteResult::Written)
            qFatal("The reviews file could not be written.");
        ZQ::IndentedXmlWriter::releaseState();
        fixture.window.reviewTable.removeAllRows();
        path = fixture.dataPath(applicationId + "_R.xml");
    }

    testsupport::BadgeRecorder badges;
    testsupport::RecordsFixture fixture;
    QString path;
};

Setting &setting()
{
    static Setting instance;
    return instance;
}

// Resident memory before a benchmark and its peak: reset when made, written into the counters by report().
class MemoryWatch {
public:
    MemoryWatch()
    {
        resetPeakMemory();
        before_ = statusMegabytes("VmRSS:");
    }
    void report(benchmark::State &state) const
    {
        state.counters["before_MB"] = before_;
        state.counters["peak_MB"] = statusMegabytes("VmHWM:");
        state.counters["reviews"] = reviewCount;
        state.counters["file_MB"] = static_cast<double>(QFile(setting().path).size()) / (1024.0 * 1024.0);
    }

private:
    double before_ = 0;
};

// Start-up with the reviews listed against a bare window and against an empty data folder, in
// rounds of one of each after a round not counted; medians of the times and of the pairs' ratios and
// differences.
void BM_StartUp(benchmark::State &state)
{
    if (ZQ::xml_create_app() != ZQ::WriteResult::Written)
        state.SkipWithError("the index could not be written");
    const QByteArray root = QFileInfo(platform::dataFolderPath()).path().toUtf8();
    const QTemporaryDir emptyRoot;
    const QByteArray full = "program " + QByteArray::number(reviewCount) + " " + root;
    const QByteArray empty = "program 0 " + emptyRoot.path().toUtf8();
    std::vector<double> program, bare, emptyStart, ratios, peaks, emptyPeaks, overEmpty;
    for (auto _ : state) {
        for (int round = 0; round <= 5; ++round) {
            const ChildRun withReviews = runChild(full);
            const ChildRun window = runChild("bare");
            const ChildRun noData = runChild(empty);
            if (withReviews.seconds <= 0 || window.seconds <= 0 || noData.seconds <= 0) {
                state.SkipWithError("a start-up child failed");
                return;
            }
            if (round == 0)
                continue;
            program.push_back(withReviews.seconds);
            bare.push_back(window.seconds);
            emptyStart.push_back(noData.seconds);
            ratios.push_back(withReviews.seconds / window.seconds);
            peaks.push_back(withReviews.peakMegabytes);
            emptyPeaks.push_back(noData.peakMegabytes);
            overEmpty.push_back(withReviews.peakMegabytes - noData.peakMegabytes);
        }
    }
    state.counters["startup_s"] = median(program);
    state.counters["bare_window_s"] = median(bare);
    state.counters["empty_startup_s"] = median(emptyStart);
    state.counters["startup_per_bare"] = median(ratios);
    state.counters["peak_MB"] = median(peaks);
    state.counters["empty_peak_MB"] = median(emptyPeaks);
    state.counters["peak_over_empty_MB"] = median(overEmpty);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LoadAndFill(benchmark::State &state)
{
    testsupport::FakeTable &reviews = setting().fixture.window.reviewTable;
    const MemoryWatch memory;
    for (auto _ : state) {
        ZQ::xml_load_reviews();
        if (reviews.rowCount() != reviewCount)
            state.SkipWithError("not every review was loaded");
    }
    memory.report(state);
}
BENCHMARK(BM_LoadAndFill)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The least a load can do: parse the file and hand each element's values, read by name into their
// columns, to `fill` as a row (views of the UTF-8 text, valid during the call).
template <class Fill>
void bareParse(benchmark::State &state, Fill fill)
{
    QFile file(setting().path);
    if (!file.open(QIODevice::ReadOnly))
        state.SkipWithError("no reviews file");
    QByteArray text = file.readAll();
    pugi::xml_document document;
    document.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()));
    static const QList<QByteArray> names = [] {
        QList<QByteArray> utf8;
        for (const QString &name : ZQ::ar4)
            utf8 << name.toUtf8();
        return utf8;
    }();
    std::vector<QByteArrayView> row(names.size());
    for (pugi::xml_node element : document.document_element().children("vurova")) {
        for (qsizetype column = 0; column < names.size(); ++column)
            row[std::size_t(column)] = QByteArrayView(element.attribute(names[column].constData()).value());
        fill(std::span<const QByteArrayView>(row));
    }
}

ZQ::TableRow toTableRow(std::span<const QByteArrayView> cells)
{
    ZQ::TableRow row;
    row.reserve(qsizetype(cells.size()));
    for (const QByteArrayView cell : cells)
        row << QString::fromUtf8(cell);
    return row;
}

void BM_BareParseAndFill(benchmark::State &state)
{
    std::vector<ZQ::TableRow> rows;
    const MemoryWatch memory;
    for (auto _ : state) {
        rows.clear();
        bareParse(state, [&rows](std::span<const QByteArrayView> cells) { rows.push_back(toTableRow(cells)); });
        if (rows.size() != size_t(reviewCount))
            state.SkipWithError("not every review was read");
    }
    memory.report(state);
}
BENCHMARK(BM_BareParseAndFill)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// While it lives, the code works on the main window's lists instead of the plain tables, with the
// application selected.
struct MainWindowLists {
    MainWindowLists()
    {
        ZQ::testing::setMainWindowAccess(nullptr);
        W1::get().L(1).addRow(testsupport::RecordsFixture::applicationRow(applicationId));
        W1::get().L(1).setListIndex(0);
    }
    ~MainWindowLists()
    {
        platform::testing::destroyAllWindows();
        ZQ::testing::setMainWindowAccess(&setting().fixture.window);
    }
};

void BM_LoadAndFillList(benchmark::State &state)
{
    const MainWindowLists lists;
    const platform::ListBox &reviews = W1::get().L(0);
    const MemoryWatch memory;
    for (auto _ : state) {
        ZQ::xml_load_reviews();
        if (reviews.listCount() != reviewCount)
            state.SkipWithError("not every review was loaded");
    }
    memory.report(state);
}
BENCHMARK(BM_LoadAndFillList)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

void BM_BareParseAndFillList(benchmark::State &state)
{
    const MainWindowLists lists;
    platform::ListBox &reviews = W1::get().L(0);
    const MemoryWatch memory;
    for (auto _ : state) {
        reviews.deleteAllRows();
        bareParse(state, [&reviews](std::span<const QByteArrayView> cells) { reviews.addRowUtf8(cells); });
        if (reviews.listCount() != reviewCount)
            state.SkipWithError("not every review was read");
    }
    memory.report(state);
}
BENCHMARK(BM_BareParseAndFillList)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The reviews file's bytes as they stand; empty when it cannot be read.
QByteArray reviewsFileBytes()
{
    QFile file(setting().path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The finish's save: the reviews listed in the main window written over their file, which keeps its bytes.
void BM_Save(benchmark::State &state)
{
    const MainWindowLists lists;
    ZQ::xml_load_reviews();
    const QByteArray before = reviewsFileBytes();
    const MemoryWatch memory;
    for (auto _ : state) {
        if (ZQ::xml_create_reviews() != ZQ::WriteResult::Written)
            state.SkipWithError("not written");
    }
    memory.report(state);
    if (reviewsFileBytes() != before)
        state.SkipWithError("the save changed the file's bytes");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The reviews file's bytes written again and again by `write` into a copy beside it.
template <class Write> void writeCopies(benchmark::State &state, Write write)
{
    const QByteArray bytes = reviewsFileBytes();
    if (bytes.isEmpty())
        state.SkipWithError("no reviews file");
    const QString copy = setting().path + ".copy";
    const MemoryWatch memory;
    for (auto _ : state) {
        if (!write(copy, bytes))
            state.SkipWithError("not written");
    }
    memory.report(state);
    QFile::remove(copy);
}

// The floor of a save: the same bytes written over a file in the data folder through a buffer.
void BM_PlainWrite(benchmark::State &state)
{
    writeCopies(state, [](const QString &copy, const QByteArray &bytes) {
        QFile file(copy);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    });
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The floor with what a save must also do: the same bytes through a temporary file, synced and
// renamed over the old one.
void BM_AtomicWrite(benchmark::State &state)
{
    writeCopies(state, [](const QString &copy, const QByteArray &bytes) {
        QSaveFile file(copy);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The star counts over the reviews loaded into whichever table the program is given.
void countStars(benchmark::State &state)
{
    ZQ::xml_load_reviews();
    const MemoryWatch memory;
    for (auto _ : state)
        ZQ::m_stars();
    if (ZQ::in11 != reviewCount)
        state.SkipWithError("wrong count");
    memory.report(state);
}

void BM_StarCounts(benchmark::State &state) { countStars(state); }
BENCHMARK(BM_StarCounts)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// The same over the main window's review list, as the start counts them.
void BM_StarCountsList(benchmark::State &state)
{
    const MainWindowLists lists;
    countStars(state);
}
BENCHMARK(BM_StarCountsList)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

// Selecting the application in the main window: sidebar, icon, its reviews loaded into the list and
// the star counts. Each round first selects an application without reviews (not timed).
void BM_SelectApplication(benchmark::State &state)
{
    const MainWindowLists lists;
    platform::ListBox &applications = W1::get().L(1);
    applications.addRow(testsupport::RecordsFixture::applicationRow(QStringLiteral("1")));
    const MemoryWatch memory;
    for (auto _ : state) {
        state.PauseTiming();
        applications.setListIndex(1);
        state.ResumeTiming();
        applications.setListIndex(0);
        if (W1::get().L(0).listCount() != reviewCount || ZQ::in11 != reviewCount)
            state.SkipWithError("the application's reviews were not all shown and counted");
    }
    memory.report(state);
}
BENCHMARK(BM_SelectApplication)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

const benchsupport::AtStart dataFolder([] {
    setting();
    return nullptr;
});
const benchsupport::Compare loadAndFill("BM_LoadAndFill", "BM_BareParseAndFill");
const benchsupport::Compare loadAndFillList("BM_LoadAndFillList", "BM_BareParseAndFillList");
const benchsupport::Compare save("BM_Save", "BM_PlainWrite");
const benchsupport::Compare atomicSave("BM_Save", "BM_AtomicWrite");
const benchsupport::Compare starCountsList("BM_StarCountsList", "BM_StarCounts");

} // namespace
