/*
 * Builds the CSV text in memory, the header first and then the samples in the order given.
 */
#include "monitor/trend_csv.h"

#include <cstdio>

namespace axiora {

std::string trendCsvHeader() {
    return "time,axis,position,step,speed,mcode,error\n";
}

std::string trendCsvLine(const TrendSample& sample) {
    char time[32];
    // Whole-number division keeps the milliseconds exact, and the zero padding keeps their place:
    // 1050 ms becomes 1.050. The longest 32-bit time, 4294967.295, fits the buffer easily.
    std::snprintf(time, sizeof time, "%u.%03u", static_cast<unsigned>(sample.timeMs / 1000),
                  static_cast<unsigned>(sample.timeMs % 1000));
    return std::string(time) + ',' + sample.axis + ',' + std::to_string(sample.position) + ',' +
           std::to_string(sample.step) + ',' + std::to_string(sample.speed) + ',' +
           std::to_string(sample.mCode) + ',' + std::to_string(sample.errorCode) + '\n';
}

std::string trendCsv(std::span<const TrendSample> samples) {
    std::string out = trendCsvHeader();
    for (const TrendSample& sample : samples) {
        out += trendCsvLine(sample);
    }
    return out;
}

}  // namespace axiora
