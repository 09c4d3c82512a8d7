// What a full position-table write costs the program itself: the 94 via-CPU blocks or the 47
// two-phase direct blocks, framed, written, answered by the in-process simulated module with no line
// delay, and checked. Time passes on a clock of the benchmark's own, so the silence that ends a
// direct reply costs no real time; the CPU time per write is then the program's whole overhead.
// The counter line_ms gives, for comparison, the least time the same write takes on the real line:
// every byte of its requests and replies at the path's baud rate, ten bits a byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "data/module_images.h"
#include "interfaces/clock.h"
#include "interfaces/progress_owner.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/null_doubles.h"
#include "support/virtual_clock.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

PositionTable sampleTable() {
    PositionTable table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        table[n].flags = kStepValid;
        table[n].address = static_cast<std::uint32_t>(n * 1000);
        table[n].speedNumber = static_cast<std::uint8_t>(n % 128);
        table[n].dwell = static_cast<std::uint16_t>(n);
    }
    return table;
}

// Counts the bytes that cross the line in either direction.
class CountingPort final : public SerialPort {
  public:
    CountingPort(std::unique_ptr<SerialPort> port, std::uint64_t& bytes)
        : port_(std::move(port)), bytes_(bytes) {}
    bool open(const std::string& deviceName, const LineSettings& settings) override {
        return port_->open(deviceName, settings);
    }
    void close() override { port_->close(); }
    bool isOpen() const override { return port_->isOpen(); }
    void discardTransmit() override { port_->discardTransmit(); }
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override {
        bytes_ += bytes.size();
        return port_->write(bytes, waitMs);
    }
    ByteResult readByte(std::uint32_t waitMs) override {
        const ByteResult result = port_->readByte(waitMs);
        bytes_ += result.status == ByteStatus::Byte ? 1 : 0;
        return result;
    }

  private:
    std::unique_ptr<SerialPort> port_;
    std::uint64_t& bytes_;
};

class CountingPorts final : public SerialPortFactory {
  public:
    explicit CountingPorts(SerialPortFactory& ports) : ports_(ports) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<CountingPort>(ports_.createPort(), bytes);
    }
    std::uint64_t bytes = 0;

  private:
    SerialPortFactory& ports_;
};

struct Setup {
    explicit Setup(AccessPath path) : simulated(sim::SimConfig{}, clock), ports(simulated) {
        records.model.accessPath = path;
        records.model.moduleKind = 1;
        records.comm.baudIndex = path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
    }
    bool writeOnce(const PositionTable& table) {
        return transmitPositionTable(Axis::X, table, Variant::Batch, environment, progress).completed();
    }
    double lineMsPerWrite(int writes) const {
        const double baud = 300 << records.comm.baudIndex;
        return static_cast<double>(ports.bytes) * 10.0 * 1000.0 / baud / writes;
    }

    test::VirtualClock clock;
    sim::SimulatedPortFactory simulated;
    CountingPorts ports;
    SharedRecords records;
    test::CountingMessages messages;
    test::NullProgress progress;
    TransferEnvironment environment{records, ports, clock, messages};
};

void positionTableWrite(benchmark::State& state, AccessPath path) {
    const PositionTable table = sampleTable();
    Setup setup(path);
    int writes = 0;
    for (auto _ : state) {
        if (!setup.writeOnce(table)) {
            state.SkipWithError("the write did not complete");
            break;
        }
        ++writes;
    }
    if (writes > 0) {
        state.counters["line_ms"] = setup.lineMsPerWrite(writes);
    }
    state.counters["messages"] = setup.messages.shown;
}

void BM_PositionTableWriteViaCpu(benchmark::State& state) {
    positionTableWrite(state, AccessPath::ViaCpu);
}
void BM_PositionTableWriteDirect(benchmark::State& state) {
    positionTableWrite(state, AccessPath::Direct);
}

BENCHMARK(BM_PositionTableWriteViaCpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PositionTableWriteDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace axiora
