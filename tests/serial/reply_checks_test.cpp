// The reply checks: which replies they accept, the exact message each rejection shows, and the NAK
// flag. Replies are stored in exact-size buffers, so a check that reads past the stored bytes shows.
#include "serial/reply_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/monitor_state.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::MessageRecorder;
using test::ShownMessage;

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kEot = 0x04;

const std::string kFormatWrong = "The format of received frame is wrong";
const std::string kRunMode =
    "The positioning module is in RUN mode. \nPlease try again after switching the positioning module to the "
    "STOP mode";
const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";

// The text must match to the character: a reply that stores no code passes "", and the message
// then still ends in the space after the colon.
std::string nakMessage(const std::string& code) {
    return "Received NAK from PLC.\n\tError Code : " + code;
}

// One box per text, in the order given, with an empty first member and false as the last. The
// tests compare the whole list with what the recorder holds, so an extra, missing or reordered box
// fails as well as a wrong text.
std::vector<ShownMessage> plainBoxes(const std::vector<std::string>& texts) {
    std::vector<ShownMessage> boxes;
    for (const auto& text : texts) {
        boxes.push_back({"", text, false});
    }
    return boxes;
}

// An empty `messages` is a demand too: the check must then show nothing.
struct ReplyCase {
    const char* name;
    Bytes reply;
    bool accepted;
    std::vector<std::string> messages;
};

struct TagCase {
    const char* name;
    char tag;
    Bytes reply;
    bool accepted;
    std::vector<std::string> messages;
};

// The rule is "not a NAK" rather than "an ACK": the reply that starts with '?' is accepted
// although a NAK follows it. No recorder is passed, so the function has nowhere to show a message.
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

// The byte after the NAK is read as signed and printed with at least two digits. 0x7F stays
// positive and gives "7F", 0x00 gives "00", while 0x85 is -123, which widened to sixteen bits is
// 0xFF85 and gives "FF85". A character is shown by its value, so '3' gives "33".
TEST(CheckNakCode, ShowsTheErrorCodeAsASignedByteWidenedToSixteenBits) {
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
        // A new recorder for each case, so that the boxes of one case cannot count towards the
        // next.
        MessageRecorder recorder;
        EXPECT_EQ(CheckNakCode(c.reply, recorder), c.accepted) << c.name;
        EXPECT_EQ(recorder.shown, plainBoxes(c.messages)) << c.name;
    }
}

// The NAK is judged before the tag. In the reply NAK, 'j' the second byte equals the wanted tag,
// yet it is reported as an error code: 'j' is 0x6A, hence "6A". With an ACK in front, a wrong or
// absent tag gives the format message instead, and the case of the letter counts.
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
        EXPECT_EQ(CheckReplyTag(c.reply, c.tag, recorder), c.accepted) << c.name;
        EXPECT_EQ(recorder.shown, plainBoxes(c.messages)) << c.name;
    }
}

class CheckNakModeTest : public ::testing::Test {
  protected:
    MonitorState monitor;
    MessageRecorder recorder;
    std::uint8_t nakFlag = 0x5A;  // neither value, so every check must set it
};

TEST_F(CheckNakModeTest, AcceptedReplyClearsTheFlagSilently) {
    const Bytes reply{kAck, 'F', 'F', kEot};
    // Starts from the opposite value, so a check that left the flag alone on success would fail
    // here.
    nakFlag = kNakFlagSet;
    EXPECT_TRUE(CheckNakMode(reply, monitor.anyAxisBusy(), nakFlag, recorder));
    EXPECT_EQ(nakFlag, kNakFlagClear);
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(CheckNakModeTest, NakShowsTheModeMessageChosenByTheBusyFlags) {
    struct BusyCase {
        std::uint8_t xBusy;
        std::uint8_t yBusy;
        // Points at one of the message constants above, which outlive the table.
        const std::string* message;
    };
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
        // The recorder and the flag belong to the fixture and live through the whole loop. Without
        // the clearing, the second case would find two boxes; without the reset, the flag left set
        // by the first case would hide a check that does not set it.
        recorder.clear();
        nakFlag = kNakFlagClear;
        EXPECT_FALSE(CheckNakMode(reply, monitor.anyAxisBusy(), nakFlag, recorder));
        EXPECT_EQ(nakFlag, kNakFlagSet);
        EXPECT_EQ(recorder.shown, plainBoxes({*c.message}))
            << "X busy " << int{c.xBusy} << ", Y busy " << int{c.yBusy};
    }
}

// Unlike CheckNakCode, this check puts no error code in its message, so a reply of one byte gets
// the same text as a longer one. The busy flags are left as constructed, which selects the STOP
// mode text.
TEST_F(CheckNakModeTest, NakAloneNeedsNoSecondByte) {
    const Bytes reply{kNak};
    EXPECT_FALSE(CheckNakMode(reply, monitor.anyAxisBusy(), nakFlag, recorder));
    EXPECT_EQ(nakFlag, kNakFlagSet);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{kStopMode});
}

// An empty reply sets the flag just as a NAK does, but the message is the one about the format:
// the busy flags have no say in it.
TEST_F(CheckNakModeTest, NothingStoredIsRejectedAndStopsABatch) {
    const Bytes reply;
    EXPECT_FALSE(CheckNakMode(reply, monitor.anyAxisBusy(), nakFlag, recorder));
    EXPECT_EQ(nakFlag, kNakFlagSet);
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{kFormatWrong});
}

}  // namespace
}  // namespace axiora
