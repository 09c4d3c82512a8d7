/*
 * Converts one axis's stored parameters into the units the motion model computes with, all taken
 * from a single copy so that they belong together.
 */
#include "sim/axis_settings.h"

#include "data/sign_magnitude.h"

namespace axiora::sim {

AxisSettings readAxisSettings(const ModuleMemory& memory, Axis axis) {
    const AxisParameters p = memory.parameters(axis);
    AxisSettings s;
    s.bias = pulsesPerMs(p.biasSpeed);
    s.speedLimit = pulsesPerMs(p.speedLimit);
    // Stored times count in units of 10 ms: a value of 50 becomes 500 ms.
    s.accelMs = 10.0 * p.accelerationTime;
    s.decelMs = 10.0 * p.decelerationTime;
    s.upper = decodeSignMagnitude24(p.upperLimit);
    s.lower = decodeSignMagnitude24(p.lowerLimit);
    s.jogHigh = pulsesPerMs(p.highSpeedJog);
    s.jogLow = pulsesPerMs(p.lowSpeedJog);
    s.originHigh = pulsesPerMs(p.originHighSpeed);
    s.originLow = pulsesPerMs(p.originLowSpeed);
    // Zero searches towards rising addresses, anything else towards falling ones.
    s.originDirection = p.originDirection == 0 ? 1 : -1;
    s.originCompensation = decodeSignMagnitude16(p.originCompensation);
    s.originDwellMs = 10U * p.originDwellTime;
    s.originAddress = decodeSignMagnitude24(p.originAddress);
    s.backlash = p.backlashCompensation;
    s.mCodeMode = p.mCodeMode;
    return s;
}

}  // namespace axiora::sim
