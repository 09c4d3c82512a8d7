// The module error codes the simulated module sets, each with the meaning the program shows for it.
// A code stays until Reset or the next command that starts a motion.
#pragma once

#include <cstdint>

namespace axiora::sim {

namespace error_code {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kSoftLimit = 24;              // current position exceeds soft range
inline constexpr std::uint8_t kInvalidMode = 26;            // invalid operation mode
inline constexpr std::uint8_t kAddressRange = 27;           // position address out of range
inline constexpr std::uint8_t kDwellRange = 28;             // dwell time out of range
inline constexpr std::uint8_t kInterpolationMode = 37;      // interpolation in repeat/const modes
inline constexpr std::uint8_t kInterpolationOneAxis = 39;   // interpolation start refused
inline constexpr std::uint8_t kMCodeOn = 40;                // start while M code is on
inline constexpr std::uint8_t kStopLowSpeedOrigin = 47;     // stop during low speed origin return
inline constexpr std::uint8_t kStopDuringJog = 48;          // stop during jog, inching, RTP
inline constexpr std::uint8_t kStopDuringDwell = 49;        // stop during dwell or compensation
inline constexpr std::uint8_t kOverrideNotRunning = 59;     // override while not run by a start
inline constexpr std::uint8_t kOverrideInhibited = 60;      // override on a step that forbids it
inline constexpr std::uint8_t kNoStepData = 66;             // no step data / number out of range
inline constexpr std::uint8_t kOverrideRange = 67;          // override ratio out of 1..15
inline constexpr std::uint8_t kPresetRange = 69;            // preset beyond the soft limits
inline constexpr std::uint8_t kConstPositionTooSmall = 70;  // const(pos) step without distance
inline constexpr std::uint8_t kAbsoluteWithoutOrigin = 76;  // absolute start, origin not found
inline constexpr std::uint8_t kTeachWithoutOrigin = 77;     // position teaching, origin not found
inline constexpr std::uint8_t kSpeedRange = 86;             // speed out of bias .. limit
inline constexpr std::uint8_t kOriginSpeedRange = 87;       // origin return speeds out of range
inline constexpr std::uint8_t kOutputInhibited = 96;        // motion while outputs are inhibited
inline constexpr std::uint8_t kBusy = 97;                   // command while busy
inline constexpr std::uint8_t kOtherAxisBusy = 99;          // inching while the other axis is busy
inline constexpr std::uint8_t kInchingRange = 148;          // inching amount out of 1..99
inline constexpr std::uint8_t kNextMoveReversed = 161;      // Next Move into the other direction
}  // namespace error_code

}  // namespace axiora::sim
