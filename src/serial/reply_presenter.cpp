/*
 * Turns the outcome of a read or a check into the text of its box, or into no text when none is
 * due. Building the text is kept apart from showing it: present alone touches the message
 * interface.
 */
#include "serial/reply_presenter.h"

#include <array>
#include <span>

#include "resources/strings.h"
#include "serial/frame_codec.h"

namespace axiora {

std::optional<std::string> readMessage(const ReadResult& result) {
    if (result.end != ReadEnd::TimedOut) {
        return std::nullopt;
    }
    return std::string(text(TextId::TimeoutError));
}

std::string nakCodeText(std::uint8_t code) {
    // The FF prefix stands ready and the sign bit only decides where the copy starts: 0x7F starts
    // at 2 and gives "7F", 0x80 starts at 0 and gives "FF80".
    std::array<std::uint8_t, 4> digits{'F', 'F', '0', '0'};
    HexDigits(code, 2, std::span(digits).subspan(2));
    const std::size_t first = code >= 0x80 ? 0 : 2;
    return std::string(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end());
}

std::optional<std::string> verdictMessage(const ReplyVerdict& verdict) {
    if (verdict.accepted() || verdict.check == ReplyCheckKind::Silent) {
        return std::nullopt;
    }
    // Tested before the check kind, so an empty reply judged by CheckNakMode gets the format error
    // and not a mode message.
    if (verdict.judgement == ReplyJudgement::WrongFormat) {
        return std::string(text(TextId::FrameFormatWrong));
    }
    if (verdict.check == ReplyCheckKind::NakMode) {
        return std::string(text(verdict.anAxisBusy ? TextId::RunModeNak : TextId::StopModeNak));
    }
    // A NAK stored without its error code: nothing to show after the label.
    return fillText(TextId::NakReceived, verdict.nakCode ? nakCodeText(*verdict.nakCode) : std::string());
}

void present(const std::optional<std::string>& message, UserMessages& messages) {
    if (message) {
        messages.showMessage(*message);
    }
}

}  // namespace axiora
