// The windows on a true line: the program's own serial adapter over a pseudo-terminal served by
// axiora-sim in line-rate mode (as in line_rate_qtbench), the exchanges on the line's own thread as in
// the program, the windows drawn offscreen.
// - WindowItem/...: one transfer item run from the batch window ("Transmit" or "Read"), from the
//   click to the end of the run (its controls enabled again), against the line limit of the
//   exchanges the simulator traced (sim/line_limit.h). Goal: measured / limit at most 1.01. Also
//   noted: the moment the window has repainted those controls (painted_ms).
// - WindowMonitor/...: the main window monitoring both axes in real time, Y jogging, with the trend
//   window open on a span of 60 s or 600 s (filled with samples before the run, so that the chart draws a
//   full span), or closed: the process's CPU time (every thread, getrusage) over the run as a share of
//   one core. Goal with the trend open: under 0.5 %.
//
//   window_line_qtbench                                       every row
//   window_line_qtbench --benchmark_filter='^WindowItem/'     the items
//   window_line_qtbench --monitor-seconds=30                  the monitoring rows over 30 s (20 by default)
//   window_line_qtbench --processors-may-sleep                without keeping the processors awake
//   window_line_qtbench --smoke                               one short item and 2 s of monitoring (CI)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/command_panel_widget.h"
#include "app/qt/main_frame.h"
#include "interfaces/command_panel.h"
#include "line/paced_line.h"
#include "line/processes.h"
#include "line/processors_awake.h"
#include "line/qt/line_desk.h"
#include "line/traced_exchanges.h"
#include "monitor/qt/trend_window.h"
#include "monitor/trend_ring.h"
#include "platform/qt/qt_serial_port.h"
#include "records/shared_records.h"
#include "serial/comm_settings.h"
#include "sim/line_limit.h"
#include "support/message_recorder.h"
#include "transfer/qt/comm_item_dialog.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

using Steady = std::chrono::steady_clock;

using bench::kTurnaroundMs;
using bench::paceOf;

int monitorSeconds = 20;

void setUpRecords(SharedRecords& records, AccessPath path) {
    records.model.moduleKind = 1;
    records.model.accessPath = path;
    records.model.onlineSelected = true;
    records.comm.baudIndex = path == AccessPath::Direct ? kDirectBaudIndex : kCpuBaudIndex;
}

double cpuMsOfThisProcess() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Lets the window's event loop sleep and turn as in the program for `ms`.
void turnFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Turns the event loop until `done`, looking again every few ms (the window's thread sleeps between).
void turnUntil(const std::function<bool()>& done) {
    while (!done()) {
        turnFor(5);
    }
}

// Notes the moment the run of a batch window is over, its "Transmit" enabled again, and ends an event
// loop then; the loop sleeps meanwhile, as the program's does. The loop ends after the repaint of
// the controls enabled again, which was asked before the end was seen: that moment is noted too.
class RunEnd final : public QObject {
  public:
    RunEnd(QWidget* transmit, QEventLoop& loop) : transmit_(transmit), loop_(loop) {
        transmit_->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == transmit_ && event->type() == QEvent::EnabledChange && transmit_->isEnabled()) {
            enabled_ = Steady::now();
            QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
        }
        return false;
    }
    Steady::time_point enabled() const { return enabled_; }

  private:
    QWidget* transmit_;
    QEventLoop& loop_;
    Steady::time_point enabled_{};
};

// ---- items ------------------------------------------------------------------------------------

struct ItemRow {
    TransferItem item;
    AccessPath path;
    Direction direction;
};

// The item's check box in the batch window.
const char* boxOf(TransferItem item) {
    static const char* const boxes[] = {"1317", "1318", "1319", "1320", "1321"};
    return boxes[static_cast<int>(item)];
}

void itemRow(benchmark::State& state, ItemRow row) {
    for (auto _ : state) {
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        SystemClock clock;
        QtSerialPortFactory adapter;
        adapter.setDeviceOverride(QString::fromStdString(line.device()));
        test::MessageRecorder messages;
        SharedRecords records;
        setUpRecords(records, row.path);
        LineDesk desk{true};
        CCommItemDlg dialog(TransferEnvironment{records, adapter, clock, messages}, nullptr, &desk);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("1325"))->click();  // Clear All
        dialog.findChild<QCheckBox*>(QString::fromLatin1(boxOf(row.item)))->setChecked(true);
        QCoreApplication::processEvents();

        auto* button = dialog.findChild<QPushButton*>(
            row.direction == Direction::Write ? QStringLiteral("1322") : QStringLiteral("1323"));
        QEventLoop loop;
        const RunEnd end(dialog.findChild<QPushButton*>(QStringLiteral("1322")), loop);
        const Steady::time_point start = Steady::now();
        button->click();
        while (dialog.running()) {
            loop.exec();
        }
        const double paintedMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
        const double measuredMs = std::chrono::duration<double, std::milli>(end.enabled() - start).count();
        desk.shutDown();
        if (dialog.lastOutcome().completed != 1) {
            state.SkipWithError("the item did not complete");
            return;
        }
        const std::string trace = line.finish();
        std::istringstream lines(trace);
        const std::vector<sim::LineExchange> traced = bench::tracedExchanges(lines);
        const double limitMs = sim::lineLimitMs(traced, paceOf(row.path));
        state.SetIterationTime(measuredMs / 1000.0);
        state.counters["exchanges"] = static_cast<double>(traced.size());
        state.counters["limit_ms"] = limitMs;
        state.counters["measured_ms"] = measuredMs;
        state.counters["painted_ms"] = paintedMs;
        state.counters["ratio"] = measuredMs / limitMs;
        state.counters["sim_late_ms"] = bench::simulatorLatenessMs(trace);
    }
}

// ---- monitoring -------------------------------------------------------------------------------

struct MonitorRow {
    AccessPath path;
    int spanSeconds;  // 0: the trend window closed
};

// Fills the span ahead of the run with samples of both axes, one every 200 ms an axis, dated before now.
void fillSpan(TrendRing& ring, int spanSeconds) {
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    const int samples = spanSeconds * 5;
    for (int i = 0; i < samples; ++i) {
        for (const Axis axis : kAxes) {
            TrendSample sample;
            sample.axis = axis;
            sample.clockMs = now - static_cast<std::int64_t>(samples - i) * 200;
            sample.timeMs = static_cast<std::uint32_t>(i * 200);
            sample.position = axis == Axis::Y ? i * 40 : 1000;
            sample.speed = axis == Axis::Y ? 200 : 0;
            ring.add(sample);
        }
    }
}

void monitorRow(benchmark::State& state, MonitorRow row) {
    for (auto _ : state) {
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        SystemClock clock;
        QtSerialPortFactory adapter;
        adapter.setDeviceOverride(QString::fromStdString(line.device()));
        test::MessageRecorder messages;
        SharedRecords records;
        setUpRecords(records, row.path);
        FrameEnvironment environment{records, adapter, clock, &messages};
        environment.lineThread = true;
        CMainFrame frame(environment);
        frame.resize(1000, 720);
        frame.show();
        CommandPanelWidget& panel = frame.commandPanel();
        for (const PanelControl control : {PanelControl::XCheck, PanelControl::YCheck}) {
            panel.enableControl(control, true);
            panel.button(control)->click();
        }
        panel.button(PanelControl::MonButton)->click();
        turnUntil([&frame] { return !frame.line().busy(); });
        panel.button(PanelControl::YCmd)->click();
        panel.button(PanelControl::JogLowForward)->click();
        if (row.spanSeconds > 0) {
            // The ring belongs to the window; the benchmark dates a full span into it ahead of the run.
            fillSpan(const_cast<TrendRing&>(frame.trendRing()), row.spanSeconds);
            frame.commandAction(Command::ViewTrend)->trigger();
            frame.trendWindow()->setSpanSeconds(row.spanSeconds);
        }
        // A second to settle, then the run.
        turnFor(1000);
        QElapsedTimer since;
        const int drawingsBefore = frame.trendWindow() != nullptr ? frame.trendWindow()->drawings() : 0;
        const double cpuBefore = cpuMsOfThisProcess();
        since.start();
        turnFor(monitorSeconds * 1000);
        const double cpuMs = cpuMsOfThisProcess() - cpuBefore;
        const double wallMs = static_cast<double>(since.elapsed());
        const int drawings =
            frame.trendWindow() != nullptr ? frame.trendWindow()->drawings() - drawingsBefore : 0;
        const TrendSample latestY = [&frame] {
            const TrendRing& ring = frame.trendRing();
            for (std::size_t i = ring.size(); i-- > 0;) {
                if (ring.at(i).axis == Axis::Y) {
                    return ring.at(i);
                }
            }
            return TrendSample{};
        }();
        panel.button(PanelControl::MonButton)->click();
        turnUntil([&frame] { return !frame.line().busy(); });
        frame.line().shutDown();
        if (!messages.shown.empty()) {
            state.SkipWithError(messages.shown.front().text.c_str());
            return;
        }
        state.SetIterationTime(wallMs / 1000.0);
        state.counters["cpu_share_percent"] = 100.0 * cpuMs / wallMs;
        state.counters["cpu_ms"] = cpuMs;
        state.counters["drawings"] = drawings;
        state.counters["y_speed"] = latestY.speed;
        line.finish();
    }
}

const char* itemName(TransferItem item) {
    static const char* const names[] = {"XParameters", "YParameters", "XPositions", "YPositions", "Speeds"};
    return names[static_cast<int>(item)];
}

const char* pathName(AccessPath path) {
    return path == AccessPath::ViaCpu ? "ViaCpu" : "Direct";
}

void registerRows() {
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        for (int i = 0; i < static_cast<int>(kTransferItemCount); ++i) {
            for (const Direction direction : {Direction::Write, Direction::Read}) {
                const ItemRow row{static_cast<TransferItem>(i), path, direction};
                const std::string name = std::string("WindowItem/") + itemName(row.item) + "/" +
                                         pathName(path) +
                                         (direction == Direction::Write ? "/Write" : "/Read");
                benchmark::RegisterBenchmark(name.c_str(), itemRow, row)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        for (const int span : {60, 600, 0}) {
            const std::string name =
                std::string("WindowMonitor/") + pathName(path) + "/" +
                (span > 0 ? "Trend" + std::to_string(span) + "s" : std::string("NoTrend"));
            benchmark::RegisterBenchmark(name.c_str(), monitorRow, MonitorRow{path, span})
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    if (!axiora::bench::preloadUartShim(argc, argv)) {
        std::fprintf(stderr, "window_line_qtbench: the transmit queue stand-in %s cannot be preloaded\n",
                     axiora::bench::uartShim().c_str());
        return 1;
    }
    std::vector<char*> arguments;
    std::string smokeFilter;
    bool keepProcessorsAwake = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--processors-may-sleep") {
            keepProcessorsAwake = false;
        } else if (argument == "--smoke") {
            axiora::monitorSeconds = 2;
            smokeFilter = "--benchmark_filter=WindowItem/XParameters/ViaCpu|WindowMonitor/ViaCpu/Trend60s";
        } else if (argument.starts_with("--monitor-seconds=")) {
            axiora::monitorSeconds = std::max(1, std::atoi(argv[i] + std::strlen("--monitor-seconds=")));
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (!smokeFilter.empty()) {
        arguments.push_back(smokeFilter.data());
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(count, arguments.data());
    std::unique_ptr<axiora::bench::ProcessorsAwake> awake;
    if (keepProcessorsAwake) {
        awake = std::make_unique<axiora::bench::ProcessorsAwake>();
    }
    benchmark::AddCustomContext("processors_awake", awake && awake->held() ? "yes" : "no");
    axiora::registerRows();
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
