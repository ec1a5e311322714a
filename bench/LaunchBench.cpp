// Launch of the program, measured from process start to the first frame of the two-tab root, less the
// launch's fixed 1.0 s pause; and the peak memory of the process at that moment (the web view is not
// loaded at launch). Each iteration starts the real program on the offscreen platform in a home where
// this version already ran, so the launch goes straight to the root.
#include "Util/ToolsUtil.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double kLaunchPauseSeconds = 1.0;

std::string programPath()
{
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "brightpath").string();
}

void BM_LaunchToRootFirstFrame(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("BRIGHTPATH_HOME", home.path().toLocal8Bit());
    ToolsUtil::setAppVersion(); // not a first run: no wizard
    const std::string command = "env QT_QPA_PLATFORM=offscreen BRIGHTPATH_REPORT_FIRST_FRAME=1 BRIGHTPATH_HOME='" +
                                home.path().toStdString() + "' timeout 30 '" + programPath() + "' 2>/dev/null";
    long peakKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE *out = popen(command.c_str(), "r");
        if (!out) {
            state.SkipWithError("cannot start the program");
            return;
        }
        char line[256] = {};
        bool seen = false;
        while (std::fgets(line, sizeof line, out)) {
            if (std::sscanf(line, "first_frame peak_rss_kb=%ld", &peakKb) == 1) {
                seen = true;
                break;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        pclose(out);
        if (!seen) {
            state.SkipWithError("the root was never drawn");
            return;
        }
        const double seconds = std::chrono::duration<double>(end - start).count() - kLaunchPauseSeconds;
        state.SetIterationTime(seconds > 0 ? seconds : 0);
    }
    state.counters["peak_rss_kb"] = double(peakKb);
}

BENCHMARK(BM_LaunchToRootFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
