// Speed through a serial device server: every transfer item, both paths, both directions, through
// ser2net on 127.0.0.1 (a Telnet RFC 2217 accepter, and a raw TCP one) in front of axiora-sim in
// line-rate mode on its pseudo-terminal; and one read of every item from 1 and from 8 such modules at
// once with axiora-cli, one --device each.
//
// The limit of an item is its line limit (sim/line_limit.h, from the simulator's trace: the least
// time its exchanges take on the paced line) plus, for each exchange, the round trip of a byte over
// TCP on 127.0.0.1 (measured here, the median of 1000: the network's share that no program can
// avoid). ratio = measured / limit; the goal is at most 1.02. The item's port is opened (connection
// and, on rfc2217, the Telnet negotiation) and closed inside the measured time.
// Of the parallel rows, ratio_to_one is the time of the 8 modules over the time of 1.
//
//   device_server_qtbench                                  every row (about 6 minutes)
//   device_server_qtbench --benchmark_filter='Item/Rfc2217/'   the items through the Telnet accepter
//   device_server_qtbench --benchmark_filter=Parallel      the parallel reads
//   device_server_qtbench --smoke                          a few short rows (CI)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "interfaces/clock.h"
#include "line/device_server.h"
#include "line/paced_line.h"
#include "line/processes.h"
#include "line/processors_awake.h"
#include "line/traced_exchanges.h"
#include "platform/qt/qt_serial_port.h"
#include "records/shared_records.h"
#include "sim/line_limit.h"
#include "support/null_doubles.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

using Steady = std::chrono::steady_clock;

using bench::kTurnaroundMs;
using bench::msSince;
using bench::paceOf;

double roundTripMs = 0;

struct ItemRow {
    bool telnet;
    TransferItem item;
    AccessPath path;
    Direction direction;
};

void itemRow(benchmark::State& state, ItemRow row) {
    for (auto _ : state) {
        bench::LineSimulator line(kTurnaroundMs);
        if (!line.running()) {
            state.SkipWithError("axiora-sim did not start");
            return;
        }
        bench::DeviceServer server({line.device()}, row.telnet,
                                   row.path == AccessPath::ViaCpu ? 38400 : 9600);
        if (!server.running()) {
            state.SkipWithError("ser2net did not start");
            return;
        }
        QtSerialPortFactory ports;
        ports.setDeviceOverride(QString::fromStdString(server.addresses().front()));
        // A server that has served before, as one in a cabinet has: a fresh ser2net's first
        // connection costs it some milliseconds of its own, and so does one that comes within a few
        // milliseconds of the last one's end (it is still closing its device).
        if (std::unique_ptr<SerialPort> warm = ports.createPort(); !warm->open("COM1", LineSettings{})) {
            state.SkipWithError("the device server did not open");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
        const bool completed = row.direction == Direction::Write
                                   ? transmitItem(row.item, Variant::Batch, environment, progress).completed()
                                   : receiveItem(row.item, Variant::Batch, environment, progress).completed();
        const double measuredMs = msSince(start);
        state.SetIterationTime(measuredMs / 1000.0);
        if (!completed || messages.shown != 0) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        std::istringstream trace(line.finish());
        const std::vector<sim::LineExchange> traced = bench::tracedExchanges(trace);
        const double lineLimitMs = sim::lineLimitMs(traced, paceOf(row.path));
        const double limitMs = lineLimitMs + static_cast<double>(traced.size()) * roundTripMs;
        state.counters["exchanges"] = static_cast<double>(traced.size());
        state.counters["measured_ms"] = measuredMs;
        state.counters["line_limit_ms"] = lineLimitMs;
        state.counters["round_trip_ms"] = roundTripMs;
        state.counters["limit_ms"] = limitMs;
        state.counters["ratio"] = measuredMs / limitMs;
    }
}

// How long axiora-cli takes to read every item from `modules` modules at once.
struct ParallelRow {
    int modules;
    AccessPath path;
};

double oneModuleMs[2] = {0, 0};

void parallelRow(benchmark::State& state, ParallelRow row) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<bench::LineSimulator>> lines;
        std::vector<std::string> devices;
        for (int i = 0; i < row.modules; ++i) {
            lines.push_back(std::make_unique<bench::LineSimulator>(kTurnaroundMs));
            if (!lines.back()->running()) {
                state.SkipWithError("axiora-sim did not start");
                return;
            }
            devices.push_back(lines.back()->device());
        }
        bench::DeviceServer server(devices, true);
        // Each accepter warmed up once, as for the items.
        QtSerialPortFactory warmPorts;
        for (const std::string& address : server.addresses()) {
            warmPorts.setDeviceOverride(QString::fromStdString(address));
            if (std::unique_ptr<SerialPort> warm = warmPorts.createPort();
                !warm->open("COM1", LineSettings{})) {
                state.SkipWithError("a device server did not open");
                return;
            }
        }
        if (!server.running()) {
            state.SkipWithError("ser2net did not start");
            return;
        }
        bench::ScratchFolder folder;
        std::vector<std::string> argv{bench::cliProgram()};
        for (const std::string& address : server.addresses()) {
            argv.insert(argv.end(), {"--device", address});
        }
        if (row.path == AccessPath::ViaCpu) {
            argv.insert(argv.end(), {"--path", "cpu"});
        }
        argv.insert(argv.end(), {"read", "all", "-o", folder.path() + "/{device}.pls"});
        const std::vector<std::string> environment{"LD_PRELOAD=", "HOME=" + folder.path(),
                                                   "XDG_CONFIG_HOME=" + folder.path() + "/.config"};
        const Steady::time_point start = Steady::now();
        bench::Child command = bench::startChild(argv, environment, false, folder.path() + "/read.err");
        const int status = bench::waitChild(command);
        const double measuredMs = msSince(start);
        state.SetIterationTime(measuredMs / 1000.0);
        if (status != 0) {
            std::ifstream errors(folder.path() + "/read.err");
            std::stringstream text;
            text << errors.rdbuf();
            state.SkipWithError(
                ("axiora-cli ended with " + std::to_string(status) + ": " + text.str()).c_str());
            return;
        }
        double& one = oneModuleMs[row.path == AccessPath::ViaCpu ? 1 : 0];
        if (row.modules == 1) {
            one = measuredMs;
        }
        state.counters["modules"] = row.modules;
        state.counters["measured_ms"] = measuredMs;
        if (one > 0) {
            state.counters["ratio_to_one"] = measuredMs / one;
        }
    }
}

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

template <typename Row>
void registerRow(const std::string& name, void (*run)(benchmark::State&, Row), Row row) {
    benchmark::RegisterBenchmark(name.c_str(), run, row)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

void registerRows() {
    for (const bool telnet : {true, false}) {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            for (int i = 0; i < static_cast<int>(kTransferItemCount); ++i) {
                for (const Direction direction : {Direction::Write, Direction::Read}) {
                    const ItemRow row{telnet, static_cast<TransferItem>(i), path, direction};
                    registerRow(std::string("Item/") + (telnet ? "Rfc2217/" : "RawTcp/") +
                                    itemName(row.item) + "/" + pathName(path) + "/" +
                                    (direction == Direction::Write ? "Write" : "Read"),
                                itemRow, row);
                }
            }
        }
    }
    for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
        for (const int modules : {1, 8}) {
            registerRow(std::string("Parallel/ReadAll/") + pathName(path) + "/" + std::to_string(modules),
                        parallelRow, ParallelRow{modules, path});
        }
    }
}

}  // namespace
}  // namespace axiora

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    std::string smokeFilter;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smokeFilter =
                "--benchmark_filter=Item/(Rfc2217|RawTcp)/XParameters/ViaCpu|Parallel/ReadAll/ViaCpu/1/";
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
    // As the line-rate benchmark: the processors kept out of their deep idle states while it runs.
    const axiora::bench::ProcessorsAwake awake;
    benchmark::AddCustomContext("processors_awake", awake.held() ? "yes" : "no");
    axiora::roundTripMs = axiora::bench::loopbackRoundTripMs();
    benchmark::AddCustomContext("loopback_round_trip_ms", std::to_string(axiora::roundTripMs));
    axiora::registerRows();
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
