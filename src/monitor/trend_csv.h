// The samples of a trend as CSV, one line a reading, as the trend window exports them and
// `axiora-cli monitor --csv` prints them:
//
//   time,axis,position,step,speed,mcode,error
//   0.000,X,0,0,0,0,0
//   0.200,Y,-120,3,500,7,0
//
// time in seconds since the trend began (three decimals), position in pulses, speed in x10pps, the
// error code as the module reported it.
#pragma once

#include <span>
#include <string>

#include "monitor/trend_ring.h"

namespace axiora {

// The header line, with its line break.
std::string trendCsvHeader();
// One sample's line, with its line break.
std::string trendCsvLine(const TrendSample& sample);
// The header and every sample.
std::string trendCsv(std::span<const TrendSample> samples);

}  // namespace axiora
