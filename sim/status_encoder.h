// The 17 status bytes of an axis, laid out as each access path carries them: on the direct path the
// 16-bit fields and the position are big-endian and the position is sign-magnitude 24; via the CPU
// every multi-byte field is little-endian and the position two's complement.
#pragma once

#include <array>
#include <cstdint>

namespace axiora::sim {

enum class Path { Direct, ViaCpu };

// What an axis shows, independent of the path.
struct AxisStatusFields {
    // byte 0
    bool dwelling = false;
    bool decelerating = false;
    bool constantSpeed = false;
    bool accelerating = false;
    bool originReturn = false;
    // byte 1
    bool upperLimit = false;
    bool lowerLimit = false;
    bool emergencyStop = false;
    bool inhibited = false;
    bool jogLow = false;
    bool jogHigh = false;
    // byte 2
    bool ccw = false;
    bool zone1 = false;
    bool zone2 = false;
    bool zone3 = false;
    bool repeat = false;
    bool mCodeOn = false;
    // byte 3
    bool compensating = false;  // origin compensation or backlash
    bool decelStop = false;
    // byte 4 (not read by the program): the operation mode of the current step
    std::uint8_t stepMode = 0;
    std::uint8_t mCode = 0;
    // byte 6 (not read by the program): the speed override in 10 % units
    std::uint8_t overrideRatio = 10;
    std::uint8_t errorCode = 0;  // as the module reports it
    std::uint16_t speed = 0;     // x10 pps
    std::uint16_t stepNumber = 0;
    std::int32_t position = 0;
    // byte 16
    bool busy = false;
    bool originBit = false;  // as the module reports it (the sense depends on the module kind)
};

using StatusBytes = std::array<std::uint8_t, 17>;

StatusBytes encodeStatus(const AxisStatusFields& fields, Path path);

}  // namespace axiora::sim
