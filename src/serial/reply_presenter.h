// The few boxes of the exchanges themselves, made from their values: the reader's time-out, the NAK
// error code, the frame-format error and the mode message of a refused block transfer. The callers
// show them at the moment the reader or the check returns, as the windows and the command line show
// any other message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "interfaces/user_messages.h"
#include "serial/read_result.h"
#include "serial/reply_verdict.h"

namespace axiora {

// "A time-out error occurred" for a reader that reached its overall limit; nothing otherwise.
std::optional<std::string> readMessage(const ReadResult& result);

// The box of a refused reply: "Received NAK from PLC.\n\tError Code : %02X" for a NAK judged by
// CheckNakCode or CheckReplyTag (the code read as a signed 8-bit value widened to 16 bits: 0x33
// "33", 0x85 "FF85"; empty when the NAK came without it), the RUN-mode or STOP-mode text for one
// judged by CheckNakMode, "The format of received frame is wrong" for a reply of the wrong form.
// Nothing for an accepted reply or one judged by ReplyAccepted.
std::optional<std::string> verdictMessage(const ReplyVerdict& verdict);

// The error code as the NAK box shows it.
std::string nakCodeText(std::uint8_t code);

// Shows the message, if there is one.
void present(const std::optional<std::string>& message, UserMessages& messages);
inline void presentRead(const ReadResult& result, UserMessages& messages) {
    present(readMessage(result), messages);
}
inline void presentVerdict(const ReplyVerdict& verdict, UserMessages& messages) {
    present(verdictMessage(verdict), messages);
}

}  // namespace axiora
