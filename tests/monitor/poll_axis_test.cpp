// One status exchange: the request of each path and axis byte for byte, the reply's checks and
// results, and the update of the polled axis's view, lamps, busy flag and jog buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "monitor/lamps.h"
#include "monitor_fixture.h"
#include "resources/strings.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::MonitorFixture;

// Calls pollAxis directly, without a start or a timer, so a test sees one exchange and its result
// by itself.
class PollAxisTest : public MonitorFixture {
  protected:
    // The link must be open before a poll can write its request. A failed assertion here keeps
    // gtest from running the test body.
    void SetUp() override { ASSERT_TRUE(link.Open()); }

    // pollAxis takes its axis from the shared records, so that is set first. The reply must also
    // be ready beforehand, because the request is written and the answer read within the one call.
    ExchangeResult pollWith(Axis axis, const Bytes& reply) {
        records.monitor.polledAxis = axis;
        line().answer(reply);
        return monitor.pollAxis();
    }
};

// One expected request: the slot is given in decimal here and stands in the via-CPU frame as two
// hex digits, so slot 11 appears as 0B.
struct RequestCase {
    const char* name;
    AccessPath path;
    int slot;
    Axis axis;
    const char* frame;
};

class PollRequestTest : public MonitorFixture, public testing::WithParamInterface<RequestCase> {};

TEST_P(PollRequestTest, WritesTheStatusRequestOfThePathAndAxis) {
    const RequestCase& c = GetParam();
    records.model.accessPath = c.path;
    records.model.slot = c.slot;
    records.monitor.polledAxis = c.axis;
    ASSERT_TRUE(link.Open());
    // Nothing answers, so the result is of no interest; what counts is the frame already written.
    monitor.pollAxis();
    // Exactly one write, although no reply came: the request is not repeated. The check also
    // guards the index below.
    ASSERT_EQ(line().writes().size(), 1U);
    EXPECT_EQ(line().writes()[0], bytesOf(c.frame));
}

// The last two digits of a frame are the low byte of a sum over the characters before them,
// leaving out the leading 0x05 or 0x02. For DirectX, 0x11 and the characters FE0022 add up to
// 0x160, hence 60; axis Y has F for E, one more, hence 61. The direct literals are split because a
// hex escape takes in all hex digits that follow: "\x11FE" would be a single escape.
INSTANTIATE_TEST_SUITE_P(
    GoldenFrames, PollRequestTest,
    testing::Values(RequestCase{"DirectX", AccessPath::Direct, 0, Axis::X,
                                "\x05\x11"
                                "FE002260"},
                    RequestCase{"DirectY", AccessPath::Direct, 0, Axis::Y,
                                "\x05\x11"
                                "FF002261"},
                    RequestCase{"ViaCpuXSlot3", AccessPath::ViaCpu, 3, Axis::X, "\x02%R00030BE04011E7\x03"},
                    RequestCase{"ViaCpuYSlot3", AccessPath::ViaCpu, 3, Axis::Y, "\x02%R00030CE0A411F9\x03"},
                    RequestCase{"ViaCpuXSlot11", AccessPath::ViaCpu, 11, Axis::X,
                                "\x02%R000B0BE04011F6\x03"}),
    [](const testing::TestParamInfo<RequestCase>& p) { return std::string(p.param.name); });

TEST_F(PollAxisTest, DirectReplyFillsTheViewInOrder) {
    AxisStatus status{};
    status[5] = 42;                                                              // M code
    status[7] = 22;                                                              // error code
    // The direct path sends the high byte first: 1 * 256 + 2 = 258.
    status[8] = 0x01, status[9] = 0x02;                                          // speed 258
    status[10] = 0x01, status[11] = 0x2C;                                        // step 300
    // A direct position is sign and magnitude: byte 12 is 1 for negative and bytes 13 to 15 hold
    // the amount, high byte first. Read as one 32-bit number, these bytes would give 16777221.
    status[12] = 0x01, status[13] = 0x00, status[14] = 0x00, status[15] = 0x05;  // -5
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);

    EXPECT_EQ(xView.fieldOrder(), (std::vector<MonitorField>{
                                      MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                      MonitorField::Speed, MonitorField::ErrorCode, MonitorField::ErrorMsg}));
    EXPECT_EQ(xView.field(MonitorField::Position), "-5");
    EXPECT_EQ(xView.field(MonitorField::StepNo), "300");
    EXPECT_EQ(xView.field(MonitorField::MCode), "42");
    EXPECT_EQ(xView.field(MonitorField::Speed), "258");
    EXPECT_EQ(xView.field(MonitorField::ErrorCode), "22");
    EXPECT_EQ(xView.field(MonitorField::ErrorMsg), "hardware limit(lowest) switch signal is detected");
    EXPECT_EQ(records.monitor.lastErrorCode, 22);
    EXPECT_TRUE(yView.calls.empty());
    EXPECT_TRUE(messages.texts().empty());
}

// Records the readings monitoring hands over, with the position field as the pane showed it then.
class ReadingRecorder final : public AxisReadingListener {
  public:
    explicit ReadingRecorder(const test::ViewRecorder& view) : view_(view) {}
    // Takes down the pane's text at the moment of the call. If the listener were told before the
    // pane was written, the old text would be recorded and the test would fail.
    void onReading(const AxisReading& reading) override {
        readings.push_back(reading);
        shownPositions.push_back(view_.field(MonitorField::Position));
    }
    // Both lists grow together, so an index names the same reading in each.
    std::vector<AxisReading> readings;
    std::vector<std::string> shownPositions;

  private:
    const test::ViewRecorder& view_;
};

TEST_F(PollAxisTest, TheListenerGetsEachReadingOnceThePaneShowsIt) {
    ReadingRecorder recorder(yView);
    monitor.setReadingListener(&recorder);
    AxisStatus status{};
    status[12] = 0x00, status[13] = 0x00, status[14] = 0x01, status[15] = 0x00;  // 256
    status[16] = 0x08;
    ASSERT_EQ(pollWith(Axis::Y, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::NoReply);  // silence gives no reading

    ASSERT_EQ(recorder.readings.size(), 1U);
    // The expected reading comes from the same decoder, so this checks that it is handed over
    // unaltered; the position text below checks the decoded value itself.
    EXPECT_EQ(recorder.readings[0], readAxisStatus(Axis::Y, status, AccessPath::Direct, false));
    EXPECT_EQ(recorder.shownPositions, (std::vector<std::string>{"256"}));
}

TEST_F(PollAxisTest, ViaCpuReplyIsLittleEndianTwosComplement) {
    useViaCpu();
    AxisStatus status{};
    // The low byte comes first on this path, so the bytes that mean 258 in a direct reply are
    // 0x0201 = 513 here.
    status[8] = 0x01, status[9] = 0x02;
    // Low byte first, this is 0xFFFFFFFB, which is -5 in two's complement; there is no separate
    // sign byte.
    status[12] = 0xFB, status[13] = 0xFF, status[14] = 0xFF, status[15] = 0xFF;
    ASSERT_EQ(pollWith(Axis::Y, test::cpuStatusReply(status)), ExchangeResult::Done);
    EXPECT_EQ(yView.field(MonitorField::Position), "-5");
    EXPECT_EQ(yView.field(MonitorField::Speed), "513");
    EXPECT_TRUE(xView.calls.empty());
}

// A via-CPU reply carries its 34 digits before the EOT: one digit short, the EOT would be decoded
// as the last digit (the busy and origin flags); a digit more than needed is not read.
TEST_F(PollAxisTest, AViaCpuReplyNeedsAll34DigitsBeforeItsEot) {
    useViaCpu();
    AxisStatus status{};
    status[5] = 9;      // M code
    status[16] = 0x00;  // not busy
    // Two hex digits for each of the status bytes 0 to 16 make the 34.
    const Bytes digits = test::statusDigits(status);
    const struct {
        std::size_t digits;
        ExchangeResult result;
    } cases[] = {{33, ExchangeResult::NoReply}, {34, ExchangeResult::Done}, {35, ExchangeResult::Done}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        xView.clearCalls();
        // Set beforehand so that both outcomes show: a decoded reply must clear the flag, a
        // refused one must leave it set.
        records.monitor.x.busy = true;  // the status read clears it
        Bytes reply{ACK, '0'};
        // The count is capped at 34 so that the copy stays within the digits; the 35th is added by
        // hand.
        reply.insert(reply.end(), digits.begin(),
                     digits.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(c.digits, 34)));
        if (c.digits > 34) {
            // An F taken for the last digit would set the busy bit, 0x08, and the busy check below
            // would fail.
            reply.push_back('F');
        }
        reply.push_back(EOT);
        EXPECT_EQ(pollWith(Axis::X, reply), c.result);
        if (c.result == ExchangeResult::Done) {
            EXPECT_EQ(xView.field(MonitorField::MCode), "9");
            EXPECT_FALSE(records.monitor.x.busy);
        } else {
            EXPECT_TRUE(xView.calls.empty());
            EXPECT_TRUE(records.monitor.x.busy);
        }
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(PollAxisTest, StrayBytesBeforeTheReplyAreSkipped) {
    AxisStatus status{};
    status[5] = 7;
    records.monitor.polledAxis = Axis::X;
    // The stray bytes begin with 0x04, the EOT that ends a via-CPU reply; on the direct path it
    // must not end the wait for the real answer.
    line().answer({{0, bytesOf("\x04"
                               "01")},
                   {20, test::directStatusReply(status)}});
    ASSERT_EQ(monitor.pollAxis(), ExchangeResult::Done);
    EXPECT_EQ(xView.field(MonitorField::MCode), "7");
}

TEST_F(PollAxisTest, OnlyChangedLampsAreRedrawn) {
    AxisStatus status{};
    status[0] = 0x08;  // Accel
    // CW and ORG SET light up on clear bits here: CW while the CCW bit is 0, ORG SET while the
    // origin flag is 0. A status with just the Accel bit therefore switches on three lamps.
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    // From all off: Accel, CW and ORG SET came on.
    EXPECT_EQ(xView.redrawn(), (std::vector<int>{0, 4, 12}));
    EXPECT_EQ(xView.drawn[0], 1);

    xView.clearCalls();
    status[0] = 0x04;  // Equal instead of Accel
    status[2] = 0x02;  // CCW
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    // A lamp going out is redrawn as well as one coming on: Accel and CW go out, Equal and CCW
    // come on. ORG SET, lamp 12, stays lit and is left alone.
    EXPECT_EQ(xView.redrawn(), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(xView.drawn[0], 0);
    EXPECT_EQ(xView.drawn[5], 1);

    xView.clearCalls();
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_TRUE(xView.redrawn().empty());
    // The text fields are written on every exchange all the same.
    EXPECT_EQ(xView.fieldOrder().size(), 6U);
}

TEST_F(PollAxisTest, BusyFlagAndJogOfTheCommandAxisReachTheJogButtons) {
    records.monitor.commandAxis = Axis::X;
    AxisStatus status{};
    status[1] = 0xC0;  // both jog bits: high wins
    status[2] = 0x02;  // CCW
    status[16] = 0x08;
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_TRUE(records.monitor.x.busy);
    // The states run 0 high backward, 1 low backward, 2 low forward, 3 high forward, and jogIdle
    // uses the same order. High speed with CCW gives 0, so entry 0 is the one that turns false.
    EXPECT_EQ(records.monitor.x.jogState, 0);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighBackward), TextId::JogStop);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogLowBackward), TextId::PanelJogLowBack);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogLowForward), TextId::PanelJogLowFwd);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighForward), TextId::PanelJogHighFwd);
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{false, true, true, true}));

    status[1] = 0x40;  // low speed
    status[2] = 0x00;  // CW
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    // Going straight from one jog to another changes two buttons in one poll: the old one gets its
    // own caption back and the new one becomes the stop.
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighBackward), TextId::PanelJogHighBack);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogLowForward), TextId::JogStop);
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{true, true, false, true}));

    status[1] = 0x00;
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogLowForward), TextId::PanelJogLowFwd);
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(PollAxisTest, AnAxisOtherThanTheCommandAxisLeavesTheJogButtonsAlone) {
    records.monitor.commandAxis = Axis::X;
    // A pattern that no poll of an idle axis would produce, so that any write to it by Y's poll
    // shows up.
    records.monitor.jogIdle = {true, false, true, true};
    AxisStatus status{};
    status[1] = 0x80;
    ASSERT_EQ(pollWith(Axis::Y, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_TRUE(panel.states.empty());
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{true, false, true, true}));
    // The jog is still recorded for its own axis: high speed with the CCW bit clear is state 3.
    EXPECT_EQ(records.monitor.y.jogState, 3);
    EXPECT_EQ(records.monitor.x.jogState, kNoJog);
}

TEST_F(PollAxisTest, AnM90Px2ShowsTheReportedCodeAndTheMovedUpText) {
    records.model.m90Px2 = true;
    AxisStatus status{};
    status[7] = 1;
    status[16] = 0x40;  // origin flag set: ORG SET lit on this module
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_EQ(xView.field(MonitorField::ErrorCode), "1");
    EXPECT_EQ(xView.field(MonitorField::ErrorMsg), "An hardware error of positioning module");
    // On this module the code is moved up by 16 to find its text: 1 becomes 17, which is what the
    // records keep, while the pane shows the 1 that was reported.
    EXPECT_EQ(records.monitor.lastErrorCode, 17);
    EXPECT_TRUE(records.monitor.x.lamps.current[static_cast<std::size_t>(LampIndex::OrgSet)]);

    // Moved up by 16, 240 gives 256, one more than a byte can hold; the text shown is the normal
    // one, while the code field still reads 240.
    status[7] = 240;
    ASSERT_EQ(pollWith(Axis::X, test::directStatusReply(status)), ExchangeResult::Done);
    EXPECT_EQ(xView.field(MonitorField::ErrorCode), "240");
    EXPECT_EQ(xView.field(MonitorField::ErrorMsg), "Normally operating.");
}

TEST_F(PollAxisTest, DirectNakIsRejectedWithItsCode) {
    records.monitor.polledAxis = Axis::X;
    Bytes nak = bytesOf(
        "\x15"
        "3");
    // The direct path waits for a reply of full length, so the NAK is filled up to it; left at two
    // bytes it would count as no reply. The code is the character '3', 0x33, shown as 33.
    nak.resize(kDirectStatusReplyLength, '0');
    line().answer(nak);
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::Rejected);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Received NAK from PLC.\n\tError Code : 33"}));
    EXPECT_TRUE(xView.calls.empty());
}

TEST_F(PollAxisTest, ViaCpuNakIsRejectedSilently) {
    useViaCpu();
    // Four bytes are enough here because a via-CPU reply ends at its EOT, not at a fixed length.
    // The poll reports the refusal through its result alone and leaves the message to its caller.
    EXPECT_EQ(pollWith(Axis::X, bytesOf("\x15"
                                        "05\x04")),
              ExchangeResult::Rejected);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_TRUE(xView.calls.empty());
}

TEST_F(PollAxisTest, ARequestThatCannotBeWrittenIsResult20) {
    // Undoes the opening in SetUp, so the write fails before any wait for an answer; that gives a
    // result of its own, apart from silence.
    link.Close();
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::NotWritten);
    EXPECT_TRUE(line().writes().empty());
}

TEST_F(PollAxisTest, SilenceAndShortRepliesAreResult30) {
    records.monitor.polledAxis = Axis::X;
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::NoReply);
    // A direct reply shorter than 37 bytes never completes.
    line().answer(
        bytesOf("\x06"
                "0000"));
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::NoReply);
    // A via-CPU reply that ends before its 34 digits carries no status.
    useViaCpu();
    // Complete as a frame, from ACK to EOT, but with 4 of the 34 digits: the frame's end alone
    // does not make it a status.
    line().answer(
        bytesOf("\x06"
                "0"
                "0000\x04"));
    EXPECT_EQ(monitor.pollAxis(), ExchangeResult::NoReply);
    // Checked after all three polls: none of them touched the pane or showed a message.
    EXPECT_TRUE(xView.calls.empty());
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
}  // namespace axiora
