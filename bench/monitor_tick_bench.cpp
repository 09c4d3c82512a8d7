// What one tick of monitoring costs the program: the status exchange of the polled axis with the
// in-process simulated module (no line delay; time passes only on a clock of the benchmark's own),
// the decode of the reply, the six fields written into a view, the lamps decoded and the changed
// ones redrawn, and the jog captions of the command panel. Both axes are monitored and jog now and
// then, so that lamps and captions change too. At a tick every 200 ms, the CPU time of one tick in
// microseconds divided by 2000 is the share of one core monitoring takes, in per cent (goal: under 1).
//
// monitorTickLogged is the same tick with the communication log recording both exchanges of it (the
// request and the reply, each with its words), as the program does while its log is kept.
//
// HourOfTicks runs the 18 000 ticks of an hour of monitoring and reports the heap the program holds
// (bytes allocated and not freed, counted by this program's operator new) after the first 1 000
// ticks, at half an hour and at the end, and the resident memory after the warm-up and at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "interfaces/clock.h"
#include "interfaces/monitor_timer.h"
#include "interfaces/monitor_views.h"
#include "interfaces/user_messages.h"
#include "monitor/axis_monitor.h"
#include "records/panel_state.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "serial/serial_link.h"
#include "serial/traffic_recorder.h"
#include "sim/simulated_port.h"
#include "support/live_heap_counter.h"
#include "support/null_doubles.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

// A view as a window holds it: the texts of its fields, and the lamps it drew.
class HeldView final : public MonitorView {
  public:
    explicit HeldView(const LampStates& lamps) : lamps_(lamps) {}
    void setField(MonitorField field, const std::string& text) override {
        fields_[static_cast<std::size_t>(slotOf(field))] = text;
    }
    void redrawLamp(int lampIndex) override {
        drawn_[static_cast<std::size_t>(lampIndex)] = lamps_.current[static_cast<std::size_t>(lampIndex)];
        ++redraws;
    }
    int redraws = 0;

  private:
    static int slotOf(MonitorField field) {
        switch (field) {
            case MonitorField::Title:
                return 0;
            case MonitorField::ErrorMsg:
                return 1;
            case MonitorField::StepNo:
                return 2;
            case MonitorField::MCode:
                return 3;
            case MonitorField::Position:
                return 4;
            case MonitorField::ErrorCode:
                return 5;
            case MonitorField::Speed:
                break;
        }
        return 6;
    }
    const LampStates& lamps_;
    std::array<std::string, 7> fields_;
    std::array<std::int32_t, kLampCount> drawn_{};
};

// The command panel and the status bar: what the states have set, as a window holds it.
class HeldPanel final : public PanelStateSink {
  public:
    void showPanelState(const PanelState& state) override { shown_.add(state); }

  private:
    PanelState shown_;
};

class HeldTimer final : public MonitorTimer {
  public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool running = false;
};

sim::SimConfig moduleConfig() {
    sim::SimConfig config;
    config.moduleSlots = {0};
    config.sampleData = true;
    return config;
}

// The main window's monitoring on the simulated module, both axes monitored.
struct Monitoring {
    explicit Monitoring(AccessPath path, bool logged = false) : logged_(logged) {
        records.model.accessPath = path;
        records.model.slot = 0;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        monitor.onAxisCheckClicked(Axis::X, true);
        monitor.onAxisCheckClicked(Axis::Y, true);
        monitor.onMonitorButton();
    }

    // One tick; every 50 ticks an axis starts or stops a jog.
    void tick(int n) {
        if (n % 50 == 0) {
            sim::AxisModel& axis =
                *ports.simulator().plc().moduleInSlot(0)->axis(n % 100 == 0 ? Axis::X : Axis::Y);
            if ((n / 100) % 2 == 0) {
                axis.startJog(n % 3 == 0, n % 7 == 0);
            } else {
                axis.stopJog();
            }
        }
        clock.advance(kMonitorPeriodMs);
        monitor.onTimer(kMonitorTimerId);
    }

    bool logged_;
    test::VirtualClock clock;
    sim::SimulatedPortFactory ports{moduleConfig(), clock};
    TrafficRecorder recorder{0};
    CommLog log;
    bool logAttached = (recorder.addSink(log), true);
    ObservedPortFactory observed{ports, recorder};
    test::CountingMessages messages;
    SharedRecords records;
    CSerialLink link{
        records.comm,
        LinkEnvironment{logged_ ? static_cast<SerialPortFactory&>(observed) : ports, clock, messages}};
    HeldView xView{records.monitor.x.lamps};
    HeldView yView{records.monitor.y.lamps};
    HeldPanel panel;
    HeldTimer timer;
    AxisMonitor monitor{
        MonitorEnvironment{records, link, messages, panel, MonitorViews{xView, yView}, timer}};
};

void monitorTick(benchmark::State& state, AccessPath path, bool logged) {
    Monitoring monitoring(path, logged);
    int n = 0;
    for (auto _ : state) {
        monitoring.tick(++n);
    }
    if (monitoring.messages.shown != 0 || !monitoring.timer.running) {
        state.SkipWithError("monitoring stopped");
        return;
    }
    if (logged && monitoring.log.size() == 0) {
        state.SkipWithError("nothing was logged");
        return;
    }
    state.counters["lamp_redraws"] =
        benchmark::Counter(static_cast<double>(monitoring.xView.redraws + monitoring.yView.redraws),
                           benchmark::Counter::kAvgIterations);
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void hourOfTicks(benchmark::State& state, AccessPath path) {
    constexpr int kHour = 3600 * 1000 / kMonitorPeriodMs;
    constexpr int kWarmUp = 1000;
    for (auto _ : state) {
        Monitoring monitoring(path);
        std::int64_t heapAfterWarmUp = 0;
        std::int64_t heapAtHalf = 0;
        long residentAfterWarmUp = 0;
        for (int n = 1; n <= kHour; ++n) {
            monitoring.tick(n);
            if (n == kWarmUp) {
                heapAfterWarmUp = test::liveHeapBytes();
                residentAfterWarmUp = residentKiB();
            } else if (n == kHour / 2) {
                heapAtHalf = test::liveHeapBytes();
            }
        }
        const std::int64_t heapAtEnd = test::liveHeapBytes();
        const long residentAtEnd = residentKiB();
        if (monitoring.messages.shown != 0 || !monitoring.timer.running) {
            state.SkipWithError("monitoring stopped");
            return;
        }
        state.counters["ticks"] = kHour;
        state.counters["heap_B_after_warm_up"] = static_cast<double>(heapAfterWarmUp);
        state.counters["heap_B_at_half_hour"] = static_cast<double>(heapAtHalf);
        state.counters["heap_B_at_end"] = static_cast<double>(heapAtEnd);
        state.counters["rss_KiB_after_warm_up"] = static_cast<double>(residentAfterWarmUp);
        state.counters["rss_KiB_at_end"] = static_cast<double>(residentAtEnd);
    }
}

void monitorTickLogged(benchmark::State& state, AccessPath path) {
    monitorTick(state, path, true);
}

BENCHMARK_CAPTURE(monitorTick, Direct, AccessPath::Direct, false);
BENCHMARK_CAPTURE(monitorTick, ViaCpu, AccessPath::ViaCpu, false);
BENCHMARK_CAPTURE(monitorTickLogged, Direct, AccessPath::Direct);
BENCHMARK_CAPTURE(monitorTickLogged, ViaCpu, AccessPath::ViaCpu);
BENCHMARK_CAPTURE(hourOfTicks, Direct, AccessPath::Direct)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hourOfTicks, ViaCpu, AccessPath::ViaCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace axiora
