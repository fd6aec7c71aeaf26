// The UTF-8 check of the readers over review text in several scripts (a 4 MB mix of English,
// Cyrillic with an emoji, and Japanese), against Qt's own validity check of the same bytes.

#include "benchmain.h"

#include <QByteArray>
#include <QString>

#include "platform/utf8.h"

namespace {

const QByteArray &mixedText()
{
    static const QByteArray text = [] {
        const QByteArray comments =
            QStringLiteral("Works well most of the time.\nThe last update broke the sync & the widget.\n")
                .toUtf8()
            + QString::fromUtf16(u"\u0422\u0440\u0435\u0431\u0443\u0435\u0442\u0441\u044F \u0438\u0441\u043F\u0440"
                                 u"\u0430\u0432\u0438\u0442\u044C \u043E\u0448\u0438\u0431\u043A\u0443 \U0001F44D\n")
                  .toUtf8()
            + QString::fromUtf16(u"\u3068\u3066\u3082\u4F7F\u3044\u3084\u3059\u3044\u30A2\u30D7\u30EA\u3067"
                                 u"\u3059\u3002\n")
                  .toUtf8();
        return comments.repeated(int(4 * 1024 * 1024 / comments.size()));
    }();
    return text;
}

void FirstInvalidUtf8(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::firstInvalidUtf8(mixedText()));
    state.SetBytesProcessed(state.iterations() * mixedText().size());
}
BENCHMARK(FirstInvalidUtf8)->Unit(benchmark::kMicrosecond);

void QtIsValidUtf8(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QByteArrayView(mixedText()).isValidUtf8());
    state.SetBytesProcessed(state.iterations() * mixedText().size());
}
BENCHMARK(QtIsValidUtf8)->Unit(benchmark::kMicrosecond);

const benchsupport::Compare check("FirstInvalidUtf8", "QtIsValidUtf8");

} // namespace
