/*
 * Advances one simulated axis through time and handles its stop, its status and the commands that
 * move nothing. step() spends the given milliseconds according to activity_, while operation_
 * decides what follows when a move or dwell ends. A motion goes from beginMove(), perhaps through
 * a backlash wait, to one runMoveMs() per millisecond, then to moveDone(), which either starts a
 * further phase or calls finish(). Stopping a moving axis only requests deceleration, so the axis
 * stays busy until a later runMoveMs() reports that it is at rest. Presetting, step selection and
 * teaching refuse a busy axis and leave the reason in errorCode_.
 */
#include "sim/motion_model.h"

#include <algorithm>
#include <cmath>

#include "data/sign_magnitude.h"

namespace axiora::sim {
namespace {

// Both ends belong to the zone, and a start above the end holds no position. With fields 0x800064
// and 0x0000C8 the zone runs from -100 to 200. The fields must be decoded before comparing,
// because a raw negative value has its top bit set and would look larger than a positive one.
bool zoneHolds(std::uint32_t startField, std::uint32_t endField, std::int32_t position) {
    if (startField == 0 && endField == 0) {
        return false;  // a zone left at zero is not set up
    }
    return decodeSignMagnitude24(startField) <= position && position <= decodeSignMagnitude24(endField);
}

}  // namespace

// The memory is held by reference, so it must outlive the axis.
AxisModel::AxisModel(Axis axis, ModuleMemory& memory, bool originSet, bool inhibited)
    : axis_(axis), memory_(memory), originSet_(originSet), inhibited_(inhibited) {
    // settings_ is a copy: later writes to the module memory do not reach it until it is assigned
    // again.
    settings_ = settings();
}

// ---- time ------------------------------------------------------------------------------------

void AxisModel::step(std::uint32_t ms) {
    // Each pass uses up time or changes the activity, so time left over from one phase flows into
    // the next. With 50 ms given and 30 ms of dwell left, the dwell takes 30 and the remaining 20
    // go to whatever dwellDone() starts. A dwell of zero ends without using any time.
    while (ms > 0 && activity_ != Activity::Idle) {
        switch (activity_) {
            case Activity::Move:
                runMoveMs();
                --ms;
                break;
            case Activity::Dwell:
            case Activity::Backlash: {
                const std::uint32_t taken = std::min(ms, timerMs_);
                timerMs_ -= taken;
                ms -= taken;
                if (timerMs_ == 0) {
                    if (activity_ == Activity::Dwell) {
                        dwellDone();
                    } else {
                        activity_ = Activity::Move;
                    }
                }
                break;
            }
            // No amount of time ends a wait for M Code OFF, so the rest of the call's time is
            // dropped rather than saved up.
            case Activity::WaitMCode:
            case Activity::Idle:
                ms = 0;
                break;
        }
    }
}

void AxisModel::runMoveMs() {
    // Taken before the motion runs, because finish() clears speedChange_ and the stop point needs
    // the speed that was in force.
    const double commanded = commandedSpeed();
    switch (motion_.runMs(settings_, commanded)) {
        case AxisMotion::Outcome::Moving:
            return;
        case AxisMotion::Outcome::Arrived:
            moveDone();
            return;
        // A limit ends the operation without a stop point and without touching decelStop_.
        case AxisMotion::Outcome::HeldAtLimit:
            finish();
            return;
        case AxisMotion::Outcome::CameToRest: {
            // Came to rest on a stop command.
            const Operation operation = operation_;
            // Must happen before finish(), which resets operation_ and constRunning_, both of
            // which are tested here.
            if (operation == Operation::Auto || operation == Operation::Interpolation) {
                stopPoint_ = motion_.exactPosition();
                stopPointSpeed_ = commanded;
            }
            decelStop_ = operation != Operation::Jog;
            if (operation == Operation::Auto && constRunning_ && currentStep_.endsRun()) {
                decelStop_ = false;  // Next Move ended a const run
            }
            finish();
            return;
        }
    }
}

void AxisModel::beginMove(const Move& move, Operation operation) {
    operation_ = operation;
    // begin() returns the backlash time in milliseconds; with none, the move starts straight away.
    timerMs_ = motion_.begin(move, settings_);
    activity_ = timerMs_ > 0 ? Activity::Backlash : Activity::Move;
}

void AxisModel::moveDone() {
    switch (operation_) {
        case Operation::Auto:
            stepMoveDone();
            return;
        case Operation::Origin:
            originMoveDone();
            return;
        case Operation::Interpolation:
            // The step number moves on for the next command but stays on the last step at the end
            // of the table.
            stepNumber_ = std::min(stepNumber_ + 1, kStepCount - 1);
            finish();
            return;
        case Operation::Return:
            // The stop point is used up once the axis has returned to it.
            stopPoint_.reset();
            finish();
            return;
        case Operation::Jog:
        case Operation::Inching:
        case Operation::None:
            finish();
            return;
    }
}

void AxisModel::dwellDone() {
    if (operation_ == Operation::Origin) {
        originDwellDone();
        return;
    }
    continueRun();
}

// Clears only what belongs to the running operation. The error code, the M code, decelStop_, the
// stop point and the step number survive, so callers may set them before or after this call.
void AxisModel::finish() {
    activity_ = Activity::Idle;
    operation_ = Operation::None;
    motion_.halt();
    constRunning_ = false;
    repeating_ = false;
    jogHigh_ = jogLow_ = false;
    speedChange_.reset();
}

// ---- commands that move nothing, and stop ------------------------------------------------------

bool AxisModel::refuseWhenBusy() {
    if (busy()) {
        errorCode_ = error_code::kBusy;
        return true;
    }
    return false;
}

bool AxisModel::refuseMotion() {
    if (inhibited_) {
        errorCode_ = error_code::kOutputInhibited;
        return true;
    }
    return false;
}

void AxisModel::stop() {
    if (!busy()) {
        return;
    }
    // Ends at once, with neither an error code nor a stop point.
    if (activity_ == Activity::Backlash) {
        finish();
        return;
    }
    switch (operation_) {
        case Operation::Auto:
        case Operation::Interpolation:
            // The axis is not moving during a dwell, so runMoveMs() will never report it at rest;
            // the stop point and lamp are set here instead.
            if (activity_ == Activity::Dwell) {
                errorCode_ = error_code::kStopDuringDwell;
                stopPoint_ = motion_.exactPosition();
                decelStop_ = true;
                finish();
                return;
            }
            if (activity_ == Activity::WaitMCode) {
                finish();
                return;
            }
            break;
        case Operation::Jog:
        case Operation::Inching:
        case Operation::Return:
            errorCode_ = error_code::kStopDuringJog;
            break;
        case Operation::Origin:
            // The low-speed search sets its code and still decelerates, whereas the dwell and the
            // compensation end immediately. The high-speed search decelerates without an error
            // code.
            if (originPhase_ == OriginPhase::Low) {
                errorCode_ = error_code::kStopLowSpeedOrigin;
            } else if (activity_ == Activity::Dwell || originPhase_ == OriginPhase::Compensation) {
                errorCode_ = error_code::kStopDuringDwell;
                finish();
                return;
            }
            break;
        case Operation::None:
            break;
    }
    motion_.requestStop();
}

void AxisModel::floatingPointSet() {
    if (refuseWhenBusy()) {
        return;
    }
    // Read again so that an origin address written since the last motion is the one used.
    settings_ = settings();
    motion_.setPosition(settings_.originAddress);
    originSet_ = true;
}

void AxisModel::reset() {
    errorCode_ = error_code::kNone;
    if (busy()) {
        finish();  // the axis stops where it is
    }
    decelStop_ = false;
    mCodeOn_ = false;
}

void AxisModel::releaseInhibit() {
    inhibited_ = false;
}

void AxisModel::enableMpg(bool supported) {
    if (refuseWhenBusy()) {
        return;
    }
    if (!supported) {
        errorCode_ = error_code::kInvalidMode;
        return;
    }
    mpgEnabled_ = true;
}

void AxisModel::preset(std::uint32_t positionField) {
    if (refuseWhenBusy()) {
        return;
    }
    settings_ = settings();
    const std::int32_t value = decodeSignMagnitude24(positionField);
    // A position exactly on either limit is accepted. A preset leaves originSet_ as it was.
    if (value > settings_.upper || value < settings_.lower) {
        errorCode_ = error_code::kPresetRange;
        return;
    }
    motion_.setPosition(value);
}

void AxisModel::setNextStep(int step) {
    if (refuseWhenBusy()) {
        return;
    }
    if (step < 0 || step >= kStepCount) {
        errorCode_ = error_code::kNoStepData;
        return;
    }
    stepNumber_ = step;
}

void AxisModel::teachPosition(int step, std::uint32_t positionField) {
    if (refuseWhenBusy()) {
        return;
    }
    // Checked before the step number, so without an origin even a bad step number reports the
    // missing origin.
    if (!originSet_) {
        errorCode_ = error_code::kTeachWithoutOrigin;
        return;
    }
    if (step < 0 || step >= kStepCount) {
        errorCode_ = error_code::kNoStepData;
        return;
    }
    memory_.teachStepAddress(axis_, step, positionField);
}

void AxisModel::teachSpeed(int speedNumber, int speed) {
    if (refuseWhenBusy()) {
        return;
    }
    if (speedNumber < 0 || speedNumber >= kSpeedCount) {
        errorCode_ = error_code::kNoStepData;
        return;
    }
    // The range also makes the cast to 16 bits lossless.
    if (speed < 1 || speed > 20000) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    memory_.teachSpeed(speedNumber, static_cast<std::uint16_t>(speed));
}

// ---- status ------------------------------------------------------------------------------------

AxisStatusFields AxisModel::status(bool m90Px2) const {
    // Read from memory on each call, not from settings_, so limits and zones changed during a
    // motion show at once.
    const AxisParameters p = memory_.parameters(axis_);
    const std::int32_t where = position();
    AxisStatusFields f;
    const bool moving = activity_ == Activity::Move;
    f.dwelling = activity_ == Activity::Dwell;
    f.decelerating = moving && motion_.decelerating();
    f.constantSpeed = moving && motion_.constantSpeed();
    f.accelerating = moving && motion_.accelerating();
    f.originReturn = operation_ == Operation::Origin;
    f.upperLimit = where >= decodeSignMagnitude24(p.upperLimit);
    f.lowerLimit = where <= decodeSignMagnitude24(p.lowerLimit);
    f.inhibited = inhibited_;
    f.jogHigh = operation_ == Operation::Jog && jogHigh_;
    f.jogLow = operation_ == Operation::Jog && jogLow_;
    f.ccw = motion_.lastDirection() < 0;
    f.zone1 = zoneHolds(p.zone1Start, p.zone1End, where);
    f.zone2 = zoneHolds(p.zone2Start, p.zone2End, where);
    f.zone3 = zoneHolds(p.zone3Start, p.zone3End, where);
    f.repeat = repeating_ && operation_ == Operation::Auto;
    f.mCodeOn = mCodeOn_;
    // originPhase_ keeps its last value after finish(), so the operation has to be tested with it.
    f.compensating = activity_ == Activity::Backlash ||
                     (operation_ == Operation::Origin && originPhase_ == OriginPhase::Compensation);
    f.decelStop = decelStop_;
    f.stepMode = currentStep_.mode;
    f.mCode = mCode_;
    f.overrideRatio = static_cast<std::uint8_t>(overrideRatio_);
    // An M90-PX2 counts its error codes 16 lower than the other modules.
    f.errorCode = m90Px2 && errorCode_ != 0 ? static_cast<std::uint8_t>(errorCode_ - 16) : errorCode_;
    // Converts pulses per millisecond back to speed units. The clamp comes before the cast because
    // converting a double outside the 16-bit range is undefined.
    f.speed = static_cast<std::uint16_t>(
        std::clamp(std::round(motion_.velocity() / kPulsesPerMsPerUnit), 0.0, 65535.0));
    f.stepNumber = static_cast<std::uint16_t>(stepNumber_);
    f.position = where;
    f.busy = busy();
    // The origin bit: set while the origin is not found, except on an M90-PX2, which sets it once found.
    f.originBit = m90Px2 ? originSet_ : !originSet_;
    return f;
}

}  // namespace axiora::sim
