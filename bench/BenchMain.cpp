// Google Benchmark's main, with a QApplication (the grid benchmark shows widgets under the
// offscreen platform) and a reporter that prints each Subject/Baseline pair as a ratio.
#include "bench/Ratios.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace cw::bench {
namespace {

// Times are in seconds per iteration. A value of -1 marks a side that has not run, and a target of
// 0 means none was set, which the table prints as a dash.
struct Figure {
    double subject = -1;
    double baseline = -1;
    double target = 0;
};

// A function-local static, so the map exists before the registration lambdas in other files call
// setRatioTarget, whatever order those files are initialised in.
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> f;
    return f;
}

struct Limit {
    double value = 0;
    double limit = 0;
    std::string unit;
};

std::map<std::string, Limit>& limits() {
    static std::map<std::string, Limit> l;
    return l;
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Records each plain iteration run by splitting its name at the first slash:
    // JournalList/Subject fills the Subject time of figure JournalList, and any other second part
    // fills the baseline. Aggregate runs and runs with zero iterations are skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            // The accumulated time covers all iterations, so this is the mean wall time: 2.4 s
            // over 120 iterations gives 0.02 s.
            const double seconds = run.real_accumulated_time / double(run.iterations);
            Figure& figure = figures()[name.substr(0, slash)];
            // The role ends at the next slash if there is one, so a name like X/Subject/8 still
            // yields Subject; with no further slash, substr takes the rest.
            const std::string role = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            (role == "Subject" ? figure.subject : figure.baseline) = seconds;
        }
    }

    // The ratio is subject over baseline: 30 ms against 12 ms gives 2.50, which is met under a
    // target of 3.0. Figures missing a time, or with a zero baseline, are left out.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %14s %14s %8s %8s\n", "figure", "subject ms", "baseline ms", "ratio", "target");
        for (const auto& [name, f] : figures()) {
            if (f.subject < 0 || f.baseline <= 0)
                continue;
            const double ratio = f.subject / f.baseline;
            // std::to_string gives six decimals and only the first four characters are kept, so a
            // target of 3.0 prints as 3.00.
            std::printf("%-28s %14.3f %14.3f %8.2f %8s %s\n", name.c_str(), f.subject * 1e3, f.baseline * 1e3,
                        ratio, f.target > 0 ? std::to_string(f.target).substr(0, 4).c_str() : "-",
                        f.target > 0 ? (ratio <= f.target ? "met" : "MISSED") : "");
        }
        if (limits().empty())
            return;
        std::printf("\n%-36s %12s %12s\n", "figure", "value", "limit");
        for (const auto& [name, l] : limits())
            std::printf("%-36s %8.1f %-3s %8.1f %-3s %s\n", name.c_str(), l.value, l.unit.c_str(), l.limit,
                        l.unit.c_str(), l.value <= l.limit ? "met" : "MISSED");
    }
};

} // namespace

// A later call for the same figure replaces its target.
void setRatioTarget(const std::string& figure, double maxRatio) {
    figures()[figure].target = maxRatio;
}

// The value kept is the largest reported for the figure, while the limit and unit come from the
// latest call. Because the value starts at 0, negative values show as 0.
void reportLimit(const std::string& figure, double value, double limit, const std::string& unit) {
    Limit& l = limits()[figure];
    l.value = std::max(l.value, value);
    l.limit = limit;
    l.unit = unit;
}

namespace {

// The offscreen platform warns about window features it lacks ("This plugin does not support
// propagateSizeHints()") whenever the grid benchmark shows a window; those lines would bury
// the table. Everything else still reaches the console.
void dropPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A null category counts as empty.
    const bool fromPlatform = QByteArray(context.category ? context.category : "").startsWith("qt.qpa") ||
                              message.startsWith(QLatin1String("This plugin does not support"));
    if (type == QtWarningMsg && fromPlatform)
        return;
    // Kept messages are formatted with Qt's message pattern and written to stderr.
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

} // namespace cw::bench

int main(int argc, char* argv[]) {
    // Offscreen is used only when no platform is chosen, so setting QT_QPA_PLATFORM still picks a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication is built, so warnings raised while the platform plugin loads
    // are filtered too.
    qInstallMessageHandler(cw::bench::dropPlatformWarnings);
    QApplication app(argc, argv);
    // Takes the library's own flags out of argv. Anything left that neither QApplication nor the
    // library took is reported, and the run ends with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cw::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
