#include "serial/reply_checks.h"

#include <array>
#include <string>

#include "resources/strings.h"
#include "serial/frame_codec.h"
#include "serial/serial_link.h"

namespace axiora {
namespace {

bool startsWithNak(std::span<const std::uint8_t> reply) {
    return !reply.empty() && reply[0] == NAK;
}

// The error code of a NAK as the message shows it: the byte after the NAK read as a signed 8-bit
// value widened to 16 bits, in hex with at least two digits. 0x33 gives "33", 0x85 gives "FF85".
std::string nakCodeText(std::span<const std::uint8_t> reply) {
    if (reply.size() < 2) {
        return {};  // a NAK without its error code: nothing to show after the label
    }
    const std::uint8_t code = reply[1];
    std::array<std::uint8_t, 4> digits{'F', 'F', '0', '0'};
    HexDigits(code, 2, std::span(digits).subspan(2));
    const std::size_t first = code >= 0x80 ? 0 : 2;
    return std::string(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end());
}

void showNakCode(std::span<const std::uint8_t> reply, UserMessages& messages) {
    messages.showMessage(fillText(TextId::NakReceived, nakCodeText(reply)));
}

void showFormatWrong(UserMessages& messages) {
    messages.showMessage(std::string(text(TextId::FrameFormatWrong)));
}

}  // namespace

bool ReplyAccepted(std::span<const std::uint8_t> reply) {
    return !reply.empty() && reply[0] != NAK;
}

bool CheckNakCode(std::span<const std::uint8_t> reply, UserMessages& messages) {
    if (reply.empty()) {
        showFormatWrong(messages);
        return false;
    }
    if (startsWithNak(reply)) {
        showNakCode(reply, messages);
        return false;
    }
    return true;
}

bool CheckReplyTag(std::span<const std::uint8_t> reply, char tag, UserMessages& messages) {
    if (!CheckNakCode(reply, messages)) {
        return false;
    }
    if (reply.size() < 2 || reply[1] != static_cast<std::uint8_t>(tag)) {
        showFormatWrong(messages);
        return false;
    }
    return true;
}

bool CheckNakMode(std::span<const std::uint8_t> reply, bool anAxisBusy, std::uint8_t& nakFlag,
                  UserMessages& messages) {
    if (reply.empty()) {
        nakFlag = kNakFlagSet;
        showFormatWrong(messages);
        return false;
    }
    if (!startsWithNak(reply)) {
        nakFlag = kNakFlagClear;
        return true;
    }
    nakFlag = kNakFlagSet;
    messages.showMessage(std::string(text(anAxisBusy ? TextId::RunModeNak : TextId::StopModeNak)));
    return false;
}

}  // namespace axiora
