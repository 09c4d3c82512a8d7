// The samples of a trend as CSV, one line a reading, as the trend window exports them and
// `axiora-cli monitor --csv` prints them:
//
//   time,clock,axis,position,step,speed,mcode,error
//   0.000,2027-01-03T20:15:02.000Z,X,0,0,0,0,0
//   0.200,2027-01-03T20:15:02.200Z,Y,-120,3,500,7,0
//
// time in seconds since the trend began (three decimals), clock the moment of the reading in UTC
// (ISO 8601, to the millisecond), position in pulses, speed in x10pps, the error code as the module
// reported it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "monitor/trend_ring.h"

namespace axiora {

// A calendar time as "2027-01-03T20:15:02.200Z".
std::string clockText(std::int64_t clockMs);
// The header line, with its line break.
std::string trendCsvHeader();
// One sample's line, with its line break.
std::string trendCsvLine(const TrendSample& sample);
// The header and every sample.
std::string trendCsv(std::span<const TrendSample> samples);

}  // namespace axiora
