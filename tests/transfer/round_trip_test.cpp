// Against the simulated PLC and module, in process on the virtual clock: a batch that writes all
// five items, a cleared data set, and a batch that reads them back restore the data set byte for
// byte on each path; the editors' transfers reach the same module memory; and a reply lost in the
// middle of a read leaves the data set as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/batch_plan.h"
#include "transfer/transfer_items.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

// All five items checked, so a batch that runs to its end reports completed == 5, the count the
// tests assert.
constexpr BatchChecks kAll{1, 1, 1, 1, 1};

// Each test runs once per access path, with the path as its parameter. GoogleTest builds a new
// fixture for every run, so module memory, fault rules and recorded messages never carry over from
// one test to another.
class RoundTripTest : public ::testing::TestWithParam<AccessPath> {
  protected:
    RoundTripTest() {
        records.model.accessPath = GetParam();
        records.model.slot = 0;
        records.model.moduleKind = 1;
        // The baud index has to go with the path, so both are chosen from the same parameter.
        records.comm.baudIndex = GetParam() == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
    }

    // Every byte of the data set that travels gets a value of its own; the reserved step bytes,
    // which never travel, stay as they are.
    void fillDataSet() {
        // A fixed seed makes the data the same on every run, so a failure can be repeated.
        std::uint32_t value = 17;
        const auto next = [&value]() {
            value = value * 1103515245U + 12345U;
            // The low bits of such a generator repeat after very few steps, so the lowest eight
            // are dropped. From 17 the first value is 1579902326, which gives 6171493, and the
            // first byte stored is 101.
            return value >> 8;
        };
        for (const Axis axis : {Axis::X, Axis::Y}) {
            AxisParameters& p = records.data.params(axis);
            // Filling the raw bytes instead of the named fields means a byte that the transfer
            // skips shows up in the comparison.
            std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&p);
            for (std::size_t i = 0; i < sizeof p; ++i) {
                bytes[i] = static_cast<std::uint8_t>(next());
            }
            for (PositionStep& step : records.data.steps(axis)) {
                step.flags = static_cast<std::uint8_t>(next());
                step.mode = static_cast<std::uint8_t>(next());
                step.address = next() & 0x01FFFFFFU;
                step.mCode = static_cast<std::uint8_t>(next());
                step.speedNumber = static_cast<std::uint8_t>(next());
                step.dwell = static_cast<std::uint16_t>(next());
            }
        }
        for (std::uint16_t& speed : records.data.speeds) {
            speed = static_cast<std::uint16_t>(next());
        }
    }
    // Must leave the reserved step bytes as they were before the fill: no read brings them back,
    // yet the comparisons cover them too.
    void clearDataSet() {
        for (AxisParameters& p : records.data.parameters) {
            p = AxisParameters{};
        }
        clearPositionTables(records.data);
        clearSpeedTable(records.data);
    }
    std::vector<std::uint8_t> dataSetCopy() const {
        const auto bytes = dataSetBytes(records.data);
        return {bytes.begin(), bytes.end()};
    }

    // Members are built in the order declared, so the clock comes before the ports that take it,
    // and the environment last, after everything it is given.
    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
    MessageRecorder messages;
    SharedRecords records;
    ProgressRecorder progress;
    TransferEnvironment environment{records, ports, clock, messages};
};

TEST_P(RoundTripTest, WriteAllClearReadBackRestoresTheDataSet) {
    fillDataSet();
    const std::vector<std::uint8_t> original = dataSetCopy();

    const BatchOutcome written = runBatch(Direction::Write, kAll, environment, progress);
    ASSERT_EQ(written.completed, 5) << ::testing::PrintToString(messages.texts());
    clearDataSet();
    // Without this check, a clear that did nothing would let the final comparison pass even if the
    // read stored nothing.
    ASSERT_NE(dataSetCopy(), original);

    const BatchOutcome read = runBatch(Direction::Read, kAll, environment, progress);
    ASSERT_EQ(read.completed, 5) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(dataSetCopy(), original);
    // One closing message per batch and none per item, in the order the batches ran.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Data write is completed", "Data reading is completed"}));
}

TEST_P(RoundTripTest, EditorWritesReachTheModuleAndEditorReadsBringThemBack) {
    fillDataSet();
    // A copy, because clearDataSet() wipes the records before the results are compared.
    const AxisDataSet sent = records.data;
    ASSERT_TRUE(transmitParameters(Axis::Y, sent.params(Axis::Y), Variant::Editor, environment, progress));
    ASSERT_TRUE(transmitPositionTable(Axis::X, sent.steps(Axis::X), Variant::Editor, environment, progress));
    ASSERT_TRUE(transmitSpeedTable(sent.speeds, Variant::Editor, environment, progress));

    // Looking into the module's memory between writing and reading catches a wrong address or
    // layout that both directions share and that a round trip alone would hide.
    sim::ModuleMemory& memory = ports.simulator().plc().moduleInSlot(0)->memory();
    const ParameterImage y = packParameters(sent.params(Axis::Y));
    // Only as many bytes as the image holds are compared; whatever follows in the area is not
    // looked at.
    EXPECT_TRUE(std::equal(y.begin(), y.end(), memory.bytes(DataArea::YParameters).begin()));
    const PositionImage x = packPositionTable(sent.steps(Axis::X));
    EXPECT_TRUE(std::equal(x.begin(), x.end(), memory.bytes(DataArea::XPositions).begin()));

    clearDataSet();
    ASSERT_TRUE(receiveParameters(Axis::Y, Variant::Editor, environment, progress));
    ASSERT_TRUE(receivePositionTable(Axis::X, Variant::Editor, environment, progress));
    ASSERT_TRUE(receiveSpeedTable(Variant::Editor, environment, progress));
    EXPECT_EQ(0, std::memcmp(&records.data.params(Axis::Y), &sent.params(Axis::Y), sizeof(AxisParameters)));
    EXPECT_EQ(0, std::memcmp(&records.data.steps(Axis::X), &sent.steps(Axis::X), sizeof(PositionTable)));
    EXPECT_EQ(records.data.speeds, sent.speeds);
}

TEST_P(RoundTripTest, AReplyLostInTheMiddleOfAReadLeavesTheDataSet) {
    fillDataSet();
    ASSERT_EQ(runBatch(Direction::Write, kAll, environment, progress).completed, 5);
    // The cleared data differ from what the module now holds, so a block stored before the failure
    // would change the data set and be noticed.
    clearDataSet();
    const std::vector<std::uint8_t> before = dataSetCopy();
    messages.clear();

    // The 20th read of the X positions gets no reply.
    sim::FaultRule lost;
    // Counted from the requests the batch write has already made. The table takes 47 blocks on the
    // direct path and 94 via the CPU, so the 20th falls inside the read on both.
    lost.requestNumber = ports.simulator().requestCount() + 20;
    lost.times = 1;
    lost.fault = sim::Fault{sim::FaultKind::NoReply, 0};
    ports.simulator().faults().add(lost);
    EXPECT_FALSE(receivePositionTable(Axis::X, Variant::Editor, environment, progress));
    EXPECT_EQ(dataSetCopy(), before);
    // The messages were cleared after the batch, so this one is the failed read's own report.
    ASSERT_EQ(messages.texts().size(), 1U);
}

TEST_P(RoundTripTest, ANakFromTheModuleStopsABatch) {
    sim::FaultRule refuse;
    // No request number is set: the rule goes by kind, so the test need not know which request
    // carries the first block.
    refuse.kind = sim::RequestKind::BlockWrite;
    refuse.fault = sim::Fault{sim::FaultKind::Nak, '4'};
    ports.simulator().faults().add(refuse);
    const BatchOutcome outcome =
        runBatch(Direction::Write, BatchChecks{0, 0, 0, 0, 1}, environment, progress);
    EXPECT_TRUE(outcome.stoppedByNak);
    ASSERT_EQ(outcome.items.size(), 1U);
    EXPECT_EQ(outcome.items[0].end, TransferEnd::Nak);
    // The acknowledgement reader of the direct path stores the NAK alone, without its code.
    EXPECT_EQ(outcome.items[0].verdict.nakCode, GetParam() == AccessPath::ViaCpu
                                                    ? std::optional<std::uint8_t>('4')
                                                    : std::optional<std::uint8_t>());
    // The text is the same on both paths, although the direct one has no code to show, and no
    // completion message follows it.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The PLC is not in the STOP mode. \nCountermeasure : Try "
                                       "again aafter switch the PLC to the STOP mode."});
}

INSTANTIATE_TEST_SUITE_P(Paths, RoundTripTest, ::testing::Values(AccessPath::ViaCpu, AccessPath::Direct),
                         [](const ::testing::TestParamInfo<AccessPath>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ. They end the test name, as in
                             // Paths/RoundTripTest.ANakFromTheModuleStopsABatch/ViaCpu.
                             return std::string(param.param == AccessPath::ViaCpu ? "ViaCpu" : "Direct");
                         });

}  // namespace
}  // namespace axiora::test
