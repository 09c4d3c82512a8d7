// What the fuzz targets share: a check that stops the run when the program breaks a rule it promises,
// and the reading of a fuzz input as the replies a serial port delivers: which bytes arrive, at which
// moments of a virtual clock, and where the line misbehaves.
//
// A schedule is a run of bytes; every byte arrives at the current moment, except the escapes after
// 0xFF:
//
//   0xFF 0x00..0x7F    the moment moves on by that many milliseconds (0..127)
//   0xFF 0x80..0xEF    the moment moves on by (op - 0x7F) x 25 ms (25..2825 ms)
//   0xFF 0xF0          a byte request completes without a byte at this moment
//   0xFF 0xF1          a byte request fails outright at this moment
//   0xFF 0xF2          end of this reply: what follows answers the next request
//   0xFF 0xF3 g        from here on each byte of this reply comes g x 4 ms after the one before
//   0xFF other         the byte 0xFF itself
//
// Moments count from the write the reply answers. A plain golden frame is therefore a schedule of a
// reply that arrives at once, which is what the seed corpus holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "support/scripted_port.h"

namespace axiora::fuzz {

[[noreturn]] void reportBroken(const char* condition, const char* file, int line);

}  // namespace axiora::fuzz

// Unlike assert, it stays in an optimised build.
#define AXIORA_FUZZ_CHECK(condition)                                      \
    do {                                                                  \
        if (!(condition)) {                                               \
            ::axiora::fuzz::reportBroken(#condition, __FILE__, __LINE__); \
        }                                                                 \
    } while (false)

namespace axiora::fuzz {

using Bytes = std::vector<std::uint8_t>;

struct LineEvent {
    enum class Kind { Byte, Empty, Fail };
    Kind kind = Kind::Byte;
    std::uint32_t atMs = 0;  // after the write the reply answers
    std::uint8_t byte = 0;
};

struct ScheduledReply {
    std::vector<LineEvent> events;
    bool irregular = false;    // holds an empty or failed byte request
    std::uint32_t lastMs = 0;  // moment of the last event (0 when none)

    // The bytes alone, in order.
    Bytes bytes() const;
    // Replaces the bytes (keeping the moments of the first ones; added bytes come with the last).
    void setBytes(const Bytes& bytes);
};

// The replies of a schedule, at most `maxReplies`, with at most `maxEvents` events in all (the rest of
// the input is ignored).
std::vector<ScheduledReply> readSchedule(std::span<const std::uint8_t> input, std::size_t maxReplies,
                                         std::size_t maxEvents = 4000);

// Scripts a reply on the port, its moments counted from `baseMs` of the clock's nowMs() line.
void scheduleReply(test::ScriptedPort& port, const ScheduledReply& reply, std::uint64_t baseMs);

// Input bytes from `at` on (an empty span past the end).
inline std::span<const std::uint8_t> rest(std::span<const std::uint8_t> input, std::size_t at) {
    return at < input.size() ? input.subspan(at) : std::span<const std::uint8_t>{};
}

}  // namespace axiora::fuzz
