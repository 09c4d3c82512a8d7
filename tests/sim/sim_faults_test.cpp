// Faults on demand, and how the program's readers meet each of them, on the virtual clock: a silent
// peer costs the reader's byte waits, a broken reply fails or is stored as it came, and on a paced
// line requests and replies take the time their bytes take at the baud rate.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resources/strings.h"
#include "serial/reply_checks.h"
#include "serial/reply_presenter.h"
#include "sim/fault_injector.h"
#include "sim/sim_options.h"
#include "sim/simulated_plc.h"
#include "sim_fixture.h"

namespace axiora::sim::test {
namespace {

FaultRule onKind(RequestKind kind, FaultKind what, int value = 0, int times = -1) {
    FaultRule rule;
    rule.kind = kind;
    rule.times = times;
    rule.fault = {what, value};
    return rule;
}

FaultRule onNumber(std::uint64_t number, FaultKind what, int value = 0) {
    FaultRule rule;
    rule.requestNumber = number;
    rule.times = 1;
    rule.fault = {what, value};
    return rule;
}

// A reader on the line, the request it follows, and what it took of the virtual clock.
struct Timed {
    Stored stored;
    std::uint64_t elapsedMs;
};

using Exchange = std::function<Stored(SimLine&)>;

Timed timed(SimLine& line, const Exchange& exchange) {
    const std::uint64_t start = line.clock.nowMs();
    Timed result{exchange(line), 0};
    result.elapsedMs = line.clock.nowMs() - start;
    return result;
}

const Exchange kCpuStatus = [](SimLine& line) { return line.toEot(cpuStatusRequest(0, Axis::X)); };
const Exchange kDirectStatus = [](SimLine& line) { return line.count(directStatusRequest(Axis::X), 37); };
const Exchange kDirectRead = [](SimLine& line) {
    return line.block(directAreaReadRequest(DataArea::Speeds, 0));
};
const Exchange kDirectHeader = [](SimLine& line) {
    return line.ack(directAreaWriteHeader(DataArea::Speeds, 0));
};

// ---- a silent peer -----------------------------------------------------------------------------

TEST(SimFaults, NoReplyCostsEachReaderItsByteWaitsAndShowsNothing) {
    struct Case {
        const char* reader;
        RequestKind kind;
        Exchange exchange;
        std::uint64_t waitMs;
    };
    const std::vector<Case> cases{
        {"end-mark", RequestKind::Status, kCpuStatus, 1000},
        {"fixed-length", RequestKind::Status, kDirectStatus, 1000},
        {"block", RequestKind::BlockRead, kDirectRead, 100},
        {"acknowledgement", RequestKind::BlockWrite, kDirectHeader, 100},
    };
    for (const Case& c : cases) {
        SimLine line;
        line.simulator().faults().add(onKind(c.kind, FaultKind::NoReply, 0, 1));
        const Timed silent = timed(line, c.exchange);
        EXPECT_FALSE(silent.stored.ok) << c.reader;
        EXPECT_EQ(silent.elapsedMs, c.waitMs) << c.reader;
        EXPECT_TRUE(line.messages.shown.empty()) << c.reader;
        // The fault was used up: the same exchange now succeeds.
        EXPECT_TRUE(c.exchange(line).ok) << c.reader;
    }
}

// ---- refusals ----------------------------------------------------------------------------------

TEST(SimFaults, NakWithAChosenCodeReachesTheNakMessage) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Nak, 0x85, 1));
    const Stored reply = kDirectStatus(line);
    ASSERT_TRUE(reply.ok) << "the refusal is as long as the status the reader waits for";
    const ReplyVerdict verdict = CheckNakCode(reply.bytes);
    EXPECT_EQ(verdict.nakCode, std::optional<std::uint8_t>(0x85));
    presentVerdict(verdict, line.messages);
    ASSERT_EQ(line.messages.texts().size(), 1U);
    EXPECT_EQ(line.messages.texts()[0], fillText(TextId::NakReceived, "FF85"));

    line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Nak, '1', 1));
    const Stored cpu = kCpuStatus(line);
    ASSERT_TRUE(cpu.ok);
    EXPECT_EQ(cpu.bytes, (Bytes{NAK, '1', EOT}));
    EXPECT_FALSE(ReplyAccepted(cpu.bytes));
}

TEST(SimFaults, ARefusedWriteIsNotCarriedOutButALostReplysWriteIs) {
    SimLine line;
    const Bytes block(32, 0x5A);
    line.simulator().faults().add(onNumber(1, FaultKind::Nak, 0x41));
    EXPECT_EQ(line.toEot(cpuAreaWriteRequest(0, DataArea::Speeds, '3', 0, block)).bytes,
              (Bytes{NAK, 0x41, EOT}));
    EXPECT_EQ(line.toEot(cpuAreaReadRequest(0, DataArea::Speeds, 0, 32)).bytes[2], '0')
        << "refused: not written";

    // A direct data phase whose acknowledgement is lost on the line: the module did write it.
    line.simulator().faults().add(onKind(RequestKind::WriteData, FaultKind::NoReply, 0, 1));
    ASSERT_EQ(line.ack(directAreaWriteHeader(DataArea::Speeds, 0)).bytes, Bytes{ACK});
    const Bytes data(64, 0x5A);
    const Timed lost = timed(line, [&](SimLine& l) { return l.ack(directWriteData(data)); });
    EXPECT_FALSE(lost.stored.ok);
    EXPECT_EQ(lost.elapsedMs, 100U);
    const Stored read = line.toEot(cpuAreaReadRequest(0, DataArea::Speeds, 0, 32));
    EXPECT_EQ(textOf(Bytes(read.bytes.begin() + 2, read.bytes.begin() + 6)), "5A5A");
}

// ---- broken replies ----------------------------------------------------------------------------

TEST(SimFaults, StrayBytesBeforeTheReplyAreDroppedByTheReaders) {
    for (const Exchange& exchange : {kCpuStatus, kDirectStatus}) {
        SimLine clean;
        const Stored expected = exchange(clean);
        ASSERT_TRUE(expected.ok);

        SimLine line;
        line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Stray, 6));
        const Stored reply = exchange(line);
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.bytes, expected.bytes);
    }
}

TEST(SimFaults, ACutReplyFailsTheLengthReadersAndShortensABlock) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Cut, 10));
    const Timed cpu = timed(line, kCpuStatus);
    EXPECT_FALSE(cpu.stored.ok);
    EXPECT_EQ(cpu.elapsedMs, 1000U) << "the byte after the tenth never comes";
    const Timed direct = timed(line, kDirectStatus);
    EXPECT_FALSE(direct.stored.ok);
    EXPECT_TRUE(line.messages.shown.empty());

    line.simulator().faults().add(onKind(RequestKind::BlockRead, FaultKind::Cut, 10));
    line.wait(1000);  // the line falls quiet after the failed reply: the next write need not wait
    const Timed block = timed(line, kDirectRead);
    EXPECT_TRUE(block.stored.ok) << "silence ends a block reply";
    EXPECT_EQ(block.stored.bytes.size(), 10U);
    EXPECT_EQ(block.elapsedMs, 50U);
}

TEST(SimFaults, ACpuReplyWithoutEotFailsTheEndMarkReader) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::CpuIdentification, FaultKind::NoEot));
    const Timed reply = timed(line, [](SimLine& l) { return l.toEot(cpuIdentificationRequest()); });
    EXPECT_FALSE(reply.stored.ok);
    EXPECT_EQ(reply.elapsedMs, 1000U);
    EXPECT_TRUE(line.messages.shown.empty());
}

TEST(SimFaults, GarbageKeepsTheReplysFrameButNotItsData) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::BlockRead, FaultKind::Garbage, 40));
    const Stored reply = line.toEot(cpuAreaReadRequest(0, DataArea::XParameters, 0, 32));
    ASSERT_TRUE(reply.ok);
    ASSERT_EQ(reply.bytes.size(), 42U);
    EXPECT_EQ(reply.bytes.front(), ACK);
    EXPECT_EQ(reply.bytes.back(), EOT);
    const bool allHex = std::all_of(reply.bytes.begin() + 2, reply.bytes.end() - 1, [](std::uint8_t c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
    EXPECT_FALSE(allHex);
}

TEST(SimFaults, AWrongReplyTagShowsTheFrameFormatMessage) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::SlotScan, FaultKind::WrongTag, 'x'));
    const Stored reply = line.toEot(slotScanRequest());
    ASSERT_TRUE(reply.ok);
    EXPECT_EQ(reply.bytes[1], 'x');
    const ReplyVerdict verdict = CheckReplyTag(reply.bytes, 'r');
    EXPECT_EQ(verdict.judgement, ReplyJudgement::WrongFormat);
    presentVerdict(verdict, line.messages);
    EXPECT_EQ(line.messages.texts(), std::vector<std::string>{std::string(text(TextId::FrameFormatWrong))});
}

// ---- slow bytes --------------------------------------------------------------------------------

TEST(SimFaults, SlowBytesArriveOneDelayApart) {
    SimLine line;
    line.simulator().faults().add(onKind(RequestKind::CpuIdentification, FaultKind::Slow, 40, 1));
    const Timed reply = timed(line, [](SimLine& l) { return l.toEot(cpuIdentificationRequest()); });
    ASSERT_TRUE(reply.stored.ok);
    EXPECT_EQ(textOf(reply.stored.bytes), "\x06j5F10\x04");
    EXPECT_EQ(reply.elapsedMs, 7U * 40);
}

TEST(SimFaults, BytesSlowerThanAReadersWaitEndOrFailTheReply) {
    // Each case on a line of its own: a slow reply that a reader gave up on is still on its way.
    {
        // 60 ms apart: the block reader takes the first and ends at the 50 ms silence after it.
        SimLine line;
        line.simulator().faults().add(onKind(RequestKind::BlockRead, FaultKind::Slow, 60, 1));
        const Timed block = timed(line, kDirectRead);
        EXPECT_TRUE(block.stored.ok);
        EXPECT_EQ(block.stored.bytes, Bytes{ACK});
        EXPECT_EQ(block.elapsedMs, 60U + 50);
    }
    {
        // 1100 ms apart: the end-mark reader's 1000 ms byte wait runs out first.
        SimLine line;
        line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Slow, 1100, 1));
        const Timed status = timed(line, kCpuStatus);
        EXPECT_FALSE(status.stored.ok);
        EXPECT_EQ(status.elapsedMs, 1000U);
    }
    {
        // 100 ms apart, 39 bytes: the reply would take 3900 ms; the reader's 3000 ms limit ends it.
        SimLine line;
        line.simulator().faults().add(onKind(RequestKind::Status, FaultKind::Slow, 100, 1));
        const Timed limited = timed(line, kCpuStatus);
        EXPECT_FALSE(limited.stored.ok);
        EXPECT_GE(limited.elapsedMs, 3000U);
        EXPECT_LT(limited.elapsedMs, 3900U);
    }
}

// ---- line rate ---------------------------------------------------------------------------------

TEST(SimLineRate, BytesTakeTheirTimeAtTheBaudRateAfterTheTurnaround) {
    struct Case {
        const char* what;
        std::int32_t baudIndex;
        int baudOverride;
        Exchange exchange;
        std::uint64_t expectedMs;
    };
    // Request bytes then reply bytes, 10 bits each, plus the 3 ms turnaround, rounded up.
    const std::vector<Case> cases{
        {"direct status at 9600", 5, 0, kDirectStatus, 52},  // (10 + 37) * 10 / 9600 s + 3 ms
        {"via-CPU status at 38400", 7, 0, kCpuStatus, 18},   // (18 + 39) * 10 / 38400 s + 3 ms
        {"direct status at 1200 by option", 5, 1200, kDirectStatus, 395},
    };
    for (const Case& c : cases) {
        SimConfig config;
        config.lineRate = true;
        config.baud = c.baudOverride;
        SimLine line(config);
        line.settings.baudIndex = c.baudIndex;
        ASSERT_TRUE(line.link.Open());
        const Timed reply = timed(line, c.exchange);
        EXPECT_TRUE(reply.stored.ok) << c.what;
        EXPECT_EQ(reply.elapsedMs, c.expectedMs) << c.what;
    }
}

// Both directions in continuous time: a request is taken once its last byte has crossed, its reply
// starts a turnaround later but not before the previous reply is through, and each reply byte comes
// one character after the one before, at no whole millisecond in particular.
TEST(SimLineRate, BothDirectionsArePacedByteByByteInContinuousTime) {
    SimConfig config;
    config.lineRate = true;
    config.baud = 9600;
    config.turnaroundMs = 3;
    const double c = 10.0 * 1000.0 / 9600.0;  // one character, 8N1
    const LineSettings line;
    Simulator simulator(config);

    const Bytes header = directAreaWriteHeader(DataArea::Speeds, 0);
    const std::vector<TimedByte> headerAck = simulator.receive(header, 0.0, line);
    ASSERT_EQ(headerAck.size(), 1U);
    EXPECT_NEAR(headerAck[0].atMs, 10 * c + 3 + c, 1e-9);
    EXPECT_NEAR(simulator.inboundFreeAtMs(), 10 * c, 1e-9) << "a UART's write of the header ends here";

    const Bytes data = directWriteData(Bytes(64, 0x20));
    const std::vector<TimedByte> dataAck = simulator.receive(data, 1000.0, line);
    ASSERT_EQ(dataAck.size(), 1U);
    EXPECT_NEAR(dataAck[0].atMs, 1000 + 130 * c + 3 + c, 1e-9) << "after the 130 characters have crossed";

    // Two status requests written at once: the second is taken 10 characters after the first, and
    // its reply queues behind the first one's 37 bytes.
    Bytes both = directStatusRequest(Axis::X);
    const Bytes second = directStatusRequest(Axis::Y);
    both.insert(both.end(), second.begin(), second.end());
    const std::vector<TimedByte> replies = simulator.receive(both, 2000.0, line);
    ASSERT_EQ(replies.size(), 74U);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_NEAR(replies[i].atMs, 2000 + 10 * c + 3 + static_cast<double>(i + 1) * c, 1e-9) << i;
    }
    EXPECT_NEAR(simulator.inboundFreeAtMs(), 2000 + 20 * c, 1e-9);

    // Without line-rate pacing nothing waits.
    Simulator unpaced{SimConfig{}};
    for (const TimedByte& byte : unpaced.receive(directStatusRequest(Axis::X), 5.5, line)) {
        EXPECT_EQ(byte.atMs, 5.5);
    }
}

// ---- when faults strike ------------------------------------------------------------------------

TEST(SimFaultRules, StrikeByRequestNumberOrByKindForAsManyTimesAsGiven) {
    SimLine line;
    line.simulator().faults().add(*parseFaultRule("2:no-reply"));
    line.simulator().faults().add(*parseFaultRule("status*2:nak:39"));
    EXPECT_EQ(line.toEot(cpuIdentificationRequest()).bytes[0], ACK);  // 1
    EXPECT_FALSE(line.toEot(cpuIdentificationRequest()).ok);          // 2: no reply
    EXPECT_EQ(kDirectStatus(line).bytes[0], NAK);                     // 3: status, first time
    EXPECT_EQ(line.toEot(slotScanRequest()).bytes[0], ACK);           // 4: not a status
    EXPECT_EQ(kCpuStatus(line).bytes, (Bytes{NAK, 0x39, EOT}));       // 5: status, second time
    EXPECT_EQ(kCpuStatus(line).bytes[0], ACK);                        // 6: used up
    EXPECT_TRUE(line.simulator().faults().rules().empty());
}

TEST(SimFaultRules, ConfiguredFaultsStrikeFromTheFirstRequest) {
    SimConfig config;
    config.faults.push_back(*parseFaultRule("all:wrong-tag:Q"));
    SimLine line(config);
    EXPECT_EQ(line.toEot(cpuIdentificationRequest()).bytes[1], 'Q');
    EXPECT_EQ(line.toEot(slotScanRequest()).bytes[1], 'Q');
}

// ---- trace -------------------------------------------------------------------------------------

TEST(SimTrace, ShowsEachRequestAndReplyInHexAndPrintableWithItsFaults) {
    SimLine line;
    std::vector<std::string> lines;
    line.simulator().setTrace([&lines](std::string_view l) { lines.emplace_back(l); });
    line.simulator().faults().add(onNumber(2, FaultKind::NoReply));
    ASSERT_TRUE(kDirectStatus(line).ok);
    EXPECT_FALSE(line.toEot(cpuIdentificationRequest()).ok);

    ASSERT_GE(lines.size(), 4U);
    EXPECT_NE(lines[0].find("#1"), std::string::npos);
    EXPECT_NE(lines[0].find("status"), std::string::npos);
    EXPECT_NE(lines[0].find("-> 05 11 46 45 30 30 32 32 36 30"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("|..FE002260|"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("<- 06 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("cpu-id"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("|.j6A.|"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("fault no-reply"), std::string::npos) << lines[3];
}

}  // namespace
}  // namespace axiora::sim::test
