#include "readings.h"

#include <cstdio>
#include <utility>

#include "console.h"
#include "data/json_text.h"
#include "json_version.h"
#include "monitor/reading_presenter.h"

namespace axiora::cli {

std::vector<AxisReading> ReadingCollector::take() {
    // Leaves an empty list behind, so each reading is handed out once.
    return std::exchange(readings_, {});
}

std::string readingLine(const AxisReading& reading) {
    std::string lamps;
    for (const std::string& label : litLampLabels(reading)) {
        lamps += lamps.empty() ? "" : " ";
        lamps += label;
    }
    return fillTexts(
        TextId::CliMonitorLine,
        {std::string(1, axisLetter(reading.axis)), std::to_string(reading.position),
         std::to_string(reading.step), std::to_string(reading.speed), std::to_string(reading.mCode),
         std::to_string(reading.errorCode), errorMessageOf(reading), lamps});
}

std::string readingJson(const AxisReading& reading, std::uint32_t sinceStartMs) {
    std::string lamps;
    for (const std::string& label : litLampLabels(reading)) {
        lamps += lamps.empty() ? "" : ",";
        lamps += jsonQuoted(label);
    }
    char time[32];
    std::snprintf(time, sizeof time, "%u.%03u", static_cast<unsigned>(sinceStartMs / 1000),
                  static_cast<unsigned>(sinceStartMs % 1000));
    return "{\"version\":" + std::to_string(kJsonVersion) + ",\"time\":" + time +
           ",\"axis\":" + jsonQuoted(std::string(1, axisLetter(reading.axis))) +
           ",\"position\":" + std::to_string(reading.position) + ",\"step\":" + std::to_string(reading.step) +
           ",\"speed\":" + std::to_string(reading.speed) + ",\"mcode\":" + std::to_string(reading.mCode) +
           ",\"error\":" + std::to_string(reading.errorCode) +
           ",\"message\":" + jsonQuoted(errorMessageOf(reading)) + ",\"lamps\":[" + lamps + "]}";
}

}  // namespace axiora::cli
