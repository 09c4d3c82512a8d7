// Speed on a true line: every transfer item, both paths, both directions, through the program's own
// serial adapter (and, for comparison, QSerialPort) over a pseudo-terminal served by axiora-sim in
// line-rate mode; the whole command-line transfers (write all, read all: process start and detection
// included); and the command-line monitor's share of a core and its tick period.
//
// The line: 8 data bits, no parity, 1 stop bit, so 10 bits a character; the direct path at 9600 baud
// and the via-CPU path at 38400, as the detection sets them. The simulator paces both directions
// byte by byte in continuous time and answers 3 ms after a request's last byte has crossed. The
// adapter's write lasts its bytes' line time, as a UART's does: the stand-in for the transmit queue
// (uart/uart_shim.cpp) is preloaded into this program and the command-line tool, the simulator runs
// without it.
//
// The limit of a row is the least time its exchanges take on that line (sim/line_limit.h), from the
// requests and replies the simulator traced: each request's bytes, the turnaround, and of each reply
// the bytes the program's reader waits for (to EOT; the ACK; 130 bytes of a direct block; the 5 or 37
// of a direct identification or status), a reply starting no earlier than the previous one is
// through. measured / limit is the goal's ratio: at most 1.02 for an item (its port's open and close
// included), at most 1.01 for a whole command. Of an item, open_close_ms is what its port's open and
// close took, reaction_ms the program's time from taking each reply's last byte to the next request
// (the link's Write discarding the transmit queue), and sim_late_ms how late the simulator wrote a
// reply byte at most.
//
//   line_rate_qtbench                                     every row (about 3 minutes)
//   line_rate_qtbench --benchmark_filter='Item/System/'   the items on the program's adapter
//   line_rate_qtbench --benchmark_filter='Item(Logged)?/System/XPositions'
//                                                         the position data with and without the
//                                                         communication log recording every exchange
//   line_rate_qtbench --smoke                             a few short rows and ticks (CI)
//   line_rate_qtbench --monitor-ticks=600                 the monitor rows over 600 ticks a path
//   line_rate_qtbench --processors-may-sleep              without keeping the processors awake
//
// Run as root, the benchmark keeps the processors out of their deep idle states (line/
// processors_awake.h); the context line "processors_awake" says whether it did.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/clock.h"
#include "interfaces/progress_owner.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "line/paced_line.h"
#include "line/processes.h"
#include "line/processors_awake.h"
#include "line/traced_exchanges.h"
#include "platform/qt/qt_serial_port.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "serial/traffic_recorder.h"
#include "sim/line_limit.h"
#include "support/null_doubles.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

using Steady = std::chrono::steady_clock;

using bench::kTurnaroundMs;
using bench::msSince;
using bench::paceOf;

int monitorTicks = 150;

// Ends the simulator and gives the line limit of its run from its trace, with the counters that come
// from there: the exchanges, and how late the simulator itself was with a reply byte at most (a measure
// of the line's precision on this machine, in the measured time but none of the program's doing).
double limitOf(bench::LineSimulator& line, AccessPath path, benchmark::State& state) {
    const std::string trace = line.finish();
    std::istringstream lines(trace);
    const std::vector<sim::LineExchange> traced = bench::tracedExchanges(lines);
    state.counters["exchanges"] = static_cast<double>(traced.size());
    state.counters["sim_late_ms"] = bench::simulatorLatenessMs(trace);
    return sim::lineLimitMs(traced, paceOf(path));
}

// What a transfer's port spent in the program itself: its opening and closing, and the reaction
// between taking the last byte of a reply and handing over the next request.
struct PortTimes {
    double openCloseMs = 0;
    double reactionMs = 0;
};

class TimedPort final : public SerialPort {
  public:
    TimedPort(std::unique_ptr<SerialPort> inner, PortTimes& times)
        : inner_(std::move(inner)), times_(times) {}
    bool open(const std::string& name, const LineSettings& settings) override {
        const Steady::time_point start = Steady::now();
        const bool opened = inner_->open(name, settings);
        times_.openCloseMs += msSince(start);
        return opened;
    }
    void close() override {
        const Steady::time_point start = Steady::now();
        inner_->close();
        times_.openCloseMs += msSince(start);
    }
    bool isOpen() const override { return inner_->isOpen(); }
    void discardTransmit() override {
        if (replyTaken_) {
            times_.reactionMs += msSince(lastByte_);
            replyTaken_ = false;
        }
        inner_->discardTransmit();
    }
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override {
        return inner_->write(bytes, waitMs);
    }
    void expectAtLeast(std::size_t count) override { inner_->expectAtLeast(count); }
    ByteResult readByte(std::uint32_t waitMs) override {
        const ByteResult result = inner_->readByte(waitMs);
        if (result.status == ByteStatus::Byte) {
            lastByte_ = Steady::now();
            replyTaken_ = true;
        }
        return result;
    }

  private:
    std::unique_ptr<SerialPort> inner_;
    PortTimes& times_;
    Steady::time_point lastByte_;
    bool replyTaken_ = false;
};

class TimedPorts final : public SerialPortFactory {
  public:
    explicit TimedPorts(SerialPortFactory& inner) : inner_(inner) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<TimedPort>(inner_.createPort(), times);
    }
    PortTimes times;

  private:
    SerialPortFactory& inner_;
};

// ---- items -------------------------------------------------------------------------------------

struct ItemRow {
    PortAdapter adapter;
    TransferItem item;
    AccessPath path;
    Direction direction;
    bool logged = false;  // the communication log records the transfer, as the program's does
};

void itemRow(benchmark::State& state, ItemRow row) {
    for (auto _ : state) {
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        QtSerialPortFactory adapter;
        adapter.setDeviceOverride(QString::fromStdString(line.device()));
        adapter.setAdapter(row.adapter);
        TimedPorts timed(adapter);
        TrafficRecorder recorder(0);
        CommLog log;
        recorder.addSink(log);
        ObservedPortFactory observed(timed, recorder);
        SerialPortFactory& ports = row.logged ? static_cast<SerialPortFactory&>(observed) : timed;
        SharedRecords records;
        records.model.accessPath = row.path;
        records.model.slot = 0;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        records.comm.baudIndex = row.path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        SystemClock clock;
        test::CountingMessages messages;
        test::NullProgress progress;
        TransferEnvironment environment{records, ports, clock, messages};

        const Steady::time_point start = Steady::now();
        const bool completed =
            (row.direction == Direction::Write ? transmitItem(row.item, Variant::Batch, environment, progress)
                                               : receiveItem(row.item, Variant::Batch, environment, progress))
                .completed();
        const double measuredMs = msSince(start);
        state.SetIterationTime(measuredMs / 1000.0);
        if (!completed || messages.shown != 0 || (row.logged && log.size() == 0)) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        const double limitMs = limitOf(line, row.path, state);
        state.counters["measured_ms"] = measuredMs;
        state.counters["limit_ms"] = limitMs;
        state.counters["ratio"] = measuredMs / limitMs;
        state.counters["open_close_ms"] = timed.times.openCloseMs;
        state.counters["reaction_ms"] = timed.times.reactionMs;
    }
}

// ---- whole commands ----------------------------------------------------------------------------

struct CommandRow {
    Direction direction;
    AccessPath path;
};

std::string contentsOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The command-line tool's environment: the stand-in, and a profile of the run's own.
std::vector<std::string> cliEnvironment(const bench::ScratchFolder& folder) {
    return {"LD_PRELOAD=" + bench::uartShim(), "HOME=" + folder.path(),
            "XDG_CONFIG_HOME=" + folder.path() + "/.config"};
}

std::vector<std::string> connection(const std::string& device, AccessPath path) {
    std::vector<std::string> argv{bench::cliProgram(), "--device", device};
    if (path == AccessPath::ViaCpu) {
        argv.insert(argv.end(), {"--path", "cpu"});
    }
    return argv;
}

void commandRow(benchmark::State& state, CommandRow row) {
    for (auto _ : state) {
        bench::ScratchFolder folder;
        const std::string document = folder.path() + "/machine.pls";
        bench::Child made = bench::startChild({bench::cliProgram(), "new", "-o", document},
                                              cliEnvironment(folder), false, folder.path() + "/new.err");
        if (bench::waitChild(made) != 0) {
            state.SkipWithError("axiora-cli new failed");
            return;
        }
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        std::vector<std::string> argv = connection(line.device(), row.path);
        if (row.direction == Direction::Write) {
            argv.insert(argv.end(), {"write", document, "all"});
        } else {
            argv.insert(argv.end(), {"read", "all", "-o", folder.path() + "/backup.pls"});
        }
        const std::string errors = folder.path() + "/command.err";

        const Steady::time_point start = Steady::now();
        bench::Child command = bench::startChild(argv, cliEnvironment(folder), false, errors);
        const int status = bench::waitChild(command);
        const double measuredMs = msSince(start);
        state.SetIterationTime(measuredMs / 1000.0);
        if (status != 0) {
            state.SkipWithError(
                ("axiora-cli ended with " + std::to_string(status) + ": " + contentsOf(errors)).c_str());
            return;
        }
        const double limitMs = limitOf(line, row.path, state);
        state.counters["measured_ms"] = measuredMs;
        state.counters["limit_ms"] = limitMs;
        state.counters["ratio"] = measuredMs / limitMs;
    }
}

// ---- monitoring --------------------------------------------------------------------------------

// Lines the start sequence of both axes prints before the first tick's.
constexpr int kStartLines = 2;

void monitorRow(benchmark::State& state, AccessPath path) {
    for (auto _ : state) {
        bench::ScratchFolder folder;
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        const int lines = kStartLines + monitorTicks + 1;
        std::vector<std::string> argv = connection(line.device(), path);
        argv.insert(argv.end(), {"monitor", "XY", "--count", std::to_string(lines), "--json"});
        const std::string errors = folder.path() + "/monitor.err";
        bench::Child monitor = bench::startChild(argv, cliEnvironment(folder), true, errors);
        if (monitor.pid <= 0) {
            state.SkipWithError("axiora-cli did not start");
            return;
        }
        // The moment of each line, and the tool's CPU time at the first tick's line and the last.
        std::vector<double> moments;
        double firstCpuMs = 0;
        double lastCpuMs = 0;
        const Steady::time_point start = Steady::now();
        for (char c = 0; static_cast<int>(moments.size()) < lines;) {
            pollfd output{monitor.output, POLLIN, 0};
            if (::poll(&output, 1, 5000) <= 0 || ::read(monitor.output, &c, 1) != 1) {
                break;
            }
            if (c != '\n') {
                continue;
            }
            moments.push_back(msSince(start));
            if (static_cast<int>(moments.size()) == kStartLines + 1) {
                firstCpuMs = bench::processCpuMs(monitor.pid);
            }
            if (static_cast<int>(moments.size()) == lines) {
                lastCpuMs = bench::processCpuMs(monitor.pid);
            }
        }
        const int status = bench::waitChild(monitor);
        if (status != 0 || static_cast<int>(moments.size()) < lines) {
            state.SkipWithError(
                ("axiora-cli monitor ended with " + std::to_string(status) + ": " + contentsOf(errors))
                    .c_str());
            return;
        }
        const double spanMs = moments.back() - moments[kStartLines];
        double spreadMs = 0;
        for (std::size_t i = kStartLines + 1; i < moments.size(); ++i) {
            spreadMs = std::max(spreadMs, std::abs(moments[i] - moments[i - 1] - 200.0));
        }
        state.SetIterationTime(spanMs / 1000.0);
        state.counters["ticks"] = monitorTicks;
        state.counters["period_ms"] = spanMs / monitorTicks;
        state.counters["period_spread_ms"] = spreadMs;
        state.counters["cpu_share_percent"] = 100.0 * (lastCpuMs - firstCpuMs) / spanMs;
        state.counters["cpu_per_tick_us"] = 1000.0 * (lastCpuMs - firstCpuMs) / monitorTicks;
        line.finish();
    }
}

// ---- the rows ----------------------------------------------------------------------------------

const char* itemName(TransferItem item) {
    switch (item) {
        case TransferItem::XParameters:
            return "XParameters";
        case TransferItem::YParameters:
            return "YParameters";
        case TransferItem::XPositions:
            return "XPositions";
        case TransferItem::YPositions:
            return "YPositions";
        case TransferItem::Speeds:
            break;
    }
    return "Speeds";
}

const char* pathName(AccessPath path) {
    return path == AccessPath::ViaCpu ? "ViaCpu" : "Direct";
}

const char* directionName(Direction direction) {
    return direction == Direction::Write ? "Write" : "Read";
}

void registerRows() {
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        for (const Direction direction : {Direction::Write, Direction::Read}) {
            const ItemRow row{PortAdapter::System, TransferItem::XPositions, path, direction, true};
            const std::string name = std::string("ItemLogged/System/") + itemName(row.item) + "/" +
                                     pathName(path) + "/" + directionName(direction);
            benchmark::RegisterBenchmark(name.c_str(), itemRow, row)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const PortAdapter adapter : {PortAdapter::System, PortAdapter::QSerialPort}) {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            for (int i = 0; i < static_cast<int>(kTransferItemCount); ++i) {
                for (const Direction direction : {Direction::Write, Direction::Read}) {
                    const ItemRow row{adapter, static_cast<TransferItem>(i), path, direction};
                    const std::string name =
                        std::string("Item/") + (adapter == PortAdapter::System ? "System/" : "QSerialPort/") +
                        itemName(row.item) + "/" + pathName(path) + "/" + directionName(direction);
                    benchmark::RegisterBenchmark(name.c_str(), itemRow, row)
                        ->UseManualTime()
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        for (const Direction direction : {Direction::Write, Direction::Read}) {
            const std::string name = std::string("Command/") +
                                     (direction == Direction::Write ? "WriteAll/" : "ReadAll/") +
                                     pathName(path);
            benchmark::RegisterBenchmark(name.c_str(), commandRow, CommandRow{direction, path})
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        benchmark::RegisterBenchmark((std::string("Monitor/XY/") + pathName(path)).c_str(), monitorRow, path)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    if (!axiora::bench::preloadUartShim(argc, argv)) {
        std::fprintf(stderr, "line_rate_qtbench: the transmit queue stand-in %s cannot be preloaded\n",
                     axiora::bench::uartShim().c_str());
        return 1;
    }
    // Own options first: --smoke (a few short rows) and --monitor-ticks=N.
    std::vector<char*> arguments;
    std::string smokeFilter;
    bool keepProcessorsAwake = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--processors-may-sleep") {
            keepProcessorsAwake = false;
        } else if (argument == "--smoke") {
            axiora::monitorTicks = 3;
            // A direct write at 9600 completes only with the stand-in in place: its data phase's ACK comes
            // after the 100 ms it is waited for, counted from a write that did not last its line time.
            smokeFilter =
                "--benchmark_filter=Item/System/XParameters/ViaCpu|Item/System/XParameters/Direct/Write|"
                "Monitor/XY/ViaCpu";
        } else if (argument.starts_with("--monitor-ticks=")) {
            axiora::monitorTicks = std::max(1, std::atoi(argv[i] + std::strlen("--monitor-ticks=")));
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (!smokeFilter.empty()) {
        arguments.push_back(smokeFilter.data());
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QCoreApplication app(count, arguments.data());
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
