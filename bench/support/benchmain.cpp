/*
 * Static objects in the benchmark sources fill two lists before main runs: set-ups to call and
 * pairs of names to compare. Main creates the Qt application, lets the benchmark library take its
 * flags, then calls the set-ups and holds their results through the runs. The reporter prints as
 * usual while storing times by name, and the pairs are looked up in that store once the runs are
 * over.
 */
#include "benchmain.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <vector>

#include "json/jso0.h"
#include "platform/thread.h"

namespace benchsupport {
namespace {

// A function-local static is built on first use, so a registration from another source file works
// whatever order static objects are initialised in.
std::vector<SetUp> &setUps()
{
    static std::vector<SetUp> list;
    return list;
}

std::vector<std::pair<std::string, std::string>> &pairs()
{
    static std::vector<std::pair<std::string, std::string>> list;
    return list;
}

double secondsPerUnit(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-9;
    case benchmark::kMicrosecond: return 1e-6;
    case benchmark::kMillisecond: return 1e-3;
    case benchmark::kSecond: return 1.0;
    }
    return 1.0;
}

struct Times {
    double real = 0;
    double cpu = 0;
};

// The console report, keeping each benchmark's time per iteration: the median where repetitions
// give one, else the single run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The run name carries no aggregate suffix, so a median replaces the single runs
            // stored under the same key.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && medians_.count(name))
                continue;
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            // Times are stored in seconds so that benchmarks reporting in different units compare:
            // 250 us becomes 0.00025, 2 ms becomes 0.002.
            const double unit = secondsPerUnit(run.time_unit);
            const Times times{run.GetAdjustedRealTime() * unit, run.GetAdjustedCPUTime() * unit};
            times_[name] = times;
            // Benchmarks that differ only in arguments share this key, and the last one reported
            // wins.
            times_[run.run_name.function_name] = times; // the name without its arguments, too
            if (median)
                medians_[name] = true;
        }
    }

    void printRatios() const
    {
        for (const auto &[measured, floor] : pairs()) {
            const auto a = times_.find(measured);
            const auto b = times_.find(floor);
            // A pair is skipped when either side has no time, as when a filter left it out, or
            // when the divisor is zero.
            if (a == times_.end() || b == times_.end() || b->second.real <= 0 || b->second.cpu <= 0)
                continue;
            std::printf("ratio %s / %s: %.2fx real, %.2fx cpu\n", measured.c_str(), floor.c_str(),
                        a->second.real / b->second.real, a->second.cpu / b->second.cpu);
        }
    }

private:
    std::map<std::string, Times> times_;
    std::map<std::string, bool> medians_;
};

} // namespace

AtStart::AtStart(SetUp setUp) { setUps().push_back(std::move(setUp)); }

Compare::Compare(std::string measured, std::string floor) { pairs().emplace_back(std::move(measured), std::move(floor)); }

} // namespace benchsupport

int main(int argc, char **argv)
{
    // Qt reads this variable while the application is constructed, so it must be set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    ZQ::JSO0::setYieldHook(&platform::yield);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<std::shared_ptr<void>> held;
    for (const benchsupport::SetUp &setUp : benchsupport::setUps())
        held.push_back(setUp());
    benchsupport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    std::fflush(stdout);
    benchmark::Shutdown();
    // Releases what the set-ups returned while the Qt application still exists.
    held.clear();
    return 0;
}
