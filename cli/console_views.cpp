/*
 * Gathers the separate field writes of one exchange into a MonitorReading and formats it as text
 * or JSON. A Position write opens a reading, the other fields fill it in, and takeReading hands it
 * out once with the lamps lit at that moment.
 */
#include "console_views.h"

#include "console.h"
#include "data/json_text.h"
#include "monitor/lamps.h"

namespace axiora::cli {

void ConsoleMonitorView::setField(MonitorField field, const std::string& text) {
    switch (field) {
        case MonitorField::Position:
            // The stop sequence clears the pane with blanks: that is no reading.
            pending_ = text != " ";
            // Starting afresh keeps values of the previous exchange out of this one. Position must
            // therefore be written first: a field set before it is lost.
            reading_ = MonitorReading{};
            reading_.axis = axis_;
            reading_.position = text;
            break;
        case MonitorField::StepNo:
            reading_.step = text;
            break;
        case MonitorField::MCode:
            reading_.mCode = text;
            break;
        case MonitorField::Speed:
            reading_.speed = text;
            break;
        case MonitorField::ErrorCode:
            reading_.error = text;
            break;
        case MonitorField::ErrorMsg:
            reading_.message = text;
            break;
        case MonitorField::Title:
            break;
    }
}

std::optional<MonitorReading> ConsoleMonitorView::takeReading() {
    if (!pending_) {
        return std::nullopt;
    }
    pending_ = false;
    // The labels go into a copy, so they do not pile up in reading_. They follow the order of
    // kLampBits.
    MonitorReading reading = reading_;
    for (const LampBit& lamp : kLampBits) {
        if (lamps_.current[static_cast<std::size_t>(lamp.lamp)] != 0) {
            reading.lamps.emplace_back(text(lamp.label));
        }
    }
    return reading;
}

std::string readingLine(const MonitorReading& reading) {
    std::string lamps;
    for (const std::string& label : reading.lamps) {
        lamps += lamps.empty() ? "" : " ";
        lamps += label;
    }
    return fillTexts(TextId::CliMonitorLine,
                     {std::string(1, reading.axis), reading.position, reading.step, reading.speed,
                      reading.mCode, reading.error, reading.message, lamps});
}

// The numeric fields are inserted without quotes, so their texts must already be valid JSON
// numbers, such as -5. Only the axis, message and lamp labels are quoted.
std::string readingJson(const MonitorReading& reading) {
    std::string lamps;
    for (const std::string& label : reading.lamps) {
        lamps += lamps.empty() ? "" : ",";
        lamps += jsonQuoted(label);
    }
    return "{\"axis\":" + jsonQuoted(std::string(1, reading.axis)) + ",\"position\":" + reading.position +
           ",\"step\":" + reading.step + ",\"speed\":" + reading.speed + ",\"mcode\":" + reading.mCode +
           ",\"error\":" + reading.error + ",\"message\":" + jsonQuoted(reading.message) + ",\"lamps\":[" +
           lamps + "]}";
}

}  // namespace axiora::cli
