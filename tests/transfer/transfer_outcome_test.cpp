// How each transfer ends, as a value: every kind on both paths and in both directions, ended each
// way at a chosen block, with the blocks it moved. The texts these outcomes become are the
// presenter's (transfer_presenter_test, transfer_messages_test).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/cancel_checks.h"
#include "transfer/batch_plan.h"
#include "transfer/item_names.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

// What the line does to the request that carries block `block` (its header, on a direct write).
enum class Script { Sound, PortClosed, WriteFails, Silent, EndlessStray, ShortRead, Nak, CancelBefore };

struct Expected {
    TransferEnd end;
    FailureCause cause;
    ReadEnd read;
};

Expected expectedFor(Script script) {
    switch (script) {
        case Script::Sound:
            return {TransferEnd::Completed, FailureCause::None, ReadEnd::Reply};
        case Script::PortClosed:
            return {TransferEnd::PortNotOpened, FailureCause::None, ReadEnd::Reply};
        case Script::WriteFails:
            return {TransferEnd::Failed, FailureCause::NotWritten, ReadEnd::Reply};
        case Script::Silent:
            return {TransferEnd::Failed, FailureCause::NoReply, ReadEnd::NoReply};
        case Script::EndlessStray:
            return {TransferEnd::Failed, FailureCause::NoReply, ReadEnd::TimedOut};
        case Script::ShortRead:
            return {TransferEnd::Failed, FailureCause::WrongReply, ReadEnd::Reply};
        case Script::Nak:
            return {TransferEnd::Nak, FailureCause::None, ReadEnd::Reply};
        case Script::CancelBefore:
            break;
    }
    return {TransferEnd::Cancelled, FailureCause::None, ReadEnd::Reply};
}

const char* nameOf(Script script) {
    static const char* const names[] = {
        "sound",      "port closed", "write fails", "silent", "endless stray bytes",
        "short read", "NAK",         "cancel"};
    return names[static_cast<int>(script)];
}

class TransferOutcomeTest : public TransferTest {
  protected:
    TransferOutcomeTest() { records.model.moduleKind = 1; }

    // Runs the item with `script` striking the request of block `block`.
    TransferOutcome runStruck(TransferItem item, Direction direction, Script script, int block) {
        const bool twoPhases =
            records.model.accessPath == AccessPath::Direct && direction == Direction::Write;
        const int request = twoPhases ? 2 * block - 1 : block;
        auto answer = line().onWrite;
        int written = 0;
        line().onWrite = [&, answer](const Bytes& bytes) {
            ++written;
            if (script == Script::EndlessStray && written == request) {
                // Bytes that never start a reply, until past every reader's overall limit.
                line().trickle(clock.nowMs() + 40, 40, Bytes(110, 'x'));
                return;
            }
            answer(bytes);
            if (script == Script::WriteFails && written == request - 1) {
                line().setWriteFails(true);
            }
        };
        switch (script) {
            case Script::PortClosed:
                line().setOpenFails(true);
                break;
            case Script::WriteFails:
                line().setWriteFails(request == 1);
                break;
            case Script::Silent:
                module.silentFrom = request;
                break;
            case Script::ShortRead:
                module.shortReadCharacters = 10;
                break;
            case Script::Nak:
                module.faults[request] = ScriptedModule::Fault::Nak;
                break;
            case Script::CancelBefore:
                cancel_ = std::make_unique<CancelAt>(block);
                environment.cancel = cancel_.get();
                break;
            case Script::Sound:
            case Script::EndlessStray:
                break;
        }
        const TransferOutcome outcome = runItem(direction, item, Variant::Batch, environment, progress);
        line().onWrite = answer;
        return outcome;
    }

    std::unique_ptr<CancelAt> cancel_;
};

struct KindCase {
    TransferItem item;
    AccessPath path;
    Direction direction;
};

std::vector<KindCase> kindCases() {
    std::vector<KindCase> cases;
    for (const TransferItem item :
         {TransferItem::YParameters, TransferItem::XPositions, TransferItem::Speeds}) {
        for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
            for (const Direction direction : {Direction::Write, Direction::Read}) {
                cases.push_back({item, path, direction});
            }
        }
    }
    return cases;
}

std::string describe(const KindCase& c) {
    return std::string(itemName(c.item)) + (c.path == AccessPath::ViaCpu ? " via CPU " : " direct ") +
           (c.direction == Direction::Write ? "write" : "read");
}

// The last block, where there are several: a fault there must not be taken for completion.
TEST_F(TransferOutcomeTest, EveryKindEndsEachWayWithTheBlocksItMoved) {
    for (const KindCase& c : kindCases()) {
        const int blocks = blockCount(transferArea(c.item), c.path, c.direction);
        for (const Script script :
             {Script::Sound, Script::PortClosed, Script::WriteFails, Script::Silent, Script::EndlessStray,
              Script::ShortRead, Script::Nak, Script::CancelBefore}) {
            if (script == Script::ShortRead && c.direction == Direction::Write) {
                continue;  // a write's replies carry no data
            }
            SCOPED_TRACE(describe(c) + ", " + nameOf(script));
            module.requests = 0;
            module.faults.clear();
            module.silentFrom = 0;
            module.shortReadCharacters = -1;
            line().setOpenFails(false);
            line().setWriteFails(false);
            environment.cancel = nullptr;
            usePath(c.path);
            clock.advance(5000);  // past anything a case before left on the line

            const TransferOutcome outcome = runStruck(c.item, c.direction, script, blocks);
            const Expected expected = expectedFor(script);
            EXPECT_EQ(outcome.item, c.item);
            EXPECT_EQ(outcome.direction, c.direction);
            EXPECT_EQ(outcome.end, expected.end);
            EXPECT_EQ(outcome.cause, expected.cause);
            EXPECT_EQ(outcome.read.end, expected.read);
            EXPECT_EQ(outcome.completed(), script == Script::Sound);
            if (script == Script::PortClosed) {
                EXPECT_EQ(outcome.blocks, 0);
                EXPECT_EQ(outcome.blocksDone, 0);
                continue;
            }
            EXPECT_EQ(outcome.blocks, blocks);
            EXPECT_EQ(outcome.blocksDone, script == Script::Sound       ? blocks
                                          : script == Script::ShortRead ? 0
                                                                        : blocks - 1);
        }
    }
}

// A NAK carries its error code where the reader stores it: up to the EOT via the CPU, the whole
// block reply of a direct read; a direct acknowledgement is the NAK byte alone. Only the mode check
// makes a NAK a refusal that ends a batch, and a direct write's data phase is told from its header.
TEST_F(TransferOutcomeTest, ANakCarriesItsCodeAndWhereItCame) {
    struct Case {
        const char* name;
        AccessPath path;
        TransferItem item;
        Direction direction;
        int nakAtRequest;
        std::optional<std::uint8_t> code;
        TransferPhase phase;
        bool refusedByMode;
    };
    const std::vector<Case> cases{
        {"via CPU write", AccessPath::ViaCpu, TransferItem::XParameters, Direction::Write, 2, '1',
         TransferPhase::Request, true},
        {"via CPU read", AccessPath::ViaCpu, TransferItem::Speeds, Direction::Read, 1, '1',
         TransferPhase::Request, true},
        {"direct read", AccessPath::Direct, TransferItem::XPositions, Direction::Read, 3, '1',
         TransferPhase::Request, true},
        {"direct parameter header", AccessPath::Direct, TransferItem::XParameters, Direction::Write, 1,
         std::nullopt, TransferPhase::DirectHeader, false},
        {"direct speed data phase", AccessPath::Direct, TransferItem::Speeds, Direction::Write, 2,
         std::nullopt, TransferPhase::DirectData, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usePath(c.path);
        module.requests = 0;
        module.faults = {{c.nakAtRequest, ScriptedModule::Fault::Nak}};
        const TransferOutcome outcome = runItem(c.direction, c.item, Variant::Batch, environment, progress);
        EXPECT_EQ(outcome.end, TransferEnd::Nak);
        EXPECT_EQ(outcome.verdict.nakCode, c.code);
        EXPECT_EQ(outcome.phase, c.phase);
        EXPECT_EQ(outcome.refusedByMode(), c.refusedByMode);
    }
}

// A batch gives every item it started its own outcome, and stops on the values: a refusal by mode
// ends it at once, a silent refusal lets it go on, a cancelled item ends it.
TEST_F(TransferOutcomeTest, ABatchKeepsEachItemsOutcome) {
    records.model.moduleKind = 1;
    usePath(AccessPath::Direct);
    // Request 1 is the X parameter header (silent check), request 3 the Y parameter header.
    module.faults = {{1, ScriptedModule::Fault::Nak}};
    const BatchOutcome goesOn = runBatch(Direction::Write, BatchChecks{1, 1, 0, 0, 0}, environment, progress);
    ASSERT_EQ(goesOn.items.size(), 2U);
    EXPECT_EQ(goesOn.items[0].end, TransferEnd::Nak);
    EXPECT_TRUE(goesOn.items[1].completed());
    EXPECT_FALSE(goesOn.stoppedByNak);

    usePath(AccessPath::ViaCpu);
    module.requests = 0;
    module.faults = {{3, ScriptedModule::Fault::Nak}};  // the first Y parameter block
    const BatchOutcome stops = runBatch(Direction::Write, BatchChecks{1, 1, 1, 0, 0}, environment, progress);
    ASSERT_EQ(stops.items.size(), 2U);
    EXPECT_TRUE(stops.items[0].completed());
    EXPECT_TRUE(stops.items[1].refusedByMode());
    EXPECT_EQ(stops.items[1].blocksDone, 0);
    EXPECT_TRUE(stops.stoppedByNak);

    module.faults.clear();
    CancelAt cancel(4);  // asked before each block: X parameters 1, 2; Y parameters 1, 2
    environment.cancel = &cancel;
    const BatchOutcome cancelled =
        runBatch(Direction::Write, BatchChecks{1, 1, 1, 0, 0}, environment, progress);
    ASSERT_EQ(cancelled.items.size(), 2U);
    EXPECT_EQ(cancelled.items[1].end, TransferEnd::Cancelled);
    EXPECT_EQ(cancelled.items[1].blocksDone, 1);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.finalMessage.has_value());
}

}  // namespace
}  // namespace axiora::test
