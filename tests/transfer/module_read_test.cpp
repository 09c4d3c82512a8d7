// Reading the module's items aside, against the simulated PLC and module on the virtual clock, on
// both access paths: each item read lands in the scratch data set and nowhere else, a read that
// fails midway or is cancelled midway ends the run and leaves the document as it was, and taking the
// module's values copies exactly the chosen items into the document.
#include "transfer/module_read.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/sign_magnitude.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/batch_plan.h"

namespace axiora::test {
namespace {

bool same(const AxisDataSet& a, const AxisDataSet& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Counts the blocks a read has taken, and asks to stop once a chosen number of them are in.
class CancellingProgress final : public ProgressOwner, public CancelRequest {
  public:
    void setProgressRange(int, int) override {}
    void setProgressPosition(int) override { ++positions; }
    void setStatusText(std::string_view) override {}
    bool requested() override { return cancelAfter >= 0 && positions >= cancelAfter; }
    int positions = 0;
    int cancelAfter = -1;
};

sim::SimConfig moduleWithProgram() {
    sim::SimConfig config;
    config.sampleData = true;
    return config;
}

class ModuleReadTest : public ::testing::TestWithParam<AccessPath> {
  protected:
    ModuleReadTest() {
        records.model.accessPath = GetParam();
        records.model.moduleKind = 1;
        records.comm.baudIndex = GetParam() == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        // What the module holds, read the ordinary way into a data set of its own.
        SharedRecords reader = records;
        TransferEnvironment readerEnvironment{reader, ports, clock, messages};
        const BatchOutcome read =
            runBatch(Direction::Read, selectAllChecks(reader.model), readerEnvironment, progress);
        EXPECT_EQ(read.completed, 5);
        moduleData = reader.data;
        messages.clear();
    }

    VirtualClock clock;
    sim::SimulatedPortFactory ports{moduleWithProgram(), clock};
    MessageRecorder messages;
    SharedRecords records;
    CancellingProgress progress;
    TransferEnvironment environment{records, ports, clock, messages};
    AxisDataSet moduleData{};
};

TEST_P(ModuleReadTest, EachItemIsReadAsideAndTheDocumentStaysAsItWas) {
    ASSERT_FALSE(same(records.data, moduleData)) << "the module holds a program, the document defaults";
    for (const TransferItem item :
         {TransferItem::XParameters, TransferItem::YParameters, TransferItem::XPositions,
          TransferItem::YPositions, TransferItem::Speeds}) {
        const AxisDataSet document = records.data;
        const TransferItem items[] = {item};
        const ModuleRead read = readModuleItems(items, environment, progress);
        ASSERT_TRUE(read.completed()) << static_cast<int>(item);
        EXPECT_TRUE(same(records.data, document)) << "the document does not change";
        // The scratch set holds the module's item and the document's everything else.
        AxisDataSet expected = document;
        takeModuleItems(moduleData, items, expected);
        EXPECT_TRUE(same(read.module, expected)) << static_cast<int>(item);
    }
    EXPECT_TRUE(messages.shown.empty()) << "a read aside says nothing";
}

TEST_P(ModuleReadTest, TakingTheModuleValuesCopiesTheChosenItemsOnly) {
    const TransferItem items[] = {TransferItem::YParameters, TransferItem::XPositions};
    const ModuleRead read = readModuleItems(items, environment, progress);
    ASSERT_TRUE(read.completed());
    const AxisDataSet before = records.data;
    takeModuleItems(read.module, items, records.data);
    EXPECT_EQ(
        0, std::memcmp(&records.data.params(Axis::Y), &moduleData.params(Axis::Y), sizeof(AxisParameters)));
    EXPECT_EQ(0,
              std::memcmp(&records.data.steps(Axis::X), &moduleData.steps(Axis::X), sizeof(PositionTable)));
    EXPECT_EQ(0, std::memcmp(&records.data.params(Axis::X), &before.params(Axis::X), sizeof(AxisParameters)));
    EXPECT_EQ(0, std::memcmp(&records.data.steps(Axis::Y), &before.steps(Axis::Y), sizeof(PositionTable)));
    EXPECT_EQ(records.data.speeds, before.speeds);
}

TEST_P(ModuleReadTest, AReadThatFailsMidwayEndsTheRunAndChangesNothing) {
    // The X parameters are read; the X position data stop answering some blocks in.
    sim::FaultRule rule;
    rule.requestNumber = ports.simulator().requestCount() + 2 + 10;
    rule.fault = sim::Fault{sim::FaultKind::NoReply, 0};
    ports.simulator().faults().add(rule);
    const AxisDataSet document = records.data;
    const TransferItem items[] = {TransferItem::XParameters, TransferItem::XPositions, TransferItem::Speeds};
    const std::uint64_t requestsBefore = ports.simulator().requestCount();
    const ModuleRead read = readModuleItems(items, environment, progress);
    EXPECT_EQ(read.end, ModuleReadEnd::Failed);
    EXPECT_EQ(read.stoppedAt, TransferItem::XPositions);
    EXPECT_FALSE(messages.shown.empty()) << "the failed read shows its message";
    EXPECT_TRUE(same(records.data, document));
    EXPECT_LT(ports.simulator().requestCount() - requestsBefore, 20U) << "the speed data are not read";
}

TEST_P(ModuleReadTest, ACancelEndsTheReadAfterTheBlockUnderWay) {
    progress.positions = 0;
    progress.cancelAfter = 5;
    environment.cancel = &progress;
    environment.reportCancel = false;
    const AxisDataSet document = records.data;
    const TransferItem items[] = {TransferItem::XPositions, TransferItem::Speeds};
    const std::uint64_t requestsBefore = ports.simulator().requestCount();
    const ModuleRead read = readModuleItems(items, environment, progress);
    EXPECT_EQ(read.end, ModuleReadEnd::Cancelled);
    EXPECT_EQ(read.stoppedAt, TransferItem::XPositions);
    EXPECT_TRUE(messages.shown.empty()) << "a cancel is the user's own choice: no message";
    EXPECT_TRUE(same(records.data, document));
    EXPECT_LE(ports.simulator().requestCount() - requestsBefore, 6U);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ModuleReadTest, ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const auto& row) {
                             return row.param == AccessPath::Direct ? "Direct" : "ViaCpu";
                         });

}  // namespace
}  // namespace axiora::test
