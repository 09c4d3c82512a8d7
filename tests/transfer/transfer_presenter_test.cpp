// The presenter of the transfers: each way a transfer can end becomes the boxes the owner shows, in
// order and with their exact texts. The outcomes are made by hand, so that each row names the value
// that decides its words.
#include "transfer/transfer_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

using Texts = std::vector<std::string>;

// Shared by three causes in the table: a port that did not open, a direct header without a reply,
// and a direct read whose reply is short.
const std::string kNoCommunication =
    "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is the "
    "communication cable connected correctly? \n3. Is the COM port configured correctly?";
const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";
// Replaces kStopMode when the verdict on a NAK also says that an axis is busy.
const std::string kRunMode =
    "The positioning module is in RUN mode. \nPlease try again after switching the positioning module to the "
    "STOP mode";

// Builds one outcome by chained calls. Each step sets its fields and returns the same builder, and
// the closing .outcome takes the result out before the temporary builder is gone.
struct OutcomeBuilder {
    TransferOutcome outcome;

    // Sets only what identifies the transfer. The end, cause, read result, phase, verdict and
    // blocks done keep TransferOutcome's own defaults. The completion rows never call ended(), so
    // they depend on the default end being a completed one.
    OutcomeBuilder(TransferItem item, Variant variant, Direction direction, AccessPath path) {
        outcome.item = item;
        outcome.variant = variant;
        outcome.direction = direction;
        outcome.path = path;
        // A fixed total for every row, whatever its item or path. It is the 47 in the cancel
        // texts, such as "12 of 47 blocks written".
        outcome.blocks = 47;
    }
    // A cause is given only with TransferEnd::Failed; the other ends leave it at None.
    OutcomeBuilder& ended(TransferEnd end, FailureCause cause = FailureCause::None) {
        outcome.end = end;
        outcome.cause = cause;
        return *this;
    }
    OutcomeBuilder& read(ReadEnd end) {
        // Replaces the whole read result, so nothing but the given end is set by hand.
        outcome.read = ReadResult{end};
        return *this;
    }
    OutcomeBuilder& at(TransferPhase phase) {
        outcome.phase = phase;
        return *this;
    }
    // The check kind matters as much as the judgement: a NAK under NakMode gives a box, the same
    // NAK under Silent gives none. busy then chooses between kStopMode and kRunMode.
    OutcomeBuilder& verdict(ReplyCheckKind check, ReplyJudgement judgement, bool busy = false) {
        outcome.verdict.check = check;
        outcome.verdict.judgement = judgement;
        outcome.verdict.anAxisBusy = busy;
        return *this;
    }
    // Needed only for cancelled transfers, whose text states how far they got. For a write it also
    // decides the ending: 0 blocks gives "nothing changed", 12 gives the warning about mixed data.
    // A read says "nothing changed" even after 3 blocks.
    OutcomeBuilder& done(int blocks) {
        outcome.blocksDone = blocks;
        return *this;
    }
};

constexpr auto kEditor = Variant::Editor;
constexpr auto kBatch = Variant::Batch;
constexpr auto kWrite = Direction::Write;
constexpr auto kRead = Direction::Read;
constexpr auto kCpu = AccessPath::ViaCpu;
constexpr auto kDirect = AccessPath::Direct;

TEST(TransferPresenter, EachEndBecomesTheBoxesOfItsTable) {
    using enum TransferItem;
    struct Case {
        const char* name;
        TransferOutcome outcome;
        // The boxes in the order they appear. An empty list requires that nothing is shown.
        Texts shown;
    };
    // Neighbouring rows often differ in the one value that decides the words. The two position
    // reads differ only in path, and the two busy and idle NAK rows only in the busy flag. A
    // timed-out reply is the one row with two boxes: the reader's time-out text first, then the
    // text for the missing reply.
    const std::vector<Case> cases{
        {"editor write completed",
         OutcomeBuilder(XParameters, kEditor, kWrite, kCpu).outcome,
         {"Data write is completed"}},
        {"batch write completed: the batch says it at its end",
         OutcomeBuilder(Speeds, kBatch, kWrite, kCpu).outcome,
         {}},
        {"editor position read completed, via CPU",
         OutcomeBuilder(YPositions, kEditor, kRead, kCpu).outcome,
         {"Data receiving is completed"}},
        {"editor position read completed, direct",
         OutcomeBuilder(YPositions, kEditor, kRead, kDirect).outcome,
         {"Data reading is completed"}},
        {"port not opened",
         OutcomeBuilder(XPositions, kBatch, kRead, kDirect).ended(TransferEnd::PortNotOpened).outcome,
         {kNoCommunication}},
        {"reply timed out: the reader's box, then the table's",
         OutcomeBuilder(XParameters, kEditor, kWrite, kCpu)
             .ended(TransferEnd::Failed, FailureCause::NoReply)
             .read(ReadEnd::TimedOut)
             .outcome,
         {"A time-out error occurred", "Can not receive data"}},
        {"reply missing in a batch write",
         OutcomeBuilder(XParameters, kBatch, kWrite, kCpu)
             .ended(TransferEnd::Failed, FailureCause::NoReply)
             .read(ReadEnd::NoReply)
             .outcome,
         {"Parameter : Can not read data"}},
        {"via CPU request not written",
         OutcomeBuilder(Speeds, kEditor, kWrite, kCpu)
             .ended(TransferEnd::Failed, FailureCause::NotWritten)
             .outcome,
         {"Can not transmit data"}},
        {"direct request not written: silent",
         OutcomeBuilder(Speeds, kEditor, kWrite, kDirect)
             .ended(TransferEnd::Failed, FailureCause::NotWritten)
             .outcome,
         {}},
        {"direct header reply missing",
         OutcomeBuilder(XParameters, kEditor, kWrite, kDirect)
             .ended(TransferEnd::Failed, FailureCause::NoReply)
             .read(ReadEnd::NoReply)
             .at(TransferPhase::DirectHeader)
             .outcome,
         {kNoCommunication}},
        {"direct read reply short",
         OutcomeBuilder(XParameters, kEditor, kRead, kDirect)
             .ended(TransferEnd::Failed, FailureCause::WrongReply)
             .outcome,
         {kNoCommunication}},
        {"reply of the wrong form",
         OutcomeBuilder(XParameters, kEditor, kRead, kCpu)
             .ended(TransferEnd::Failed, FailureCause::WrongReply)
             .verdict(ReplyCheckKind::NakMode, ReplyJudgement::WrongFormat)
             .outcome,
         {"The format of received frame is wrong"}},
        {"NAK, idle axes",
         OutcomeBuilder(Speeds, kBatch, kRead, kCpu)
             .ended(TransferEnd::Nak)
             .verdict(ReplyCheckKind::NakMode, ReplyJudgement::Nak)
             .outcome,
         {kStopMode}},
        {"NAK, an axis busy",
         OutcomeBuilder(Speeds, kBatch, kRead, kCpu)
             .ended(TransferEnd::Nak)
             .verdict(ReplyCheckKind::NakMode, ReplyJudgement::Nak, true)
             .outcome,
         {kRunMode}},
        {"NAK met by a silent check",
         OutcomeBuilder(XParameters, kBatch, kWrite, kDirect)
             .ended(TransferEnd::Nak)
             .verdict(ReplyCheckKind::Silent, ReplyJudgement::Nak)
             .outcome,
         {}},
        {"write cancelled before any block",
         OutcomeBuilder(XPositions, kEditor, kWrite, kCpu).ended(TransferEnd::Cancelled).outcome,
         {"X axis position data: 0 of 47 blocks written; nothing changed"}},
        {"write cancelled midway",
         OutcomeBuilder(XPositions, kEditor, kWrite, kCpu).ended(TransferEnd::Cancelled).done(12).outcome,
         {"X axis position data: 12 of 47 blocks written; the module holds a mix of old and new data"}},
        {"read cancelled",
         OutcomeBuilder(Speeds, kBatch, kRead, kDirect).ended(TransferEnd::Cancelled).done(3).outcome,
         {"speed data: 3 of 47 blocks read; nothing changed"}},
    };
    // Each row is checked twice, first as the list of texts and then as the boxes the presenter
    // really shows, so the two cannot drift apart.
    for (const Case& c : cases) {
        EXPECT_EQ(transferMessages(c.outcome), c.shown) << c.name;
        // A new recorder per row keeps the boxes of earlier rows out of the comparison.
        test::MessageRecorder recorder;
        // true makes the presenter report cancelled transfers too, which the last three rows need.
        MessageBoxPresenter(recorder, true).transferEnded(c.outcome);
        EXPECT_EQ(recorder.texts(), c.shown) << c.name << ", as boxes";
    }
}

TEST(TransferPresenter, AnOwnerThatReportsAStopItselfGetsNoCancelReport) {
    // Two blocks were already read, so the silence expected below comes from the presenter's flag
    // and not from a transfer that had done nothing.
    const TransferOutcome cancelled = OutcomeBuilder(TransferItem::Speeds, kEditor, kRead, kCpu)
                                          .ended(TransferEnd::Cancelled)
                                          .done(2)
                                          .outcome;
    test::MessageRecorder recorder;
    // With false the cancel report is left out; the table above shows a cancelled speed data read
    // giving a text when the flag is true.
    MessageBoxPresenter(recorder, false).transferEnded(cancelled);
    EXPECT_TRUE(recorder.shown.empty());
    // Its failures are still shown.
    const TransferOutcome failed = OutcomeBuilder(TransferItem::Speeds, kEditor, kRead, kCpu)
                                       .ended(TransferEnd::Failed, FailureCause::NoReply)
                                       .outcome;
    // The same recorder is used again. It was just seen to be empty, so the single text expected
    // next can only come from this failure.
    MessageBoxPresenter(recorder, false).transferEnded(failed);
    // No read end was set on this outcome, so no time-out box comes before the text for the
    // missing reply.
    EXPECT_EQ(recorder.texts(), Texts{"Can not receive data"});
}

}  // namespace
}  // namespace axiora
