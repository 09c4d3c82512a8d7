// Every transfer (five areas x two paths x two directions) against the simulated module in its
// line-rate mode, at 9600 and at 38400 baud with a fixed turnaround, in real time. Each row reports
// the time the transfer took and the least time the same exchanges can take on that line:
//
//   limit = (bytes written + bytes the module sent) x 10 bits / baud      (8 data bits, 1 stop bit)
//         + one turnaround a request                                     (the module's reply delay)
//         + 50 ms for every direct block reply shorter than 130 bytes     (the silence that ends it)
//
// and their ratio (goal: at most 1.02). The module's reply lengths come from the same requests played
// to a simulator of its own.
//
// The simulated line delivers each byte at a whole millisecond, so every reply ends up to 1 ms late
// on it. To tell that apart from the program's own cost, each row also runs the same transfer on a
// clock of its own that passes only when the program waits (paced_ms: the line as the simulator paces
// it, with no CPU time at all): measured_ms / paced_ms is then the program's share, paced_ms /
// limit_ms the simulator's rounding. A whole run takes about two minutes; the rows are named
// LineRate/<item>/<path>/<direction>/<baud>, so --benchmark_filter picks some (CI runs the 38400 baud
// parameter rows only). The LineRateLogged rows run the position data transfers with the
// communication log recording every request and reply, as the program does while its log is kept.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/clock.h"
#include "interfaces/progress_owner.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "serial/comm_log.h"
#include "serial/serial_link.h"
#include "serial/traffic_recorder.h"
#include "sim/simulated_port.h"
#include "sim/simulator.h"
#include "support/null_doubles.h"
#include "support/virtual_clock.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kTurnaroundMs = 3;
constexpr double kBitsPerCharacter = 10.0;
constexpr double kSilenceMs = 50.0;
constexpr std::size_t kBlockReplyLimit = 130;

// The program's requests, as written.
class RecordingPort final : public SerialPort {
  public:
    RecordingPort(std::unique_ptr<SerialPort> inner, std::vector<Bytes>& writes)
        : inner_(std::move(inner)), writes_(writes) {}
    bool open(const std::string& name, const LineSettings& settings) override {
        return inner_->open(name, settings);
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    void discardTransmit() override { inner_->discardTransmit(); }
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override {
        writes_.emplace_back(bytes.begin(), bytes.end());
        return inner_->write(bytes, waitMs);
    }
    ByteResult readByte(std::uint32_t waitMs) override { return inner_->readByte(waitMs); }

  private:
    std::unique_ptr<SerialPort> inner_;
    std::vector<Bytes>& writes_;
};

class RecordingPorts final : public SerialPortFactory {
  public:
    explicit RecordingPorts(SerialPortFactory& inner) : inner_(inner) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<RecordingPort>(inner_.createPort(), writes);
    }
    std::vector<Bytes> writes;

  private:
    SerialPortFactory& inner_;
};

sim::SimConfig moduleConfig(int baud, bool lineRate) {
    sim::SimConfig config;
    config.moduleSlots = {0};
    config.sampleData = true;
    config.lineRate = lineRate;
    config.baud = baud;
    config.turnaroundMs = kTurnaroundMs;
    return config;
}

bool isDirectBlockRead(const Bytes& request) {
    if (request.size() < 6 || request[0] != ENQ || request[1] != 0x11) {
        return false;
    }
    const std::string address(request.begin() + 2, request.begin() + 6);
    return address != "FE00" && address != "FF00" && address != "FDAA";
}

// The least time the requests and their replies take on the line, in ms.
double lineLimitMs(const std::vector<Bytes>& requests, int baud) {
    sim::Simulator replay(moduleConfig(baud, false));
    double characters = 0;
    double waitsMs = 0;
    std::uint64_t now = 0;
    for (const Bytes& request : requests) {
        const std::size_t reply = replay.receive(request, now, LineSettings{}).size();
        now += 10;
        characters += static_cast<double>(request.size() + reply);
        waitsMs += kTurnaroundMs;
        if (isDirectBlockRead(request) && reply < kBlockReplyLimit) {
            waitsMs += kSilenceMs;
        }
    }
    return characters * kBitsPerCharacter * 1000.0 / baud + waitsMs;
}

struct Row {
    TransferItem item;
    AccessPath path;
    Direction direction;
    int baud;
    bool logged = false;  // the communication log records the transfer
};

// One transfer of the row on the simulated module paced on `clock`: whether it completed, with the
// requests written.
bool transfer(const Row& row, Clock& clock, std::vector<Bytes>& requests) {
    sim::SimulatedPortFactory module(moduleConfig(row.baud, true), clock);
    RecordingPorts recorded(module);
    TrafficRecorder recorder(clock.tickMs());
    CommLog log;
    recorder.addSink(log);
    ObservedPortFactory observed(recorded, recorder);
    SerialPortFactory& ports = row.logged ? static_cast<SerialPortFactory&>(observed) : recorded;
    SharedRecords records;
    records.model.accessPath = row.path;
    records.model.slot = 0;
    records.model.moduleKind = 1;
    records.model.onlineSelected = true;
    records.comm.baudIndex = row.baud == 38400 ? kCpuBaudIndex : kDirectBaudIndex;
    test::CountingMessages messages;
    test::NullProgress progress;
    TransferEnvironment environment{records, ports, clock, messages};
    const bool completed = row.direction == Direction::Write
                               ? transmitItem(row.item, Variant::Batch, environment, progress)
                               : receiveItem(row.item, Variant::Batch, environment, progress);
    requests = std::move(recorded.writes);
    benchmark::DoNotOptimize(log.size());
    return completed && messages.shown == 0 && (!row.logged || log.size() > requests.size());
}

void lineRate(benchmark::State& state, Row row) {
    SystemClock clock;
    double measuredMs = 0;
    double limitMs = 0;
    double pacedMs = 0;
    double bytes = 0;
    for (auto _ : state) {
        std::vector<Bytes> requests;
        const auto start = std::chrono::steady_clock::now();
        const bool completed = transfer(row, clock, requests);
        const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        if (!completed) {
            state.SkipWithError("the transfer did not complete");
            return;
        }
        measuredMs += took * 1000.0;
        limitMs += lineLimitMs(requests, row.baud);
        for (const Bytes& request : requests) {
            bytes += static_cast<double>(request.size());
        }
        test::VirtualClock paced;
        if (!transfer(row, paced, requests)) {
            state.SkipWithError("the transfer did not complete on the paced clock");
            return;
        }
        pacedMs += paced.tickMs();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["measured_ms"] = measuredMs / runs;
    state.counters["limit_ms"] = limitMs / runs;
    state.counters["ratio"] = measuredMs / limitMs;
    state.counters["paced_ms"] = pacedMs / runs;
    state.counters["measured_to_paced"] = measuredMs / pacedMs;
    state.counters["bytes_written"] = bytes / runs;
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

const bool kRegistered = [] {
    for (const int baud : {9600, 38400}) {
        for (int i = 0; i < static_cast<int>(kTransferItemCount); ++i) {
            for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
                for (const Direction direction : {Direction::Write, Direction::Read}) {
                    const Row row{static_cast<TransferItem>(i), path, direction, baud};
                    const std::string name = std::string("LineRate/") + itemName(row.item) +
                                             (path == AccessPath::ViaCpu ? "/ViaCpu" : "/Direct") +
                                             (direction == Direction::Write ? "/Write/" : "/Read/") +
                                             std::to_string(baud);
                    benchmark::RegisterBenchmark(name.c_str(), lineRate, row)
                        ->UseManualTime()
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    }
    // With the communication log recording.
    for (const int baud : {9600, 38400}) {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            for (const Direction direction : {Direction::Write, Direction::Read}) {
                const Row row{TransferItem::XPositions, path, direction, baud, true};
                const std::string name = std::string("LineRateLogged/XPositions") +
                                         (path == AccessPath::ViaCpu ? "/ViaCpu" : "/Direct") +
                                         (direction == Direction::Write ? "/Write/" : "/Read/") +
                                         std::to_string(baud);
                benchmark::RegisterBenchmark(name.c_str(), lineRate, row)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace axiora
