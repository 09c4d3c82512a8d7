// The axis parameters as the simulated motion uses them: speeds in pulses per millisecond, times in
// milliseconds, signed values decoded. They are read afresh whenever a motion starts, so that a
// parameter write takes effect at the next command as on the module.
#pragma once

#include <cstdint>

#include "sim/module_memory.h"

namespace axiora::sim {

// Speeds are kept in x10 pps; the motion runs in pulses per millisecond.
inline constexpr double kPulsesPerMsPerUnit = 10.0 / 1000.0;

inline double pulsesPerMs(std::uint32_t speedUnits) {
    return speedUnits * kPulsesPerMsPerUnit;
}

// The slowest a positioning move creeps onto its target once it has ramped down.
inline constexpr double kCreepSpeed = 0.2;

struct AxisSettings {
    double bias = 0;
    double speedLimit = 0;
    double accelMs = 0;
    double decelMs = 0;
    std::int32_t upper = 0;
    std::int32_t lower = 0;
    double jogHigh = 0;
    double jogLow = 0;
    double originHigh = 0;
    double originLow = 0;
    int originDirection = -1;
    std::int32_t originCompensation = 0;
    std::uint32_t originDwellMs = 0;
    std::int32_t originAddress = 0;
    std::int32_t backlash = 0;
    int mCodeMode = 2;
};

AxisSettings readAxisSettings(const ModuleMemory& memory, Axis axis);

}  // namespace axiora::sim
