/*
 * Formats trend samples as CSV text; a whole trend and a recording that grows line by line use the
 * same header and line functions, so both give the same format.
 */
#include "monitor/trend_csv.h"

#include <chrono>
#include <cstdio>

namespace axiora {

std::string clockText(std::int64_t clockMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds(clockMs)};
    // Rounds towards the earlier day, so that the time of day is never negative: -1 ms gives
    // 1969-12-31T23:59:59.999Z.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{moment - day};
    char text[40];
    std::snprintf(text, sizeof text,
                  "%04d-%02u-%02u"
                  "T%02d:%02d:%02d.%03dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                  static_cast<int>(time.subseconds().count()));
    return text;
}

std::string trendCsvHeader() {
    return "time,clock,axis,position,step,speed,mcode,error\n";
}

std::string trendCsvLine(const TrendSample& sample) {
    char time[32];
    // Whole numbers keep the three decimals exact: 61234 ms gives "61.234" and 5 ms gives "0.005".
    std::snprintf(time, sizeof time, "%u.%03u", static_cast<unsigned>(sample.timeMs / 1000),
                  static_cast<unsigned>(sample.timeMs % 1000));
    // The columns must stay in the order of trendCsvHeader(). std::to_string widens the one-byte
    // codes to int, so M code 65 prints as "65" and not as the letter A.
    return std::string(time) + ',' + clockText(sample.clockMs) + ',' + axisLetter(sample.axis) + ',' +
           std::to_string(sample.position) + ',' + std::to_string(sample.step) + ',' +
           std::to_string(sample.speed) + ',' + std::to_string(sample.mCode) + ',' +
           std::to_string(sample.errorCode) + '\n';
}

std::string trendCsv(std::span<const TrendSample> samples) {
    std::string out = trendCsvHeader();
    for (const TrendSample& sample : samples) {
        out += trendCsvLine(sample);
    }
    return out;
}

}  // namespace axiora
