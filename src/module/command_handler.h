// The one handler of the 23 operation command buttons, run from the command table: it checks that an
// online selection and monitoring are in force and that the command suits the monitored axes, the
// module and the axis's busy state, reads the command's value fields, runs one status exchange of the
// command axis and sends the command, then reports a failure.
//
// Its boxes and the monitor timer: an error box ("Operation Mode Error", error icon) stops the timer
// and starts it again after the box; a failure box of the exchange stops it and halts monitoring as a
// failed tick does (still on under "Mon Off", commands accepted; the window shows it halted).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "interfaces/command_panel.h"
#include "interfaces/monitor_timer.h"
#include "interfaces/user_messages.h"
#include "module/command_outcome.h"
#include "module/command_table.h"
#include "monitor/axis_monitor.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"

namespace axiora {

// What a command works on: the main window's records, link, boxes, monitor timer and monitoring
// (whose status exchange of the command axis precedes every command).
struct CommandContext {
    SharedRecords& records;
    CSerialLink& link;
    UserMessages& messages;
    MonitorTimer& timer;
    AxisMonitor& monitor;
};

// A value given for a field: the number, or none when what was given is no decimal number.
using CommandValue = std::optional<std::int64_t>;

// The values of a command, in the order of its fields in the command table.
struct CommandArguments {
    std::array<CommandValue, kMaxCommandFields> values{};
};

// The number a text gives: leading blanks and a sign are accepted, digits must follow and nothing
// may follow them. A number too long for any field saturates (kFieldNumberLimit), so that the range
// check still refuses it.
CommandValue scanCommandValue(std::string_view text);

// The value as its digits are sent (a position in sign-magnitude 24), or none when it is no number
// or lies outside the field's range (so any negative entry is refused by a field whose range starts
// at 0 or 1, and a position must lie within -16744447 .. 16744447).
std::optional<std::uint32_t> commandFieldValue(const CommandField& field, CommandValue value);

// Both of them on a field's text.
std::optional<std::uint32_t> readCommandField(const CommandField& field, std::string_view text);

// A press of the command's button with its values, and how it ended.
CommandOutcome runOperationCommand(CommandId id, const CommandArguments& arguments,
                                   const CommandContext& context);

// The texts of the command panel's edit fields at a click, by field (a field not given is empty).
using PanelFieldTexts = std::map<PanelControl, std::string>;

// The values of a command as the command panel's edit fields hold them.
CommandArguments panelArguments(const CommandSpec& spec, const PanelFieldTexts& fields);

// A press of a button of the command panel: runs its command with the values of its fields and
// returns true, or returns false for a control that is not one of the 23 command buttons.
bool runPanelCommand(PanelControl button, const PanelFieldTexts& fields, const CommandContext& context);

}  // namespace axiora
