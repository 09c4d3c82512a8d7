// The one data set the program edits, transfers, stores and prints: the parameters and position
// table of each axis and the shared speed table. Its bytes are the ".pls" file, so every field keeps
// its offset and width; multi-byte fields are little-endian (checked at compile time below).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace axiora {

enum class Axis { X = 0, Y = 1 };

inline constexpr char axisLetter(Axis axis) { return axis == Axis::X ? 'X' : 'Y'; }
inline constexpr std::size_t axisIndex(Axis axis) { return static_cast<std::size_t>(axis); }

inline constexpr int kStepCount = 300;
inline constexpr int kSpeedCount = 128;

// Signed 24-bit fields hold sign-magnitude values: magnitude in bits 0..23, bit 24 the sign.
struct AxisParameters {
    std::uint16_t accelerationTime;       // 0
    std::uint16_t decelerationTime;       // 2
    std::uint16_t backlashCompensation;   // 4
    std::uint16_t biasSpeed;              // 6
    std::uint32_t upperLimit;             // 8, sign-magnitude 24
    std::uint32_t lowerLimit;             // 12, sign-magnitude 24
    std::uint8_t outputFlags;             // 16: bit 0 A type, bit 1 backward rotation
    std::uint8_t mCodeMode;               // 17: 0 With, 1 After, 2 None
    std::uint16_t positionPassingTime;    // 18
    std::uint16_t speedLimit;             // 20
    std::uint16_t highSpeedJog;           // 22
    std::uint16_t lowSpeedJog;            // 24
    std::uint8_t originMethod;            // 26: 0..3
    std::uint8_t originDirection;         // 27: 0 forward, 1 backward
    std::uint16_t originCompensation;     // 28, sign-magnitude 16
    std::uint16_t originDwellTime;        // 30
    std::uint16_t originHighSpeed;        // 32
    std::uint16_t originLowSpeed;         // 34
    std::uint32_t originAddress;          // 36, sign-magnitude 24
    std::uint32_t zone1Start;             // 40
    std::uint32_t zone1End;               // 44
    std::uint32_t zone2Start;             // 48
    std::uint32_t zone2End;               // 52
    std::uint32_t zone3Start;             // 56
    std::uint32_t zone3End;               // 60
};

// Step flags (byte 0 of a step).
inline constexpr std::uint8_t kStepOverride = 0x10;
inline constexpr std::uint8_t kStepIncremental = 0x20;
inline constexpr std::uint8_t kStepEnd = 0x40;
inline constexpr std::uint8_t kStepValid = 0x80;

struct PositionStep {
    std::uint8_t flags;                   // 0
    std::uint8_t mode;                    // 1: 0 single .. 5 const(pos)
    std::array<std::uint8_t, 2> reserved; // 2, never transferred
    std::uint32_t address;                // 4, sign-magnitude 24
    std::uint8_t mCode;                   // 8
    std::uint8_t speedNumber;             // 9
    std::uint16_t dwell;                  // 10
};

using PositionTable = std::array<PositionStep, kStepCount>;
using SpeedTable = std::array<std::uint16_t, kSpeedCount>;

struct AxisDataSet {
    std::array<AxisParameters, 2> parameters;  // X, Y
    std::array<PositionTable, 2> positions;    // X, Y
    SpeedTable speeds;

    AxisParameters& params(Axis axis) { return parameters[axisIndex(axis)]; }
    const AxisParameters& params(Axis axis) const { return parameters[axisIndex(axis)]; }
    PositionTable& steps(Axis axis) { return positions[axisIndex(axis)]; }
    const PositionTable& steps(Axis axis) const { return positions[axisIndex(axis)]; }
};

inline constexpr std::size_t kDataSetSize = 7584;

static_assert(std::endian::native == std::endian::little,
              "the data set is kept in the processor's byte order, which the file format fixes as little-endian");
static_assert(sizeof(AxisParameters) == 64 && offsetof(AxisParameters, originAddress) == 36 &&
              offsetof(AxisParameters, zone3End) == 60);
static_assert(sizeof(PositionStep) == 12 && offsetof(PositionStep, address) == 4 &&
              offsetof(PositionStep, dwell) == 10);
static_assert(offsetof(AxisDataSet, positions) == 128 && offsetof(AxisDataSet, speeds) == 7328);
static_assert(sizeof(AxisDataSet) == kDataSetSize);

// The data set's bytes in file order.
std::span<const std::uint8_t, kDataSetSize> dataSetBytes(const AxisDataSet& data);
std::span<std::uint8_t, kDataSetSize> dataSetBytes(AxisDataSet& data);

// The state at program start: default parameters, empty position and speed tables.
AxisDataSet makeDefaultDataSet();

}  // namespace axiora
