// Reviews whose every field is as long as a fetch keeps (the limits of fetch/fieldlimits.h): one page
// of them in the reviews file. The start of the program over that file to its painted main window,
// the selection of one such review with its text shown in the review text area, and the list
// painted, each against the same with reviews of ordinary length. Half the long fields are words,
// half one unbroken run of letters.

#include "benchmain.h"

#include <QTreeView>
#include <QPlainTextEdit>

#include "fetch/fieldlimits.h"
#include "mainwindow/mainwindow.h"
#include "shell/programfixture.h"

namespace {

constexpr int reviewCount = 50; // one page of the feed
const QByteArray applicationId = "424242424";

enum class Fields { Longest, Ordinary };

// A field of review `review` at `limit`, or one of ordinary length.
QByteArray fieldOf(qsizetype limit, int review, Fields fields)
{
    if (fields == Fields::Ordinary)
        return QByteArray("Quite a good app ").repeated(limit == ZQ::reviewTextLimit ? 20 : 1);
    const QByteArray run = review % 2 ? QByteArray("Wx ") : QByteArray("W");
    return run.repeated(limit / run.size()).left(limit);
}

QByteArray reviewsFile(Fields fields)
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<reviews>\n";
    for (int i = 0; i < reviewCount; ++i) {
        const QByteArray shortField = fieldOf(ZQ::shortFieldLimit, i, fields);
        file += "\t<vurova num=\"" + QByteArray::number(i) + "\" country=\"fr\" id=\"" + shortField + "\" rating=\"4\""
              + " version=\"" + shortField + "\" author=\"" + shortField + "\" title=\"" + shortField + "\" comment=\""
              + fieldOf(ZQ::reviewTextLimit, i, fields) + "\" author_url=\"" + shortField + "\" application_url=\""
              + shortField + "\"/>\n";
    }
    return file + "</reviews>\n";
}

QByteArray indexFile()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<applications>\n\t<application n=\"0\" name=\"Long\" id=\""
         + applicationId + "\" title=\"Long\"/>\n</applications>\n";
}

std::unique_ptr<ProgramFixture> startProgram(Fields fields)
{
    return std::make_unique<ProgramFixture>(QString(), [fields](ProgramFixture &program) {
        program.writeDataFile(QStringLiteral("_ZQ.xml"), indexFile());
        program.writeDataFile(QString::fromUtf8(applicationId) + QStringLiteral("_R.xml"), reviewsFile(fields));
    });
}

void paint(QWidget *widget) { benchmark::DoNotOptimize(widget->grab()); }

void BM_Start(benchmark::State &state, Fields fields)
{
    for (auto _ : state) {
        std::unique_ptr<ProgramFixture> program = startProgram(fields);
        if (W1::get().L(0).listCount() != reviewCount)
            state.SkipWithError("the reviews were not loaded");
        paint(W1::get().L(0).view()->viewport());
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Start, longest, Fields::Longest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start, ordinary, Fields::Ordinary)->Unit(benchmark::kMillisecond);

// Selects each review in turn: its text is shown in the review text area, painted.
void BM_ShowReview(benchmark::State &state, Fields fields)
{
    const std::unique_ptr<ProgramFixture> program = startProgram(fields);
    W1 &window = W1::get();
    platform::ListBox &reviews = window.L(0);
    int row = 0;
    for (auto _ : state) {
        reviews.setListIndex(row);
        paint(window.T->editor()->viewport());
        row = (row + 1) % reviewCount;
    }
    const int last = (row + reviewCount - 1) % reviewCount;
    if (!window.T->text().endsWith(QString::fromUtf8(fieldOf(ZQ::reviewTextLimit, last, fields))))
        state.SkipWithError("the review text area does not show the selected review");
}
BENCHMARK_CAPTURE(BM_ShowReview, longest, Fields::Longest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowReview, ordinary, Fields::Ordinary)->Unit(benchmark::kMillisecond);

// The list of those reviews painted whole.
void BM_PaintRows(benchmark::State &state, Fields fields)
{
    const std::unique_ptr<ProgramFixture> program = startProgram(fields);
    for (auto _ : state)
        paint(W1::get().L(0).view()->viewport());
}
BENCHMARK_CAPTURE(BM_PaintRows, longest, Fields::Longest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintRows, ordinary, Fields::Ordinary)->Unit(benchmark::kMillisecond);

const benchsupport::Compare start("BM_Start/longest", "BM_Start/ordinary");
const benchsupport::Compare show("BM_ShowReview/longest", "BM_ShowReview/ordinary");
const benchsupport::Compare rows("BM_PaintRows/longest", "BM_PaintRows/ordinary");

} // namespace
