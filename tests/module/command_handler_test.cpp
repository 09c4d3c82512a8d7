// The handler of the 23 command buttons. On a scripted line, on both paths: the exact frames of the
// commands with values, every refusal with its box and nothing sent, each field's message, the model
// checks, the jog toggle, the failure boxes and what all of them do to the monitor timer. Against the
// simulated PLC: the commands move the simulated axes as the monitor panes show them.
#include "module/command_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/field_number.h"
#include "monitor/axis_monitor.h"
#include "monitor/lamps.h"
#include "monitor/status_decode.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/frame_codec.h"
#include "serial/request_frames.h"
#include "sim/simulated_port.h"
#include "support/command_frames.h"
#include "support/halted_checks.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/sim_monitor_rig.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::ShownMessage;
using Texts = std::vector<std::string>;
using Fields = std::vector<std::pair<PanelControl, std::string>>;

// The explicit conversion yields an owned std::string, which the box helpers and failure tables
// below can compare and store like any other expected message.
std::string textOf(TextId id) {
    return std::string(text(id));
}

// An expected box with the "Operation Mode Error" title and the error flag set. The refusal tests
// also read that flag to work out timer counts, because a box of this kind stops and restarts the
// monitor timer.
ShownMessage errorBox(TextId id) {
    return {"Operation Mode Error", textOf(id), true};
}

// An expected box without a title or the error flag. It is used for the monitoring prerequisites
// and for failed exchanges, neither of which restarts the timer.
ShownMessage plainBox(const std::string& message) {
    return {"", message, false};
}

// Appended to the names of parameterised cases. Each table row runs once per path, so without the
// suffix both runs would carry the same name, which GoogleTest does not accept.
std::string pathName(AccessPath path) {
    return path == AccessPath::ViaCpu ? "ViaCpu" : "Direct";
}

// ---- frames, worked out here on their own ----

using test::cpuCommandFrame;
using test::directCommandHeader;

// The requests a command sends on a path (the via-CPU one in slot 3).
std::vector<Bytes> commandFrames(AccessPath path, Axis axis, const std::string& code,
                                 const std::string& parameters, const std::string& header,
                                 const std::string& data) {
    if (path == AccessPath::ViaCpu) {
        return {cpuCommandFrame("03", axis, code, parameters)};
    }
    std::vector<Bytes> frames{directCommandHeader(axis, code, header)};
    if (!data.empty()) {
        frames.push_back(bytesOf(data));
    }
    return frames;
}

// ---- status replies ----

// The status of an axis: busy or not, and the jog it runs (JogState 0..3, or none).
AxisStatus statusOf(bool busy, int jog = kNoJog) {
    AxisStatus status{};
    // Bit 0x08 of byte 16 is what the monitor decodes as busy. The bit is independent of the jog
    // bits below, so a test can report a busy axis that runs no jog.
    if (busy) {
        status[16] |= 0x08;
    }
    if (jog != kNoJog) {
        // The jog number is split into speed and direction: 0 is high backward, 1 low backward, 2
        // low forward and 3 high forward. Jog 0 therefore gives 0x80 in byte 1 and 0x02 in byte 2,
        // while jog 2 gives 0x40 and leaves byte 2 at zero. The same numbers index the jogIdle
        // flags.
        const bool high = jog == 0 || jog == 3;
        const bool backward = jog == 0 || jog == 1;
        status[1] |= high ? 0x80 : 0x40;
        if (backward) {
            status[2] |= 0x02;
        }
    }
    return status;
}

// Builds a successful status reply: the status as hex digits followed by "00", after an ACK. The
// CPU path adds a '0' behind the ACK and closes with EOT, so the two forms differ in length and
// cannot stand in for each other.
Bytes statusReply(const AxisStatus& status, bool viaCpu) {
    // The buffer gets its full size first because HexEncode fills the digits in place.
    Bytes digits(kStatusDigits);
    HexEncode(digits, status);
    Bytes reply = viaCpu ? Bytes{ACK, '0'} : Bytes{ACK};
    reply.insert(reply.end(), digits.begin(), digits.end());
    reply.push_back('0');
    reply.push_back('0');
    if (viaCpu) {
        reply.push_back(EOT);
    }
    return reply;
}

// How the scripted line treats a command. Status requests are answered normally under each of
// these values, so a failure chosen here hits the command itself and not the poll that precedes
// it.
enum class Answer { Accept, Nak, Silent, WriteFails };

// Monitoring of both axes runs on a scripted line; status requests are answered with the axes'
// statuses, commands as `answer` says.
class CommandHandlerTest : public testing::Test {
  protected:
    // Puts the records into the state of running monitoring on both axes without going through the
    // monitor button. Each test then changes just the flag it is about, for example idle or
    // ySelected.
    CommandHandlerTest() {
        records.model.onlineSelected = true;
        records.model.moduleKind = 1;
        records.model.moduleTypeCode = 1;
        records.monitor.xSelected = true;
        records.monitor.ySelected = true;
        records.monitor.monitoredAxes = MonitoredAxes::Both;
        records.monitor.idle = false;
        records.monitor.active = true;
        EXPECT_TRUE(link.Open());
        timer.start();
        // The start made here is not to be counted. With the counter back at zero, `starts` tells
        // how often the code under test restarted the timer.
        timer.starts = 0;
        // The callback runs on each write and queues the reply at once, so it must be in place
        // before the first press. It captures `this`, which is fine as long as the line does not
        // outlive the fixture's use of it.
        line().onWrite = [this](const Bytes& written) { respond(written); };
    }

    test::ScriptedPort& line() { return ports.line(); }

    void usePath(AccessPath path) {
        records.model.accessPath = path;
        records.model.slot = 3;
    }
    bool viaCpu() const { return records.model.viaCpu(); }

    bool isStatusRequest(const Bytes& w) const {
        return viaCpu() ? w.size() == 18 && w[2] == 'R' : w.size() == 10 && w[0] == ENQ && w[1] == 0x11;
    }
    Axis statusAxis(const Bytes& w) const {
        return viaCpu() ? (w[8] == 'C' ? Axis::Y : Axis::X) : (w[3] == 'F' ? Axis::Y : Axis::X);
    }
    Bytes statusRequest(Axis axis) const {
        return viaCpu() ? cpuStatusRequest(records.model.slot, axis) : directStatusRequest(axis);
    }

    void respond(const Bytes& written) {
        if (isStatusRequest(written)) {
            line().after(0, statusReply(statusAxis(written) == Axis::Y ? yStatus : xStatus, viaCpu()));
            if (answer == Answer::WriteFails) {
                line().setWriteFails(true);
            }
            return;
        }
        switch (answer) {
            case Answer::Accept:
                line().after(0, viaCpu() ? Bytes{ACK, 'C', EOT} : Bytes{ACK});
                break;
            case Answer::Nak:
                line().after(0, viaCpu() ? Bytes{NAK, '6', EOT} : Bytes{NAK});
                break;
            case Answer::Silent:
            case Answer::WriteFails:
                break;
        }
    }

    // The writes that were not status requests.
    std::vector<Bytes> commandWrites() {
        // Header and data phase of a direct command count as two entries here. The status polls
        // are left out, so a test can compare commands without knowing how many exchanges the
        // monitor made in between.
        std::vector<Bytes> out;
        for (const Bytes& w : line().writes()) {
            if (!isStatusRequest(w)) {
                out.push_back(w);
            }
        }
        return out;
    }

    void setFields(const Fields& fields) {
        for (const auto& [control, value] : fields) {
            fieldTexts[control] = value;
        }
    }

    // The axis is busy, in the monitor state and in the status it reports.
    void setBusy(Axis axis, bool busy) {
        records.monitor.axis(axis).busy = busy;
        (axis == Axis::Y ? yStatus : xStatus) = statusOf(busy);
    }

    void press(CommandId id) { runPanelCommand(commandSpec(id).button, fieldTexts, context); }
    // The same press, with how it ended.
    CommandOutcome pressFor(CommandId id) {
        return runOperationCommand(id, panelArguments(commandSpec(id), fieldTexts), context);
    }

    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    SharedRecords records;
    CSerialLink link{records.comm, LinkEnvironment{ports, clock, messages}};
    test::ViewRecorder xView{records.monitor.x.lamps};
    test::ViewRecorder yView{records.monitor.y.lamps};
    test::TimerRecorder timer;
    test::PanelStateLog panel;
    PanelFieldTexts fieldTexts;  // the texts of the panel's value fields
    AxisMonitor monitor{
        MonitorEnvironment{records, link, messages, panel, MonitorViews{xView, yView}, timer}};
    CommandContext context{records, link, messages, timer, monitor};
    AxisStatus xStatus = statusOf(false);
    AxisStatus yStatus = statusOf(false);
    Answer answer = Answer::Accept;
};

class CommandPathTest : public CommandHandlerTest, public testing::WithParamInterface<AccessPath> {
  protected:
    // The base constructor has opened the link by now. The path is plain data in the model that is
    // read when a request is built, so it can still be chosen here.
    CommandPathTest() { usePath(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(BothPaths, CommandPathTest, testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const testing::TestParamInfo<AccessPath>& p) { return pathName(p.param); });

// ---- the exact frames ----

struct Example {
    const char* name;
    CommandId id;
    Axis axis;
    bool busy;
    Fields fields;
    const char* code;
    // Fourteen hex digits, two for each byte. Override 12 is 0x0C in the last byte, hence
    // "0000000000000C".
    const char* parameters;  // P0..P6
    const char* header;      // direct header characters
    // Empty when the command sends nothing after its header. The code then expects one write
    // instead of two on the direct path.
    const char* data;        // direct data phase
};

const Example kExamples[] = {
    {"AutoStartOnY", CommandId::Ast, Axis::Y, false, {}, "B4", "00000000000000", "000", ""},
    {"OverrideWith12",
     CommandId::Or,
     Axis::X,
     true,
     {{PanelControl::OverrideField, "12"}},
     "A4",
     "0000000000000C",
     "C03",
     ""},
    {"InchingBackwardWith7",
     CommandId::IncMinus,
     Axis::X,
     false,
     {{PanelControl::InchingField, "7"}},
     "B7",
     "00000000000701",
     "003",
     "107"},
    {"InchingForwardWith99",
     CommandId::IncPlus,
     Axis::Y,
     false,
     {{PanelControl::InchingField, "99"}},
     "B7",
     "00000000006300",
     "003",
     "063"},
    {"TeachingStep12Position5000",
     CommandId::Tea,
     Axis::X,
     false,
     {{PanelControl::TeachNoField, "12"}, {PanelControl::TeachPulseField, "5000"}},
     "B8",
     "00001388000C00",
     "00B",
     "00C00001388"},
    {"PresetMinus100",
     CommandId::Pre,
     Axis::X,
     false,
     {{PanelControl::PresetField, "-100"}},
     "B9",
     "01000064000000",
     "008",
     "01000064"},
    {"PresetUpperBoundWithBlanksAndSign",
     CommandId::Pre,
     Axis::Y,
     false,
     {{PanelControl::PresetField, "  +16744447"}},
     "B9",
     "00FF7FFF000000",
     "008",
     "00FF7FFF"},
    {"NextStep299",
     CommandId::Smc,
     Axis::X,
     false,
     {{PanelControl::StepNoField, "299"}},
     "BA",
     "00000000012B00",
     "003",
     "12B"},
    {"SpeedTeachingStep5Speed1000",
     CommandId::Vlt,
     Axis::X,
     false,
     {{PanelControl::SpeedTeachNoField, "5"}, {PanelControl::SpeedTeachField, "1000"}},
     "BB",
     "000003E8000500",
     "007",
     "00503E8"},
    {"SpeedChange20000",
     CommandId::Vcg,
     Axis::X,
     true,
     {{PanelControl::SpeedChangeField, "20000"}},
     "A5",
     "00000000004E20",
     "004",
     "4E20"},
    {"ResetWhileBusy", CommandId::Res, Axis::X, true, {}, "C1", "00000000000000", "003", ""},
    {"InhibitRelease", CommandId::Off, Axis::Y, false, {}, "C4", "00000000000000", "003", ""},
    {"StopWhileBusy", CommandId::Stp, Axis::X, true, {}, "A2", "00000000000000", "000", ""},
};

class CommandExampleTest : public CommandHandlerTest,
                           public testing::WithParamInterface<std::tuple<Example, AccessPath>> {};

TEST_P(CommandExampleTest, PollsTheCommandAxisThenSendsTheExactFrames) {
    const auto& [example, path] = GetParam();
    usePath(path);
    records.monitor.commandAxis = example.axis;
    records.monitor.polledAxis = example.axis == Axis::X ? Axis::Y : Axis::X;
    setBusy(example.axis, example.busy);
    setFields(example.fields);

    press(example.id);

    std::vector<Bytes> expected{statusRequest(example.axis)};
    for (const Bytes& frame :
         commandFrames(path, example.axis, example.code, example.parameters, example.header, example.data)) {
        expected.push_back(frame);
    }
    EXPECT_EQ(line().writes(), expected);
    EXPECT_EQ(records.monitor.polledAxis, example.axis);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(timer.running);
}

INSTANTIATE_TEST_SUITE_P(Examples, CommandExampleTest,
                         testing::Combine(testing::ValuesIn(kExamples),
                                          testing::Values(AccessPath::Direct, AccessPath::ViaCpu)),
                         [](const testing::TestParamInfo<std::tuple<Example, AccessPath>>& p) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the names in the table are written as one word without blanks or
                             // hyphens.
                             return std::string(std::get<0>(p.param).name) + pathName(std::get<1>(p.param));
                         });

TEST(CommandGoldenTest, AutoStartOnYInSlot3ByteForByte) {
    EXPECT_EQ(cpuCommandFrame("03", Axis::Y, "B4", "00000000000000"), bytesOf("\x02%C00030DYB400000000000000"
                                                                              "0E\x03"));
    EXPECT_EQ(directCommandHeader(Axis::Y, "B4", "000"), bytesOf("\x05\x13YB4000"
                                                                 "72"));
}

// ---- refusals ----

struct Refusal {
    // One reason to turn a command down. The fixture starts with everything permitted, so `setUp`
    // holds just the change that makes the command unacceptable.
    const char* name;
    CommandId id;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*setUp)(SharedRecords&);
    // The boxes in the order they appear. There must be at least one, because the test looks at
    // the first to decide how the timer should behave.
    std::vector<ShownMessage> shown;
    // True for commands to an axis that is not monitored. Those two refusals also close the serial
    // link, whereas the others leave it open.
    bool linkClosed;
};

// For commands that the fixture's idle axis is enough to refuse.
void noChange(SharedRecords&) {}

const Refusal kRefusals[] = {
    {"BeforeAnOnlineSelection",
     CommandId::Ast,
     [](SharedRecords& r) { r.model.onlineSelected = false; },
     {plainBox("Online model selection is required \nExecute online model selection in the menu")},
     false},
    {"WhileMonitoringIsOff",
     CommandId::Res,
     [](SharedRecords& r) { r.monitor.idle = true; },
     {plainBox("Monitoring not started  \nTry again after starting monitor.")},
     false},
    {"YCommandWhileOnlyXIsMonitored",
     CommandId::Ast,
     [](SharedRecords& r) {
         r.monitor.ySelected = false;
         r.monitor.commandAxis = Axis::Y;
     },
     {errorBox(TextId::NoYAxisCommand)},
     true},
    {"XCommandWhileOnlyYIsMonitored",
     CommandId::Res,
     [](SharedRecords& r) {
         r.monitor.xSelected = false;
         r.monitor.commandAxis = Axis::X;
     },
     {errorBox(TextId::NoXAxisCommand)},
     true},
    {"InterpolationOnY",
     CommandId::Int,
     [](SharedRecords& r) { r.monitor.commandAxis = Axis::Y; },
     {errorBox(TextId::InterpolationOnYAxis)},
     false},
    {"InterpolationOnYOfAnM40Px1",
     CommandId::Int,
     [](SharedRecords& r) {
         r.monitor.commandAxis = Axis::Y;
         r.model.moduleTypeCode = 3;
     },
     {errorBox(TextId::M40Px1NotSupported), errorBox(TextId::InterpolationOnYAxis)},
     false},
    {"StopWhileIdle", CommandId::Stp, noChange, {errorBox(TextId::OnlyBusyOn)}, false},
    {"NextMoveWhileIdle", CommandId::Nm, noChange, {errorBox(TextId::OnlyBusyOn)}, false},
    {"OverrideWhileIdle", CommandId::Or, noChange, {errorBox(TextId::OnlyBusyOn)}, false},
    {"SpeedChangeWhileIdle", CommandId::Vcg, noChange, {errorBox(TextId::OnlyBusyOn)}, false},
    {"AutoStartWhileBusy",
     CommandId::Ast,
     [](SharedRecords& r) { r.monitor.x.busy = true; },
     {errorBox(TextId::OnlyBusyOff)},
     false},
    {"OriginReturnWhileBusy",
     CommandId::Org,
     [](SharedRecords& r) { r.monitor.x.busy = true; },
     {errorBox(TextId::OnlyBusyOff)},
     false},
    {"BusyOfTheCommandAxisCounts",
     CommandId::Ast,
     [](SharedRecords& r) {
         r.monitor.commandAxis = Axis::Y;
         r.monitor.y.busy = true;
     },
     {errorBox(TextId::OnlyBusyOff)},
     false},
    {"PresetWhileBusyBeforeItsField",
     CommandId::Pre,
     [](SharedRecords& r) { r.monitor.x.busy = true; },
     {errorBox(TextId::OnlyBusyOff)},
     false},
    {"JogStartWhileBusy",
     CommandId::JogLowForward,
     [](SharedRecords& r) { r.monitor.x.busy = true; },
     {errorBox(TextId::OnlyBusyOff)},
     false},
    {"JogStopWhileIdle",
     CommandId::JogHighBackward,
     [](SharedRecords& r) { r.monitor.jogIdle[0] = false; },
     {errorBox(TextId::OnlyBusyOn)},
     false},
};

class CommandRefusalTest : public CommandHandlerTest,
                           public testing::WithParamInterface<std::tuple<Refusal, AccessPath>> {};

TEST_P(CommandRefusalTest, ShowsItsBoxesAndSendsNothing) {
    const auto& [refusal, path] = GetParam();
    usePath(path);
    refusal.setUp(records);
    const std::array<bool, 4> jogFlags = records.monitor.jogIdle;

    const CommandOutcome outcome = pressFor(refusal.id);

    EXPECT_EQ(messages.shown, refusal.shown);
    // The outcome names the box that stopped the command (the last one shown).
    EXPECT_EQ(outcome.end, refusal.shown.front().errorBox ? CommandEnd::Refused : CommandEnd::NotReady);
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(textOf(*outcome.refusal), refusal.shown.back().text);
    EXPECT_TRUE(line().writes().empty());
    EXPECT_EQ(link.IsOpen(), !refusal.linkClosed);
    EXPECT_EQ(records.monitor.jogIdle, jogFlags);
    // An error box stops the timer and starts it again; a plain box leaves it alone.
    const int boxes = refusal.shown.front().errorBox ? static_cast<int>(refusal.shown.size()) : 0;
    EXPECT_EQ(timer.stops, boxes);
    EXPECT_EQ(timer.starts, boxes);
    EXPECT_TRUE(timer.running);
}

INSTANTIATE_TEST_SUITE_P(Refusals, CommandRefusalTest,
                         testing::Combine(testing::ValuesIn(kRefusals),
                                          testing::Values(AccessPath::Direct, AccessPath::ViaCpu)),
                         [](const testing::TestParamInfo<std::tuple<Refusal, AccessPath>>& p) {
                             return std::string(std::get<0>(p.param).name) + pathName(std::get<1>(p.param));
                         });

// The refusal tests look their texts up through the same table as the handler, so they would pass
// with any wording. The literals here are what holds the wording itself, down to trailing blanks
// and punctuation.
TEST_F(CommandHandlerTest, TheRefusalTextsAreTheProgramsOwn) {
    EXPECT_EQ(textOf(TextId::NoYAxisCommand),
              "No Y-Axis operation command is available during monitoring X-Axis. \",");
    EXPECT_EQ(textOf(TextId::NoXAxisCommand),
              "No X-Axis operation command is available during monitoring Y-Axis. ");
    EXPECT_EQ(textOf(TextId::OnlyBusyOff), "Only available during BUSY OFF ");
    EXPECT_EQ(textOf(TextId::OnlyBusyOn), "Only available during BUSY ON ");
    EXPECT_EQ(
        textOf(TextId::InterpolationOnYAxis),
        "Linear Interpolation is prohibited under Y-axis Order mode.\nRun this Command under X-axis Order "
        "moder.");
    EXPECT_EQ(textOf(TextId::M40Px1NotSupported), "The M40-PX1 does not support this command ");
    EXPECT_EQ(textOf(TextId::M60Px1NotSupported), "The M60-PX1 does not support this command ");
}

TEST_P(CommandPathTest, TheAxisRefusalClosesTheLinkSoTheNextTickFailsAtItsWrite) {
    records.monitor.ySelected = false;
    records.monitor.monitoredAxes = MonitoredAxes::X;
    records.monitor.commandAxis = Axis::Y;
    press(CommandId::Ast);
    ASSERT_EQ(messages.shown, (std::vector<ShownMessage>{errorBox(TextId::NoYAxisCommand)}));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(timer.running);

    clock.advance(kMonitorPeriodMs);
    monitor.onTimer(kMonitorTimerId);
    EXPECT_EQ(
        messages.shown.back(),
        plainBox("Data write failure. \nCountermeasure : Check the PLC status and try again after cycling "
                 "the power."));
    EXPECT_FALSE(timer.running);
    EXPECT_TRUE(line().writes().empty());

    // Monitoring has halted, not ended: a command is still taken; on the closed link it fails at its
    // write with its own message, and the timer stays stopped.
    EXPECT_FALSE(records.monitor.idle);
    records.monitor.commandAxis = Axis::X;
    messages.clear();
    press(CommandId::Org);
    EXPECT_EQ(messages.shown,
              (std::vector<ShownMessage>{plainBox(std::string(text(TextId::CommandTransmissionFailure4)))}));
    EXPECT_FALSE(timer.running);
    EXPECT_TRUE(line().writes().empty());
}

// The box starts the timer when it closes, whether or not it was running before. The monitoring
// flags still say active here, since the test stops just the timer; otherwise STP would get the
// "not started" box, which does not touch the timer.
TEST_P(CommandPathTest, AnErrorBoxRestartsHaltedMonitoring) {
    timer.stop();  // a failed tick halted monitoring
    press(CommandId::Stp);
    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{errorBox(TextId::OnlyBusyOn)}));
    EXPECT_TRUE(timer.running);
}

// ---- the fields ----

struct FieldCase {
    // A command with one or more field texts it must turn down, and the message that names the
    // range of the field at fault.
    const char* name;
    CommandId id;
    Fields fields;
    const char* message;
};

// These messages are spelled out instead of being fetched by TextId, so a field wired to the text
// of another field fails the test. The position message serves both PRE and the position of TEA.
constexpr const char* kPositionMessage =
    "Invalid PAR setting  \nInput an integer in the range of -16744447 ~ 16744447  \nPlease check if  "
    "characters "
    "other than numbers are included. ";
constexpr const char* kTeachStepMessage =
    "Invalid TEA value. \nInput an integer in the range of 0 ~ 299. \nPlease check if characters other than "
    "numbers are included. ";
constexpr const char* kSpeedStepMessage =
    "Invalid value  \nPlease input an integer in the range of 0 ~ 127. \nPlease check characters other than "
    "numbers are included. ";
constexpr const char* kSpeedTeachMessage =
    "Invalid VLT setting  \nInput an integer in the range of 1 ~ 20000. \nPlease check if characters other "
    "than "
    "numbers are included. ";
constexpr const char* kSpeedChangeMessage =
    "Invalid value  \nPlease input an integer in the range of 1 ~ 20000. \nPlease check characters other "
    "than "
    "numbers are included. ";
constexpr const char* kNextStepMessage =
    "Invalid value  \nPlease input an integer in the range of 0 ~ 299. \nPlease check characters other than "
    "numbers are included. ";
constexpr const char* kOverrideMessage =
    "Invalid value  \nPlease input an integer in the range of 1 ~ 15. \nPlease check characters other than "
    "numbers are included. ";
constexpr const char* kInchingMessage =
    "Invalid value  \nPlease input an integer in the range of 1 ~ 99. \nPlease check characters other than "
    "numbers are included. ";

// The values around 4294967295 guard against wrapping. Cut to 32 bits, 4294967295 would read as -1
// and -4294967295 as 1, both inside the position range, so the check must be made on the number as
// typed. In the row with two bad TEA fields, just the message of the step may appear.
const FieldCase kFieldCases[] = {
    {"PresetEmpty", CommandId::Pre, {{PanelControl::PresetField, ""}}, kPositionMessage},
    {"PresetOneAboveTheRange", CommandId::Pre, {{PanelControl::PresetField, "16744448"}}, kPositionMessage},
    {"PresetOneBelowTheRange", CommandId::Pre, {{PanelControl::PresetField, "-16744448"}}, kPositionMessage},
    {"PresetTrailingLetters", CommandId::Pre, {{PanelControl::PresetField, "100abc"}}, kPositionMessage},
    {"PresetTrailingBlank", CommandId::Pre, {{PanelControl::PresetField, "100 "}}, kPositionMessage},
    {"PresetThatWrapsToMinusOne",
     CommandId::Pre,
     {{PanelControl::PresetField, "4294967295"}},
     kPositionMessage},
    {"PresetThatWrapsToOne", CommandId::Pre, {{PanelControl::PresetField, "-4294967295"}}, kPositionMessage},
    {"NextStepAboveTheRange", CommandId::Smc, {{PanelControl::StepNoField, "300"}}, kNextStepMessage},
    {"NextStepNegative", CommandId::Smc, {{PanelControl::StepNoField, "-1"}}, kNextStepMessage},
    {"InchingZero", CommandId::IncMinus, {{PanelControl::InchingField, "0"}}, kInchingMessage},
    {"InchingAboveTheRange", CommandId::IncPlus, {{PanelControl::InchingField, "100"}}, kInchingMessage},
    {"TeachStep300",
     CommandId::Tea,
     {{PanelControl::TeachNoField, "300"}, {PanelControl::TeachPulseField, "5000"}},
     kTeachStepMessage},
    {"TeachStepIsReadFirst",
     CommandId::Tea,
     {{PanelControl::TeachNoField, "x"}, {PanelControl::TeachPulseField, "x"}},
     kTeachStepMessage},
    {"TeachPositionThatWraps",
     CommandId::Tea,
     {{PanelControl::TeachNoField, "12"}, {PanelControl::TeachPulseField, "4294967295"}},
     kPositionMessage},
    {"SpeedTeachStep128",
     CommandId::Vlt,
     {{PanelControl::SpeedTeachNoField, "128"}, {PanelControl::SpeedTeachField, "100"}},
     kSpeedStepMessage},
    {"SpeedTeachSpeed0",
     CommandId::Vlt,
     {{PanelControl::SpeedTeachNoField, "5"}, {PanelControl::SpeedTeachField, "0"}},
     kSpeedTeachMessage},
};

// The commands that need the axis busy, with their fields.
const FieldCase kBusyFieldCases[] = {
    {"OverrideZero", CommandId::Or, {{PanelControl::OverrideField, "0"}}, kOverrideMessage},
    {"OverrideSixteen", CommandId::Or, {{PanelControl::OverrideField, "16"}}, kOverrideMessage},
    {"OverrideThatWrapsToOne",
     CommandId::Or,
     {{PanelControl::OverrideField, "-4294967295"}},
     kOverrideMessage},
    {"SpeedChangeAboveTheRange",
     CommandId::Vcg,
     {{PanelControl::SpeedChangeField, "20001"}},
     kSpeedChangeMessage},
    {"SpeedChangeNegative", CommandId::Vcg, {{PanelControl::SpeedChangeField, "-5"}}, kSpeedChangeMessage},
};

class CommandFieldTest : public CommandHandlerTest,
                         public testing::WithParamInterface<std::tuple<FieldCase, AccessPath>> {};

TEST_P(CommandFieldTest, ShowsTheFieldsMessageAndSendsNothing) {
    const auto& [field, path] = GetParam();
    usePath(path);
    const CommandSpec& spec = commandSpec(field.id);
    setBusy(Axis::X, spec.frames.busy == BusyRule::BusyOn);
    setFields(field.fields);

    press(field.id);

    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{{"Operation Mode Error", field.message, true}}));
    EXPECT_TRUE(line().writes().empty());
    EXPECT_TRUE(timer.running);
}

// Shared by the two suites below. The name must be unique within one suite only, because the
// prefixes "Fields" and "BusyFields" keep the suites apart.
auto fieldCaseName(const testing::TestParamInfo<std::tuple<FieldCase, AccessPath>>& p) {
    return std::string(std::get<0>(p.param).name) + pathName(std::get<1>(p.param));
}

INSTANTIATE_TEST_SUITE_P(Fields, CommandFieldTest,
                         testing::Combine(testing::ValuesIn(kFieldCases),
                                          testing::Values(AccessPath::Direct, AccessPath::ViaCpu)),
                         fieldCaseName);
INSTANTIATE_TEST_SUITE_P(BusyFields, CommandFieldTest,
                         testing::Combine(testing::ValuesIn(kBusyFieldCases),
                                          testing::Values(AccessPath::Direct, AccessPath::ViaCpu)),
                         fieldCaseName);

// PRE, TEA, VLT and VCG read their fields with the monitor timer stopped and start it again once the
// parameters are built; SMC, OR, INC- and INC+ read theirs while it runs.
TEST_F(CommandHandlerTest, WhichCommandsStopTheTimerToReadTheirFields) {
    struct Row {
        CommandId id;
        bool busy;
        Fields fields;
        bool timerRunsWhileReading;
    };
    const Row rows[] = {
        {CommandId::Pre, false, {{PanelControl::PresetField, "5"}}, false},
        {CommandId::Tea,
         false,
         {{PanelControl::TeachNoField, "1"}, {PanelControl::TeachPulseField, "5"}},
         false},
        {CommandId::Vlt,
         false,
         {{PanelControl::SpeedTeachNoField, "1"}, {PanelControl::SpeedTeachField, "5"}},
         false},
        {CommandId::Vcg, true, {{PanelControl::SpeedChangeField, "5"}}, false},
        {CommandId::Smc, false, {{PanelControl::StepNoField, "5"}}, true},
        {CommandId::Or, true, {{PanelControl::OverrideField, "5"}}, true},
        {CommandId::IncMinus, false, {{PanelControl::InchingField, "5"}}, true},
        {CommandId::IncPlus, false, {{PanelControl::InchingField, "5"}}, true},
    };
    for (const Row& row : rows) {
        const CommandSpec& spec = commandSpec(row.id);
        SCOPED_TRACE(std::string(spec.name));
        setBusy(Axis::X, row.busy);
        setFields(row.fields);
        const int stops = timer.stops;
        const std::size_t writes = line().writes().size();

        press(row.id);

        EXPECT_EQ(timer.stops - stops, row.timerRunsWhileReading ? 0 : 1);
        EXPECT_TRUE(timer.running);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(line().writes().size(), writes + 2 + (spec.frames.directData.empty() ? 0 : 1));
    }
}

// Calls the reader directly, without panel or line. An accepted value comes back as the 32 bits
// that are sent: positions carry their sign as 0x01000000 on top of the magnitude, so -100 is
// 0x01000064, while "-0" is plain 0.
TEST(CommandFieldReadingTest, NumbersAsTheFieldsTakeThem) {
    const CommandField& position = commandField(PanelControl::PresetField);
    const CommandField& step = commandField(PanelControl::StepNoField);
    const CommandField& ratio = commandField(PanelControl::OverrideField);
    struct Row {
        // Holds a reference into the field table rather than a copy, as the entries returned by
        // commandField() are bound by reference above.
        const CommandField& field;
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // Leading blanks, tabs, a sign and leading zeros are accepted; anything behind the digits is
    // not, not even a blank. The large numbers must fail although their low 32 bits would fit:
    // 4294967296 would become 0 for the position and 4294967297 would become 1 for the ratio.
    const Row rows[] = {
        {position, "-100", 0x01000064},
        {position, "16744447", 0x00FF7FFF},
        {position, "-16744447", 0x01FF7FFF},
        {position, " \t+0005000", 5000},
        {position, "-0", 0},
        {position, "4294967295", std::nullopt},
        {position, "4294967296", std::nullopt},
        {position, "99999999999999999999999", std::nullopt},
        {position, "- 5", std::nullopt},
        {position, "--5", std::nullopt},
        {position, "5-", std::nullopt},
        {position, "0x10", std::nullopt},
        {position, "1e3", std::nullopt},
        {position, "   ", std::nullopt},
        {position, "+", std::nullopt},
        {step, "0", 0},
        {step, "299", 299},
        {step, "  12", 12},
        {step, "-0", 0},
        {step, "-1", std::nullopt},
        {step, "300", std::nullopt},
        {step, "12 ", std::nullopt},
        {step, "1 2", std::nullopt},
        {step, "１２", std::nullopt},
        {ratio, "15", 15},
        {ratio, "0", std::nullopt},
        {ratio, "-4294967295", std::nullopt},
        {ratio, "4294967297", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(readCommandField(row.field, row.text), row.value) << '"' << row.text << '"';
    }
}

// The command line hands the values over as numbers: the same range checks, the same boxes and the
// same frames as the panel's texts.
TEST_P(CommandPathTest, TypedValuesMeetTheRulesOfTheirFields) {
    struct Row {
        CommandId id;
        CommandArguments arguments;
        Fields fields;  // the panel's texts that send the same
        std::optional<TextId> refusal;
    };
    // An absent value is refused with the same message as one out of range, as the PRE row with
    // two empty arguments shows. The commands chosen accept an idle axis, so nothing has to be set
    // up for the busy rule.
    const Row rows[] = {
        {CommandId::Pre, {{-5, std::nullopt}}, {{PanelControl::PresetField, "-5"}}, std::nullopt},
        {CommandId::Pre, {{16744448, std::nullopt}}, {}, TextId::InvalidPositionField},
        {CommandId::Pre, {{std::nullopt, std::nullopt}}, {}, TextId::InvalidPositionField},
        {CommandId::Tea,
         {{12, 5000}},
         {{PanelControl::TeachNoField, "12"}, {PanelControl::TeachPulseField, "5000"}},
         std::nullopt},
        {CommandId::Tea, {{300, 5000}}, {}, commandField(PanelControl::TeachNoField).message},
        {CommandId::Smc,
         {{kFieldNumberLimit, std::nullopt}},
         {},
         commandField(PanelControl::StepNoField).message},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(commandSpec(row.id).name));
        messages.clear();
        // Marks where this row's frames begin, because the line keeps the writes of the earlier
        // rows.
        const std::size_t before = commandWrites().size();
        runOperationCommand(row.id, row.arguments, context);
        const std::vector<Bytes> typed = commandWrites();
        if (row.refusal) {
            EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{errorBox(*row.refusal)}));
            EXPECT_EQ(typed.size(), before);
            continue;
        }
        EXPECT_TRUE(messages.shown.empty());
        // Without this check two empty slices would compare equal below, and a command that sends
        // nothing in either form would pass.
        ASSERT_GT(typed.size(), before);
        setFields(row.fields);
        press(row.id);
        const std::vector<Bytes> texts = commandWrites();
        // Compares the frames of the panel's press, from typed.size() to the end, with those of
        // the typed call, from `before` to typed.size(). Status requests are filtered out already,
        // so the slices hold nothing but the command.
        EXPECT_EQ(std::vector<Bytes>(texts.begin() + static_cast<std::ptrdiff_t>(typed.size()), texts.end()),
                  std::vector<Bytes>(typed.begin() + static_cast<std::ptrdiff_t>(before), typed.end()));
    }
}

// ---- model checks and busy rules ----

TEST_P(CommandPathTest, ModelChecksShowTheirBoxAndTheCommandStillGoesOut) {
    struct Row {
        CommandId id;
        std::uint16_t typeCode;
        std::vector<ShownMessage> shown;
        const char* code;
    };
    const Row rows[] = {
        {CommandId::Int, 3, {errorBox(TextId::M40Px1NotSupported)}, "B3"},
        {CommandId::Int, 13, {}, "B3"},
        {CommandId::Mpg, 3, {errorBox(TextId::M40Px1NotSupported)}, "B1"},
        {CommandId::Mpg, 13, {errorBox(TextId::M60Px1NotSupported)}, "B1"},
        {CommandId::Mpg, 1, {}, "B1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(commandSpec(row.id).name) + " type " + std::to_string(row.typeCode));
        records.model.moduleTypeCode = row.typeCode;
        messages.clear();
        const std::size_t before = commandWrites().size();

        const CommandOutcome outcome = pressFor(row.id);

        EXPECT_EQ(messages.shown, row.shown);
        EXPECT_TRUE(outcome.sent()) << "a box that lets the command go on is no refusal";
        EXPECT_FALSE(outcome.refusal.has_value());
        const std::vector<Bytes> sent = commandWrites();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(),
                  commandFrames(GetParam(), Axis::X, row.code, "00000000000000", "000", "").front());
        EXPECT_TRUE(timer.running);
    }
}

TEST_P(CommandPathTest, CommandsWithoutABusyRuleGoOutBusyOrNot) {
    for (bool busy : {false, true}) {
        for (CommandId id : {CommandId::Res, CommandId::Off, CommandId::Mof}) {
            setBusy(Axis::X, busy);
            const std::size_t before = commandWrites().size();
            press(id);
            EXPECT_EQ(commandWrites().size(), before + 1) << commandSpec(id).name << " busy " << busy;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// ---- jogs ----

TEST_P(CommandPathTest, AJogButtonStartsThenStopsItsJog) {
    records.monitor.ySelected = false;
    records.monitor.monitoredAxes = MonitoredAxes::X;
    const auto jogFrames = [this](bool start) {
        return commandFrames(GetParam(), Axis::X, start ? "B6" : "A6",
                             start ? "00000000010101" : "00000000000101", "003", start ? "111" : "");
    };

    // First press with the axis idle: the start, and the flag says the jog now runs.
    press(CommandId::JogHighBackward);
    EXPECT_EQ(commandWrites(), jogFrames(true));
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighBackward), TextId::PanelJogHighBack);

    // The module reports the jog: the next exchange of the command axis captions the button "Stop".
    xStatus = statusOf(true, 0);
    clock.advance(kMonitorPeriodMs);
    monitor.onTimer(kMonitorTimerId);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighBackward), TextId::JogStop);
    EXPECT_FALSE(records.monitor.jogIdle[0]);

    // Second press: the stop, which needs the axis busy; the flag goes back to 1.
    const std::size_t before = commandWrites().size();
    press(CommandId::JogHighBackward);
    const std::vector<Bytes> sent = commandWrites();
    EXPECT_EQ(std::vector<Bytes>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
              jogFrames(false));
    EXPECT_TRUE(records.monitor.jogIdle[0]);
    EXPECT_TRUE(messages.shown.empty());

    xStatus = statusOf(false);
    clock.advance(kMonitorPeriodMs);
    monitor.onTimer(kMonitorTimerId);
    EXPECT_EQ(panel.total.captionOf(PanelControl::JogHighBackward), TextId::PanelJogHighBack);
}

// The flag is inverted only after the module has accepted the command. If it changed on a lost
// reply, the next press would send a stop for a jog that never started.
TEST_P(CommandPathTest, AFailedJogKeepsItsFlag) {
    answer = Answer::Silent;
    press(CommandId::JogLowForward);
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(messages.shown.size(), 1U);
}

TEST_P(CommandPathTest, TheToggleInvertsTheFlagTheStatusExchangeLeft) {
    // The flag says the low backward jog runs, but the module has just finished it.
    records.monitor.jogIdle[1] = false;
    setBusy(Axis::X, true);
    press(CommandId::JogLowBackward);
    EXPECT_EQ(commandWrites(), commandFrames(GetParam(), Axis::X, "A6", "00000000000100", "003", ""));
    // The exchange set the flag to 1 (no jog reported); the command's success inverts that.
    EXPECT_EQ(records.monitor.jogIdle, (std::array<bool, 4>{true, false, true, true}));
}

// ---- failures ----

struct Failure {
    // A command, the way its exchange breaks down and the text that must follow.
    const char* name;
    CommandId id;
    // Must suit the command's busy rule, or the press would be refused and the exchange under test
    // would never take place.
    bool busy;
    Answer answer;
    const char* message;
};

// The one text for a NAK, whichever command was sent. Failed writes and missing replies have texts
// that depend on the command instead.
constexpr const char* kStopModeText =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";

// The texts are written out because they differ between commands in small ways, such as a word, a
// blank or a full stop, and the comparison is exact. Where a command uses one text for both a
// failed write and a missing reply, as STP does, both rows are kept.
const Failure kFailures[] = {
    {"AutoStartNotWritten", CommandId::Ast, false, Answer::WriteFails,
     "Data write failure. \nCountermeasure : Check the PLC status and try again after cycling the power."},
    {"AutoStartNoReply", CommandId::Ast, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Check the PLC status and try again after cycling the power."},
    {"InterpolationNotWritten", CommandId::Int, false, Answer::WriteFails,
     "Data transmission failure. \nCountermeasure : Please check the status of PLC, and try again after "
     "cycling "
     "the power"},
    {"InterpolationNoReply", CommandId::Int, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Check the status of PLC, and try again after cycling the "
     "power"},
    {"StopNotWritten", CommandId::Stp, true, Answer::WriteFails,
     "Data reading failure  \nCountermeasure : Please check the PLC status and try again after cycling the "
     "power"},
    {"StopNoReply", CommandId::Stp, true, Answer::Silent,
     "Data reading failure  \nCountermeasure : Please check the PLC status and try again after cycling the "
     "power"},
    {"OriginReturnNotWritten", CommandId::Org, false, Answer::WriteFails,
     "Data transmission failure  \nCountermeasure : Please check the status of PLC, and try again after "
     "cycling "
     "the power"},
    {"OriginReturnNoReply", CommandId::Org, false, Answer::Silent,
     "Data receiving failure  \nCountermeasure : Please check the status of PLC, and try again after cycling "
     "the "
     "power"},
    {"FloatingPointSetNotWritten", CommandId::Flt, false, Answer::WriteFails,
     "Data transmitting failure. \nCountermeasure : Check the status of PLC, and try again after cycling the "
     "power"},
    {"FloatingPointSetNoReply", CommandId::Flt, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Check the status of PLC, and try again after cycling the "
     "power"},
    {"ResetNotWritten", CommandId::Res, false, Answer::WriteFails,
     "Data transmission failure. \nCountermeasure : Please check the status of PLC, and try again after "
     "cycling "
     "the power"},
    {"ResetNoReply", CommandId::Res, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Please check the status of PLC (cable connecton), and try "
     "again "
     "after cycling the power"},
    {"HighJogBackwardNotWritten", CommandId::JogHighBackward, false, Answer::WriteFails,
     "Data transmission failure. \nCountermeasure : Please check the status of PLC, and try again after "
     "cycling "
     "the power"},
    {"HighJogBackwardNoReply", CommandId::JogHighBackward, false, Answer::Silent,
     "Data reading failure \nCountermeasure : Please check the status of PLC, and try again after cycling "
     "the "
     "power"},
    {"LowJogForwardNoReply", CommandId::JogLowForward, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Please check the status of PLC (cable connecton), and try "
     "again "
     "after cycling the power"},
    {"InchingForwardNotWritten", CommandId::IncPlus, false, Answer::WriteFails,
     "Data reading failure. \nCountermeasure : Please check the status of PLC (cable connecton), and try "
     "again "
     "after cycling the power"},
    {"InchingForwardNoReply", CommandId::IncPlus, false, Answer::Silent,
     "Data reading failure. \nCountermeasure : Please check the status of PLC (cable connecton), and try "
     "again "
     "after cycling the power"},
    {"AutoStartNak", CommandId::Ast, false, Answer::Nak, kStopModeText},
    {"StopNak", CommandId::Stp, true, Answer::Nak, kStopModeText},
    {"InchingForwardNak", CommandId::IncPlus, false, Answer::Nak, kStopModeText},
};

class CommandFailureTest : public CommandHandlerTest,
                           public testing::WithParamInterface<std::tuple<Failure, AccessPath>> {};

TEST_P(CommandFailureTest, ShowsItsTextAndHaltsMonitoring) {
    const auto& [failure, path] = GetParam();
    usePath(path);
    setBusy(Axis::X, failure.busy);
    fieldTexts[PanelControl::InchingField] = "5";
    answer = failure.answer;

    const CommandOutcome outcome = pressFor(failure.id);

    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{plainBox(failure.message)}));
    EXPECT_EQ(outcome.end, CommandEnd::Failed);
    const ExchangeResult expected = failure.answer == Answer::WriteFails ? ExchangeResult::NotWritten
                                    : failure.answer == Answer::Silent   ? ExchangeResult::NoReply
                                                                         : ExchangeResult::Rejected;
    EXPECT_EQ(outcome.exchange.result, expected);
    // A via-CPU NAK is collected up to its EOT with its code; a direct one is the NAK byte alone.
    const bool coded = failure.answer == Answer::Nak && path == AccessPath::ViaCpu;
    EXPECT_EQ(outcome.exchange.nakCode, coded ? std::optional<std::uint8_t>('6') : std::nullopt);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(timer.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(Failures, CommandFailureTest,
                         testing::Combine(testing::ValuesIn(kFailures),
                                          testing::Values(AccessPath::Direct, AccessPath::ViaCpu)),
                         [](const testing::TestParamInfo<std::tuple<Failure, AccessPath>>& p) {
                             return std::string(std::get<0>(p.param).name) + pathName(std::get<1>(p.param));
                         });

// A reply that never ends keeps the reader to its overall limit: the time-out box comes first, then
// the command's own failure text, and the outcome says the reader timed out.
TEST_P(CommandPathTest, ACommandReplyThatRunsPastTheLimitShowsTheTimeOutBoxFirst) {
    line().onWrite = [this](const Bytes& written) {
        if (isStatusRequest(written)) {
            respond(written);
        } else {
            line().trickle(clock.nowMs() + 40, 40, Bytes(110, 'x'));  // never an ACK or NAK
        }
    };
    const CommandOutcome outcome = pressFor(CommandId::Res);
    EXPECT_EQ(outcome.end, CommandEnd::Failed);
    EXPECT_EQ(outcome.exchange.result, ExchangeResult::NoReply);
    EXPECT_EQ(outcome.exchange.read.end, ReadEnd::TimedOut);
    EXPECT_EQ(messages.shown,
              (std::vector<ShownMessage>{
                  plainBox("A time-out error occurred"),
                  plainBox("Data reading failure. \nCountermeasure : Please check the status of PLC (cable "
                           "connecton), and try again after cycling the power")}));
    EXPECT_FALSE(timer.running);
}

TEST_P(CommandPathTest, AFailedStatusExchangeDoesNotStopTheCommand) {
    xStatus = statusOf(false);
    // Replaces the fixture's callback with one that leaves status requests without a reply and
    // answers commands as usual, so that just the poll before the command fails.
    line().onWrite = [this](const Bytes& written) {
        if (!isStatusRequest(written)) {
            respond(written);
        }
    };
    press(CommandId::Ast);
    // The command is written although its poll brought no status. That failed poll is not reported
    // and does not halt the timer, in contrast to a failed tick or a failed command.
    EXPECT_EQ(commandWrites().size(), 1U);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(timer.running);
}

TEST_P(CommandPathTest, PanelButtonsRunTheirCommandsAndOtherControlsNothing) {
    EXPECT_TRUE(runPanelCommand(PanelControl::Res, fieldTexts, context));
    EXPECT_EQ(commandWrites().size(), 1U);
    EXPECT_FALSE(runPanelCommand(PanelControl::MonButton, fieldTexts, context));
    EXPECT_FALSE(runPanelCommand(PanelControl::XCmd, fieldTexts, context));
    EXPECT_EQ(line().writes().size(), 2U);  // the status exchange and the reset
}

// ---- against the simulated PLC ----

// Monitoring of both axes of the simulated module, started with "Mon On" after an online selection,
// and the commands sent from the panel's fields.
struct SimRig : test::SimMonitorRig {
    explicit SimRig(const sim::SimConfig& config) : SimMonitorRig(config) {}

    PanelFieldTexts fieldTexts;  // the texts of the panel's value fields

    void start(AccessPath path, bool bothAxes = true) {
        selectOnline(path);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        monitor.onAxisCheckClicked(Axis::X, true);
        monitor.onAxisCheckClicked(Axis::Y, bothAxes);
        monitor.onCommandAxisClicked(Axis::X, true);
        monitor.onMonitorButton();
        ASSERT_FALSE(records.monitor.idle);
        messages.clear();
    }

    // Nothing fires the timer by itself here. The clock moves first, so that the simulated axes
    // have one period of motion behind them when the tick reads their status.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(kMonitorPeriodMs);
            monitor.onTimer(kMonitorTimerId);
        }
    }

    void press(CommandId id) { runPanelCommand(commandSpec(id).button, fieldTexts, context); }
    // The same press, with how it ended.
    CommandOutcome pressFor(CommandId id) {
        return runOperationCommand(id, panelArguments(commandSpec(id), fieldTexts), context);
    }

    long shown(Axis axis, MonitorField field) {
        return std::stol((axis == Axis::Y ? yView : xView).field(field));
    }

    CommandContext context{records, link, messages, timer, monitor};
};

class CommandSimTest : public testing::TestWithParam<AccessPath> {};

INSTANTIATE_TEST_SUITE_P(BothPaths, CommandSimTest, testing::Values(AccessPath::Direct, AccessPath::ViaCpu),
                         [](const testing::TestParamInfo<AccessPath>& p) { return pathName(p.param); });

TEST_P(CommandSimTest, JogAndInchingMoveTheAxisTheMonitorShows) {
    sim::SimConfig config;
    config.moduleSlots = {3};
    SimRig rig(config);
    rig.start(GetParam());

    rig.press(CommandId::JogHighForward);
    rig.ticks(6);
    EXPECT_EQ(rig.panel.total.captionOf(PanelControl::JogHighForward), TextId::JogStop);
    EXPECT_FALSE(rig.records.monitor.jogIdle[3]);
    EXPECT_TRUE(rig.records.monitor.x.busy);
    const long moving = rig.shown(Axis::X, MonitorField::Position);
    EXPECT_GT(moving, 0);
    rig.ticks(2);
    EXPECT_GT(rig.shown(Axis::X, MonitorField::Position), moving);

    rig.press(CommandId::JogHighForward);
    rig.ticks(30);
    EXPECT_FALSE(rig.axis(Axis::X).busy());
    EXPECT_EQ(rig.panel.total.captionOf(PanelControl::JogHighForward), TextId::PanelJogHighFwd);
    EXPECT_TRUE(rig.records.monitor.jogIdle[3]);
    const long stopped = rig.shown(Axis::X, MonitorField::Position);
    EXPECT_EQ(stopped, rig.axis(Axis::X).position());

    rig.fieldTexts[PanelControl::InchingField] = "7";
    rig.press(CommandId::IncMinus);
    rig.ticks(10);
    EXPECT_EQ(rig.axis(Axis::X).position(), stopped - 7);
    EXPECT_EQ(rig.shown(Axis::X, MonitorField::Position), stopped - 7);
    EXPECT_TRUE(rig.messages.texts().empty());
    EXPECT_TRUE(rig.timer.running);
}

TEST_P(CommandSimTest, PresetTeachingAndNextStepReachTheModule) {
    sim::SimConfig config;
    config.originSet = true;
    SimRig rig(config);
    rig.start(GetParam());
    rig.records.monitor.commandAxis = Axis::Y;

    rig.fieldTexts[PanelControl::PresetField] = "-100";
    rig.press(CommandId::Pre);
    rig.ticks(2);
    EXPECT_EQ(rig.axis(Axis::Y).position(), -100);
    EXPECT_EQ(rig.shown(Axis::Y, MonitorField::Position), -100);

    rig.fieldTexts[PanelControl::StepNoField] = "12";
    rig.press(CommandId::Smc);
    rig.ticks(2);
    EXPECT_EQ(rig.axis(Axis::Y).stepNumber(), 12);
    EXPECT_EQ(rig.shown(Axis::Y, MonitorField::StepNo), 12);

    rig.fieldTexts[PanelControl::TeachNoField] = "12";
    rig.fieldTexts[PanelControl::TeachPulseField] = "5000";
    rig.press(CommandId::Tea);
    rig.ticks(2);
    EXPECT_EQ(rig.shown(Axis::Y, MonitorField::ErrorCode), 0);
    EXPECT_TRUE(rig.messages.texts().empty());
    EXPECT_EQ(rig.axis(Axis::X).position(), 0);
}

TEST_P(CommandSimTest, OriginReturnRunsAndEnds) {
    SimRig rig(sim::SimConfig{});
    rig.start(GetParam(), false);
    rig.press(CommandId::Org);
    rig.ticks(2);
    EXPECT_TRUE(rig.records.monitor.x.busy);
    EXPECT_TRUE(rig.records.monitor.x.lamps.current[static_cast<std::size_t>(LampIndex::OrgRtn)]);
    for (int i = 0; i < 600 && rig.axis(Axis::X).busy(); ++i) {
        rig.ticks(1);
    }
    rig.ticks(1);
    EXPECT_FALSE(rig.axis(Axis::X).busy());
    EXPECT_TRUE(rig.axis(Axis::X).originSet());
    EXPECT_FALSE(rig.records.monitor.x.busy);
    EXPECT_EQ(rig.shown(Axis::X, MonitorField::Position), rig.axis(Axis::X).position());
    EXPECT_TRUE(rig.messages.texts().empty());
}

TEST_P(CommandSimTest, StopHaltsAMovingAxisAndRefusalsSendNothing) {
    SimRig rig(sim::SimConfig{});
    rig.start(GetParam());
    const std::uint64_t requests = rig.ports.simulator().requestCount();
    rig.press(CommandId::Stp);  // the axis is at rest
    EXPECT_EQ(rig.messages.shown, (std::vector<ShownMessage>{errorBox(TextId::OnlyBusyOn)}));
    EXPECT_EQ(rig.ports.simulator().requestCount(), requests);

    rig.press(CommandId::JogLowBackward);
    rig.ticks(4);
    ASSERT_TRUE(rig.axis(Axis::X).busy());
    rig.press(CommandId::Stp);
    rig.ticks(30);
    EXPECT_FALSE(rig.axis(Axis::X).busy());
    EXPECT_FALSE(rig.records.monitor.x.busy);
    EXPECT_EQ(rig.messages.shown.size(), 1U);
}

// Each of the 23 commands, in a state its busy rule accepts and with valid fields, is taken by the
// simulated module without a failure.
TEST_P(CommandSimTest, TheModuleTakesEveryCommand) {
    sim::SimConfig config;
    config.originSet = true;
    SimRig rig(config);
    rig.start(GetParam(), false);
    const Fields fields{{PanelControl::PresetField, "0"},       {PanelControl::StepNoField, "1"},
                        {PanelControl::OverrideField, "10"},    {PanelControl::TeachNoField, "2"},
                        {PanelControl::TeachPulseField, "100"}, {PanelControl::SpeedTeachNoField, "3"},
                        {PanelControl::SpeedTeachField, "500"}, {PanelControl::SpeedChangeField, "500"},
                        {PanelControl::InchingField, "5"}};
    for (const auto& [control, value] : fields) {
        rig.fieldTexts[control] = value;
    }
    for (const CommandSpec& spec : commandTable()) {
        SCOPED_TRACE(std::string(spec.name));
        const bool needsBusy = spec.frames.busy == BusyRule::BusyOn;
        if (needsBusy) {
            rig.axis(Axis::X).startJog(false, false);
        }
        rig.ticks(2);
        ASSERT_EQ(rig.records.monitor.x.busy, needsBusy);
        const std::uint64_t requests = rig.ports.simulator().requestCount();

        rig.press(spec.id);
        if (spec.isJog()) {
            rig.ticks(2);
            ASSERT_TRUE(rig.records.monitor.x.busy);
            rig.press(spec.id);  // its stop
        }

        // The model check of MPG speaks for the module's type; the command goes out all the same.
        const std::uint16_t type = rig.records.model.moduleTypeCode;
        const bool unsupported = spec.id == CommandId::Mpg && (type == 3 || type == 13);
        EXPECT_EQ(rig.messages.texts(), unsupported ? Texts{textOf(type == 3 ? TextId::M40Px1NotSupported
                                                                             : TextId::M60Px1NotSupported)}
                                                    : Texts{});
        rig.messages.clear();
        EXPECT_GT(rig.ports.simulator().requestCount(), requests + 1);
        EXPECT_TRUE(rig.timer.running);
        // Back to rest for the next command.
        rig.axis(Axis::X).reset();
        rig.ticks(30);
        rig.axis(Axis::X).reset();
        rig.ticks(2);
        ASSERT_FALSE(rig.axis(Axis::X).busy());
    }
}

// A command whose exchange fails halts monitoring as a failed tick does: after its message the timer
// stays stopped, the button still reads "Mon Off", the pane says "   Halted" with the cause beside it
// and the values are cleared. STP is still taken and goes out (a jog must be stoppable); "Mon Off"
// ends monitoring as always.
TEST_P(CommandSimTest, AFailedCommandHaltsMonitoringAndMonOffEndsIt) {
    struct Case {
        const char* name;
        sim::Fault fault;
        CommandId command;
        std::string message;
    };
    const Case cases[] = {
        {"no reply", {sim::FaultKind::NoReply, 0}, CommandId::Res, textOf(TextId::CommandReadFailureCable)},
        {"NAK", {sim::FaultKind::Nak, '6'}, CommandId::Mof, kStopModeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig(sim::SimConfig{});
        rig.start(GetParam());
        ASSERT_EQ(rig.panel.total.captionOf(PanelControl::MonButton), TextId::MonOff);
        ASSERT_NE(rig.xView.field(MonitorField::Position), " ");
        rig.axis(Axis::X).startJog(false, false);
        rig.ticks(2);
        ASSERT_TRUE(rig.records.monitor.x.busy);
        rig.ports.simulator().faults().add(sim::FaultRule{{}, sim::RequestKind::Command, 1, c.fault});

        rig.press(c.command);

        EXPECT_EQ(rig.messages.shown, (std::vector<ShownMessage>{plainBox(c.message)}));
        test::expectHalted(rig.records, rig.panel.total, rig.timer, rig.xView, rig.yView,
                           TextId::HaltedByCommand);
        EXPECT_TRUE(rig.link.IsOpen());

        // STP while halted: its status exchange and its command go out (the module takes it: no
        // failure box), and the timer stays stopped.
        rig.messages.clear();
        const std::uint64_t requests = rig.ports.simulator().requestCount();
        rig.press(CommandId::Stp);
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_EQ(rig.ports.simulator().requestCount(), requests + 2);
        EXPECT_FALSE(rig.timer.running);

        rig.monitor.onMonitorButton();
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_TRUE(rig.records.monitor.idle);
        EXPECT_FALSE(rig.records.monitor.active);
        EXPECT_EQ(rig.panel.total.captionOf(PanelControl::MonButton), TextId::PanelMonOn);
        EXPECT_EQ(rig.panel.total.connectionPane, TextId::StatusDisconnected);
        EXPECT_EQ(rig.panel.total.promptPane, TextId::IdleStatus);
        EXPECT_FALSE(rig.link.IsOpen());
    }
}

}  // namespace
}  // namespace axiora
