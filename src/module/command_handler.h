// The one handler of the 23 operation command buttons, run from the command table: it checks that an
// online selection and monitoring are in force and that the command suits the monitored axes, the
// module and the axis's busy state, reads the command's value fields, runs one status exchange of the
// command axis and sends the command, then reports a failure.
//
// Its boxes and the monitor timer: an error box ("Operation Mode Error", error icon) stops the timer
// and starts it again after the box; a failure box of the exchange stops it and leaves it stopped,
// so that monitoring halts until "Mon Off".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/command_panel.h"
#include "app/monitor_timer.h"
#include "app/shared_records.h"
#include "app/user_messages.h"
#include "module/command_table.h"
#include "monitor/axis_monitor.h"
#include "serial/serial_link.h"

namespace axiora {

// What a command works on: the main window's records, link, boxes, command panel, monitor timer and
// monitoring (whose status exchange of the command axis precedes every command).
struct CommandContext {
    SharedRecords& records;
    CSerialLink& link;
    UserMessages& messages;
    const CommandPanel& panel;
    MonitorTimer& timer;
    AxisMonitor& monitor;
};

// A press of the command's button.
void runOperationCommand(CommandId id, const CommandContext& context);

// A press of a button of the command panel: runs its command and returns true, or returns false for
// a control that is not one of the 23 command buttons.
bool runPanelCommand(PanelControl button, const CommandContext& context);

// The value a field's text gives, as its digits are sent (a position in sign-magnitude 24), or none
// when the text is not valid for the field. The text is a decimal number: leading blanks and a sign
// are accepted, nothing may follow the digits, and the number itself must lie in the field's range
// (so any negative entry is refused by a field whose range starts at 0 or 1, and a position must lie
// within -16744447 .. 16744447, however many digits it is written with).
std::optional<std::uint32_t> readCommandField(const CommandField& field, std::string_view text);

}  // namespace axiora
