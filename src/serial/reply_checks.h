// The checks that judge a stored reply. Each takes the bytes a reader stored (byte 0 is the ACK or
// NAK); none reads past the stored bytes. An empty reply (no byte stored) is never accepted: the
// checks that show messages show "The format of received frame is wrong" for it.
#pragma once

#include <cstdint>
#include <span>

#include "interfaces/user_messages.h"

namespace axiora {

// The NAK flag that CheckNakMode leaves: 0 after an accepted reply, 16 after a rejected one.
inline constexpr std::uint8_t kNakFlagClear = 0;
inline constexpr std::uint8_t kNakFlagSet = 16;

// True when byte 0 is not NAK; shows nothing.
bool ReplyAccepted(std::span<const std::uint8_t> reply);

// True when byte 0 is not NAK; on a NAK shows "Received NAK from PLC.\n\tError Code : %02X" with the
// byte after the NAK taken as a signed 8-bit value widened to 16 bits (0x33 "33", 0x85 "FF85"). A
// NAK stored without its error code shows the message with the code left empty.
bool CheckNakCode(std::span<const std::uint8_t> reply, UserMessages& messages);

// True when byte 0 is not NAK and byte 1 is the tag; a NAK as CheckNakCode, a wrong or missing tag
// shows "The format of received frame is wrong".
bool CheckReplyTag(std::span<const std::uint8_t> reply, char tag, UserMessages& messages);

// True when byte 0 is not NAK (NAK flag := 0); on a NAK shows the RUN-mode text when either axis is
// busy (`anAxisBusy`, MonitorState::anyAxisBusy), else the STOP-mode text, and sets the NAK flag to 16.
// An empty reply sets the flag to 16 too.
bool CheckNakMode(std::span<const std::uint8_t> reply, bool anAxisBusy, std::uint8_t& nakFlag,
                  UserMessages& messages);

}  // namespace axiora
