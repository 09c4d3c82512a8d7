// The reply checks: which replies they accept, the verdict they give (a NAK's code, the mode), and
// the exact message the presenter shows for each rejection. Replies are stored in exact-size buffers, so a
// check that reads past the stored bytes shows.
#include "serial/reply_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/monitor_state.h"
#include "serial/reply_presenter.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::MessageRecorder;
using test::ShownMessage;

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kEot = 0x04;

// The texts are spelled out here rather than taken from the program's string resources, so a
// change to a shown message fails these tests.
const std::string kFormatWrong = "The format of received frame is wrong";
const std::string kRunMode =
    "The positioning module is in RUN mode. \nPlease try again after switching the positioning module to the "
    "STOP mode";
const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";

std::string nakMessage(const std::string& code) {
    return "Received NAK from PLC.\n\tError Code : " + code;
}

// Builds what the recorder should hold: boxes with an empty first field, the text, and a false
// flag. An empty list gives an empty vector, which is how the accepted rows demand that nothing
// was shown.
std::vector<ShownMessage> plainBoxes(const std::vector<std::string>& texts) {
    std::vector<ShownMessage> boxes;
    for (const auto& text : texts) {
        boxes.push_back({"", text, false});
    }
    return boxes;
}

// The verdict's box, as the callers show it right after the check.
bool judgedAndShown(const ReplyVerdict& verdict, MessageRecorder& recorder) {
    // The box is recorded before the function returns, so a test must call this first and compare
    // recorder.shown afterwards.
    presentVerdict(verdict, recorder);
    return verdict.accepted();
}

// The error code a NAK reply carries: the byte after the NAK, when it was stored.
std::optional<std::uint8_t> codeOf(const Bytes& reply) {
    // The size test comes first because reply[1] does not exist in a one-byte buffer: {NAK} gives
    // nullopt, {NAK, '3'} gives 0x33. A reply that starts with ACK also gives nullopt, whatever
    // its second byte is.
    if (reply.size() >= 2 && reply[0] == kNak) {
        return reply[1];
    }
    return std::nullopt;
}

// One row of a table: the stored reply, whether it passes, and the texts expected in boxes. The
// vector's size is the number of stored bytes, so a short reply is written as a short list.
struct ReplyCase {
    const char* name;
    Bytes reply;
    bool accepted;
    std::vector<std::string> messages;
};

// As ReplyCase, with the tag the caller asks for next to the reply that came.
struct TagCase {
    const char* name;
    char tag;
    Bytes reply;
    bool accepted;
    std::vector<std::string> messages;
};

// The row {'?', NAK} shows that acceptance means "does not start with NAK" rather than "starts
// with ACK"; the NAK in second place is not looked at.
TEST(ReplyAccepted, JudgesOnlyTheFirstByteAndShowsNothing) {
    const std::vector<std::pair<Bytes, bool>> cases{
        {{kAck, '0', '1', kEot}, true},
        {{kAck}, true},
        {{kNak, '3', kEot}, false},
        {{kNak}, false},
        {{'?', kNak}, true},  // only byte 0 counts
        {{}, false},          // nothing stored is no accepted reply
    };
    for (const auto& [reply, accepted] : cases) {
        EXPECT_EQ(ReplyAccepted(reply), accepted) << "reply of " << reply.size() << " bytes";
    }
}

// The code is printed as a signed 16-bit value. 0x7F is positive and stays "7F", while 0x85 is
// -123 as a signed byte, becomes 0xFF85 when widened, and is shown with four digits.
TEST(CheckNakCode, ShowsTheErrorCodeAsASignedByteWidenedToSixteenBits) {
    // The rows bracket the change of sign between 0x7F and 0x80. Zeros after the code do not alter
    // the text, and a lone NAK still counts as a NAK, with nothing after the label.
    const std::vector<ReplyCase> cases{
        {"ACK with identification", {kAck, '4', '1', '2', '5'}, true, {}},
        {"character 3", {kNak, '3', 0, 0, 0}, false, {nakMessage("33")}},
        {"character 1", {kNak, '1'}, false, {nakMessage("31")}},
        {"zero byte", {kNak, 0x00}, false, {nakMessage("00")}},
        {"largest positive", {kNak, 0x7F}, false, {nakMessage("7F")}},
        {"smallest negative", {kNak, 0x80}, false, {nakMessage("FF80")}},
        {"byte 0x85", {kNak, 0x85, 0, 0, 0}, false, {nakMessage("FF85")}},
        {"byte 0xFF", {kNak, 0xFF}, false, {nakMessage("FFFF")}},
        {"NAK without its code", {kNak}, false, {nakMessage("")}},
        {"nothing stored", {}, false, {kFormatWrong}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each row keeps the boxes of earlier rows out of the comparison.
        MessageRecorder recorder;
        const ReplyVerdict verdict = CheckNakCode(c.reply);
        EXPECT_EQ(judgedAndShown(verdict, recorder), c.accepted) << c.name;
        // The verdict keeps the raw byte: for 0x85 nakCode is 0x85, and FF85 exists only in the
        // shown text.
        EXPECT_EQ(verdict.nakCode, codeOf(c.reply)) << c.name;
        EXPECT_EQ(recorder.shown, plainBoxes(c.messages)) << c.name;
    }
}

// The NAK test goes before the tag test: {NAK, 'j'} with tag 'j' is a NAK with code 6A, not a
// match. The tag is compared by exact byte, so 'J' (0x4A) does not pass for 'j' (0x6A), and an ACK
// with no byte behind it has the wrong format.
TEST(CheckReplyTag, WantsAnAckFollowedByTheTag) {
    const std::vector<TagCase> cases{
        {"identification reply", 'j', {kAck, 'j', '3', 'A', '1', '0', kEot}, true, {}},
        {"slot scan reply", 'r', {kAck, 'r', 'B', '9', kEot}, true, {}},
        {"slot scan tag on an identification", 'j', {kAck, 'r', '5', 'F', kEot}, false, {kFormatWrong}},
        {"uppercase is another tag", 'j', {kAck, 'J', kEot}, false, {kFormatWrong}},
        {"EOT right after ACK", 'r', {kAck, kEot}, false, {kFormatWrong}},
        {"ACK alone", 'j', {kAck}, false, {kFormatWrong}},
        {"NAK wins over a matching tag", 'j', {kNak, 'j', kEot}, false, {nakMessage("6A")}},
        {"NAK with a high code", 'r', {kNak, 0x90, kEot}, false, {nakMessage("FF90")}},
        {"NAK alone", 'j', {kNak}, false, {nakMessage("")}},
        {"nothing stored", 'j', {}, false, {kFormatWrong}},
    };
    for (const auto& c : cases) {
        MessageRecorder recorder;
        const ReplyVerdict verdict = CheckReplyTag(c.reply, c.tag);
        EXPECT_EQ(judgedAndShown(verdict, recorder), c.accepted) << c.name;
        // Rows with a wrong tag expect no code here, because their first byte is ACK.
        EXPECT_EQ(verdict.nakCode, codeOf(c.reply)) << c.name;
        EXPECT_EQ(recorder.shown, plainBoxes(c.messages)) << c.name;
    }
}

// GoogleTest builds a new fixture for each test, so busy flags set in one test do not reach the
// next.
class CheckNakModeTest : public ::testing::Test {
  protected:
    MonitorState monitor;
    MessageRecorder recorder;
};

TEST_F(CheckNakModeTest, AcceptedReplyIsAcceptedSilentlyEvenWithABusyAxis) {
    const Bytes reply{kAck, 'F', 'F', kEot};
    // The busy axis would select the RUN text if the reply were a NAK; with an ACK it must have no
    // effect.
    monitor.x.busy = 1;
    const ReplyVerdict verdict = CheckNakMode(reply, monitor.anyAxisBusy());
    EXPECT_TRUE(judgedAndShown(verdict, recorder));
    EXPECT_EQ(verdict.judgement, ReplyJudgement::Accepted);
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(CheckNakModeTest, NakShowsTheModeMessageChosenByTheBusyFlags) {
    // The message is a pointer to one of the file's constants, which outlive the table.
    struct BusyCase {
        std::uint8_t xBusy;
        std::uint8_t yBusy;
        const std::string* message;
    };
    // The four rows are the full truth table: one busy axis is enough for the RUN text, and the
    // STOP text needs both axes idle.
    const std::vector<BusyCase> cases{
        {0, 0, &kStopMode},
        {1, 0, &kRunMode},
        {0, 1, &kRunMode},
        {1, 1, &kRunMode},
    };
    const Bytes reply{kNak, '3', kEot};
    for (const auto& c : cases) {
        monitor.x.busy = c.xBusy;
        monitor.y.busy = c.yBusy;
        // The recorder belongs to the fixture and is shared by the rows; without clearing it, the
        // second row would find two boxes where one is expected.
        recorder.clear();
        const ReplyVerdict verdict = CheckNakMode(reply, monitor.anyAxisBusy());
        EXPECT_FALSE(judgedAndShown(verdict, recorder));
        EXPECT_EQ(verdict.judgement, ReplyJudgement::Nak);
        // The code is still kept in the verdict, although the mode texts do not show it.
        EXPECT_EQ(verdict.nakCode, std::optional<std::uint8_t>('3'));
        // The flags are turned into int for the failure text because a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(recorder.shown, plainBoxes({*c.message}))
            << "X busy " << int{c.xBusy} << ", Y busy " << int{c.yBusy};
    }
}

// The buffer holds one byte, so the mode check has to decide from byte 0 alone. The flags are left
// at their defaults, and the STOP text shows that these mean idle axes.
TEST_F(CheckNakModeTest, NakAloneNeedsNoSecondByte) {
    const Bytes reply{kNak};
    const ReplyVerdict verdict = CheckNakMode(reply, monitor.anyAxisBusy());
    EXPECT_FALSE(judgedAndShown(verdict, recorder));
    EXPECT_TRUE(verdict.nak());
    EXPECT_EQ(verdict.nakCode, std::nullopt);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{kStopMode});
}

// An empty reply is not treated as a NAK, so the mode texts are not used even though the axes are
// idle.
TEST_F(CheckNakModeTest, NothingStoredIsRejectedAsAReplyOfTheWrongForm) {
    const Bytes reply;
    const ReplyVerdict verdict = CheckNakMode(reply, monitor.anyAxisBusy());
    EXPECT_FALSE(judgedAndShown(verdict, recorder));
    EXPECT_EQ(verdict.judgement, ReplyJudgement::WrongFormat);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{kFormatWrong});
}

}  // namespace
}  // namespace axiora
