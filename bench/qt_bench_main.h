// The entry point of the benchmarks that need a Qt application: windows and widgets offscreen, then
// Google Benchmark's own argument handling and run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>
#include <functional>

namespace axiora::bench {

// Runs the registered benchmarks inside an application; `afterStart` (if given) runs once the
// application exists, before the first benchmark.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& afterStart = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (afterStart) {
        afterStart();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace axiora::bench
