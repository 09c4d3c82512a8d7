// The checks that judge a stored reply. Each takes the bytes a reader stored (byte 0 is the ACK or
// NAK); none reads past the stored bytes. An empty reply (no byte stored) is never accepted: it is
// judged of the wrong form. The checks show nothing: a verdict is turned into its box by the
// presenter of reply_presenter.h.
#pragma once

#include <cstdint>
#include <span>

#include "serial/reply_verdict.h"

namespace axiora {

// True when byte 0 is not NAK.
bool ReplyAccepted(std::span<const std::uint8_t> reply);
// The same judgement as a verdict, for callers that report the NAK's code (no box is due for it).
ReplyVerdict AcceptedVerdict(std::span<const std::uint8_t> reply);

// Accepted when byte 0 is not NAK; a NAK carries the byte after it as its error code.
ReplyVerdict CheckNakCode(std::span<const std::uint8_t> reply);

// Accepted when byte 0 is not NAK and byte 1 is the tag; a NAK as CheckNakCode, a wrong or missing
// tag is of the wrong form.
ReplyVerdict CheckReplyTag(std::span<const std::uint8_t> reply, char tag);

// Accepted when byte 0 is not NAK. A NAK keeps `anAxisBusy` (MonitorState::anyAxisBusy), which
// decides between the RUN-mode and the STOP-mode message.
ReplyVerdict CheckNakMode(std::span<const std::uint8_t> reply, bool anAxisBusy);

}  // namespace axiora
