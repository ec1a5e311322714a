// Launch of the program, from process start to its first frame, against its fair floor started the same
// way in the same iteration (bench_bare_window): a bare window of phone size linked as the program is,
// drawing the texts of the program's first frame in their faces, sizes and colours at their places. The
// texts are recorded at the start of each benchmark by bench_launch_texts, the program's own launch in
// a home of the same kind, so the floor loads the faces the program's first frame draws. The program's
// time is less its fixed 1.0 s launch pause (the root is built behind the launch image, within that
// second). Two launches are measured: a returning one (a home where this version already ran, so the
// launch goes straight to the two-tab root) and a first run (an empty home, which shows the first-run
// panel), each against a floor drawing its own first frame's texts. Each reports its peak memory at
// that frame; by then no web engine process may have been started and no web engine library mapped
// (the program reads its /proc/self/maps at that frame): the web engine is loaded with the first web
// page.
//
// Before all that, the program shows its launch image. Its first pixels, from process start to the
// frame showing the image (as the program reads the steady clock when it is drawn), are measured
// against a floor started the same way in the same iteration: bench_bare_window --picture, the same
// picture drawn the same way in a bare window of the same size.
//
// Counters: bare_ms (the baseline), ratio (program over baseline), peak_rss_mb and bare_peak_rss_mb,
// rss_ratio, web_processes, web_engine_maps (mapped segments of web engine libraries), floor_texts (the
// texts the floor draws); first_pixels_ms, first_pixels_floor_ms and first_pixels_ratio.
#include "RecordedTexts.h"

#include "Util/ToolsUtil.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr double kLaunchPauseSeconds = 1.0;

std::filesystem::path benchDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

struct Launch
{
    bool ok = false;
    std::string error;
    double seconds = 0;  // start to first frame
    double firstPixelsSeconds = -1; // start to the launch image's frame, when it was reported
    long peakKb = 0;
    std::string root;    // what was drawn: "tabs", "first_run" or "bare"
    int webProcesses = 0; // web engine processes below the launched one at that frame
    int webEngineMaps = 0; // segments of web engine libraries the launched one had mapped then
};

// pid -> (parent, command name) of every process.
std::map<pid_t, std::pair<pid_t, std::string>> processTable()
{
    std::map<pid_t, std::pair<pid_t, std::string>> table;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size())
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 2, "%c %d", &state, &parent) != 2)
            continue;
        table[pid_t(std::stoi(name))] = {pid_t(parent), line.substr(open + 1, close - open - 1)};
    }
    return table;
}

int webEngineProcessesBelow(pid_t root)
{
    const auto table = processTable();
    std::set<pid_t> below{root};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const auto &[pid, info] : table) {
            if (below.count(info.first) && below.insert(pid).second)
                grew = true;
        }
    }
    int count = 0;
    for (pid_t pid : below) {
        const auto it = table.find(pid);
        if (pid != root && it != table.end() && it->second.second.rfind("QtWebEngine", 0) == 0)
            ++count;
    }
    return count;
}

// This process's environment with the extra entries in place of any of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string> &extraEnvironment)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('=') + 1);
        bool overridden = false;
        for (const std::string &extra : extraEnvironment)
            overridden |= extra.rfind(key, 0) == 0;
        if (!overridden)
            environment.push_back(entry);
    }
    return environment;
}

// A process started with its standard output on a pipe (its errors dropped).
struct Started
{
    pid_t pid = 0;
    int output = -1; // the pipe's end to read
    std::chrono::steady_clock::time_point at; // just before it was started
    std::string error;
};

Started start(const std::string &program, const std::vector<std::string> &arguments,
              const std::vector<std::string> &extraEnvironment)
{
    Started started;
    std::vector<std::string> environment = environmentWith(extraEnvironment);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argumentCopies{program};
    argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        started.error = "pipe failed";
        return started;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    started.at = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        started.error = "cannot start " + program + ": " + std::strerror(spawned);
        return started;
    }
    started.output = pipeFds[0];
    return started;
}

// The time after the start of a "first_pixels at_us=" line in the output, on the steady clock both
// processes read; -1 without one.
double firstPixelsAfter(const std::string &output, std::chrono::steady_clock::time_point start)
{
    const auto at = output.find("first_pixels at_us=");
    long long us = 0;
    if (at == std::string::npos || output.find('\n', at) == std::string::npos
        || std::sscanf(output.c_str() + at, "first_pixels at_us=%lld", &us) != 1)
        return -1;
    const auto drawn = std::chrono::steady_clock::time_point(std::chrono::microseconds(us));
    return std::chrono::duration<double>(drawn - start).count();
}

// Starts program with the arguments and the extra environment, reads its output until the first-frame
// line (30 s at most); the launch image's floor, until its first-pixels line.
Launch launch(const std::string &program, const std::vector<std::string> &arguments,
              const std::vector<std::string> &extraEnvironment, bool untilFirstPixels = false)
{
    Launch result;
    const Started started = start(program, arguments, extraEnvironment);
    if (started.output < 0) {
        result.error = started.error;
        return result;
    }

    std::string output;
    const auto deadline = started.at + std::chrono::seconds(30);
    const char *last = untilFirstPixels ? "first_pixels" : "first_frame";
    const auto done = [&] {
        const auto at = output.find(last);
        return at != std::string::npos && output.find('\n', at) != std::string::npos;
    };
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{started.output, POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0)
            break;
        char buffer[512];
        const ssize_t n = read(started.output, buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
    const auto end = std::chrono::steady_clock::now();
    result.firstPixelsSeconds = firstPixelsAfter(output, started.at);
    if (untilFirstPixels) {
        result.ok = result.firstPixelsSeconds >= 0;
        result.root = "picture";
    }
    const auto at = untilFirstPixels ? std::string::npos : output.find("first_frame");
    if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
        char root[32] = {};
        if (std::sscanf(output.c_str() + at, "first_frame peak_rss_kb=%ld root=%31s web_engine_maps=%d", &result.peakKb,
                        root, &result.webEngineMaps) >= 2) {
            result.ok = true;
            result.root = root;
            result.seconds = std::chrono::duration<double>(end - started.at).count();
            result.webProcesses = webEngineProcessesBelow(started.pid);
        }
    }
    if (!result.ok) {
        result.error = program + (untilFirstPixels ? " never reported its first pixels" : " never reported its first frame");
        kill(started.pid, SIGKILL); // the process this function started
    }
    close(started.output);
    int status = 0;
    waitpid(started.pid, &status, 0);
    return result;
}

// Has bench_launch_texts record the texts of the program's first frame in home into path; what it
// printed (the root it saw drawn), or an empty text when it failed.
std::string recordFirstFrameTexts(const std::string &home, const std::string &path)
{
    const Started started = start((benchDir() / "bench_launch_texts").string(), {path},
                                  {"QT_QPA_PLATFORM=offscreen", "BRIGHTPATH_HOME=" + home});
    if (started.output < 0)
        return {};
    std::string output;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(started.output, buffer, sizeof buffer)) > 0)
        output.append(buffer, size_t(n));
    close(started.output);
    int status = 0;
    if (waitpid(started.pid, &status, 0) != started.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back())))
        output.pop_back();
    return output;
}

int textsIn(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? int(RecordedTexts::fromJson(file.readAll()).size()) : 0;
}

void measure(benchmark::State &state, bool firstRun)
{
    const std::string app = (benchDir().parent_path() / "brightpath").string();
    const std::string bare = (benchDir() / "bench_bare_window").string();
    const std::vector<std::string> common{"QT_QPA_PLATFORM=offscreen", "BRIGHTPATH_REPORT_FIRST_FRAME=1"};

    QTemporaryDir returningHome;
    if (!firstRun) {
        qputenv("BRIGHTPATH_HOME", returningHome.path().toLocal8Bit());
        ToolsUtil::setAppVersion(); // not a first run: no first-run panel
    }
    const std::string expectedRoot = firstRun ? "first_run" : "tabs";

    // The floor's texts: the first frame of the program in a home of the same kind.
    QTemporaryDir recordingHome;
    QTemporaryDir floorFolder;
    const std::string textsPath = floorFolder.filePath(QStringLiteral("first-frame-texts.json")).toStdString();
    const std::string recorded =
        recordFirstFrameTexts((firstRun ? recordingHome : returningHome).path().toStdString(), textsPath);
    if (recorded != expectedRoot) {
        const std::string error = recorded.empty() ? std::string("the first frame's texts could not be recorded")
                                                   : "the recorder saw " + recorded + " instead of " + expectedRoot;
        state.SkipWithError(error.c_str());
        return;
    }

    double appSeconds = 0, bareSeconds = 0;
    double appFirstPixels = 0, floorFirstPixels = 0;
    long appPeakKb = 0, barePeakKb = 0;
    int webProcesses = 0;
    int webEngineMaps = 0;
    for (auto _ : state) {
        const Launch picture = launch(bare, {"--picture"}, common, true);
        const Launch baseline = launch(bare, {textsPath}, common);
        QTemporaryDir emptyHome;
        std::vector<std::string> environment = common;
        environment.push_back("BRIGHTPATH_HOME=" + (firstRun ? emptyHome : returningHome).path().toStdString());
        const Launch program = launch(app, {}, environment);
        for (const Launch *l : {&picture, &baseline, &program}) {
            if (!l->ok) {
                state.SkipWithError(l->error.c_str());
                return;
            }
        }
        if (program.firstPixelsSeconds < 0) {
            state.SkipWithError("the program reported no frame of its launch image");
            return;
        }
        if (program.root != expectedRoot) {
            state.SkipWithError(("the program drew " + program.root + " instead of " + expectedRoot).c_str());
            return;
        }
        const double seconds = program.seconds - kLaunchPauseSeconds;
        state.SetIterationTime(seconds > 0 ? seconds : 0);
        appSeconds += seconds;
        bareSeconds += baseline.seconds;
        appFirstPixels += program.firstPixelsSeconds;
        floorFirstPixels += picture.firstPixelsSeconds;
        appPeakKb = std::max(appPeakKb, program.peakKb);
        barePeakKb = std::max(barePeakKb, baseline.peakKb);
        webProcesses = std::max(webProcesses, program.webProcesses);
        webEngineMaps = std::max(webEngineMaps, program.webEngineMaps);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareSeconds / n * 1000;
    state.counters["ratio"] = appSeconds / bareSeconds;
    state.counters["peak_rss_mb"] = double(appPeakKb) / 1024;
    state.counters["bare_peak_rss_mb"] = double(barePeakKb) / 1024;
    state.counters["rss_ratio"] = double(appPeakKb) / double(barePeakKb);
    state.counters["web_processes"] = webProcesses;
    state.counters["web_engine_maps"] = webEngineMaps;
    state.counters["floor_texts"] = textsIn(textsPath);
    state.counters["first_pixels_ms"] = appFirstPixels / n * 1000;
    state.counters["first_pixels_floor_ms"] = floorFirstPixels / n * 1000;
    state.counters["first_pixels_ratio"] = appFirstPixels / floorFirstPixels;
    std::printf("%s: first frame %.1f ms after the launch image, fair bare window %.1f ms: %.2fx; peak RSS %.1f MB, "
                "bare %.1f MB: %.2fx\n",
                firstRun ? "first run" : "returning launch", appSeconds / n * 1000, bareSeconds / n * 1000,
                appSeconds / bareSeconds, double(appPeakKb) / 1024, double(barePeakKb) / 1024,
                double(appPeakKb) / double(barePeakKb));
    std::printf("%s: launch image's first pixels %.1f ms, the same picture in a bare window %.1f ms: %.2fx\n",
                firstRun ? "first run" : "returning launch", appFirstPixels / n * 1000, floorFirstPixels / n * 1000,
                appFirstPixels / floorFirstPixels);
    if (webProcesses > 0)
        state.SkipWithError("a web engine process was started at launch");
    else if (webEngineMaps > 0)
        state.SkipWithError("a web engine library is mapped at the root");
}

void BM_LaunchReturningToRootFirstFrame(benchmark::State &state)
{
    measure(state, false);
}
BENCHMARK(BM_LaunchReturningToRootFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_LaunchFirstRunToFirstFrame(benchmark::State &state)
{
    measure(state, true);
}
BENCHMARK(BM_LaunchFirstRunToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
