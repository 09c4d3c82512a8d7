#include <array>
#include <utility>

#include "resources/strings.h"

namespace axiora {
namespace {

using Entry = std::pair<TextId, std::string_view>;

constexpr std::array kTable{
    Entry{TextId::TimeoutError, "A time-out error occurred"},
    Entry{TextId::NakReceived, "Received NAK from PLC.\n\tError Code : %02X"},
    Entry{TextId::FrameFormatWrong, "The format of received frame is wrong"},
    Entry{TextId::RunModeNak,
          "The positioning module is in RUN mode. \nPlease try again after switching the positioning module "
          "to the STOP mode"},
    Entry{TextId::StopModeNak,
          "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP "
          "mode."},
    Entry{TextId::CommPortCaption, "Comm Port"},
    Entry{TextId::BccEnable, "BCC Enalbe"},
};

constexpr bool tableIsComplete() {
    if (kTable.size() != static_cast<std::size_t>(TextId::Count)) {
        return false;
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].first) != i) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsComplete(), "the string table lists every TextId once, in enum order");

}  // namespace

std::string_view text(TextId id) { return kTable[static_cast<std::size_t>(id)].second; }

std::string fillText(TextId id, std::string_view value) {
    const std::string_view source = text(id);
    std::string out;
    out.reserve(source.size() + value.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            out += source[i];
            continue;
        }
        if (i + 1 < source.size() && source[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < source.size() && (source[end] == '0' || source[end] == '-' || (source[end] >= '1' && source[end] <= '9'))) {
            ++end;
        }
        if (end < source.size()) {
            out += value;
            out += source.substr(end + 1);
        } else {
            out += source.substr(i);
        }
        return out;
    }
    return out;
}

}  // namespace axiora
