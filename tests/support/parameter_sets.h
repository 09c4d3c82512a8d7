// A parameter set for the editor's tests, unlike the defaults in every field, as a module might hold
// it: no two fields of one width share a value, so a field stored into another's place shows; each
// signed field has a negative value or a negative partner, and several fields sit on a bound of
// their range.
#pragma once

#include "data/axis_data_set.h"
#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora::test {

inline AxisParameters unusualParameters() {
    AxisParameters p = defaultParameters();
    p.accelerationTime = 1;    // its lowest
    p.decelerationTime = 999;  // its highest
    p.backlashCompensation = 3;
    p.biasSpeed = 20000;  // its highest
    p.upperLimit = encodeSignMagnitude24(16744446);
    p.lowerLimit = encodeSignMagnitude24(-16744446);
    p.outputFlags = 0x03;  // "A Type", rotation "Backward"
    p.mCodeMode = 1;       // "After"
    p.positionPassingTime = 0;
    p.speedLimit = 7000;
    p.highSpeedJog = 800;
    p.lowSpeedJog = 10000;  // its highest
    p.originMethod = 2;     // "by Near Zero signal and Limit signal"
    p.originDirection = 0;  // "Forward"
    p.originCompensation = encodeSignMagnitude16(-999);
    p.originDwellTime = 13;
    p.originHighSpeed = 15000;
    p.originLowSpeed = 15;
    p.originAddress = encodeSignMagnitude24(-16);
    p.zone1Start = encodeSignMagnitude24(-17);
    p.zone1End = encodeSignMagnitude24(18);
    p.zone2Start = encodeSignMagnitude24(-16744447);  // the lowest position
    p.zone2End = encodeSignMagnitude24(20);
    p.zone3Start = encodeSignMagnitude24(21);
    p.zone3End = encodeSignMagnitude24(16744447);  // the highest
    return p;
}

}  // namespace axiora::test
