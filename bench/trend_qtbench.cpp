// What monitoring both axes costs with the trend window open: the whole main window on the in-process
// simulated module (time passes only on the benchmark's clock), X running its program and Y jogging,
// the trend window shown. One iteration is one second of monitoring: five ticks of 200 ms, each with
// the window's pending events (the panes' painting), and the drawings of the chart that its redraw
// timer makes in a second, each painted by the event loop. The CPU time of an iteration in milliseconds
// divided by 10 is the share of one core, in per cent (goal: under 1). Before the measurement the span is
// filled with samples, so that the chart draws a full span. Runs without a display.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QtCharts/QChartView>
#include <algorithm>
#include <cstdint>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "monitor/qt/qt_monitor_timer.h"
#include "monitor/qt/trend_window.h"
#include "qt_bench_main.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "trend_program.h"

namespace axiora {
namespace {

using Program = bench::TrendProgram;

void BM_MonitoringBothAxesWithTrend(benchmark::State& state) {
    Program program;
    const int span = static_cast<int>(state.range(0));
    program.trend->setSpanSeconds(span);
    for (int i = 0; i < span * 5; ++i) {
        program.tick();
    }
    int elapsedMs = 0;
    int nextDrawingMs = trend_window::kRedrawPeriodMs;
    for (auto _ : state) {
        for (int tick = 0; tick < 5; ++tick) {
            program.tick();
            elapsedMs += 200;
            while (elapsedMs >= nextDrawingMs) {
                program.draw();
                nextDrawingMs += trend_window::kRedrawPeriodMs;
            }
        }
    }
    state.counters["drawings_per_s"] = static_cast<double>(program.trend->drawings()) /
                                       static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MonitoringBothAxesWithTrend)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

// One drawing of a full span apart: the series and scales set anew, and the chart painted.
void BM_TrendRedraw(benchmark::State& state) {
    Program program;
    for (int i = 0; i < 60 * 5; ++i) {
        program.tick();
    }
    for (auto _ : state) {
        program.trend->redraw();
    }
}
BENCHMARK(BM_TrendRedraw)->Unit(benchmark::kMillisecond);

void BM_TrendPaint(benchmark::State& state) {
    Program program;
    for (int i = 0; i < 60 * 5; ++i) {
        program.tick();
    }
    program.trend->redraw();
    for (auto _ : state) {
        program.chartView->viewport()->repaint();
    }
}
BENCHMARK(BM_TrendPaint)->Unit(benchmark::kMillisecond);

// The same second of monitoring with the trend window closed, for the difference the chart makes.
void BM_MonitoringBothAxesWithoutTrend(benchmark::State& state) {
    Program program;
    program.trend->hide();
    for (auto _ : state) {
        for (int tick = 0; tick < 5; ++tick) {
            program.tick();
        }
    }
}
BENCHMARK(BM_MonitoringBothAxesWithoutTrend)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    return axiora::bench::runQtBenchmarks(argc, argv);
}
