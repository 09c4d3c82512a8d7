// The one data set the program edits, transfers, stores and prints: the parameters and position
// table of each axis and the shared speed table. Its bytes are the ".pls" file, so every field keeps
// its offset and width; multi-byte fields are little-endian (checked at compile time below).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "interfaces/axis.h"

namespace axiora {

inline constexpr int kStepCount = 300;
inline constexpr int kSpeedCount = 128;

// Signed 24-bit fields hold sign-magnitude values: magnitude in bits 0..23, bit 24 the sign.
struct AxisParameters {
    std::uint16_t accelerationTime;      // 0
    std::uint16_t decelerationTime;      // 2
    std::uint16_t backlashCompensation;  // 4
    std::uint16_t biasSpeed;             // 6
    std::uint32_t upperLimit;            // 8, sign-magnitude 24
    std::uint32_t lowerLimit;            // 12, sign-magnitude 24
    std::uint8_t outputFlags;            // 16: bit 0 A type, bit 1 backward rotation
    std::uint8_t mCodeMode;              // 17: 0 With, 1 After, 2 None
    std::uint16_t positionPassingTime;   // 18
    std::uint16_t speedLimit;            // 20
    std::uint16_t highSpeedJog;          // 22
    std::uint16_t lowSpeedJog;           // 24
    std::uint8_t originMethod;           // 26: 0..3
    std::uint8_t originDirection;        // 27: 0 forward, 1 backward
    std::uint16_t originCompensation;    // 28, sign-magnitude 16
    std::uint16_t originDwellTime;       // 30
    std::uint16_t originHighSpeed;       // 32
    std::uint16_t originLowSpeed;        // 34
    std::uint32_t originAddress;         // 36, sign-magnitude 24
    std::uint32_t zone1Start;            // 40
    std::uint32_t zone1End;              // 44
    std::uint32_t zone2Start;            // 48
    std::uint32_t zone2End;              // 52
    std::uint32_t zone3Start;            // 56
    std::uint32_t zone3End;              // 60
};

// Step flags (byte 0 of a step).
inline constexpr std::uint8_t kStepOverride = 0x10;
inline constexpr std::uint8_t kStepIncremental = 0x20;
inline constexpr std::uint8_t kStepEnd = 0x40;
inline constexpr std::uint8_t kStepValid = 0x80;

struct PositionStep {
    std::uint8_t flags;                    // 0
    std::uint8_t mode;                     // 1: 0 single .. 5 const(pos)
    std::array<std::uint8_t, 2> reserved;  // 2, never transferred
    std::uint32_t address;                 // 4, sign-magnitude 24
    std::uint8_t mCode;                    // 8
    std::uint8_t speedNumber;              // 9
    std::uint16_t dwell;                   // 10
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
inline constexpr std::size_t kParametersSize = 64;
inline constexpr std::size_t kStepSize = 12;
inline constexpr std::size_t kPositionTableSize = kStepCount * kStepSize;  // 3600

// The data set's bytes are its file form, copied as they are: the host must be little-endian and every
// record free of padding, with each field at its fixed offset.
static_assert(
    std::endian::native == std::endian::little,
    "the data set is kept in the processor's byte order, which the file format fixes as little-endian");

static_assert(sizeof(AxisParameters) == kParametersSize);
static_assert(offsetof(AxisParameters, accelerationTime) == 0);
static_assert(offsetof(AxisParameters, decelerationTime) == 2);
static_assert(offsetof(AxisParameters, backlashCompensation) == 4);
static_assert(offsetof(AxisParameters, biasSpeed) == 6);
static_assert(offsetof(AxisParameters, upperLimit) == 8);
static_assert(offsetof(AxisParameters, lowerLimit) == 12);
static_assert(offsetof(AxisParameters, outputFlags) == 16);
static_assert(offsetof(AxisParameters, mCodeMode) == 17);
static_assert(offsetof(AxisParameters, positionPassingTime) == 18);
static_assert(offsetof(AxisParameters, speedLimit) == 20);
static_assert(offsetof(AxisParameters, highSpeedJog) == 22);
static_assert(offsetof(AxisParameters, lowSpeedJog) == 24);
static_assert(offsetof(AxisParameters, originMethod) == 26);
static_assert(offsetof(AxisParameters, originDirection) == 27);
static_assert(offsetof(AxisParameters, originCompensation) == 28);
static_assert(offsetof(AxisParameters, originDwellTime) == 30);
static_assert(offsetof(AxisParameters, originHighSpeed) == 32);
static_assert(offsetof(AxisParameters, originLowSpeed) == 34);
static_assert(offsetof(AxisParameters, originAddress) == 36);
static_assert(offsetof(AxisParameters, zone1Start) == 40);
static_assert(offsetof(AxisParameters, zone1End) == 44);
static_assert(offsetof(AxisParameters, zone2Start) == 48);
static_assert(offsetof(AxisParameters, zone2End) == 52);
static_assert(offsetof(AxisParameters, zone3Start) == 56);
static_assert(offsetof(AxisParameters, zone3End) == 60);

static_assert(sizeof(PositionStep) == kStepSize);
static_assert(offsetof(PositionStep, flags) == 0);
static_assert(offsetof(PositionStep, mode) == 1);
static_assert(offsetof(PositionStep, reserved) == 2);
static_assert(offsetof(PositionStep, address) == 4);
static_assert(offsetof(PositionStep, mCode) == 8);
static_assert(offsetof(PositionStep, speedNumber) == 9);
static_assert(offsetof(PositionStep, dwell) == 10);
static_assert(sizeof(PositionTable) == kPositionTableSize);

static_assert(offsetof(AxisDataSet, parameters) == 0);
static_assert(offsetof(AxisDataSet, positions) == 128);
static_assert(offsetof(AxisDataSet, speeds) == 7328);
static_assert(sizeof(AxisDataSet) == kDataSetSize);
static_assert(std::is_trivially_copyable_v<AxisDataSet> && std::is_standard_layout_v<AxisDataSet>);
static_assert(std::has_unique_object_representations_v<AxisDataSet>,
              "no padding byte anywhere in the data set");

// The data set's bytes in file order.
std::span<const std::uint8_t, kDataSetSize> dataSetBytes(const AxisDataSet& data);
std::span<std::uint8_t, kDataSetSize> dataSetBytes(AxisDataSet& data);

// The state at program start: default parameters, empty position and speed tables.
AxisDataSet makeDefaultDataSet();

}  // namespace axiora
