// How long the window's event loop can stall while the line works, the exchanges on the line's own
// thread as in the program (goal: under 16 ms, one frame at 60 Hz), a 1 ms timer recording the
// longest gap between two of its events:
// - during a transfer: the batch dialog runs a Transmit and then a Read of all five items against the
//   in-process simulated module pacing the line at its baud rate, in real time, on each access path.
//   One iteration is one write and one read of everything.
// - during monitoring with commands: the main window monitors both axes of the same module for 4 s
//   (1 s with --smoke) while RES is pressed every 150 ms.
// Counters: longest_gap_ms (over the iterations), timer_events (per iteration). Runs without a
// display. With --smoke (CI) only the two parameter items and the speed data run. With
// AXIORA_BENCH_DEVICE set to the terminal of `axiora-sim --line-rate`, the runs go through the real
// serial adapter on it instead (a direct write there needs bench/uart's stand-in preloaded).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "interfaces/command_panel.h"
#include "line/qt/line_desk.h"
#include "platform/qt/qt_serial_port.h"
#include "qt_bench_main.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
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
        dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, *chosen, clock, messages},
                                                nullptr, &line);
        dialog->show();
        dialog->findChild<QPushButton*>(QStringLiteral("1324"))->click();  // Select All
        if (smoke) {
            for (const char* positions : {"1319", "1320"}) {
                dialog->findChild<QCheckBox*>(QString::fromLatin1(positions))->setChecked(false);
            }
        }
    }
    // Clicks the button and lets the window's loop turn until the run it started has ended.
    void run(const char* id) {
        dialog->findChild<QPushButton*>(QString::fromLatin1(id))->click();
        while (dialog->running()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }

    SystemClock clock;
    sim::SimulatedPortFactory ports{pacedConfig(), clock};
    QtSerialPortFactory adapter;
    test::MessageRecorder messages;
    SharedRecords records;
    LineDesk line{true};
    std::unique_ptr<CCommItemDlg> dialog;
};

void BM_LongestStallDuringAPacedBatch(benchmark::State& state) {
    const auto path = static_cast<AccessPath>(state.range(0));
    Bench bench(path);
    const test::GapMeter meter([&bench] { return bench.dialog->running(); });
    for (auto _ : state) {
        bench.messages.clear();
        bench.run("1322");  // Transmit
        bench.run("1323");  // Read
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

void BM_LongestStallWhileMonitoringWithCommands(benchmark::State& state) {
    const auto path = static_cast<AccessPath>(state.range(0));
    SystemClock clock;
    sim::SimulatedPortFactory ports{pacedConfig(), clock};
    test::MessageRecorder messages;
    SharedRecords records;
    records.model.moduleKind = 1;
    records.model.accessPath = path;
    records.model.onlineSelected = true;
    records.comm.baudIndex = path == AccessPath::Direct ? kDirectBaudIndex : kCpuBaudIndex;
    FrameEnvironment environment{records, ports, clock, &messages};
    environment.lineThread = true;
    CMainFrame frame(environment);
    CommandPanelWidget& panel = frame.commandPanel();
    for (PanelControl control : {PanelControl::XCheck, PanelControl::YCheck}) {
        panel.enableControl(control, true);
        panel.button(control)->click();
    }
    const auto turnUntil = [](const std::function<bool()>& done) {
        while (!done()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    };
    bool monitoring = false;
    const test::GapMeter meter([&monitoring] { return monitoring; });
    QTimer presser;
    presser.setInterval(150);
    int presses = 0;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        panel.button(PanelControl::Res)->click();
        ++presses;
    });
    const qint64 runMs = smoke ? 1000 : 4000;
    for (auto _ : state) {
        panel.button(PanelControl::MonButton)->click();
        turnUntil([&frame] { return !frame.line().busy(); });
        monitoring = true;
        presser.start();
        QElapsedTimer since;
        since.start();
        turnUntil([&since, runMs] { return since.elapsed() >= runMs; });
        presser.stop();
        monitoring = false;
        panel.button(PanelControl::MonButton)->click();
        turnUntil([&frame] { return !frame.line().busy(); });
    }
    if (!messages.shown.empty()) {
        state.SkipWithError(messages.shown.front().text.c_str());
    }
    state.counters["longest_gap_ms"] = static_cast<double>(meter.longestGapMs());
    state.counters["timer_events"] =
        benchmark::Counter(static_cast<double>(meter.ticksCounted()), benchmark::Counter::kAvgIterations);
    state.counters["presses"] = static_cast<double>(presses);
}
BENCHMARK(BM_LongestStallWhileMonitoringWithCommands)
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
    return axiora::bench::runQtBenchmarks(argc, argv);
}
