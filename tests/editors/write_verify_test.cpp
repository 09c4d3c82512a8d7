// Verify after write against the simulated PLC and module, on both paths: items written read back
// the same; values the module holds otherwise are listed in the editors' words; a read-back that
// fails ends the verification without a report of its own; a long list is cut.
#include "editors/write_verify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/sign_magnitude.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::test {
namespace {

// Writes three checked items to a simulated module through runBatch, then has verifyWrittenItems
// read them back and compares its report and message with what each test arranged. The fixture
// shares one set of records between the write and the verification, so a test makes a difference
// by changing the records after the write. write() must therefore come first in each test.
// QuietProgress takes the progress calls and drops them.
class QuietProgress final : public ProgressOwner {
  public:
    void setProgressRange(int, int) override {}
    void setProgressPosition(int) override {}
    void setStatusText(std::string_view) override {}
};

class WriteVerifyTest : public ::testing::TestWithParam<AccessPath> {
  protected:
    WriteVerifyTest() {
        records.model.accessPath = GetParam();
        records.model.moduleKind = 1;
        records.comm.baudIndex = GetParam() == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
        // Two values other than zero give the read-back something to find; the rest of the data
        // set is left as constructed.
        records.data.steps(Axis::X)[12].mCode = 7;
        records.data.speeds[5] = 105;
        checks[0] = checks[2] = checks[4] = kChecked;  // X parameters, X position data, speed data
    }

    void write() {
        const BatchOutcome outcome = runBatch(Direction::Write, checks, environment, progress);
        // Three items are checked, so fewer completed would leave the module without some of the
        // data. A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(outcome.completed, 3);
        // Messages of the write are dropped so that the tests see those of the verification alone.
        messages.clear();
    }

    VirtualClock clock;
    sim::SimulatedPortFactory ports{sim::SimConfig{}, clock};
    MessageRecorder messages;
    SharedRecords records;
    QuietProgress progress;
    // Built from the four members named here, which must be declared above it because members are
    // initialised in order of declaration. Later changes to records are seen through it.
    TransferEnvironment environment{records, ports, clock, messages};
    BatchChecks checks = clearAllChecks();
};

TEST_P(WriteVerifyTest, WrittenItemsReadBackTheSame) {
    write();
    const AxisDataSet before = records.data;
    const WriteVerifyReport report = verifyWrittenItems(checks, environment, progress);
    EXPECT_TRUE(report.matches());
    EXPECT_EQ(writeVerifyMessage(report), std::string("Verified: the module holds the data written"));
    EXPECT_TRUE(messages.texts().empty());
    // The values read back must not land in the data set, so it is compared byte for byte with the
    // copy taken before.
    EXPECT_EQ(0, std::memcmp(&before, &records.data, sizeof before));
}

TEST_P(WriteVerifyTest, WhatTheModuleHoldsOtherwiseIsListedInTheEditorsWords) {
    write();
    // The data set differs from what was written at three values of two items.
    records.data.steps(Axis::X)[12].mCode = 9;
    // Only the data set changes here; the module still holds the written 105, as it does 7 for the
    // M code and 0 for speed 127.
    records.data.speeds[5] = 4660;
    records.data.speeds[127] = 1;
    const WriteVerifyReport report = verifyWrittenItems(checks, environment, progress);
    // readBack says that the reading succeeded, not that the values agree, so it is true here
    // while matches() is false.
    EXPECT_TRUE(report.readBack);
    EXPECT_FALSE(report.matches());
    EXPECT_EQ(writeVerifyMessage(report),
              std::string("The module differs from the data set in 3 values:\n"
                          "X Axis Position Data, Step No. 12: M Code: data set 9, module 7\n"
                          "Speed data, Speed No. 5: data set 4660, module 105\n"
                          "Speed data, Speed No. 127: data set 1, module 0"));
    EXPECT_EQ(records.data.speeds[5], 4660) << "the data set keeps its values";

    // The limit cuts the list, not the count: one difference is shown, 3 - 1 = 2 are summed up,
    // and the first line still says 3.
    EXPECT_EQ(writeVerifyMessage(report, 1),
              std::string("The module differs from the data set in 3 values:\n"
                          "X Axis Position Data, Step No. 12: M Code: data set 9, module 7\n"
                          "... and 2 more"));
}

TEST_P(WriteVerifyTest, AReadBackThatFailsEndsTheVerification) {
    write();
    sim::FaultRule rule;
    rule.kind = sim::RequestKind::BlockRead;
    rule.fault = sim::Fault{sim::FaultKind::NoReply, 0};
    // Added after write(), so the fault meets the verification's block reads and not the transfer
    // before them.
    ports.simulator().faults().add(rule);
    const std::uint64_t before = ports.simulator().requestCount();
    const WriteVerifyReport report = verifyWrittenItems(checks, environment, progress);
    EXPECT_FALSE(report.readBack);
    EXPECT_FALSE(writeVerifyMessage(report).has_value()) << "the read has said why";
    EXPECT_FALSE(messages.texts().empty());
    // Three items are checked but a single request goes out, so the first failure is neither
    // retried nor followed by the other items.
    EXPECT_EQ(ports.simulator().requestCount() - before, 1U) << "nothing read after the failed item";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, WriteVerifyTest,
                         ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu), [](const auto& row) {
                             return row.param == AccessPath::Direct ? "Direct" : "ViaCpu";
                         });

}  // namespace
}  // namespace axiora::test
