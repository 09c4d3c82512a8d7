// The batch run: which items run, in which order, with which progress ranges and final message; when
// a NAK stops it; and that a failed item leaves its data and the final message alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "serial/reply_checks.h"
#include "transfer/batch_plan.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";
const std::string kNoCommunication =
    "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is the "
    "communication cable connected correctly? \n3. Is the COM port configured correctly?";

constexpr BatchChecks kAll{1, 1, 1, 1, 1};

class BatchTest : public TransferTest {
  protected:
    BatchTest() { records.model.moduleKind = 1; }

    BatchOutcome run(Direction direction, const BatchChecks& checks) {
        return runBatch(direction, checks, environment, progress);
    }

    // A data set that differs from the defaults everywhere the images reach.
    void fillDataSet() {
        for (Axis axis : {Axis::X, Axis::Y}) {
            AxisParameters& p = records.data.params(axis);
            p.accelerationTime = axis == Axis::X ? 321 : 123;
            p.upperLimit = 0x00012345;
            p.zone3End = 0x01000064;
            for (std::size_t n = 0; n < kStepCount; ++n) {
                PositionStep& s = records.data.steps(axis)[n];
                s.flags = kStepValid;
                s.mode = static_cast<std::uint8_t>(n % 6);
                s.address = static_cast<std::uint32_t>(n * 1000 + (axis == Axis::Y ? 7 : 0));
                s.speedNumber = static_cast<std::uint8_t>(n % 128);
                s.dwell = static_cast<std::uint16_t>(n);
            }
        }
        for (std::size_t n = 0; n < kSpeedCount; ++n) {
            records.data.speeds[n] = static_cast<std::uint16_t>(100 + n * 3);
        }
    }
};

TEST_F(BatchTest, CheckStatesAtOpeningSelectAllAndClearAll) {
    EXPECT_EQ(openingChecks(), (BatchChecks{1, 0, 0, 0, 0}));
    EXPECT_EQ(clearAllChecks(), (BatchChecks{0, 0, 0, 0, 0}));

    ModelSelection oneAxis;
    oneAxis.moduleKind = 0;
    EXPECT_EQ(selectAllChecks(oneAxis), (BatchChecks{1, 0, 1, 0, 1}));
    EXPECT_FALSE(itemAvailable(TransferItem::YParameters, oneAxis));
    EXPECT_FALSE(itemAvailable(TransferItem::YPositions, oneAxis));
    EXPECT_TRUE(itemAvailable(TransferItem::Speeds, oneAxis));

    for (const std::uint8_t twoAxisKind : {1, 3, 255}) {
        ModelSelection twoAxes;
        twoAxes.moduleKind = twoAxisKind;
        EXPECT_EQ(selectAllChecks(twoAxes), kAll) << int{twoAxisKind};
    }
}

TEST_F(BatchTest, OnlyAStateOfExactlyOneRunsAnItem) {
    const std::vector<BatchItem> plan = planBatch(BatchChecks{1, 2, -1, 1, 0});
    ASSERT_EQ(plan.size(), 2U);
    EXPECT_EQ(plan[0].item, TransferItem::XParameters);
    EXPECT_EQ(plan[1].item, TransferItem::YPositions);
}

TEST_F(BatchTest, NothingCheckedAsksForASelectionAndOpensNothing) {
    EXPECT_EQ(run(Direction::Write, clearAllChecks()).finalMessage, TextId::SelectDataToTransmit);
    EXPECT_EQ(run(Direction::Read, clearAllChecks()).finalMessage, TextId::SelectDataToRead);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Please select data to be transmitted",
                                                          "Please select data to be read"}));
    EXPECT_EQ(line().count(ScriptedPort::CallKind::Open), 0);
}

TEST_F(BatchTest, TransmitOfAllFiveItemsViaCpuSends200RequestsInItemOrder) {
    usePath(AccessPath::ViaCpu, 4);
    fillDataSet();
    const BatchOutcome outcome = run(Direction::Write, kAll);

    const std::vector<Bytes> w = written();
    ASSERT_EQ(w.size(), 200U);  // 2 + 2 + 94 + 94 + 8
    std::string areas;
    for (const Bytes& frame : w) {
        if (areas.empty() || areas.back() != static_cast<char>(frame[8])) {
            areas += static_cast<char>(frame[8]);
        }
    }
    EXPECT_EQ(areas, "14253");  // the write characters in the fixed item order
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data write is completed"});
    EXPECT_EQ(outcome.completed, 5);
    EXPECT_EQ(progress.ranges(),
              (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 92}, {0, 92}, {0, 12}}));
    EXPECT_EQ(progress.lastPosition(), 0);
    EXPECT_EQ(progress.lastStatus(), "      ");

    // Each item was packed from the data set.
    const ParameterImage y = packParameters(records.data.params(Axis::Y));
    EXPECT_TRUE(std::equal(y.begin(), y.end(), module.cpuMemory.begin() + 0x8700));
    const PositionImage x = packPositionTable(records.data.steps(Axis::X));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), module.cpuMemory.begin() + 0x9600));
    const SpeedImage s = packSpeedTable(records.data.speeds);
    EXPECT_TRUE(std::equal(s.begin(), s.end(), module.cpuMemory.begin() + 0x8C00));
}

TEST_F(BatchTest, TransmitOfAllFiveItemsDirect) {
    usePath(AccessPath::Direct);
    const BatchOutcome outcome = run(Direction::Write, kAll);
    EXPECT_EQ(written().size(), 2U * (1 + 1 + 47 + 47 + 4));
    EXPECT_EQ(outcome.completed, 5);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data write is completed"});
}

TEST_F(BatchTest, ANakToTheFirstBlockOfTheXParametersEndsTheRun) {
    usePath(AccessPath::ViaCpu);
    module.faults[1] = ScriptedModule::Fault::Nak;
    const BatchOutcome outcome = run(Direction::Write, kAll);
    EXPECT_EQ(written().size(), 1U);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kStopMode});
    EXPECT_TRUE(outcome.stoppedByNak);
    EXPECT_EQ(outcome.ran, 1);
    EXPECT_FALSE(outcome.finalMessage.has_value());
}

TEST_F(BatchTest, ANakToADirectReadEndsTheRun) {
    usePath(AccessPath::Direct);
    module.faults[1] = ScriptedModule::Fault::Nak;
    const BatchOutcome outcome = run(Direction::Read, BatchChecks{1, 1, 0, 0, 1});
    EXPECT_EQ(written().size(), 1U);
    EXPECT_TRUE(outcome.stoppedByNak);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kStopMode});
}

// The direct parameter header of a batch write is judged silently: the item ends without a word,
// the flag stays clear, and the next item runs.
TEST_F(BatchTest, ASilentNakToADirectParameterHeaderLetsTheRunGoOn) {
    usePath(AccessPath::Direct);
    module.faults[1] = ScriptedModule::Fault::Nak;
    const BatchOutcome outcome = run(Direction::Write, BatchChecks{1, 0, 0, 0, 1});
    EXPECT_FALSE(outcome.stoppedByNak);
    EXPECT_EQ(outcome.ran, 2);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(written().size(), 1U + 8U);  // the refused header, then the speed data
    // A failed item: no "Data write is completed", but the run says which item did not complete, why,
    // and what did.
    EXPECT_EQ(outcome.notCompleted, std::vector<TransferItem>{TransferItem::XParameters});
    EXPECT_EQ(outcome.finalMessage, TextId::BatchWriteIncomplete);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Data write is not completed for:\nX Axis parameter: "
                                       "refused by the module (NAK)\nDone: Speed data"});
}

TEST_F(BatchTest, ANakToADirectSpeedHeaderIsReportedAndStopsTheRun) {
    usePath(AccessPath::Direct);
    module.faults[1 + 2 * 47] = ScriptedModule::Fault::Nak;  // the first speed header, after X positions
    const BatchOutcome outcome = run(Direction::Write, BatchChecks{0, 0, 1, 0, 1});
    EXPECT_TRUE(outcome.stoppedByNak);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kStopMode});
}

TEST_F(BatchTest, ATimeOutDuringTheXPositionReadLeavesThemAndTheRunGoesOn) {
    usePath(AccessPath::ViaCpu);
    for (std::size_t i = 0; i < 0x10000; ++i) {
        module.cpuMemory[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    fillDataSet();
    const PositionTable xBefore = records.data.steps(Axis::X);
    module.faults[10] = ScriptedModule::Fault::Silent;

    const BatchOutcome outcome = run(Direction::Read, BatchChecks{0, 0, 1, 1, 1});
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "Can not receive data",
                                    "Data reading is not completed for:\nX Axis Position Data: the module "
                                    "did not answer\nDone: Y Axis Position Data, Speed data"}));
    EXPECT_EQ(outcome.ran, 3);
    EXPECT_EQ(outcome.completed, 2);
    EXPECT_EQ(outcome.finalMessage, TextId::BatchReadIncomplete) << "not every item completed";
    EXPECT_EQ(0, std::memcmp(&records.data.steps(Axis::X), &xBefore, sizeof xBefore));

    // The Y positions and the speeds were read into the data set.
    PositionImage y{};
    std::copy(module.cpuMemory.begin() + 0xA500, module.cpuMemory.begin() + 0xA500 + 3000, y.begin());
    EXPECT_EQ(packPositionTable(records.data.steps(Axis::Y)), y);
    SpeedImage s{};
    std::copy(module.cpuMemory.begin() + 0x8C00, module.cpuMemory.begin() + 0x8D00, s.begin());
    EXPECT_EQ(packSpeedTable(records.data.speeds), s);
    EXPECT_EQ(progress.lastStatus(), "      ");
}

TEST_F(BatchTest, AFailedLastItemLeavesTheBarAndStatusLine) {
    usePath(AccessPath::ViaCpu);
    module.faults[3] = ScriptedModule::Fault::Silent;  // speed block 3
    const BatchOutcome outcome = run(Direction::Read, BatchChecks{0, 0, 0, 0, 1});
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(progress.lastPosition(), 2);
    EXPECT_EQ(progress.lastStatus(), "Reading speed data\u2026.");
}

// A NAK that ended an earlier run does not end a new one after its first item. The direct position
// write passes no CheckNakMode of its own, so only a refusal carried over could stop the run.
TEST_F(BatchTest, ANakOfAnEarlierRunDoesNotEndTheNextOne) {
    usePath(AccessPath::ViaCpu);
    module.faults[1] = ScriptedModule::Fault::Nak;
    ASSERT_TRUE(run(Direction::Write, BatchChecks{1, 0, 0, 0, 0}).stoppedByNak);
    module.faults.clear();
    messages.clear();
    usePath(AccessPath::Direct);
    const BatchOutcome outcome = run(Direction::Write, BatchChecks{0, 0, 1, 1, 0});
    EXPECT_EQ(outcome.ran, 2);
    EXPECT_FALSE(outcome.stoppedByNak);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data write is completed"});
}

// A port that does not open moves nothing: the first item says so once, the run stops there, and its
// report names what was not sent; no "completed" follows.
TEST_F(BatchTest, APortThatDoesNotOpenIsReportedOnceAndEndsTheRun) {
    usePath(AccessPath::ViaCpu);
    line().setOpenFails(true);
    for (const Direction direction : {Direction::Write, Direction::Read}) {
        messages.clear();
        const BatchOutcome outcome = run(direction, kAll);
        EXPECT_EQ(outcome.ran, 1);
        EXPECT_EQ(outcome.completed, 0);
        EXPECT_TRUE(outcome.stoppedAtPort);
        EXPECT_EQ(outcome.finalMessage, batchTexts(direction).notCompleted);
        const std::string report = direction == Direction::Write
                                       ? "Data write is not completed for:\nX Axis parameter: the port did "
                                         "not open\nNot sent: Y Axis "
                                         "parameter, X Axis Position Data, Y Axis Position Data, Speed data"
                                       : "Data reading is not completed for:\nX Axis parameter: the port did "
                                         "not open\nNot read: Y Axis "
                                         "parameter, X Axis Position Data, Y Axis Position Data, Speed data";
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{kNoCommunication, report}));
    }
    EXPECT_TRUE(written().empty());
}

// Every item that fails without stopping the run is named at its end, in the dialog's words with its
// cause, and the run goes on with the next item. On the direct path a write is refused silently where the
// reply check is silent (the parameter and position headers, the speed data phase); a read, and every
// exchange via the CPU, fails on a reply that does not come.
struct ItemFailure {
    const char* name;
    TransferItem item;
    AccessPath path;
    Direction direction;
    int faultedRequest;
    ScriptedModule::Fault fault;
    const char* caption;
    const char* cause;
};

class BatchItemFailureTest : public BatchTest, public testing::WithParamInterface<ItemFailure> {};

TEST_P(BatchItemFailureTest, TheRunGoesOnAndEndsNamingTheItem) {
    const ItemFailure& c = GetParam();
    usePath(c.path);
    module.faults[c.faultedRequest] = c.fault;
    BatchChecks checks = clearAllChecks();
    checkOf(checks, c.item) = kChecked;
    checkOf(checks, TransferItem::Speeds) = kChecked;  // the item after it, unless it is the last
    const int items = c.item == TransferItem::Speeds ? 1 : 2;

    const BatchOutcome outcome = run(c.direction, checks);
    EXPECT_FALSE(outcome.stoppedByNak);
    EXPECT_FALSE(outcome.stoppedAtPort);
    EXPECT_EQ(outcome.ran, items);
    EXPECT_EQ(outcome.completed, items - 1);
    EXPECT_EQ(outcome.notCompleted, std::vector<TransferItem>{c.item});
    const std::string ending = c.direction == Direction::Write ? "Data write is not completed for:\n"
                                                               : "Data reading is not completed for:\n";
    ASSERT_FALSE(messages.texts().empty());
    const std::string rest = c.item == TransferItem::Speeds ? "" : "\nDone: Speed data";
    EXPECT_EQ(messages.texts().back(), ending + c.caption + ": " + c.cause + rest);
    ASSERT_EQ(outcome.items.size(), static_cast<std::size_t>(items));
    EXPECT_EQ(outcome.items.front().item, c.item);
    EXPECT_FALSE(outcome.items.front().completed());
    EXPECT_FALSE(outcome.items.front().refusedByMode());
}

constexpr auto kNak = ScriptedModule::Fault::Nak;
constexpr auto kSilent = ScriptedModule::Fault::Silent;

INSTANTIATE_TEST_SUITE_P(
    EachItemOnBothPaths, BatchItemFailureTest,
    testing::Values(
        // A silent NAK on the direct path: the header of parameters and positions, the speed data phase.
        ItemFailure{"DirectWriteXParameters", TransferItem::XParameters, AccessPath::Direct, Direction::Write,
                    1, kNak, "X Axis parameter", "refused by the module (NAK)"},
        ItemFailure{"DirectWriteYParameters", TransferItem::YParameters, AccessPath::Direct, Direction::Write,
                    1, kNak, "Y Axis parameter", "refused by the module (NAK)"},
        ItemFailure{"DirectWriteXPositionHeader", TransferItem::XPositions, AccessPath::Direct,
                    Direction::Write, 1, kNak, "X Axis Position Data", "refused by the module (NAK)"},
        ItemFailure{"DirectWriteYPositionData", TransferItem::YPositions, AccessPath::Direct,
                    Direction::Write, 4, kNak, "Y Axis Position Data", "refused by the module (NAK)"},
        ItemFailure{"DirectWriteSpeedData", TransferItem::Speeds, AccessPath::Direct, Direction::Write, 2,
                    kNak, "Speed data", "refused by the module (NAK)"},
        // Replies that do not come.
        ItemFailure{"DirectReadXParameters", TransferItem::XParameters, AccessPath::Direct, Direction::Read,
                    1, kSilent, "X Axis parameter", "the module did not answer"},
        ItemFailure{"DirectReadYPositions", TransferItem::YPositions, AccessPath::Direct, Direction::Read, 2,
                    kSilent, "Y Axis Position Data", "the module did not answer"},
        ItemFailure{"DirectReadSpeeds", TransferItem::Speeds, AccessPath::Direct, Direction::Read, 4, kSilent,
                    "Speed data", "the module did not answer"},
        ItemFailure{"CpuWriteYParameters", TransferItem::YParameters, AccessPath::ViaCpu, Direction::Write, 2,
                    kSilent, "Y Axis parameter", "the module did not answer"},
        ItemFailure{"CpuWriteXPositions", TransferItem::XPositions, AccessPath::ViaCpu, Direction::Write, 94,
                    kSilent, "X Axis Position Data", "the module did not answer"},
        ItemFailure{"CpuWriteSpeeds", TransferItem::Speeds, AccessPath::ViaCpu, Direction::Write, 1, kSilent,
                    "Speed data", "the module did not answer"},
        ItemFailure{"CpuReadXParameters", TransferItem::XParameters, AccessPath::ViaCpu, Direction::Read, 1,
                    kSilent, "X Axis parameter", "the module did not answer"},
        ItemFailure{"CpuReadYPositions", TransferItem::YPositions, AccessPath::ViaCpu, Direction::Read, 50,
                    kSilent, "Y Axis Position Data", "the module did not answer"},
        ItemFailure{"CpuReadSpeeds", TransferItem::Speeds, AccessPath::ViaCpu, Direction::Read, 8, kSilent,
                    "Speed data", "the module did not answer"}),
    [](const testing::TestParamInfo<ItemFailure>& p) { return std::string(p.param.name); });

// Several failed items are named one a line with their causes, in run order, and the items done after them.
TEST_F(BatchTest, EveryItemThatDidNotCompleteIsNamed) {
    usePath(AccessPath::Direct);
    module.faults[1] = ScriptedModule::Fault::Nak;                   // X parameter header, silent
    module.faults[1 + 2 + 2 * 47 + 1] = ScriptedModule::Fault::Nak;  // the first Y position header, silent
    const BatchOutcome outcome = run(Direction::Write, kAll);
    EXPECT_EQ(outcome.completed, 3);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Data write is not completed for:\nX Axis parameter: refused by the "
                                       "module (NAK)\nY Axis Position Data: refused by the module (NAK)\n"
                                       "Done: Y Axis parameter, X Axis Position Data, Speed data"});
}

}  // namespace
}  // namespace axiora::test
