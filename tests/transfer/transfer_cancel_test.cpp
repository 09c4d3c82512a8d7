// Cancelling a transfer or a batch: it stops before the next block (both phases of a direct write
// always go out together), closes its link, and says what it did; a cancelled read changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/module_images.h"
#include "interfaces/cancel_request.h"
#include "support/cancel_checks.h"
#include "transfer/batch_plan.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

class TransferCancelTest : public TransferTest {
  protected:
    TransferCancelTest() {
        records.model.moduleKind = 1;
        // The module holds other data than the program's defaults everywhere.
        for (std::size_t i = 0; i < module.cpuMemory.size(); ++i) {
            module.cpuMemory[i] = static_cast<std::uint8_t>(i * 7 + 1);
            module.directMemory[i] = static_cast<std::uint8_t>(i * 5 + 3);
        }
    }

    void cancelAt(int question) {
        cancel_ = std::make_unique<CancelAt>(question);
        environment.cancel = cancel_.get();
    }

    std::unique_ptr<CancelAt> cancel_;
};

TEST_F(TransferCancelTest, AnItemStopsBeforeTheNextBlockAndSaysWhatItDid) {
    struct Case {
        const char* name;
        Direction direction;
        AccessPath path;
        TransferItem item;
        int cancelBeforeBlock;
        int requestsSent;  // a direct write's header and data phase are two
        std::string report;
    };
    const Case cases[] = {
        {"direct position write", Direction::Write, AccessPath::Direct, TransferItem::XPositions, 13, 24,
         "X axis position data: 12 of 47 blocks written; the module holds a mix of old and new data"},
        {"via-CPU position write", Direction::Write, AccessPath::ViaCpu, TransferItem::YPositions, 2, 1,
         "Y axis position data: 1 of 94 blocks written; the module holds a mix of old and new data"},
        {"write cancelled before its first block", Direction::Write, AccessPath::ViaCpu, TransferItem::Speeds,
         1, 0, "speed data: 0 of 8 blocks written; nothing changed"},
        {"via-CPU position read", Direction::Read, AccessPath::ViaCpu, TransferItem::YPositions, 40, 39,
         "Y axis position data: 39 of 94 blocks read; nothing changed"},
        {"direct speed read", Direction::Read, AccessPath::Direct, TransferItem::Speeds, 4, 3,
         "speed data: 3 of 4 blocks read; nothing changed"},
        {"direct parameter write", Direction::Write, AccessPath::Direct, TransferItem::XParameters, 1, 0,
         "X axis parameters: 0 of 1 blocks written; nothing changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usePath(c.path);
        messages.clear();
        module.requests = 0;
        const std::vector<std::uint8_t> before = dataSetCopy(records.data);
        cancelAt(c.cancelBeforeBlock);

        const TransferOutcome outcome = runItem(c.direction, c.item, Variant::Editor, environment, progress);
        EXPECT_EQ(outcome.end, TransferEnd::Cancelled);
        EXPECT_EQ(outcome.blocksDone, c.cancelBeforeBlock - 1);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.report});
        EXPECT_EQ(module.requests, c.requestsSent);
        EXPECT_FALSE(line().isOpen());
        EXPECT_EQ(dataSetCopy(records.data), before);
    }
}

TEST_F(TransferCancelTest, ADirectWriteCancelledMidwayLeavesWholeBlocksOfNewDataInTheModule) {
    usePath(AccessPath::Direct);
    const std::vector<std::uint8_t> old(module.directMemory.begin(), module.directMemory.end());
    cancelAt(4);  // three blocks of 64 bytes go out
    EXPECT_FALSE(transmitItem(TransferItem::Speeds, Variant::Editor, environment, progress));

    const SpeedImage sent = packSpeedTable(records.data.speeds);
    const std::size_t base = transferArea(TransferItem::Speeds).directBase;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const std::uint8_t expected = i < 3 * 64 ? sent[i] : old[base + i];
        ASSERT_EQ(module.directMemory[base + i], expected) << "byte " << i;
    }
}

TEST_F(TransferCancelTest, ACancelledBatchReadPutsBackTheItemsItHadAlreadyRead) {
    for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
        SCOPED_TRACE(path == AccessPath::ViaCpu ? "via CPU" : "direct");
        usePath(path);
        messages.clear();
        const std::vector<std::uint8_t> before = dataSetCopy(records.data);
        // Both parameter items complete (two blocks each via the CPU, one direct), then the X
        // position data stop before their tenth block.
        const int parameterBlocks = path == AccessPath::ViaCpu ? 4 : 2;
        cancelAt(parameterBlocks + 10);

        const BatchOutcome outcome =
            runBatch(Direction::Read, BatchChecks{1, 1, 1, 1, 1}, environment, progress);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.ran, 3);
        EXPECT_EQ(outcome.completed, 0);
        EXPECT_FALSE(outcome.finalMessage.has_value());
        const std::string total = path == AccessPath::ViaCpu ? "94" : "47";
        // One report: the item stopped in, the items read and put back, those never started.
        EXPECT_EQ(
            messages.texts(),
            std::vector<std::string>{"X axis position data: 9 of " + total +
                                     " blocks read; nothing changed\nRead but not kept: X Axis parameter, Y "
                                     "Axis parameter\nNot read: Y Axis Position Data, Speed data"});
        EXPECT_EQ(dataSetCopy(records.data), before);
        EXPECT_FALSE(line().isOpen());
    }
}

TEST_F(TransferCancelTest, ACancelledBatchWriteStartsNoFurtherItem) {
    usePath(AccessPath::ViaCpu);
    // Two blocks of X parameters and two of Y go out whole; the X position data stop before their third.
    cancelAt(2 + 2 + 3);
    const BatchOutcome outcome =
        runBatch(Direction::Write, BatchChecks{1, 1, 1, 1, 1}, environment, progress);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.ran, 3);
    EXPECT_EQ(outcome.completed, 2);
    EXPECT_EQ(module.requests, 2 + 2 + 2);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "X axis position data: 2 of 94 blocks written; the module holds a mix of old and new data\n"
                  "Done: X Axis parameter, Y Axis parameter\nNot sent: Y Axis Position Data, Speed data"});
    EXPECT_FALSE(line().isOpen());
}

}  // namespace
}  // namespace axiora::test
