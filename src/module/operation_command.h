// The sender of the operation commands: one command as one exchange on the main window's link, for
// the command axis, on the access path of the model selection.
//
// Via-CPU path, one frame answered up to EOT:
//   STX "%C00" slot "0D" axis code P0..P6 (14 hex digits) BCC ETX        29 bytes
// Direct path, a header acknowledged by ACK or NAK, then for some commands a data phase of plain
// characters (no control byte, no BCC), acknowledged again:
//   ENQ 0x13 axis code three-characters BCC                               10 bytes
//   the data-phase characters as they are                                  3 to 11 bytes
#pragma once

#include <string>

#include "records/model_selection.h"
#include "records/monitor_state.h"
#include "serial/exchange_result.h"
#include "serial/serial_link.h"

namespace axiora {

// What one command sends, on either path.
struct OperationRequest {
    std::string code;           // two characters ("B4")
    std::string cpuParameters;  // via-CPU path: P0..P6 as 14 hex digits, P0 first
    std::string directHeader;   // direct path: the three header characters
    std::string directData;     // direct path: the data phase, empty when the command has none
    bool operator==(const OperationRequest&) const = default;
};

// Sends the command for the command axis of `monitor` on the open link and judges its replies:
// Done when accepted, NotWritten when a request could not be written, NoReply when an
// acknowledgement or the reply did not come complete, Rejected when one was a NAK (with its code).
// On the direct path a NAK to the header ends the exchange before the data phase. Shows nothing: a
// reader that reached its time-out is in the outcome, for the caller's time-out box.
ExchangeOutcome SendOperation(CSerialLink& link, const ModelSelection& model, const MonitorState& monitor,
                              const OperationRequest& request);

}  // namespace axiora
