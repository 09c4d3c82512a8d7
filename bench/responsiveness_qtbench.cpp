// How long the window's event loop can stall during a transfer: the batch dialog runs a Transmit
// and then a Read of all five items against the in-process simulated module pacing the line at its
// baud rate, in real time, on each access path, while a 1 ms timer records the longest gap between
// two of its events (goal: under 50 ms). One iteration is one write and one read of everything.
// Counters: longest_gap_ms (over the iterations), timer_events (per iteration). Runs without a
// display. With --smoke (CI) only the two parameter items and the speed data run. With
// AXIORA_BENCH_DEVICE set to the terminal of `axiora-sim --line-rate`, the runs go through the real
// serial adapter on it instead (a direct write there needs bench/uart's stand-in preloaded).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <cstring>
#include <memory>

#include "qt_bench_main.h"
#include "records/shared_records.h"
#include "serial/comm_settings.h"
#include "serial/qt/event_pump.h"
#include "serial/qt/pumping_clock.h"
#include "serial/qt/qt_serial_port.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/qt/gap_meter.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora {
namespace {

bool smoke = false;

sim::SimConfig pacedConfig() {
    sim::SimConfig config;
    config.lineRate = true;
    return config;
}

struct Bench {
    explicit Bench(AccessPath path) {
        records.model.moduleKind = 1;
        records.model.accessPath = path;
        records.model.onlineSelected = true;
        records.comm.baudIndex = path == AccessPath::Direct ? kDirectBaudIndex : kCpuBaudIndex;
        SerialPortFactory* chosen = &ports;
        if (const QString device = qEnvironmentVariable("AXIORA_BENCH_DEVICE"); !device.isEmpty()) {
            adapter.setDeviceOverride(device);
            chosen = &adapter;
        }
        dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, *chosen, clock, messages});
        dialog->show();
        dialog->findChild<QPushButton*>(QStringLiteral("1324"))->click();  // Select All
        if (smoke) {
            for (const char* positions : {"1319", "1320"}) {
                dialog->findChild<QCheckBox*>(QString::fromLatin1(positions))->setChecked(false);
            }
        }
    }
    void click(const char* id) { dialog->findChild<QPushButton*>(QString::fromLatin1(id))->click(); }

    SystemClock systemClock;
    PumpingClock clock{systemClock};
    sim::SimulatedPortFactory ports{pacedConfig(), clock};
    QtSerialPortFactory adapter;
    test::MessageRecorder messages;
    SharedRecords records;
    std::unique_ptr<CCommItemDlg> dialog;
};

void BM_LongestStallDuringAPacedBatch(benchmark::State& state) {
    const auto path = static_cast<AccessPath>(state.range(0));
    Bench bench(path);
    const test::GapMeter meter([&bench] { return bench.dialog->running(); });
    for (auto _ : state) {
        bench.messages.clear();
        bench.click("1322");  // Transmit
        bench.click("1323");  // Read
        if (bench.messages.texts() !=
            std::vector<std::string>{"Data write is completed", "Data reading is completed"}) {
            state.SkipWithError("the batch did not complete");
            break;
        }
    }
    state.counters["longest_gap_ms"] = static_cast<double>(meter.longestGapMs());
    state.counters["timer_events"] =
        benchmark::Counter(static_cast<double>(meter.ticksCounted()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestStallDuringAPacedBatch)
    ->Arg(static_cast<int>(AccessPath::Direct))
    ->Arg(static_cast<int>(AccessPath::ViaCpu))
    ->ArgName("path(0=direct,1=cpu)")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    const auto end =
        std::remove_if(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--smoke") == 0; });
    axiora::smoke = end != argv + argc;
    argc = static_cast<int>(end - argv);
    return axiora::bench::runQtBenchmarks(argc, argv, [] { axiora::EventPump::setEnabled(true); });
}
