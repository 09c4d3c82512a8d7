/*
 * Turns a reading into display text: numbers become decimal strings, while the error, the lit
 * lamps and the jog captions go through text ids, so that no wording is spelled out here.
 */
#include "monitor/reading_presenter.h"

#include "monitor/error_texts.h"
#include "monitor/lamps.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// Goes by position with kJogButtons: entry i is the caption of button i when its jog is not
// running, so both must keep the same order.
constexpr TextId kJogCaptions[4] = {TextId::PanelJogHighBack, TextId::PanelJogLowBack, TextId::PanelJogLowFwd,
                                    TextId::PanelJogHighFwd};

}  // namespace

std::string errorMessageOf(const AxisReading& reading) {
    return std::string(text(errorText(reading.errorTextIndex)));
}

std::vector<std::string> litLampLabels(const AxisReading& reading) {
    std::vector<std::string> labels;
    for (const LampBit& lamp : kLampBits) {
        if (reading.lampLit(lamp.lamp)) {
            labels.emplace_back(text(lamp.label));
        }
    }
    return labels;
}

void presentReading(const AxisReading& reading, MonitorView& view) {
    view.setField(MonitorField::Position, std::to_string(reading.position));
    view.setField(MonitorField::StepNo, std::to_string(reading.step));
    view.setField(MonitorField::MCode, std::to_string(reading.mCode));
    view.setField(MonitorField::Speed, std::to_string(reading.speed));
    view.setField(MonitorField::ErrorCode, std::to_string(reading.errorCode));
    view.setField(MonitorField::ErrorMsg, errorMessageOf(reading));
}

// The jog state is compared with the button index: 2 puts JogStop on the third button, and a value
// of 4 or more matches none, so that all four show their own captions.
PanelState jogCaptions(std::uint16_t jogState) {
    PanelState shown;
    for (std::size_t button = 0; button < 4; ++button) {
        shown.caption(kJogButtons[button], jogState == button ? TextId::JogStop : kJogCaptions[button]);
    }
    return shown;
}

}  // namespace axiora
