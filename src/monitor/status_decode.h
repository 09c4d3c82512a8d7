// The 17 status bytes of an axis as one exchange reads them, and their values: the hex digits of the
// reply decoded into bytes, and the multi-byte fields read in the byte order and number form of the
// access path (big-endian and sign-magnitude on the direct path, little-endian and two's complement
// via the CPU).
//
//   byte 0     flags: Dwelling, Decel, Equal, Accel, ORG RTN      byte 8-9   speed (x10pps)
//   byte 1     flags: ULMT, LLMT, EMG Stop, Inhibit, Jog Low/High byte 10-11 step number
//   byte 2     flags: direction, zones, REPT, M Code ON           byte 12-15 current position (pulses)
//   byte 3     flags: ORG Comp / Backlash, Decel Stop             byte 16    flags: Busy, origin flag
//   byte 5     M code          byte 7     module error code        bytes 4, 6 not used
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/model_selection.h"

namespace axiora {

inline constexpr std::size_t kStatusBytes = 17;
using AxisStatus = std::array<std::uint8_t, kStatusBytes>;

// The replies: the direct one is collected to a fixed length of 37 bytes with the 34 digits from
// byte 1; the via-CPU one runs to its EOT with the digits from byte 2.
inline constexpr std::size_t kStatusDigits = 2 * kStatusBytes;
inline constexpr std::size_t kDirectStatusReplyLength = 37;
inline constexpr std::size_t kDirectStatusDigitsAt = 1;
inline constexpr std::size_t kCpuStatusDigitsAt = 2;

// Where the status digits start in a reply of the path.
constexpr std::size_t statusDigitsAt(AccessPath path) {
    return path == AccessPath::ViaCpu ? kCpuStatusDigitsAt : kDirectStatusDigitsAt;
}

// Decodes the 34 digits of a stored reply; digits beyond the stored bytes decode as zero bytes.
AxisStatus decodeStatusReply(std::span<const std::uint8_t> reply, AccessPath path);

std::int32_t statusPosition(const AxisStatus& status, AccessPath path);
std::uint16_t statusSpeed(const AxisStatus& status, AccessPath path);
std::uint16_t statusStepNumber(const AxisStatus& status, AccessPath path);
constexpr std::uint8_t statusMCode(const AxisStatus& status) {
    return status[5];
}
constexpr std::uint8_t statusErrorCode(const AxisStatus& status) {
    return status[7];
}

}  // namespace axiora
