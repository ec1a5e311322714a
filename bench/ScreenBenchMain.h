#pragma once

#include "foundation/Logger.h"
#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace BenchSupport {

// The main of a benchmark that shows screens: offscreen at the phone's two device pixels to a point, in a home
// of its own so no earlier run's settings or caches colour the figures.
// atEnd runs after the benchmarks, while the application still stands.
inline int runScreenBenchmarks(int argc, char **argv, Logger::Level level = Logger::Level::Warn,
                               const std::function<void()> &atEnd = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryDir home;
    qputenv("BRIGHTPATH_HOME", home.path().toLocal8Bit());
    ApplicationSetup::beforeApplication();
    QApplication app(argc, argv);
    Logger::setLevel(level);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (atEnd)
        atEnd();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
