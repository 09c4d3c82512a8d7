// A verified write against the simulated PLC and module on the virtual clock: the read-back of an
// item written matches, a garbled read-back names the first byte that differs, a refused read-back
// reports that it did not complete, and the data set is never touched by a verification.
#include "transfer/item_verify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/sign_magnitude.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/batch_plan.h"
#include "transfer/transfer_items.h"

namespace axiora::test {
namespace {

// Stores the ranges in the order they are set and ignores positions and status texts, so a test
// can tell which range a run announced first.
class NullProgress final : public ProgressOwner {
  public:
    void setProgressRange(int lowest, int highest) override { ranges.emplace_back(lowest, highest); }
    void setProgressPosition(int) override {}
    void setStatusText(std::string_view) override {}
    std::vector<std::pair<int, int>> ranges;
};

// Each test runs once per access path. The constructor fills the data set with values that differ
// from item to item, `write` puts one item into the simulated module, and the test then verifies
// that item, with or without a fault added in between.
class ItemVerifyTest : public ::testing::TestWithParam<AccessPath> {
  protected:
    ItemVerifyTest() {
        records.model.accessPath = GetParam();
        records.model.moduleKind = 1;
        // The baud index has to go with the access path, so both are set from the same parameter.
        records.comm.baudIndex = GetParam() == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        AxisDataSet& data = records.data;
        // A negative limit takes the sign bit through the write and the read-back as well as the
        // magnitude.
        data.params(Axis::Y).upperLimit = encodeSignMagnitude24(-4321);
        // Entries 150 and 299 lie deep in the table, so a position read-back that covers only its
        // beginning would not compare them.
        data.steps(Axis::X)[150].address = encodeSignMagnitude24(123456);
        data.steps(Axis::X)[299].dwell = 999;
        // Neighbouring speeds differ, 100, 101, 102 and so on, so a block put in the wrong place
        // shows up as a difference.
        for (std::size_t n = 0; n < data.speeds.size(); ++n) {
            data.speeds[n] = static_cast<std::uint16_t>(100 + n);
        }
    }

    // Runs a batch with a single item checked. The result is true only if that item completed,
    // which the tests assert first, since a read-back means nothing after a failed write.
    bool write(TransferItem item) {
        BatchChecks checks = clearAllChecks();
        checkOf(checks, item) = kChecked;
        return runBatch(Direction::Write, checks, environment, progress).completed == 1;
    }

    // The rule is limited to block reads. Tests call this after `write`, so the module already
    // holds the right data and only the verification meets the fault.
    void faultReads(sim::FaultKind kind, int value = 0) {
        sim::FaultRule rule;
        rule.kind = sim::RequestKind::BlockRead;
        rule.fault = sim::Fault{kind, value};
        ports.simulator().faults().add(rule);
    }

    // Members are built in the order declared: the port factory needs the clock, and the
    // environment needs the records, ports, clock and messages above it. The environment works on
    // these same records, so a change a test makes to `records.data` later is what the next
    // verification compares.
    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
    MessageRecorder messages;
    SharedRecords records;
    NullProgress progress;
    TransferEnvironment environment{records, ports, clock, messages};
};

TEST_P(ItemVerifyTest, TheItemsWrittenReadBackTheSame) {
    for (const TransferItem item :
         {TransferItem::YParameters, TransferItem::XPositions, TransferItem::Speeds}) {
        ASSERT_TRUE(write(item));
        const AxisDataSet before = records.data;
        // The write has already announced ranges of its own; without this, `front()` below would
        // give the write's range instead of the verification's.
        progress.ranges.clear();
        const VerifyOutcome outcome = verifyItem(item, environment, progress);
        EXPECT_TRUE(outcome.matches()) << static_cast<int>(item);
        ASSERT_FALSE(progress.ranges.empty());
        // The upper end depends on the item: 92 for X positions, 12 for speeds and 1 for the Y
        // parameters, the only other item in the loop.
        const int highest = item == TransferItem::XPositions ? 92 : (item == TransferItem::Speeds ? 12 : 1);
        EXPECT_EQ(progress.ranges.front(), std::make_pair(0, highest)) << "the batch range of the item";
        EXPECT_EQ(0, std::memcmp(&before, &records.data, sizeof before));
    }
}

TEST_P(ItemVerifyTest, ADifferenceInTheModuleIsFoundAtItsFirstByte) {
    ASSERT_TRUE(write(TransferItem::Speeds));
    // The data set changes after the write: the module no longer holds what it would send.
    records.data.speeds[5] = 0x1234;
    const VerifyOutcome outcome = verifyItem(TransferItem::Speeds, environment, progress);
    EXPECT_TRUE(outcome.readCompleted);
    // Speed 5 was written as 105, or 0x0069, and is now 0x1234. Two bytes per speed put it at 5 *
    // 2 = 10, and its high bytes, 0x00 and 0x12, already differ there.
    EXPECT_EQ(outcome.firstDifference, 10U) << "speed 5 is bytes 10 and 11 of the image, high byte first";
    EXPECT_FALSE(outcome.matches());
}

TEST_P(ItemVerifyTest, AGarbledReadBackDiffers) {
    ASSERT_TRUE(write(TransferItem::XParameters));
    faultReads(sim::FaultKind::Garbage);
    const VerifyOutcome outcome = verifyItem(TransferItem::XParameters, environment, progress);
    EXPECT_TRUE(outcome.readCompleted) << "the noise keeps the reply's length and ends";
    // The optional must hold a value before it is dereferenced below, so this assertion stops the
    // test if it is empty.
    ASSERT_TRUE(outcome.firstDifference.has_value());
    // Where the noise first differs is not fixed, so only the bound is checked: an offset within
    // the 64 bytes of a parameter image, 0 to 63.
    EXPECT_LT(*outcome.firstDifference, 64U);
}

TEST_P(ItemVerifyTest, ARefusedReadBackDoesNotComplete) {
    ASSERT_TRUE(write(TransferItem::XParameters));
    // Drops whatever the write reported, so a message found below can only come from the
    // read-back.
    messages.clear();
    faultReads(sim::FaultKind::Nak, 0x34);
    const AxisDataSet before = records.data;
    const VerifyOutcome outcome = verifyItem(TransferItem::XParameters, environment, progress);
    EXPECT_FALSE(outcome.readCompleted);
    // An incomplete read must not pass for a match merely because no differing byte was found.
    EXPECT_FALSE(outcome.matches());
    EXPECT_FALSE(messages.shown.empty()) << "the read shows its own message";
    EXPECT_EQ(0, std::memcmp(&before, &records.data, sizeof before));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ItemVerifyTest, ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const auto& row) {
                             // The returned text ends the name of each test instance, so a failure
                             // shows which path it ran on.
                             return row.param == AccessPath::Direct ? "Direct" : "ViaCpu";
                         });

}  // namespace
}  // namespace axiora::test
