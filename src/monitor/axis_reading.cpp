/*
 * Turns one decoded axis status into a plain value and folds such a value into the stored state of
 * its axis. decodeLamps fills just the three fields that storeReading takes.
 */
#include "monitor/axis_reading.h"

#include "monitor/error_texts.h"

namespace axiora {

AxisReading readAxisStatus(Axis axis, const AxisStatus& status, AccessPath path, bool m90Px2) {
    AxisReading reading;
    reading.axis = axis;
    reading.position = statusPosition(status, path);
    reading.step = statusStepNumber(status, path);
    reading.speed = statusSpeed(status, path);
    reading.mCode = statusMCode(status);
    reading.errorCode = statusErrorCode(status);
    reading.adjustedErrorCode = reading.errorCode;
    // The call may raise adjustedErrorCode in place, so the reported code is copied into it first:
    // on an M90-PX2, 5 becomes 21 while errorCode stays 5.
    reading.errorTextIndex = errorTextIndex(reading.adjustedErrorCode, m90Px2);
    reading.lamps = litLamps(status, m90Px2);
    reading.busy = busyOf(status);
    reading.jogState = jogStateOf(status);
    return reading;
}

void storeReading(const AxisReading& reading, AxisState& state) {
    // Must come before the new lamps overwrite the current ones.
    state.lamps.previous = state.lamps.current;
    state.lamps.current = reading.lamps;
    state.busy = reading.busy;
    state.jogState = reading.jogState;
}

void decodeLamps(const AxisStatus& status, bool m90Px2, AxisState& axis) {
    AxisReading reading;
    reading.lamps = litLamps(status, m90Px2);
    reading.busy = busyOf(status);
    reading.jogState = jogStateOf(status);
    storeReading(reading, axis);
}

}  // namespace axiora
