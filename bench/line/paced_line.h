// The paced line every line-rate benchmark runs on: 10 bits a character at the path's baud rate and
// the simulator's turnaround, from which the line limit of a run is worked out; and the clock the
// benchmarks time their rows with.
#pragma once

#include <chrono>

#include "records/model_selection.h"
#include "sim/line_limit.h"

namespace axiora::bench {

inline constexpr int kTurnaroundMs = 3;
inline constexpr double kBitsPerCharacter = 10.0;

inline int baudOf(AccessPath path) {
    return path == AccessPath::ViaCpu ? 38400 : 9600;
}

inline sim::LinePace paceOf(AccessPath path) {
    return {kBitsPerCharacter * 1000.0 / baudOf(path), kTurnaroundMs};
}

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace axiora::bench
