// The sender of the operation commands on a scripted line: the frames of both paths byte for byte,
// the data phase of the direct path, and the result of every way an exchange can end. Also the
// command table's templates, as the frames they give.
#include "module/operation_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/command_table.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "support/command_frames.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;

// The sender is not done with a via-CPU reply until it has the EOT: the "CpuWithoutEot" case below
// sends the same bytes without it and ends in NoReply.
const Bytes kCpuAccepted{ACK, 'C', EOT};
const Bytes kCpuRejected{NAK, '6', EOT};

using test::cpuCommandFrame;
using test::directCommandHeader;

// Opens the link for each test before its body runs. A test that calls no helper runs with the
// access path and axis a fresh SharedRecords holds, which the direct tests rely on. The check is
// EXPECT_TRUE because googletest's ASSERT macros return from the function and cannot be used in a
// constructor.
class SendOperationTest : public testing::Test {
  protected:
    SendOperationTest() { EXPECT_TRUE(link.Open()); }

    test::ScriptedPort& line() { return ports.line(); }

    // Changes the records, not the link, so a test can switch paths between two sends over the
    // same open link.
    void useViaCpu(int slot) {
        records.model.accessPath = AccessPath::ViaCpu;
        records.model.slot = slot;
    }

    // Reads the model and monitor records at the moment of the call, so whatever a test changed
    // just before is what the frame is built from.
    ExchangeResult send(const OperationRequest& request) {
        return SendOperation(link, records.model, records.monitor, request).result;
    }

    // The order of these members matters. The port factory is built on the clock, and the link on
    // the records, ports, clock and messages, so each must be declared after what it uses.
    // Destruction runs in reverse and takes the link down first.
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    SharedRecords records;
    CSerialLink link{records.comm, LinkEnvironment{ports, clock, messages}};
};

// The fields are the command code, the 14 parameter digits of the via-CPU frame, the three
// characters that follow the code in the direct header, and the direct data. With empty data the
// direct exchange ends after its header; otherwise a second write follows. In the preset, "008"
// matches the eight characters of "01000064".
const OperationRequest kAutoStart{"B4", "00000000000000", "000", ""};
const OperationRequest kPresetMinus100{"B9", "01000064000000", "008", "01000064"};

// Slot 3 appears as "03", followed later by the axis letter, the code and the 14 digits. The "0E"
// before ETX is a check over the characters between STX and itself: they add up to 0x50E, and the
// low byte is written as two hex digits.
TEST_F(SendOperationTest, ViaCpuAutoStartOnYInSlot3IsOneGoldenFrame) {
    useViaCpu(3);
    records.monitor.commandAxis = Axis::Y;
    line().answer(kCpuAccepted);
    EXPECT_EQ(send(kAutoStart), ExchangeResult::Done);
    // Fatal on purpose: without a recorded write, the index below would read past the end of the
    // list.
    ASSERT_EQ(line().writes().size(), 1U);
    EXPECT_EQ(line().writes()[0], bytesOf("\x02%C00030DYB400000000000000"
                                          "0E\x03"));
    EXPECT_TRUE(messages.shown.empty());
}

// The check "72" covers the 0x13 byte but not the leading 0x05: 0x13 plus the characters of
// "YB4000" give 0x172, whose low byte is 72.
TEST_F(SendOperationTest, DirectAutoStartOnYIsOneGoldenHeader) {
    records.monitor.commandAxis = Axis::Y;
    line().answer(Bytes{ACK});
    EXPECT_EQ(send(kAutoStart), ExchangeResult::Done);
    ASSERT_EQ(line().writes().size(), 1U);
    EXPECT_EQ(line().writes()[0], bytesOf("\x05\x13YB4000"
                                          "72"));
}

TEST_F(SendOperationTest, DirectDataPhaseFollowsTheAcceptedHeaderAsPlainCharacters) {
    // One reply is queued per write: the first answers the header, the second the data.
    line().answer(Bytes{ACK});
    line().answer(Bytes{ACK});
    EXPECT_EQ(send(kPresetMinus100), ExchangeResult::Done);
    ASSERT_EQ(line().writes().size(), 2U);
    EXPECT_EQ(line().writes()[0], directCommandHeader(Axis::X, "B9", "008"));
    // The data goes out bare, with no control byte before it and no check digits after it.
    EXPECT_EQ(line().writes()[1], bytesOf("01000064"));
}

TEST_F(SendOperationTest, SlotAndAxisComeFromTheSelectionAndTheCommandAxis) {
    // Slot 11 must come out as the hex digits "0B". The command axis is left alone here, so the
    // expected X is the value the records start with.
    useViaCpu(11);
    line().answer(kCpuAccepted);
    EXPECT_EQ(send(kPresetMinus100), ExchangeResult::Done);
    ASSERT_EQ(line().writes().size(), 1U);
    EXPECT_EQ(line().writes()[0], cpuCommandFrame("0B", Axis::X, "B9", "01000064000000"));
}

// How each exchange ends, and how many requests went out before it ended.
struct Ending {
    // Becomes part of the test's name, for which googletest accepts letters and digits but no
    // spaces or dashes.
    const char* name;
    bool viaCpu;
    bool withData;
    std::vector<Bytes> replies;  // one per write, in order; a missing one stays silent
    bool secondWriteFails;
    ExchangeResult result;
    // Counts the writes that went through. A failed write is not recorded, so
    // "DataPhaseNotWritten" expects 1, the header.
    std::size_t writes;
};

class SendOperationEndingTest : public SendOperationTest, public testing::WithParamInterface<Ending> {};

TEST_P(SendOperationEndingTest, GivesItsResult) {
    const Ending& ending = GetParam();
    if (ending.viaCpu) {
        useViaCpu(0);
    }
    for (const Bytes& reply : ending.replies) {
        line().answer(reply);
    }
    if (ending.secondWriteFails) {
        // The hook runs on the header's write and makes the line fail from then on, so the header
        // still goes out and the data phase is what cannot be written.
        line().onWrite = [this](const Bytes&) { line().setWriteFails(true); };
    }
    const OperationRequest request = ending.withData ? kPresetMinus100 : kAutoStart;
    EXPECT_EQ(send(request), ending.result);
    EXPECT_EQ(line().writes().size(), ending.writes);
    // The sender reports through its result alone; showing a message is left to its caller.
    EXPECT_TRUE(messages.shown.empty());
}

// A data phase is sent only after the header's ACK: a NAK or silence at the header leaves the
// count at 1, while the same ending in the data phase gives 2. On the via-CPU path, bytes ahead of
// the ACK are skipped.
const Ending kEndings[] = {
    {"CpuAccepted", true, false, {kCpuAccepted}, false, ExchangeResult::Done, 1},
    {"CpuNak", true, false, {kCpuRejected}, false, ExchangeResult::Rejected, 1},
    {"CpuSilent", true, false, {}, false, ExchangeResult::NoReply, 1},
    {"CpuWithoutEot", true, false, {{ACK, 'C'}}, false, ExchangeResult::NoReply, 1},
    {"CpuStrayBytesBeforeTheAck", true, false, {{'x', 'y', ACK, 'C', EOT}}, false, ExchangeResult::Done, 1},
    {"DirectAccepted", false, false, {{ACK}}, false, ExchangeResult::Done, 1},
    {"DirectNak", false, false, {{NAK}}, false, ExchangeResult::Rejected, 1},
    {"DirectSilent", false, false, {}, false, ExchangeResult::NoReply, 1},
    {"DataBothAccepted", false, true, {{ACK}, {ACK}}, false, ExchangeResult::Done, 2},
    {"DataHeaderNakSendsNoData", false, true, {{NAK}}, false, ExchangeResult::Rejected, 1},
    {"DataHeaderSilent", false, true, {}, false, ExchangeResult::NoReply, 1},
    {"DataPhaseNak", false, true, {{ACK}, {NAK}}, false, ExchangeResult::Rejected, 2},
    {"DataPhaseSilent", false, true, {{ACK}}, false, ExchangeResult::NoReply, 2},
    {"DataPhaseNotWritten", false, true, {{ACK}}, true, ExchangeResult::NotWritten, 1},
};

INSTANTIATE_TEST_SUITE_P(Endings, SendOperationEndingTest, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

TEST_F(SendOperationTest, AWriteThatFailsIsResult20OnBothPaths) {
    line().setWriteFails(true);
    EXPECT_EQ(send(kAutoStart), ExchangeResult::NotWritten);
    // The line still fails here, so the second send shows the same ending on the other path.
    useViaCpu(0);
    EXPECT_EQ(send(kAutoStart), ExchangeResult::NotWritten);
    EXPECT_TRUE(line().writes().empty());
}

TEST_F(SendOperationTest, AClosedLinkIsResult20AndSendsNothing) {
    link.Close();
    EXPECT_EQ(send(kAutoStart), ExchangeResult::NotWritten);
    useViaCpu(0);
    EXPECT_EQ(send(kAutoStart), ExchangeResult::NotWritten);
    EXPECT_TRUE(line().writes().empty());
}

// The templates of the command table, expanded with field values.
TEST(CommandTableTest, TemplatesGiveTheDigitsOfTheirFields) {
    // Values are written as zero-padded hex. 12 is C and 5000 is 1388, so the parameters read
    // 00001388, 000C, 00. The direct data puts the step first, 00C then 00001388; that makes 11
    // characters, hence "00B".
    const FieldValue tea[] = {{'s', 12}, {'p', 5000}};
    const CommandFrames& teaching = commandSpec(CommandId::Tea).frames;
    EXPECT_EQ(buildRequest(teaching, tea), (OperationRequest{"B8",
                                                             "000013880"
                                                             "00C00",
                                                             "00B", "00C00001388"}));

    // The ratio travels in the direct header itself: 12 becomes the C of "C03", and no data phase
    // follows.
    const FieldValue ratio[] = {{'r', 12}};
    EXPECT_EQ(buildRequest(commandSpec(CommandId::Or).frames, ratio),
              (OperationRequest{"A4", "0000000000000C", "C03", ""}));

    // Both directions share one code and differ in one digit: the parameters end in 01 for minus
    // and 00 for plus, and the direct data starts with 1 or 0 before the 07.
    const FieldValue inching[] = {{'n', 7}};
    EXPECT_EQ(buildRequest(commandSpec(CommandId::IncMinus).frames, inching),
              (OperationRequest{"B7", "00000000000701", "003", "107"}));
    EXPECT_EQ(buildRequest(commandSpec(CommandId::IncPlus).frames, inching),
              (OperationRequest{"B7", "00000000000700", "003", "007"}));

    // 127 is 7F and 20000 is 4E20. The second command has no place for the step, so the same field
    // list serves both and the surplus value is ignored.
    const FieldValue speeds[] = {{'s', 127}, {'v', 20000}};
    EXPECT_EQ(buildRequest(commandSpec(CommandId::Vlt).frames, speeds),
              (OperationRequest{"BB", "00004E20007F00", "007", "07F4E20"}));
    EXPECT_EQ(buildRequest(commandSpec(CommandId::Vcg).frames, speeds),
              (OperationRequest{"A5", "00000000004E20", "004", "4E20"}));

    // 299 is 12B, a value that fills all three step digits of the direct data.
    const FieldValue step[] = {{'s', 299}};
    EXPECT_EQ(buildRequest(commandSpec(CommandId::Smc).frames, step),
              (OperationRequest{"BA", "00000000012B00", "003", "12B"}));
}

// The jogs: P4 start or stop, P5 backward, P6 high speed; the direct start data high, backward, "1".
TEST(CommandTableTest, JogsStartAndStopWithTheirDirectionAndSpeed) {
    struct Jog {
        CommandId id;
        const char* startParameters;
        const char* startData;
        const char* stopParameters;
    };
    // For the high-speed forward jog the start ends in 01 00 01: start, forward, high speed. Its
    // stop ends in 00 00 01, so only the start digit is cleared while direction and speed stay.
    const Jog jogs[] = {
        {CommandId::JogHighBackward, "00000000010101", "111", "00000000000101"},
        {CommandId::JogLowBackward, "00000000010100", "011", "00000000000100"},
        {CommandId::JogHighForward, "00000000010001", "101", "00000000000001"},
        {CommandId::JogLowForward, "00000000010000", "001", "00000000000000"},
    };
    for (const Jog& jog : jogs) {
        const CommandSpec& spec = commandSpec(jog.id);
        SCOPED_TRACE(std::string(spec.name));
        EXPECT_EQ(buildRequest(spec.frames, {}),
                  (OperationRequest{"B6", jog.startParameters, "003", jog.startData}));
        EXPECT_EQ(buildRequest(spec.stop, {}), (OperationRequest{"A6", jog.stopParameters, "003", ""}));
        // Start and stop carry opposite busy rules, so swapping the two templates of a jog would
        // fail here even if their digits were right.
        EXPECT_EQ(spec.frames.busy, BusyRule::BusyOff);
        EXPECT_EQ(spec.stop.busy, BusyRule::BusyOn);
        // The index stored in the row must lead back to the row's own button; reordering either
        // table alone breaks this.
        EXPECT_EQ(kJogButtons[static_cast<std::size_t>(spec.jogIndex)], spec.button);
    }
}

TEST(CommandTableTest, EveryButtonHasItsCommandAndNoOtherControlHasOne) {
    // Looks up each row by its button. Two rows sharing a button would fail, because the lookup
    // can return only one of their ids.
    for (const CommandSpec& spec : commandTable()) {
        EXPECT_EQ(commandOfButton(spec.button), spec.id) << spec.name;
    }
    EXPECT_EQ(commandOfButton(PanelControl::MonButton), std::nullopt);
    EXPECT_EQ(commandOfButton(PanelControl::PresetField), std::nullopt);
    // The loop above cannot notice a missing row, so the size is checked as well.
    EXPECT_EQ(commandTable().size(), kCommandCount);
}

}  // namespace
}  // namespace axiora
