// The reply checks and the status decoders on any stored reply.
//
// Input: a set-up byte, then the stored reply itself (any length, any bytes; held in a buffer of
// exactly its size, so a check that reads past the stored bytes is caught).
//   set-up bit 0   X axis busy      bit 1   Y axis busy
//   bit 2          via-CPU path     bit 3   M90-PX2 mark set
//   bit 4          fix-up: byte 0 becomes ACK, or NAK when bit 5 is also set, so that the decoders
//                  behind the checks are reached
//
// What must hold: ReplyAccepted, CheckNakCode, CheckReplyTag and CheckNakMode agree on what a NAK is;
// each verdict's box is shown exactly when it rejects, and a NAK's verdict keeps the code it carried;
// a NAK's message carries its error code as two hex digits, or four beginning with FF; the status
// decode lights exactly one of CW and CCW, sets busy to 0 or 1 and a jog state the views know; and
// every error code maps to one of the 64 error texts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "monitor/axis_reading.h"
#include "monitor/error_texts.h"
#include "monitor/lamps.h"
#include "monitor/status_decode.h"
#include "records/model_selection.h"
#include "records/monitor_state.h"
#include "resources/strings.h"
#include "serial/frame_codec.h"
#include "serial/reply_checks.h"
#include "serial/reply_presenter.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"

namespace axiora::fuzz {
namespace {

bool isNak(std::span<const std::uint8_t> reply) {
    return !reply.empty() && reply[0] == NAK;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// "Received NAK from PLC.\n\tError Code : " and then "" (no code stored), two hex digits, or FF and
// two more.
void checkNakCodeMessage(const std::string& shown, std::span<const std::uint8_t> reply) {
    const std::string prefix = "Received NAK from PLC.\n\tError Code : ";
    AXIORA_FUZZ_CHECK(shown.compare(0, prefix.size(), prefix) == 0);
    const std::string code = shown.substr(prefix.size());
    if (reply.size() < 2) {
        return;
    }
    const std::size_t digits = reply[1] < 0x80 ? 2 : 4;
    AXIORA_FUZZ_CHECK(code.size() == digits);
    for (char c : code) {
        AXIORA_FUZZ_CHECK(isHex(c));
    }
    if (digits == 4) {
        AXIORA_FUZZ_CHECK(code.compare(0, 2, "FF") == 0);
    }
}

void checkChecks(std::span<const std::uint8_t> reply, const MonitorState& monitor) {
    const bool nak = isNak(reply);
    const bool accepted = !reply.empty() && !nak;
    AXIORA_FUZZ_CHECK(ReplyAccepted(reply) == accepted);

    test::MessageRecorder messages;
    const ReplyVerdict coded = CheckNakCode(reply);
    presentVerdict(coded, messages);
    AXIORA_FUZZ_CHECK(coded.accepted() == accepted);
    AXIORA_FUZZ_CHECK(coded.nakCode.has_value() == (nak && reply.size() >= 2));
    AXIORA_FUZZ_CHECK(messages.shown.size() == (accepted ? 0U : 1U));
    if (nak) {
        checkNakCodeMessage(messages.shown[0].text, reply);
    }

    for (const char tag : {'j', 'r'}) {
        messages.clear();
        const bool tagged = accepted && reply.size() >= 2 && reply[1] == tag;
        const ReplyVerdict verdict = CheckReplyTag(reply, tag);
        presentVerdict(verdict, messages);
        AXIORA_FUZZ_CHECK(verdict.accepted() == tagged);
        AXIORA_FUZZ_CHECK(messages.shown.size() == (tagged ? 0U : 1U));
        if (!tagged && !nak) {
            AXIORA_FUZZ_CHECK(messages.shown[0].text == text(TextId::FrameFormatWrong));
        }
    }

    messages.clear();
    const ReplyVerdict mode = CheckNakMode(reply, monitor.anyAxisBusy());
    presentVerdict(mode, messages);
    AXIORA_FUZZ_CHECK(mode.accepted() == accepted);
    AXIORA_FUZZ_CHECK(mode.nak() == nak);
    AXIORA_FUZZ_CHECK(messages.shown.size() == (accepted ? 0U : 1U));
    if (nak) {
        const bool busy = monitor.anyAxisBusy();
        AXIORA_FUZZ_CHECK(messages.shown[0].text == text(busy ? TextId::RunModeNak : TextId::StopModeNak));
    }
}

void checkStatus(std::span<const std::uint8_t> reply, AccessPath path, bool m90Px2) {
    const AxisStatus status = decodeStatusReply(reply, path);
    // The decode takes the digits where the path puts them, and no byte past the stored reply.
    const std::size_t at = statusDigitsAt(path);
    if (reply.size() >= at + kStatusDigits) {
        AxisStatus expected{};
        HexDecode(expected, reply.subspan(at, kStatusDigits));
        AXIORA_FUZZ_CHECK(status == expected);
    }
    (void)statusPosition(status, path);
    (void)statusSpeed(status, path);
    (void)statusStepNumber(status, path);

    AxisState axis;
    decodeLamps(status, m90Px2, axis);
    const auto lit = [&axis](LampIndex lamp) { return axis.lamps.current[static_cast<std::size_t>(lamp)]; };
    AXIORA_FUZZ_CHECK(lit(LampIndex::Cw) + lit(LampIndex::Ccw) == 1);
    AXIORA_FUZZ_CHECK(axis.busy == lit(LampIndex::Busy));
    AXIORA_FUZZ_CHECK(axis.jogState <= kJogHighForward || axis.jogState == kNoJog);

    std::uint8_t lastError = statusErrorCode(status);
    const int index = errorTextIndex(lastError, m90Px2);
    AXIORA_FUZZ_CHECK(index >= 0 && index < kErrorTextCount);
    AXIORA_FUZZ_CHECK(!text(errorText(index)).empty());
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    if (size < 1) {
        return 0;
    }
    const std::uint8_t setup = data[0];
    std::vector<std::uint8_t> reply(data + 1, data + size);  // exactly the stored bytes
    if ((setup & 0x10) != 0 && !reply.empty()) {
        reply[0] = (setup & 0x20) != 0 ? NAK : ACK;
    }
    reply.shrink_to_fit();

    MonitorState monitor;
    monitor.x.busy = (setup & 0x01) != 0;
    monitor.y.busy = (setup & 0x02) != 0;
    const AccessPath path = (setup & 0x04) != 0 ? AccessPath::ViaCpu : AccessPath::Direct;
    const bool m90Px2 = (setup & 0x08) != 0;

    checkChecks(reply, monitor);
    checkStatus(reply, path, m90Px2);
    return 0;
}
