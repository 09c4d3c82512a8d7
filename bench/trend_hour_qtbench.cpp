// An hour of monitoring both axes at one reading every 200 ms with the trend window open and the
// readings recorded to a CSV file: the whole main window on the in-process simulated module (time
// passes only on the benchmark's clock), X running its program and Y jogging. Each second of the
// hour is five ticks, each with the window's pending events, then what the trend window's timer does
// (the recording's check and the chart's drawing), painted by the event loop.
//
// Reported: the longest and the mean wall time of one such second over the hour (the window stays
// responsive when both stay far below the second they stand for), the live heap after 20 minutes
// (when the ring is full) and after 60, and what of the growth between them the recording's own lines
// account for (the rest is the window's and the ring's: it stays at about 0), and one drawing of
// everything kept with the time zoomed out to a day. Runs without a display.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "monitor/trend_recording.h"
#include "qt_bench_main.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/live_heap_counter.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "trend_program.h"

namespace axiora {
namespace {

using Wall = std::chrono::steady_clock;

// One second of monitoring, and the trend window's timer at its end.
struct Program : bench::TrendProgram {
    void second() {
        for (int tick = 0; tick < 5; ++tick) {
            this->tick();
        }
        trend->keepRecording();
        draw();
    }
};

void BM_AnHourOfBothAxesWithTrendAndRecording(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    const bool recording = state.range(1) != 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        Program program;
        if (recording) {
            program.trend->startRecording(dir.filePath(QStringLiteral("hour.csv")));
        }
        double longestMs = 0;
        double totalMs = 0;
        std::int64_t heapAt20 = 0;
        std::int64_t recordingAt20 = 0;
        for (int s = 1; s <= minutes * 60; ++s) {
            const Wall::time_point start = Wall::now();
            program.second();
            const double ms = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
            longestMs = std::max(longestMs, ms);
            totalMs += ms;
            if (s == 20 * 60) {
                // Without a write under way, which holds a copy of the lines while it lasts.
                program.frame.trendRecording().finishWrites();
                heapAt20 = test::liveHeapBytes();
                recordingAt20 = static_cast<std::int64_t>(program.frame.trendRecording().heldBytes());
            }
        }
        program.frame.trendRecording().finishWrites();
        const std::int64_t heapAtEnd = test::liveHeapBytes();
        const auto recordingAtEnd = static_cast<std::int64_t>(program.frame.trendRecording().heldBytes());
        const auto recordedLines = static_cast<double>(program.frame.trendRecording().lines());

        program.trend->zoomTime(1e6);  // as far out as it goes: everything the ring keeps
        const Wall::time_point start = Wall::now();
        program.trend->redraw();
        QCoreApplication::processEvents();
        const double wideMs = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
        program.trend->stopRecording();

        state.counters["longest_second_ms"] = longestMs;
        state.counters["mean_second_ms"] = totalMs / (minutes * 60);
        state.counters["ring_samples"] = static_cast<double>(program.frame.trendRing().size());
        state.counters["heap_at_20_min_kB"] = static_cast<double>(heapAt20) / 1024;
        state.counters["heap_at_end_kB"] = static_cast<double>(heapAtEnd) / 1024;
        // The recording keeps every line it has written; the rest of the growth is the window's and
        // the ring's.
        state.counters["recording_at_end_kB"] = static_cast<double>(recordingAtEnd) / 1024;
        state.counters["growth_not_recording_kB"] =
            static_cast<double>(heapAtEnd - heapAt20 - (recordingAtEnd - recordingAt20)) / 1024;
        state.counters["recorded_lines"] = recordedLines;
        state.counters["draw_all_kept_ms"] = wideMs;
    }
}
// Arguments: minutes of monitoring, and whether the readings are recorded.
BENCHMARK(BM_AnHourOfBothAxesWithTrendAndRecording)
    ->Args({60, 1})
    ->Args({60, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    return axiora::bench::runQtBenchmarks(argc, argv);
}
