// The exchanges of a run as the simulated module traced them (axiora-sim --trace): each request with
// the reply it drew, in order, for the line limit of the run.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "sim/line_limit.h"

namespace axiora::bench {

std::vector<sim::LineExchange> tracedExchanges(std::istream& trace);

// How late the simulator wrote its reply bytes at most, in ms, as its trace ends (0 if it says not).
double simulatorLatenessMs(const std::string& trace);

}  // namespace axiora::bench
