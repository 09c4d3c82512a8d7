// A trace of the traffic: one line per request and per reply, with the moment, the request's number
// and kind, the bytes in hex and their printable form ('.' for the others).
//
//   1200.000 ms  #7    status       -> 05 11 46 45 30 30 32 32 36 30             |..FE002260|
//   1204.042 ms  #7                 <- 06 30 30 ...                               |.00...|
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace axiora::sim {

using TraceSink = std::function<void(std::string_view line)>;

// Writes each line to `out`, with a line break, and flushes it.
TraceSink traceTo(std::ostream& out);

enum class TraceDirection { Request, Reply };

std::string formatTraceLine(double atMs, std::uint64_t number, std::string_view label,
                            TraceDirection direction, std::span<const std::uint8_t> bytes);
std::string formatTraceNote(double atMs, std::uint64_t number, std::string_view note);

}  // namespace axiora::sim
