// Every exchange of the program against every fault of the simulated module, as one table each:
// the transfers (five areas x two paths x two directions) with a fault at their first, a middle and
// their last block (on a direct write: at the header or the data phase), and the status exchanges of
// monitoring (both axes, both paths) at the start and in a tick, and the 23 operation commands (both
// paths) at their own exchange, at the data phase of a direct one, and at the status exchange that
// precedes each. Beside the tables: the line at its real speed (every transfer on a line paced at 9600
// and 38400 baud, held against the least time its exchanges take there), and the rule that a late
// reply is not taken for the answer to the next request.
//
// The faults: no reply, a NAK, stray bytes before the reply, a reply cut in half, a reply without its
// EOT, a reply whose body is line noise, and bytes so slow that the reader's limits are just kept,
// just missed by one byte wait, or just missed by the overall limit. Which of those a reply survives
// follows from the readers' limits (1000 ms a byte and 3000 ms in all up to EOT; 100 ms for an ACK;
// 50 ms of silence and 4000 ms in all for a block; 1000 ms a byte and 4000 ms for a fixed length)
// and the length of the reply; ReaderTiming below works the gaps out.
//
// Each cell asserts the messages the program shows and their order, whether the operation
// completed, the NAK flag, that no exchange waits longer than its reader's limits, that a failed
// read leaves the data set exactly as it was (and a write never changes it), that a completed one
// brings the module's data, and that the next operation on the line reads its own replies, not the
// leftovers of the broken one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "interfaces/monitor_timer.h"
#include "module/command_handler.h"
#include "module/command_table.h"
#include "monitor/axis_monitor.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/reply_checks.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "sim/line_limit.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/monitor_wiring.h"
#include "support/null_doubles.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"
#include "transfer/transfer_items.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// ---- The faults ---------------------------------------------------------------------------------

enum class LineFault {
    NoReply,
    Nak,
    Stray,
    Cut,
    NoEot,
    Garbage,
    SlowInside,
    SlowPastByteWait,
    SlowPastOverall
};

constexpr std::array kLineFaults{
    LineFault::NoReply,        LineFault::Nak,     LineFault::Stray,      LineFault::Cut,
    LineFault::NoEot,          LineFault::Garbage, LineFault::SlowInside, LineFault::SlowPastByteWait,
    LineFault::SlowPastOverall};

const char* nameOf(LineFault fault) {
    switch (fault) {
        case LineFault::NoReply:
            return "no reply";
        case LineFault::Nak:
            return "NAK";
        case LineFault::Stray:
            return "stray bytes";
        case LineFault::Cut:
            return "cut reply";
        case LineFault::NoEot:
            return "missing EOT";
        case LineFault::Garbage:
            return "garbage";
        case LineFault::SlowInside:
            return "slow, just inside the limits";
        case LineFault::SlowPastByteWait:
            return "slow, just past the byte wait";
        case LineFault::SlowPastOverall:
            return "slow, just past the overall limit";
    }
    return "?";
}

// ---- The readers' limits and what a slow reply does to them ---------------------------------------

enum class Reader { ToEot, Ack, Block, Count };

struct ReaderLimits {
    std::uint32_t firstWaitMs;  // for the first byte (both waits of ReadAck and ReadBlock together)
    std::uint32_t laterWaitMs;  // for each later byte (ReadBlock: the silence that ends the reply)
    std::uint32_t overallMs;
};

ReaderLimits limitsOf(Reader reader) {
    switch (reader) {
        case Reader::ToEot:
            return {1000, 1000, 3000};
        case Reader::Ack:
            return {100, 0, 4000};
        case Reader::Block:
            return {100, 50, 4000};
        case Reader::Count:
            break;
    }
    return {1000, 1000, 4000};
}

// The longest a reader may keep the program waiting: its overall limit and one more byte wait.
std::uint64_t longestWaitMs(Reader reader) {
    const ReaderLimits limits = limitsOf(reader);
    return limits.overallMs + std::max(limits.firstWaitMs, limits.laterWaitMs);
}

// Which reader takes the reply of a request, by the request's shape.
Reader readerFor(const Bytes& request) {
    if (request.empty() || request[0] == STX) {
        return Reader::ToEot;
    }
    if (request[0] != ENQ || request.size() < 6) {
        return Reader::Ack;  // a direct data phase
    }
    if (request[1] != 0x11) {
        return Reader::Ack;  // a write header or a command header
    }
    const std::string address(request.begin() + 2, request.begin() + 6);
    return address == "FE00" || address == "FF00" || address == "FDAA" ? Reader::Count : Reader::Block;
}

// A reply of n bytes whose bytes come g ms apart (the first g ms after the request). The reader keeps
// m of them and checks its overall limit after c of them; it ends in time when g is within its byte
// waits and c x g stays under the overall limit.
struct ReaderShape {
    std::size_t kept;     // m
    std::size_t checked;  // c
};

ReaderShape shapeOf(Reader reader, std::size_t n) {
    switch (reader) {
        case Reader::ToEot:  // the EOT ends the reply before the limit is checked again
            return {n, n - 1};
        case Reader::Ack:
            return {1, 0};
        case Reader::Block:  // the 130th byte ends the reply at once; fewer are each checked
            return {std::min<std::size_t>(n, 130), n >= 130 ? 129 : n};
        case Reader::Count:
            return {n, n - 1};
    }
    throw std::logic_error("a reader without a reply shape");
}

struct ReaderTiming {
    std::size_t kept = 0;     // m
    std::size_t checked = 0;  // c
    std::uint32_t waitBoundMs;
    std::uint32_t overallMs;

    ReaderTiming(Reader reader, std::size_t n) {
        const ReaderLimits limits = limitsOf(reader);
        const ReaderShape shape = shapeOf(reader, n);
        kept = shape.kept;
        checked = shape.checked;
        waitBoundMs = kept > 1 ? std::min(limits.firstWaitMs, limits.laterWaitMs) : limits.firstWaitMs;
        overallMs = limits.overallMs;
    }

    // The widest gap with which the reply still ends in time.
    std::uint32_t insideGapMs() const {
        if (checked == 0) {
            return waitBoundMs;
        }
        return std::min<std::uint32_t>(waitBoundMs, static_cast<std::uint32_t>((overallMs - 1) / checked));
    }

    // The gap of a slow fault; none where the fault cannot be made (the overall limit cannot be
    // passed with bytes that each come within the byte wait).
    std::optional<std::uint32_t> gapFor(LineFault fault) const {
        switch (fault) {
            case LineFault::SlowInside:
                return insideGapMs();
            case LineFault::SlowPastByteWait:
                return waitBoundMs + 1;
            case LineFault::SlowPastOverall:
                if (insideGapMs() < waitBoundMs) {
                    return insideGapMs() + 1;
                }
                return std::nullopt;
            default:
                return 0;
        }
    }
};

// What a fault does to one exchange, whatever operation it belongs to.
enum class Effect {
    Survives,        // the reply still serves (the readers drop stray bytes; noise is taken as data)
    Missing,         // no usable reply: the reader failed or the reply was short
    MissingTimeOut,  // the same, after the reader's own "A time-out error occurred"
    Refused,         // a NAK
};

Effect effectOf(LineFault fault, Reader reader) {
    switch (fault) {
        case LineFault::NoReply:
        case LineFault::Cut:
        case LineFault::SlowPastByteWait:
            return Effect::Missing;
        case LineFault::Nak:
            return Effect::Refused;
        case LineFault::NoEot:
            return reader == Reader::ToEot ? Effect::Missing : Effect::Survives;
        case LineFault::Stray:
        case LineFault::Garbage:
        case LineFault::SlowInside:
            return Effect::Survives;
        case LineFault::SlowPastOverall:
            return Effect::MissingTimeOut;
    }
    return Effect::Survives;
}

sim::Fault simFault(LineFault fault, std::uint32_t gapMs) {
    switch (fault) {
        case LineFault::NoReply:
            return {sim::FaultKind::NoReply, 0};
        case LineFault::Nak:
            return {sim::FaultKind::Nak, '4'};
        case LineFault::Stray:
            return {sim::FaultKind::Stray, 3};
        case LineFault::Cut:
            return {sim::FaultKind::Cut, 0};
        case LineFault::NoEot:
            return {sim::FaultKind::NoEot, 0};
        case LineFault::Garbage:
            return {sim::FaultKind::Garbage, 0};
        case LineFault::SlowInside:
        case LineFault::SlowPastByteWait:
        case LineFault::SlowPastOverall:
            break;
    }
    return {sim::FaultKind::Slow, static_cast<int>(gapMs)};
}

// How long a reply of n bytes, g ms apart, may keep the line busy.
std::uint64_t quietAfter(std::size_t n, std::uint32_t gapMs) {
    return std::uint64_t{n + 1} * gapMs + 1000;
}

std::string textOf(TextId id) {
    return std::string(text(id));
}

// ---- The line: the simulated module, and a record of every request written to it ----------------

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

sim::SimConfig moduleConfig() {
    sim::SimConfig config;
    config.moduleSlots = {0};
    config.sampleData = true;
    return config;
}

class Line final : public SerialPortFactory {
  public:
    explicit Line(test::VirtualClock& clock) : sim_(moduleConfig(), clock) {}
    std::unique_ptr<SerialPort> createPort() override {
        return std::make_unique<RecordingPort>(sim_.createPort(), writes);
    }
    sim::Simulator& simulator() { return sim_.simulator(); }
    sim::ModuleMemory& memory() { return sim_.simulator().plc().moduleInSlot(0)->memory(); }
    void strike(std::uint64_t requestNumber, const sim::Fault& fault) {
        sim::FaultRule rule;
        rule.requestNumber = requestNumber;
        rule.times = 1;
        rule.fault = fault;
        sim_.simulator().faults().add(rule);
    }

    std::vector<Bytes> writes;

  private:
    sim::SimulatedPortFactory sim_;
};

// The length of the reply to each request, as a sound module gives it: the requests played again on
// a simulator of their own.
std::vector<sim::LineExchange> replayed(const std::vector<Bytes>& requests) {
    sim::Simulator replay(moduleConfig());
    std::vector<sim::LineExchange> exchanges;
    double now = 0;
    for (const Bytes& request : requests) {
        sim::LineExchange exchange{request, {}};
        for (const sim::TimedByte& byte : replay.receive(request, now, LineSettings{})) {
            exchange.reply.push_back(byte.byte);
        }
        exchanges.push_back(std::move(exchange));
        now += 10;
    }
    return exchanges;
}

std::vector<std::size_t> replyLengths(const std::vector<Bytes>& requests) {
    std::vector<std::size_t> lengths;
    for (const sim::LineExchange& exchange : replayed(requests)) {
        lengths.push_back(exchange.reply.size());
    }
    return lengths;
}

// ---- Transfers --------------------------------------------------------------------------------------

// Every byte of the data set differs from the module's sample data, so a read that completes shows.
AxisDataSet patternedDataSet() {
    AxisDataSet data{};
    std::uint8_t value = 0x3B;
    for (std::uint8_t& b : dataSetBytes(data)) {
        value = static_cast<std::uint8_t>(value * 5 + 17);
        b = value;
    }
    return data;
}

Bytes bytesOf(const AxisDataSet& data) {
    const auto span = dataSetBytes(data);
    return {span.begin(), span.end()};
}

Bytes imageOf(TransferItem item, const AxisDataSet& data) {
    const TransferArea& area = transferArea(item);
    switch (area.kind) {
        case DataKind::Parameters: {
            const ParameterImage image = packParameters(data.params(area.axis));
            return {image.begin(), image.end()};
        }
        case DataKind::Positions: {
            const PositionImage image = packPositionTable(data.steps(area.axis));
            return {image.begin(), image.end()};
        }
        case DataKind::Speeds:
            break;
    }
    const SpeedImage image = packSpeedTable(data.speeds);
    return {image.begin(), image.end()};
}

Bytes moduleImage(Line& line, TransferItem item) {
    const TransferArea& area = transferArea(item);
    const auto bytes = line.memory().bytes(area.memory);
    return {bytes.begin(), bytes.begin() + area.imageLength};
}

struct TransferRig {
    explicit TransferRig(AccessPath path) {
        records.model.accessPath = path;
        records.model.slot = 0;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        records.data = patternedDataSet();
    }

    TransferOutcome run(TransferItem item, Direction direction, Variant variant) {
        return direction == Direction::Write ? transmitItem(item, variant, environment, progress)
                                             : receiveItem(item, variant, environment, progress);
    }

    test::VirtualClock clock;
    Line line{clock};
    test::MessageRecorder messages;
    SharedRecords records;
    test::NullProgress progress;
    TransferEnvironment environment{records, line, clock, messages};
};

struct TransferCase {
    TransferItem item;
    AccessPath path;
    Direction direction;
    Variant variant;
};

std::string describe(const TransferCase& c) {
    static constexpr const char* kItems[] = {"X parameters", "Y parameters", "X position data",
                                             "Y position data", "speed data"};
    return std::string(kItems[static_cast<int>(c.item)]) +
           (c.path == AccessPath::ViaCpu ? ", via-CPU" : ", direct") +
           (c.direction == Direction::Write ? ", write" : ", read") +
           (c.variant == Variant::Editor ? ", editor" : ", batch");
}

std::vector<TransferCase> transferCases() {
    std::vector<TransferCase> cases;
    for (int i = 0; i < static_cast<int>(kTransferItemCount); ++i) {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            for (const Direction direction : {Direction::Write, Direction::Read}) {
                const auto item = static_cast<TransferItem>(i);
                cases.push_back({item, path, direction, Variant::Editor});
                // The variant decides which check judges each phase of a direct write: both.
                if (path == AccessPath::Direct && direction == Direction::Write) {
                    cases.push_back({item, path, direction, Variant::Batch});
                }
            }
        }
    }
    return cases;
}

// What the transfer must show and leave when request `number` meets the fault.
struct TransferExpectation {
    bool completes = false;
    Texts messages;
    TransferEnd end = TransferEnd::Failed;
    bool refusedByMode = false;  // a NAK judged by CheckNakMode, which stops a batch
    bool timedOut = false;       // the reader gave up at its overall limit
};

TransferExpectation expectTransfer(const TransferCase& c, Effect effect, bool dataPhase) {
    const TransferArea& area = transferArea(c.item);
    const MessageTable& table = messageTable(area.kind);
    const bool viaCpu = c.path == AccessPath::ViaCpu;
    TransferExpectation expected;
    const auto add = [&expected](const MaybeText& id) {
        if (id) {
            expected.messages.push_back(textOf(*id));
        }
    };
    switch (effect) {
        case Effect::Survives:
            expected.completes = true;
            expected.end = TransferEnd::Completed;
            add(forPath(cellOf(table.completion, c.variant, c.direction), viaCpu));
            break;
        case Effect::MissingTimeOut:
            expected.messages.push_back(textOf(TextId::TimeoutError));
            expected.timedOut = true;
            [[fallthrough]];
        case Effect::Missing:
            if (viaCpu) {
                add(cellOf(table.cpuReplyMissing, c.variant, c.direction));
            } else {
                add(cellOf(dataPhase ? table.directDataReplyMissing : table.directReplyMissing, c.variant,
                           c.direction));
            }
            break;
        case Effect::Refused: {
            // Every via-CPU NAK and a direct read's is judged by CheckNakMode; a direct write's phases
            // by the check of their table.
            expected.end = TransferEnd::Nak;
            bool reporting = true;
            if (!viaCpu && c.direction == Direction::Write) {
                const DirectChecks& checks = cellOf(table.directChecks, c.variant, c.direction);
                reporting = (dataPhase ? checks.data : checks.header) == ReplyCheck::Reporting;
            }
            if (reporting) {
                expected.messages.push_back(textOf(TextId::StopModeNak));
                expected.refusedByMode = true;
            }
            break;
        }
    }
    return expected;
}

TEST(FaultMatrix, EveryTransferAgainstEveryFaultAtTheFirstAMiddleAndTheLastBlock) {
    int cells = 0;
    for (const TransferCase& c : transferCases()) {
        SCOPED_TRACE(describe(c));
        const bool directWrite = c.path == AccessPath::Direct && c.direction == Direction::Write;

        // The transfer on a sound line: its requests, its replies' lengths and its time.
        TransferRig sound(c.path);
        const std::uint64_t soundStart = sound.clock.nowMs();
        ASSERT_TRUE(sound.run(c.item, c.direction, c.variant))
            << ::testing::PrintToString(sound.messages.texts());
        const std::uint64_t soundMs = sound.clock.nowMs() - soundStart;
        const std::vector<Bytes> requests = sound.line.writes;
        const std::vector<std::size_t> lengths = replyLengths(requests);
        const int blocks = static_cast<int>(requests.size()) / (directWrite ? 2 : 1);
        ASSERT_EQ(blocks, blockCount(transferArea(c.item), c.path, c.direction));

        std::vector<int> atBlocks{1, (blocks + 1) / 2, blocks};
        atBlocks.erase(std::unique(atBlocks.begin(), atBlocks.end()), atBlocks.end());
        for (const int block : atBlocks) {
            for (const bool dataPhase :
                 directWrite ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
                const std::size_t number = directWrite
                                               ? static_cast<std::size_t>(2 * block - (dataPhase ? 0 : 1))
                                               : static_cast<std::size_t>(block);
                const Bytes& request = requests[number - 1];
                const Reader reader = readerFor(request);
                const ReaderTiming timing(reader, lengths[number - 1]);
                for (const LineFault fault : kLineFaults) {
                    const std::optional<std::uint32_t> gap = timing.gapFor(fault);
                    if (!gap) {
                        continue;
                    }
                    SCOPED_TRACE(std::string("block ") + std::to_string(block) +
                                 (dataPhase ? " data phase" : "") + ", " + nameOf(fault) +
                                 (*gap > 0 ? " (" + std::to_string(*gap) + " ms a byte)" : ""));
                    ++cells;

                    TransferRig rig(c.path);
                    rig.line.strike(number, simFault(fault, *gap));
                    const Bytes dataBefore = bytesOf(rig.records.data);
                    const std::uint64_t start = rig.clock.nowMs();
                    const TransferOutcome outcome = rig.run(c.item, c.direction, c.variant);
                    const bool completed = outcome.completed();
                    const std::uint64_t took = rig.clock.nowMs() - start;

                    const TransferExpectation expected =
                        expectTransfer(c, effectOf(fault, reader), dataPhase);
                    EXPECT_EQ(completed, expected.completes);
                    EXPECT_EQ(rig.messages.texts(), expected.messages);
                    EXPECT_EQ(outcome.end, expected.end);
                    EXPECT_EQ(outcome.refusedByMode(), expected.refusedByMode);
                    EXPECT_EQ(outcome.read.end == ReadEnd::TimedOut, expected.timedOut);
                    EXPECT_LE(took, soundMs + longestWaitMs(reader)) << "waited past the reader's limits";
                    if (!completed || c.direction == Direction::Write) {
                        EXPECT_EQ(bytesOf(rig.records.data), dataBefore) << "the data set changed";
                    }
                    // Noise in a reply's body is taken as data (a reply's block check is not verified);
                    // everything else that completes moved the data whole.
                    if (completed && fault != LineFault::Garbage) {
                        EXPECT_EQ(imageOf(c.item, rig.records.data), moduleImage(rig.line, c.item));
                    }

                    // Once the module has finished sending (a slow reply keeps the half-duplex line
                    // busy after the reader gave up on it), the next transfer gets its own replies.
                    rig.clock.advance(quietAfter(lengths[number - 1], *gap));
                    rig.messages.clear();
                    EXPECT_TRUE(rig.run(TransferItem::XParameters, Direction::Read, Variant::Editor));
                    EXPECT_EQ(rig.messages.texts(), Texts{textOf(TextId::DataReceivingCompleted)});
                    EXPECT_EQ(imageOf(TransferItem::XParameters, rig.records.data),
                              moduleImage(rig.line, TransferItem::XParameters));
                }
            }
        }
    }
    RecordProperty("cells", cells);
    EXPECT_GT(cells, 600);
}

// The line at its real speed is no fault: on a line that paces every byte both ways at 9600 or 38400
// baud (and a module that answers 3 ms after a request has crossed it), every transfer completes, in
// no less than the least time its exchanges take on that line and no more than that plus the
// clock's rounding of each write and each reply to whole milliseconds.
TEST(FaultMatrix, EveryTransferCompletesOnALinePacedAtItsBaudRate) {
    constexpr int kTurnaroundMs = 3;
    for (const TransferCase& c : transferCases()) {
        for (const int baud : {9600, 38400}) {
            SCOPED_TRACE(describe(c) + ", " + std::to_string(baud) + " baud");
            test::VirtualClock clock;
            sim::SimConfig config = moduleConfig();
            config.lineRate = true;
            config.baud = baud;
            config.turnaroundMs = kTurnaroundMs;
            sim::SimulatedPortFactory module(config, clock);
            std::vector<Bytes> requests;
            struct Recording final : SerialPortFactory {
                Recording(SerialPortFactory& inner, std::vector<Bytes>& writes)
                    : inner_(inner), writes_(writes) {}
                std::unique_ptr<SerialPort> createPort() override {
                    return std::make_unique<RecordingPort>(inner_.createPort(), writes_);
                }
                SerialPortFactory& inner_;
                std::vector<Bytes>& writes_;
            } ports(module, requests);
            test::MessageRecorder messages;
            SharedRecords records;
            records.model.accessPath = c.path;
            records.model.moduleKind = 1;
            records.data = patternedDataSet();
            test::NullProgress progress;
            TransferEnvironment environment{records, ports, clock, messages};

            const bool completed =
                (c.direction == Direction::Write ? transmitItem(c.item, c.variant, environment, progress)
                                                 : receiveItem(c.item, c.variant, environment, progress))
                    .completed();
            ASSERT_TRUE(completed) << ::testing::PrintToString(messages.texts());

            const double limitMs =
                sim::lineLimitMs(replayed(requests), {10.0 * 1000.0 / baud, kTurnaroundMs});
            const auto took = static_cast<double>(clock.nowMs());
            EXPECT_GE(took, limitMs - 1e-6) << "faster than the line";
            EXPECT_LE(took, limitMs + 2.0 * static_cast<double>(requests.size()))
                << "limit " << limitMs << " ms";
        }
    }
}

// ---- Monitoring --------------------------------------------------------------------------------------

struct MonitorRig : test::MonitorWiring<Line> {
    explicit MonitorRig(AccessPath path) {
        records.model.accessPath = path;
        records.model.slot = 0;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        monitor.onAxisCheckClicked(Axis::X, true);
        monitor.onAxisCheckClicked(Axis::Y, true);
    }

    // A press of the button or a tick, and how long it kept the program waiting.
    std::uint64_t press() {
        const std::uint64_t start = clock.nowMs();
        monitor.onMonitorButton();
        return clock.nowMs() - start;
    }
    std::uint64_t tick() {
        clock.advance(kMonitorPeriodMs);
        const std::uint64_t start = clock.nowMs();
        monitor.onTimer(kMonitorTimerId);
        return clock.nowMs() - start;
    }
    // Stopped by a failure: a failed start ends monitoring as "Mon Off" does; a failed tick halts it
    // (still on, its timer stopped, the window showing it halted).
    bool halted() const {
        if (records.monitor.idle) {
            return !records.monitor.active && !timer.running && !link.IsOpen();
        }
        return records.monitor.active && !timer.running && monitor.halted();
    }

    Line& line = ports;
};

// Both axes monitored: the start reads X (request 1) then Y (2); the ticks alternate, X first
// (3, 4, 5, 6, ...).
struct MonitorCase {
    AccessPath path;
    Axis axis;
    bool inStart;
    std::uint64_t number;
};

std::vector<MonitorCase> monitorCases() {
    std::vector<MonitorCase> cases;
    for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
        cases.push_back({path, Axis::X, true, 1});
        cases.push_back({path, Axis::Y, true, 2});
        cases.push_back({path, Axis::X, false, 5});
        cases.push_back({path, Axis::Y, false, 6});
    }
    return cases;
}

// What the program shows when exchange `number` meets the fault, as the monitoring's failure table
// says, the next exchanges included.
Texts expectMonitoring(const MonitorCase& c, Effect effect) {
    const Texts writeFailure{textOf(TextId::DataWriteFailure)};
    Texts shown;
    switch (effect) {
        case Effect::Survives:
            return {};
        case Effect::MissingTimeOut:
            shown.push_back(textOf(TextId::TimeoutError));
            [[fallthrough]];
        case Effect::Missing:
            // A time-out under the limit closes the link: the next exchange fails at its write.
            shown.insert(shown.end(), writeFailure.begin(), writeFailure.end());
            return shown;
        case Effect::Refused:
            if (c.path == AccessPath::Direct) {
                shown.push_back("Received NAK from PLC.\n\tError Code : 34");
            }
            shown.push_back(textOf(c.inStart ? TextId::StopModeNak : TextId::NakDetected));
            return shown;
    }
    return shown;
}

TEST(FaultMatrix, EveryStatusExchangeOfMonitoringAgainstEveryFault) {
    int cells = 0;
    for (const MonitorCase& c : monitorCases()) {
        SCOPED_TRACE(std::string(c.path == AccessPath::ViaCpu ? "via-CPU" : "direct") + ", " +
                     axisLetter(c.axis) + " axis, " + (c.inStart ? "at Mon On" : "in a tick"));
        MonitorRig sound(c.path);
        sound.press();
        for (int i = 0; i < 4; ++i) {
            sound.tick();
        }
        ASSERT_TRUE(sound.messages.texts().empty()) << ::testing::PrintToString(sound.messages.texts());
        const Bytes& request = sound.line.writes.at(c.number - 1);
        const Reader reader = readerFor(request);
        ASSERT_EQ(reader, c.path == AccessPath::ViaCpu ? Reader::ToEot : Reader::Count);
        const ReaderTiming timing(reader, replyLengths(sound.line.writes).at(c.number - 1));

        for (const LineFault fault : kLineFaults) {
            const std::optional<std::uint32_t> gap = timing.gapFor(fault);
            if (!gap) {
                continue;
            }
            SCOPED_TRACE(std::string(nameOf(fault)) +
                         (*gap > 0 ? " (" + std::to_string(*gap) + " ms a byte)" : ""));
            ++cells;
            MonitorRig rig(c.path);
            rig.line.strike(c.number, simFault(fault, *gap));
            const Effect effect = effectOf(fault, reader);

            // Mon On, then ticks until monitoring halts or eight have run; no call waits past the
            // limits of the exchanges it runs.
            EXPECT_LE(rig.press(), 2 * longestWaitMs(reader));
            for (int i = 0; i < 8 && rig.records.monitor.idle == false && rig.timer.running; ++i) {
                EXPECT_LE(rig.tick(), longestWaitMs(reader));
            }
            EXPECT_EQ(rig.messages.texts(), expectMonitoring(c, effect));
            switch (effect) {
                case Effect::Survives:
                    EXPECT_FALSE(rig.records.monitor.idle);
                    EXPECT_TRUE(rig.timer.running);
                    EXPECT_EQ(rig.records.monitor.timeoutCount, 0);
                    break;
                case Effect::Missing:
                case Effect::MissingTimeOut:
                    EXPECT_EQ(rig.records.monitor.timeoutCount, 1);
                    // The write failure of the exchange after the time-out ends a start (the X
                    // exchange of a start is followed by the Y one) or halts monitoring.
                    EXPECT_TRUE(rig.halted());
                    break;
                case Effect::Refused:
                    EXPECT_TRUE(rig.halted());
                    break;
            }

            // Mon Off where it runs, then, once the module has finished sending, a fresh Mon On
            // reads both axes cleanly.
            if (rig.records.monitor.idle == false) {
                rig.press();
                EXPECT_TRUE(rig.records.monitor.idle);
                EXPECT_FALSE(rig.link.IsOpen());
            }
            rig.clock.advance(quietAfter(timing.kept + 2, *gap));
            rig.messages.clear();
            rig.press();
            rig.tick();
            rig.tick();
            EXPECT_TRUE(rig.messages.texts().empty()) << ::testing::PrintToString(rig.messages.texts());
            EXPECT_FALSE(rig.records.monitor.idle);
            EXPECT_TRUE(rig.timer.running);
            EXPECT_EQ(rig.xView.field(MonitorField::ErrorMsg), "Normally operating.");
            EXPECT_EQ(rig.yView.field(MonitorField::ErrorMsg), "Normally operating.");
            EXPECT_EQ(rig.xView.field(MonitorField::Position), "0");
        }
    }
    RecordProperty("cells", cells);
    EXPECT_GT(cells, 50);
}

// ---- Leftovers -------------------------------------------------------------------------------------

// The rule behind the cells above, on its own: a reply that starts after its reader gave up, and
// after the next request went out, is not taken as the answer to that request (the next Write first
// lets the line fall quiet for the failed reader's first byte wait).
TEST(FaultMatrix, AReplyLaterThanTheNextRequestIsNotTakenForItsAnswer) {
    test::VirtualClock clock;
    test::ScriptedPortFactory ports(clock);
    test::MessageRecorder messages;
    CommSettings settings;
    CSerialLink link(settings, LinkEnvironment{ports, clock, messages});
    ASSERT_TRUE(link.Open());
    const Bytes request = test::bytesOf(
        "\x05\x11"
        "FE0022"
        "60");

    // The status reply starts 1001 ms after its request: ReadCount has given up at 1000 ms.
    ASSERT_TRUE(link.Write(request));
    ports.line().trickle(clock.nowMs() + 1001, 1001, Bytes{ACK, '0', '1'});
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    EXPECT_FALSE(link.ReadCount(buffer, count, 37));
    EXPECT_EQ(clock.nowMs(), 1000U);

    // The next request: the late ACK comes while the line settles, and the request's own ACK after.
    ASSERT_TRUE(
        link.Write(test::bytesOf("\x05\x13"
                                 "XB4000"
                                 "6A")));
    const std::uint64_t written = clock.nowMs();
    EXPECT_GE(written, 2001U) << "written before the late reply had passed";
    ports.line().at(written + 30, Bytes{NAK, '6'});
    ASSERT_TRUE(link.ReadAck(buffer, count));
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(buffer[0], NAK) << "the late ACK was taken for the answer";
    EXPECT_TRUE(messages.shown.empty());
}

// ---- Operation commands ------------------------------------------------------------------------------

struct CommandRig : MonitorRig {
    CommandRig(AccessPath path, const CommandSpec& spec) : MonitorRig(path) {
        monitor.onCommandAxisClicked(Axis::X, true);
        // A command for a busy axis finds the X axis jogging.
        if (spec.frames.busy == BusyRule::BusyOn) {
            line.simulator().plc().moduleInSlot(0)->axis(Axis::X)->startJog(false, false);
        }
    }
    void run(CommandId id) { runPanelCommand(commandSpec(id).button, fields, context); }

    // Values every field accepts.
    PanelFieldTexts fields{{PanelControl::PresetField, "100"},      {PanelControl::StepNoField, "5"},
                           {PanelControl::OverrideField, "12"},     {PanelControl::TeachNoField, "12"},
                           {PanelControl::TeachPulseField, "5000"}, {PanelControl::SpeedTeachNoField, "5"},
                           {PanelControl::SpeedTeachField, "100"},  {PanelControl::SpeedChangeField, "100"},
                           {PanelControl::InchingField, "7"}};
    CommandContext context{records, link, messages, timer, monitor};
};

enum class CommandStep { Poll, Command, DataPhase };

const char* nameOf(CommandStep step) {
    switch (step) {
        case CommandStep::Poll:
            return "the status exchange before it";
        case CommandStep::Command:
            return "the command";
        case CommandStep::DataPhase:
            break;
    }
    return "its data phase";
}

TEST(FaultMatrix, EveryOperationCommandAgainstEveryFault) {
    int cells = 0;
    for (const CommandSpec& spec : commandTable()) {
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            SCOPED_TRACE(std::string(spec.name) + (path == AccessPath::ViaCpu ? ", via-CPU" : ", direct"));
            // On a sound line: Mon On reads X and Y, then the command reads X and sends itself.
            CommandRig sound(path, spec);
            sound.press();
            const std::size_t before = sound.line.writes.size();
            sound.run(spec.id);
            ASSERT_TRUE(sound.messages.texts().empty()) << ::testing::PrintToString(sound.messages.texts());
            ASSERT_TRUE(sound.timer.running);
            const std::size_t sent = sound.line.writes.size() - before;
            ASSERT_TRUE(sent == 2 || sent == 3) << sent;
            const std::vector<std::size_t> lengths = replyLengths(sound.line.writes);

            std::vector<CommandStep> steps{CommandStep::Poll, CommandStep::Command};
            if (sent == 3) {
                steps.push_back(CommandStep::DataPhase);
            }
            for (const CommandStep step : steps) {
                const std::size_t number = before + 1 + static_cast<std::size_t>(step);
                const Reader reader = readerFor(sound.line.writes[number - 1]);
                const ReaderTiming timing(reader, lengths[number - 1]);
                for (const LineFault fault : kLineFaults) {
                    const std::optional<std::uint32_t> gap = timing.gapFor(fault);
                    if (!gap) {
                        continue;
                    }
                    SCOPED_TRACE(std::string(nameOf(step)) + ", " + nameOf(fault) +
                                 (*gap > 0 ? " (" + std::to_string(*gap) + " ms a byte)" : ""));
                    ++cells;
                    CommandRig rig(path, spec);
                    rig.press();
                    ASSERT_EQ(rig.line.writes.size(), before);
                    rig.line.strike(number, simFault(fault, *gap));
                    // Behind a broken status exchange the module refuses the command: whatever is
                    // left of the status reply, the command must not pass for accepted.
                    if (step == CommandStep::Poll) {
                        rig.line.strike(number + 1, simFault(LineFault::Nak, 0));
                    }
                    const std::uint64_t start = rig.clock.nowMs();
                    rig.run(spec.id);
                    EXPECT_LE(rig.clock.nowMs() - start,
                              2 * longestWaitMs(reader) + longestWaitMs(Reader::Ack));

                    const Effect effect = effectOf(fault, reader);
                    Texts expected;
                    bool halts = false;
                    if (step == CommandStep::Poll) {
                        // The status exchange's failure is monitoring's to report, at its next tick;
                        // the command goes out anyway. Only the lower layers speak (the reader's
                        // time-out, the direct path's NAK code), then the command's refusal. A status
                        // reply slower than its reader's byte wait keeps the line busy for half a
                        // minute: the command's answer cannot come in time, and the command fails
                        // for want of a reply instead.
                        if (effect == Effect::MissingTimeOut) {
                            expected.push_back(textOf(TextId::TimeoutError));
                        }
                        if (effect == Effect::Refused && path == AccessPath::Direct) {
                            expected.push_back("Received NAK from PLC.\n\tError Code : 34");
                        }
                        expected.push_back(textOf(failureText(spec, fault == LineFault::SlowPastByteWait
                                                                        ? ExchangeResult::NoReply
                                                                        : ExchangeResult::Rejected)));
                        halts = true;
                    } else if (effect == Effect::Refused) {
                        expected.push_back(textOf(failureText(spec, ExchangeResult::Rejected)));
                        halts = true;
                    } else if (effect != Effect::Survives) {
                        if (effect == Effect::MissingTimeOut) {
                            expected.push_back(textOf(TextId::TimeoutError));
                        }
                        expected.push_back(textOf(failureText(spec, ExchangeResult::NoReply)));
                        halts = true;
                    }
                    EXPECT_EQ(rig.messages.texts(), expected);
                    EXPECT_EQ(rig.timer.running, !halts);
                    // A failed command halts monitoring, as a failed tick does: still on.
                    EXPECT_FALSE(rig.records.monitor.idle);
                    EXPECT_EQ(rig.monitor.halted(), halts);
                    EXPECT_EQ(rig.halted(), halts);

                    // Mon Off (monitoring still runs, or halted), and once the module has finished
                    // sending, Mon On and a Reset go through cleanly.
                    rig.press();
                    rig.clock.advance(quietAfter(timing.kept + 2, *gap));
                    rig.messages.clear();
                    rig.press();
                    rig.run(CommandId::Res);  // clears what the command may have set off
                    rig.tick();
                    rig.tick();
                    EXPECT_TRUE(rig.messages.texts().empty())
                        << ::testing::PrintToString(rig.messages.texts());
                    EXPECT_TRUE(rig.timer.running);
                    EXPECT_EQ(rig.xView.field(MonitorField::ErrorMsg), "Normally operating.");
                }
            }
        }
    }
    RecordProperty("cells", cells);
    EXPECT_GT(cells, 500);
}

}  // namespace
}  // namespace axiora
