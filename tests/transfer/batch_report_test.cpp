// The words a batch run ends with, from the run's value alone: each item that failed named with its
// cause, the items done and those never started listed after it, the cancel report with the rest of
// the run, and silence where the run's stop has its own box. The outcomes are made by hand, so that
// each row names the value that decides its words.
#include "transfer/batch_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace axiora {
namespace {

using Item = TransferItem;

// Base of the hand-made item outcomes. An item that completed has 8 of 8 blocks done, any other
// end has 3 of 8, which is where the "3 of 8 blocks" in the expected cancel reports comes from.
// The cause and the verdict keep their defaults until failed() or refused() sets them.
TransferOutcome ended(Item item, TransferEnd end, Direction direction = Direction::Write) {
    TransferOutcome outcome;
    outcome.item = item;
    outcome.variant = Variant::Batch;
    outcome.direction = direction;
    outcome.end = end;
    outcome.blocks = 8;
    outcome.blocksDone = end == TransferEnd::Completed ? 8 : 3;
    return outcome;
}

TransferOutcome done(Item item, Direction direction = Direction::Write) {
    return ended(item, TransferEnd::Completed, direction);
}

// The cause decides the words after the item's name, so NoReply is expected as "the module did not
// answer".
TransferOutcome failed(Item item, FailureCause cause, Direction direction = Direction::Write) {
    TransferOutcome outcome = ended(item, TransferEnd::Failed, direction);
    outcome.cause = cause;
    return outcome;
}

// An item ended by a NAK, in the write direction since ended() gets no other. Without a code the
// expected words are a bare "(NAK)". The check kind matters as much as the code: a Silent refusal
// is named in the report, while the NakMode row below expects no message.
TransferOutcome refused(Item item, std::optional<std::uint8_t> code,
                        ReplyCheckKind check = ReplyCheckKind::Silent) {
    TransferOutcome outcome = ended(item, TransferEnd::Nak);
    outcome.verdict.check = check;
    outcome.verdict.judgement = ReplyJudgement::Nak;
    outcome.verdict.nakCode = code;
    return outcome;
}

// Builds the run's value from its plan and the items that ran, in run order. When `items` is
// shorter than `planned`, the remainder are the items never started, expected under "Not sent" or
// "Not read". The stop and cancel flags are not derived here: a row that needs stoppedAtPort,
// stoppedByNak or cancelled sets it on the result.
BatchOutcome run(Direction direction, std::vector<Item> planned, std::vector<TransferOutcome> items) {
    BatchOutcome outcome;
    outcome.direction = direction;
    outcome.planned = std::move(planned);
    // Counted from the member, because the parameter has just been moved from; `items` is likewise
    // moved only after the counting below.
    outcome.checked = static_cast<int>(outcome.planned.size());
    outcome.ran = static_cast<int>(items.size());
    for (const TransferOutcome& item : items) {
        if (item.completed()) {
            ++outcome.completed;
        } else {
            outcome.notCompleted.push_back(item.item);
        }
    }
    outcome.items = std::move(items);
    return outcome;
}

// One row: the name goes into the failure trace, and an empty message means that the run must end
// without words.
struct ReportCase {
    const char* name;
    BatchOutcome outcome;
    std::optional<std::string> message;
};

const std::vector<Item> kParametersAndSpeeds{Item::XParameters, Item::YParameters, Item::Speeds};

std::vector<ReportCase> reportCases() {
    std::vector<ReportCase> cases;
    // Each cause of an item that failed while the run went on.
    const struct {
        const char* name;
        TransferOutcome failure;
        // The expected words show a code as hex digits, with one above 7F sign-extended to 16
        // bits: 0x41 appears as 41, but 0x9C as FF9C.
        const char* cause;
    } causes[] = {
        {"a NAK with its code", refused(Item::XParameters, 0x41), "refused by the module (NAK 41)"},
        {"a NAK of a code above 7F", refused(Item::XParameters, 0x9C), "refused by the module (NAK FF9C)"},
        {"a NAK without a code", refused(Item::XParameters, std::nullopt), "refused by the module (NAK)"},
        {"no reply", failed(Item::XParameters, FailureCause::NoReply), "the module did not answer"},
        {"a reply of the wrong form", failed(Item::XParameters, FailureCause::WrongReply),
         "the reply was not of the expected form"},
        {"a request not written", failed(Item::XParameters, FailureCause::NotWritten),
         "the request could not be written"},
    };
    // The failure always takes the X parameters' place and the other two items complete, so only
    // the cause differs between these messages.
    for (const auto& c : causes) {
        cases.push_back({c.name,
                         run(Direction::Write, kParametersAndSpeeds,
                             {c.failure, done(Item::YParameters), done(Item::Speeds)}),
                         std::string("Data write is not completed for:\nX Axis parameter: ") + c.cause +
                             "\nDone: Y Axis parameter, Speed data"});
    }

    // Both planned items ran and neither completed, so the text has neither a "Done" nor a "Not
    // read" line.
    cases.push_back({"several failures in run order, nothing done",
                     run(Direction::Read, {Item::XPositions, Item::YPositions},
                         {failed(Item::XPositions, FailureCause::NoReply, Direction::Read),
                          failed(Item::YPositions, FailureCause::WrongReply, Direction::Read)}),
                     "Data reading is not completed for:\nX Axis Position Data: the module did not answer\n"
                     "Y Axis Position Data: the reply was not of the expected form"});

    // One of three planned items ran; the other two must be listed as not sent.
    BatchOutcome portStop =
        run(Direction::Write, kParametersAndSpeeds, {ended(Item::XParameters, TransferEnd::PortNotOpened)});
    portStop.stoppedAtPort = true;
    cases.push_back({"a port that did not open: the rest not sent", portStop,
                     "Data write is not completed for:\nX Axis parameter: the port did not open\n"
                     "Not sent: Y Axis parameter, Speed data"});

    // All three groups in one report: the item that failed comes first, then what was done before
    // it, then what never started.
    BatchOutcome readPortStop = run(Direction::Read, kParametersAndSpeeds,
                                    {done(Item::XParameters, Direction::Read),
                                     ended(Item::YParameters, TransferEnd::PortNotOpened, Direction::Read)});
    readPortStop.stoppedAtPort = true;
    cases.push_back({"a read that stopped at the port keeps what it read", readPortStop,
                     "Data reading is not completed for:\nY Axis parameter: the port did not open\n"
                     "Done: X Axis parameter\nNot read: Speed data"});

    // The same code 0x41 as in the first cause row, but judged by the NakMode check and with the
    // run stopped by it.
    BatchOutcome modeStop = run(Direction::Write, kParametersAndSpeeds,
                                {refused(Item::XParameters, 0x41, ReplyCheckKind::NakMode)});
    modeStop.stoppedByNak = true;
    cases.push_back({"a refusal by mode has its own box", modeStop, std::nullopt});

    // Cancel: the report of the item stopped in, then the rest of the run.
    BatchOutcome cancelledWrite =
        run(Direction::Write, {Item::XParameters, Item::YParameters, Item::XPositions, Item::Speeds},
            {done(Item::XParameters), failed(Item::YParameters, FailureCause::NoReply),
             ended(Item::XPositions, TransferEnd::Cancelled)});
    // The item stopped in heads the text although it ran last; the earlier failure, the done item
    // and the unstarted one follow.
    cancelledWrite.cancelled = true;
    cases.push_back(
        {"a cancelled write", cancelledWrite,
         "X axis position data: 3 of 8 blocks written; the module holds a mix of old and new data\n"
         "Y Axis parameter: the module did not answer\nDone: X Axis parameter\nNot sent: Speed data"});

    BatchOutcome cancelledRead = run(Direction::Read, kParametersAndSpeeds,
                                     {done(Item::XParameters, Direction::Read),
                                      ended(Item::YParameters, TransferEnd::Cancelled, Direction::Read)});
    cancelledRead.cancelled = true;
    // run() counted the X parameters as 1 completed item. They stay in `items`, and the text lists
    // them as read but not kept.
    cancelledRead.completed = 0;  // a cancelled read puts back what it had read
    cases.push_back({"a cancelled read keeps nothing", cancelledRead,
                     "Y axis parameters: 3 of 8 blocks read; nothing changed\nRead but not kept: X Axis "
                     "parameter\nNot read: Speed data"});

    // The cancel came while the item in flight failed: that item's cause heads the report.
    BatchOutcome cancelledAtFailure =
        run(Direction::Write, kParametersAndSpeeds,
            {done(Item::XParameters), failed(Item::YParameters, FailureCause::NoReply)});
    // No item here has the end Cancelled, so the usual "not completed" heading is expected instead
    // of block counts.
    cancelledAtFailure.cancelled = true;
    cases.push_back({"a cancel pending when an item failed", cancelledAtFailure,
                     "Data write is not completed for:\nY Axis parameter: the module did not answer\n"
                     "Done: X Axis parameter\nNot sent: Speed data"});

    cases.push_back({"every item done",
                     run(Direction::Write, kParametersAndSpeeds,
                         {done(Item::XParameters), done(Item::YParameters), done(Item::Speeds)}),
                     "Data write is completed"});
    // With an empty plan every count is 0, and the direction alone picks the request for a
    // selection.
    cases.push_back({"nothing checked", run(Direction::Read, {}, {}), "Please select data to be read"});
    return cases;
}

TEST(BatchReport, EachEndOfARunHasItsWords) {
    // The trace lasts for one pass of the loop, so a mismatch is reported under its own row's name
    // and the remaining rows still run.
    for (const ReportCase& c : reportCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchEndMessage(c.outcome), c.message);
    }
}

// The same cancelled outcome is asked for twice: with false there must be no message, with true
// the full cancel report.
TEST(BatchReport, AnOwnerThatReportsAStopItselfGetsNoCancelReport) {
    BatchOutcome cancelled =
        run(Direction::Write, kParametersAndSpeeds, {ended(Item::XParameters, TransferEnd::Cancelled)});
    cancelled.cancelled = true;
    EXPECT_EQ(batchEndMessage(cancelled, false), std::nullopt);
    // Stops the test here if there is no message, since the next check dereferences it.
    ASSERT_TRUE(batchEndMessage(cancelled, true).has_value());
    EXPECT_EQ(*batchEndMessage(cancelled, true),
              "X axis parameters: 3 of 8 blocks written; the module holds a mix of old and new data\n"
              "Not sent: Y Axis parameter, Speed data");
}

}  // namespace
}  // namespace axiora
