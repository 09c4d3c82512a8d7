// The byte images of the data as they travel to and from the module: big-endian multi-byte fields,
// signed fields still sign-magnitude. Packing changes byte order only: nothing is checked or clamped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/axis_data_set.h"

namespace axiora {

using ParameterImage = std::array<std::uint8_t, 64>;
using PositionImage = std::array<std::uint8_t, 3000>;  // 300 steps of 10 bytes
using SpeedImage = std::array<std::uint8_t, 256>;

ParameterImage packParameters(const AxisParameters& source);
void unpackParameters(const ParameterImage& image, AxisParameters& destination);

PositionImage packPositionTable(const PositionTable& source);
// Writes step bytes 0, 1 and 4..11 of all 300 steps; the reserved bytes 2..3 keep their values.
void unpackPositionTable(const PositionImage& image, PositionTable& destination);

SpeedImage packSpeedTable(const SpeedTable& source);
void unpackSpeedTable(const SpeedImage& image, SpeedTable& destination);

// One step's image within the PositionImage: flags, mode, address (4 bytes), M code, speed number,
// dwell (2 bytes).
inline constexpr std::size_t kStepImageSize = 10;
void packStep(const PositionStep& step, std::span<std::uint8_t, kStepImageSize> out);
// Writes every field of the step but its reserved bytes 2..3, which keep their values.
void unpackStep(std::span<const std::uint8_t, kStepImageSize> in, PositionStep& step);

// One speed's image within the SpeedImage: two bytes, big-endian.
inline constexpr std::size_t kSpeedImageSize = 2;
void packSpeed(std::uint16_t speed, std::span<std::uint8_t, kSpeedImageSize> out);
std::uint16_t unpackSpeed(std::span<const std::uint8_t, kSpeedImageSize> in);

// Both axes' parameters to their defaults.
void resetParameters(AxisDataSet& data);
// Bytes 0, 1 and 4..11 of all 600 steps to zero.
void clearPositionTables(AxisDataSet& data);
void clearSpeedTable(AxisDataSet& data);

AxisParameters defaultParameters();

// The four flags of a step for its print row: override, incremental, end, valid (each 0 or 1).
struct StepFlags {
    int overrideEnabled;
    int incremental;
    int end;
    int valid;
};
StepFlags splitStepFlags(std::uint8_t flags);

}  // namespace axiora
