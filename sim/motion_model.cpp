#include "sim/motion_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/sign_magnitude.h"

namespace axiora::sim {
namespace {

// Speeds are kept in x10 pps; the motion runs in pulses per millisecond.
constexpr double kPulsesPerMsPerUnit = 10.0 / 1000.0;

double pulsesPerMs(std::uint32_t speedUnits) {
    return speedUnits * kPulsesPerMsPerUnit;
}

// The slowest a positioning move creeps onto its target once it has ramped down.
constexpr double kCreepSpeed = 0.2;

// Origin return: the near-zero dog is found this far into the high-speed search, the origin (Z
// phase) this far into the low-speed search.
constexpr double kOriginHighSearch = 4000;
constexpr double kOriginLowSearch = 400;

constexpr int kModeSingle = 0;
constexpr int kModeRepeat = 1;
constexpr int kModeCont = 3;
constexpr int kModeConst = 4;
constexpr int kModeConstPosition = 5;
constexpr int kModeLast = 5;

constexpr int kMCodeWith = 0;
constexpr int kMCodeAfter = 1;
constexpr int kMCodeNone = 2;

constexpr int kLargestDwell = 999;

bool isConstMode(int mode) {
    return mode == kModeConst || mode == kModeConstPosition;
}

bool zoneHolds(std::uint32_t startField, std::uint32_t endField, std::int32_t position) {
    if (startField == 0 && endField == 0) {
        return false;  // a zone left at zero is not set up
    }
    return decodeSignMagnitude24(startField) <= position && position <= decodeSignMagnitude24(endField);
}

}  // namespace

AxisModel::AxisModel(Axis axis, ModuleMemory& memory, bool originSet, bool inhibited)
    : axis_(axis), memory_(memory), originSet_(originSet), inhibited_(inhibited) {
    settings_ = settings();
}

AxisModel::Settings AxisModel::settings() const {
    const AxisParameters p = memory_.parameters(axis_);
    Settings s;
    s.bias = pulsesPerMs(p.biasSpeed);
    s.speedLimit = pulsesPerMs(p.speedLimit);
    s.accelMs = 10.0 * p.accelerationTime;
    s.decelMs = 10.0 * p.decelerationTime;
    s.upper = decodeSignMagnitude24(p.upperLimit);
    s.lower = decodeSignMagnitude24(p.lowerLimit);
    s.jogHigh = pulsesPerMs(p.highSpeedJog);
    s.jogLow = pulsesPerMs(p.lowSpeedJog);
    s.originHigh = pulsesPerMs(p.originHighSpeed);
    s.originLow = pulsesPerMs(p.originLowSpeed);
    s.originDirection = p.originDirection == 0 ? 1 : -1;
    s.originCompensation = decodeSignMagnitude16(p.originCompensation);
    s.originDwellMs = 10U * p.originDwellTime;
    s.originAddress = decodeSignMagnitude24(p.originAddress);
    s.backlash = p.backlashCompensation;
    s.mCodeMode = p.mCodeMode;
    return s;
}

std::int32_t AxisModel::position() const {
    const double rounded = std::round(position_);
    return static_cast<std::int32_t>(std::clamp(rounded, double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

// ---- time ------------------------------------------------------------------------------------

void AxisModel::step(std::uint32_t ms) {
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
            case Activity::WaitMCode:
            case Activity::Idle:
                ms = 0;
                break;
        }
    }
}

double AxisModel::commandedSpeed() const {
    double speed = speedChange_.value_or(move_.speed);
    if (move_.honoursOverride) {
        speed = speed * overrideRatio_ / 10.0;
    }
    return speed;
}

// One millisecond of a move: ramp the speed towards what the move wants now, then travel.
void AxisModel::runMoveMs() {
    const Settings& s = settings_;
    const double commanded = commandedSpeed();
    const double creep = std::max({s.bias, std::min(commanded, kCreepSpeed), 0.01});
    const double reference = std::max(commanded, velocity_);
    const double accelRate = s.accelMs > 0 ? std::max(commanded - s.bias, creep) / s.accelMs
                                           : std::numeric_limits<double>::infinity();
    const double decelRate = s.decelMs > 0 ? std::max(reference - s.bias, creep) / s.decelMs
                                           : std::numeric_limits<double>::infinity();

    double want = stopping_ ? 0.0 : commanded;
    const double remaining = move_.bounded ? std::abs(move_.target - position_) : 0.0;
    if (move_.bounded && !move_.passThrough && !stopping_) {
        const double brake = velocity_ > creep && std::isfinite(decelRate)
                                 ? (velocity_ * velocity_ - creep * creep) / (2 * decelRate)
                                 : 0.0;
        if (remaining <= brake + velocity_) {
            want = std::min(want, creep);
        }
    }

    accelerating_ = constant_ = decelerating_ = false;
    if (velocity_ < want) {
        velocity_ = std::min(want, std::max(velocity_ + accelRate, s.bias));
        accelerating_ = true;
    } else if (velocity_ > want) {
        velocity_ = std::max(want, velocity_ - decelRate);
        if (want == 0.0 && velocity_ <= s.bias) {
            velocity_ = 0.0;  // from the bias speed an axis stops at once
        }
        decelerating_ = true;
    } else {
        constant_ = velocity_ > 0.0;
    }

    if (velocity_ <= 0.0) {
        if (stopping_) {
            // Came to rest on a stop command.
            const Operation operation = operation_;
            if (operation == Operation::Auto || operation == Operation::Interpolation) {
                stopPoint_ = position_;
                stopPointSpeed_ = commanded;
            }
            decelStop_ = operation != Operation::Jog;
            if (operation == Operation::Auto && constRunning_ && currentStep_.endsRun()) {
                decelStop_ = false;  // Next Move ended a const run
            }
            finish();
        }
        return;
    }

    if (move_.bounded && remaining <= velocity_) {
        position_ = move_.target;
        if (!move_.passThrough) {
            velocity_ = 0.0;
        }
        moveDone();
        return;
    }
    position_ += move_.direction * velocity_;

    // Software limits hold moves that have no target of their own (jogs, const runs).
    if (!move_.bounded) {
        if (move_.direction > 0 && position_ >= s.upper) {
            position_ = s.upper;
            velocity_ = 0.0;
            finish();
        } else if (move_.direction < 0 && position_ <= s.lower) {
            position_ = s.lower;
            velocity_ = 0.0;
            finish();
        }
    }
}

void AxisModel::beginMove(const Move& move, Operation operation) {
    move_ = move;
    operation_ = operation;
    stopping_ = false;
    if (move.direction != lastDirection_ && settings_.backlash > 0 && velocity_ == 0.0) {
        // Reversing: the backlash is taken up first, at the low jog speed, without moving the count.
        const double speed = std::max(settings_.jogLow, 0.1);
        timerMs_ = static_cast<std::uint32_t>(std::clamp(std::ceil(settings_.backlash / speed), 1.0, 5000.0));
        activity_ = Activity::Backlash;
    } else {
        activity_ = Activity::Move;
    }
    lastDirection_ = move.direction;
}

void AxisModel::moveDone() {
    switch (operation_) {
        case Operation::Auto: {
            if (stopping_) {
                stopPoint_ = position_;
                decelStop_ = true;
                finish();
                return;
            }
            if (settings_.mCodeMode == kMCodeAfter && currentStep_.mCode != 0) {
                mCode_ = currentStep_.mCode;
                mCodeOn_ = true;
            }
            if (move_.passThrough) {
                stepNumber_ = nextStep_;
                startStep(nextStep_, true);
                return;
            }
            timerMs_ = 10U * currentStep_.dwell;
            if (timerMs_ > 0) {
                activity_ = Activity::Dwell;
            } else {
                dwellDone();
            }
            return;
        }
        case Operation::Origin:
            if (originPhase_ == OriginPhase::High) {
                originPhase_ = OriginPhase::Low;
                Move low;
                low.target = position_ + settings_.originDirection * kOriginLowSearch;
                low.direction = settings_.originDirection;
                low.speed = settings_.originLow;
                beginMove(low, Operation::Origin);
                return;
            }
            if (originPhase_ == OriginPhase::Low) {
                originPhase_ = OriginPhase::Dwell;
                timerMs_ = settings_.originDwellMs;
                activity_ = Activity::Dwell;
                if (timerMs_ == 0) {
                    dwellDone();
                }
                return;
            }
            // The compensation is done: this is the origin.
            position_ = settings_.originAddress;
            originSet_ = true;
            finish();
            return;
        case Operation::Interpolation:
            stepNumber_ = std::min(stepNumber_ + 1, kStepCount - 1);
            finish();
            return;
        case Operation::Return:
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
        if (settings_.originCompensation != 0) {
            originPhase_ = OriginPhase::Compensation;
            Move compensation;
            compensation.direction = settings_.originCompensation > 0 ? 1 : -1;
            compensation.target = position_ + settings_.originCompensation;
            compensation.speed = std::max(settings_.originLow, kCreepSpeed);
            beginMove(compensation, Operation::Origin);
            // The compensation is not a reversal that takes up backlash.
            activity_ = Activity::Move;
        } else {
            originPhase_ = OriginPhase::Compensation;
            moveDone();
        }
        return;
    }
    continueRun();
}

// After a step of an auto run has dwelt: the next step, a wait for M Code OFF, or the end.
void AxisModel::continueRun() {
    const int mode = currentStep_.mode;
    bool goesOn = mode == kModeRepeat || (mode != kModeSingle && !currentStep_.endsRun());
    if (nextStep_ >= kStepCount) {
        goesOn = false;
        nextStep_ = 0;
    }
    stepNumber_ = nextStep_;
    if (!goesOn) {
        finish();
        return;
    }
    if (mCodeOn_ && settings_.mCodeMode != kMCodeNone) {
        activity_ = Activity::WaitMCode;
        return;
    }
    startStep(stepNumber_, false);
}

void AxisModel::finish() {
    activity_ = Activity::Idle;
    operation_ = Operation::None;
    velocity_ = 0.0;
    stopping_ = false;
    constRunning_ = false;
    repeating_ = false;
    jogHigh_ = jogLow_ = false;
    speedChange_.reset();
    accelerating_ = constant_ = decelerating_ = false;
    move_ = Move{};
}

// Starts step `number` of an auto run; `keepSpeed` carries the speed on from a step run through.
void AxisModel::startStep(int number, bool keepSpeed) {
    settings_ = settings();
    const auto refuse = [this](std::uint8_t code) {
        errorCode_ = code;
        finish();
    };
    if (number < 0 || number >= kStepCount) {
        refuse(error_code::kNoStepData);
        return;
    }
    const StepData st = memory_.step(axis_, number);
    if (!st.valid()) {
        refuse(error_code::kNoStepData);
        return;
    }
    if (st.mode > kModeLast) {
        refuse(error_code::kInvalidMode);
        return;
    }
    if (st.dwell > kLargestDwell) {
        refuse(error_code::kDwellRange);
        return;
    }
    const std::int32_t address = decodeSignMagnitude24(st.addressField);
    if (address > kMaxAddress || address < -kMaxAddress) {
        refuse(error_code::kAddressRange);
        return;
    }
    if (!st.incremental() && !originSet_) {
        refuse(error_code::kAbsoluteWithoutOrigin);
        return;
    }
    const double speed = pulsesPerMs(memory_.speed(st.speedNumber));
    if (speed <= 0.0 || speed < settings_.bias || speed > settings_.speedLimit) {
        refuse(error_code::kSpeedRange);
        return;
    }
    if (st.mode == kModeConstPosition && address == 0) {
        refuse(error_code::kConstPositionTooSmall);
        return;
    }
    const double target = st.incremental() ? position_ + address : address;
    if (!isConstMode(st.mode) && (target > settings_.upper || target < settings_.lower)) {
        refuse(error_code::kSoftLimit);
        return;
    }

    currentStep_ = st;
    stepNumber_ = number;
    nextStep_ = st.mode == kModeRepeat ? runFirstStep_ : number + 1;
    repeating_ = repeating_ || st.mode == kModeRepeat;
    if (settings_.mCodeMode == kMCodeWith && st.mCode != 0) {
        mCode_ = st.mCode;
        mCodeOn_ = true;
    }

    Move move;
    move.bounded = !isConstMode(st.mode);
    move.target = target;
    if (st.mode == kModeConstPosition) {
        move.direction = address >= 0 ? 1 : -1;
    } else {
        move.direction = target >= position_ ? 1 : -1;
    }
    move.speed = speed;
    move.honoursOverride = st.overrideEnabled();
    if (st.mode == kModeCont && !st.endsRun() && nextStep_ < kStepCount) {
        // Run through the target when the next step carries on in the same direction.
        const StepData next = memory_.step(axis_, nextStep_);
        if (next.valid() && !isConstMode(next.mode)) {
            const std::int32_t nextAddress = decodeSignMagnitude24(next.addressField);
            const double nextTarget = next.incremental() ? target + nextAddress : nextAddress;
            const int nextDirection = nextTarget >= target ? 1 : -1;
            move.passThrough = nextTarget != target && nextDirection == move.direction;
        }
    }
    constRunning_ = !move.bounded;
    speedChange_.reset();
    if (!keepSpeed || move.direction != move_.direction) {
        velocity_ = 0.0;
    }
    beginMove(move, Operation::Auto);
}

// ---- commands ----------------------------------------------------------------------------------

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

void AxisModel::autoStart() {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    if (mCodeOn_) {
        errorCode_ = error_code::kMCodeOn;
        return;
    }
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    overrideRatio_ = 10;
    repeating_ = false;
    runFirstStep_ = stepNumber_;
    startStep(stepNumber_, false);
}

void AxisModel::stop() {
    if (!busy()) {
        return;
    }
    if (activity_ == Activity::Backlash) {
        finish();
        return;
    }
    switch (operation_) {
        case Operation::Auto:
        case Operation::Interpolation:
            if (activity_ == Activity::Dwell) {
                errorCode_ = error_code::kStopDuringDwell;
                stopPoint_ = position_;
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
    stopping_ = true;
}

void AxisModel::originReturn() {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    settings_ = settings();
    const Settings& s = settings_;
    if (s.originHigh <= 0.0 || s.originHigh < s.bias || s.originHigh > s.speedLimit || s.originLow <= 0.0 ||
        s.originLow > s.originHigh) {
        errorCode_ = error_code::kOriginSpeedRange;
        return;
    }
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    originSet_ = false;
    originPhase_ = OriginPhase::High;
    Move high;
    high.direction = s.originDirection;
    high.target = position_ + s.originDirection * kOriginHighSearch;
    high.speed = s.originHigh;
    high.passThrough = true;
    velocity_ = 0.0;
    beginMove(high, Operation::Origin);
}

void AxisModel::floatingPointSet() {
    if (refuseWhenBusy()) {
        return;
    }
    settings_ = settings();
    position_ = settings_.originAddress;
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

void AxisModel::returnToPosition() {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    if (!stopPoint_) {
        errorCode_ = error_code::kInvalidMode;
        return;
    }
    settings_ = settings();
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    if (*stopPoint_ == position_) {
        stopPoint_.reset();
        return;
    }
    Move back;
    back.target = *stopPoint_;
    back.direction = back.target >= position_ ? 1 : -1;
    back.speed = stopPointSpeed_ > 0.0 ? stopPointSpeed_ : std::max(settings_.jogHigh, kCreepSpeed);
    beginMove(back, Operation::Return);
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

void AxisModel::nextMove() {
    if (operation_ != Operation::Auto || !constRunning_) {
        errorCode_ = error_code::kInvalidMode;
        return;
    }
    if (currentStep_.mode == kModeConstPosition) {
        // From here the step's address is travelled, and the axis positions.
        const std::int32_t distance = std::abs(decodeSignMagnitude24(currentStep_.addressField));
        move_.bounded = true;
        move_.target = position_ + move_.direction * static_cast<double>(distance);
        constRunning_ = false;
        return;
    }
    if (currentStep_.endsRun()) {
        stopping_ = true;
        return;
    }
    const StepData next = memory_.step(axis_, nextStep_);
    if (next.valid()) {
        const std::int32_t address = decodeSignMagnitude24(next.addressField);
        const double target = next.incremental() ? position_ + address : address;
        if ((target >= position_ ? 1 : -1) != move_.direction) {
            // The run cannot turn round at speed: it stops instead.
            errorCode_ = error_code::kNextMoveReversed;
            stopping_ = true;
            return;
        }
    }
    stepNumber_ = nextStep_;
    startStep(nextStep_, true);
}

void AxisModel::mCodeOff() {
    mCodeOn_ = false;
    if (activity_ == Activity::WaitMCode) {
        startStep(stepNumber_, false);
    }
}

void AxisModel::preset(std::uint32_t positionField) {
    if (refuseWhenBusy()) {
        return;
    }
    settings_ = settings();
    const std::int32_t value = decodeSignMagnitude24(positionField);
    if (value > settings_.upper || value < settings_.lower) {
        errorCode_ = error_code::kPresetRange;
        return;
    }
    position_ = value;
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

void AxisModel::overrideSpeed(int ratio) {
    if (ratio < 1 || ratio > 15) {
        errorCode_ = error_code::kOverrideRange;
        return;
    }
    if (operation_ != Operation::Auto && operation_ != Operation::Interpolation) {
        errorCode_ = error_code::kOverrideNotRunning;
        return;
    }
    if (!currentStep_.overrideEnabled()) {
        errorCode_ = error_code::kOverrideInhibited;
        return;
    }
    overrideRatio_ = ratio;
}

void AxisModel::teachPosition(int step, std::uint32_t positionField) {
    if (refuseWhenBusy()) {
        return;
    }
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
    if (speed < 1 || speed > 20000) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    memory_.teachSpeed(speedNumber, static_cast<std::uint16_t>(speed));
}

void AxisModel::changeSpeed(int speed) {
    if (operation_ != Operation::Auto && operation_ != Operation::Interpolation) {
        errorCode_ = error_code::kOverrideNotRunning;
        return;
    }
    const double value = pulsesPerMs(static_cast<std::uint32_t>(std::max(speed, 0)));
    if (speed < 1 || value < settings_.bias || value > settings_.speedLimit) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    speedChange_ = value;
}

void AxisModel::inch(int pulses, bool backward, bool otherAxisBusy) {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    if (pulses < 1 || pulses > 99) {
        errorCode_ = error_code::kInchingRange;
        return;
    }
    if (otherAxisBusy) {
        errorCode_ = error_code::kOtherAxisBusy;
        return;
    }
    settings_ = settings();
    Move inching;
    inching.direction = backward ? -1 : 1;
    inching.target = position_ + inching.direction * pulses;
    if (inching.target > settings_.upper || inching.target < settings_.lower) {
        errorCode_ = error_code::kSoftLimit;
        return;
    }
    if (settings_.jogLow <= 0.0) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    inching.speed = settings_.jogLow;
    beginMove(inching, Operation::Inching);
}

void AxisModel::startJog(bool high, bool backward) {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    settings_ = settings();
    const double speed = high ? settings_.jogHigh : settings_.jogLow;
    if (speed <= 0.0 || speed > settings_.speedLimit) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    if ((backward && position_ <= settings_.lower) || (!backward && position_ >= settings_.upper)) {
        return;  // already at the limit that way: the limit lamp says why nothing moves
    }
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    Move jog;
    jog.bounded = false;
    jog.direction = backward ? -1 : 1;
    jog.speed = speed;
    jogHigh_ = high;
    jogLow_ = !high;
    velocity_ = 0.0;
    beginMove(jog, Operation::Jog);
}

void AxisModel::stopJog() {
    if (operation_ == Operation::Jog) {
        stopping_ = true;
    }
}

AxisModel::Plan AxisModel::planInterpolation() const {
    const Settings s = settings();
    Plan plan;
    const StepData st = memory_.step(axis_, stepNumber_);
    if (!st.valid()) {
        plan.error = error_code::kNoStepData;
        return plan;
    }
    if (st.mode == kModeRepeat || isConstMode(st.mode) || st.mode > kModeLast) {
        plan.error = error_code::kInterpolationMode;
        return plan;
    }
    const std::int32_t address = decodeSignMagnitude24(st.addressField);
    if (address > kMaxAddress || address < -kMaxAddress) {
        plan.error = error_code::kAddressRange;
        return plan;
    }
    if (!st.incremental() && !originSet_) {
        plan.error = error_code::kAbsoluteWithoutOrigin;
        return plan;
    }
    plan.stepSpeed = pulsesPerMs(memory_.speed(st.speedNumber));
    if (plan.stepSpeed <= 0.0 || plan.stepSpeed < s.bias || plan.stepSpeed > s.speedLimit) {
        plan.error = error_code::kSpeedRange;
        return plan;
    }
    plan.target = st.incremental() ? position_ + address : address;
    if (plan.target > s.upper || plan.target < s.lower) {
        plan.error = error_code::kSoftLimit;
    }
    return plan;
}

void AxisModel::startInterpolated(double target, double speed) {
    settings_ = settings();
    currentStep_ = memory_.step(axis_, stepNumber_);
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    overrideRatio_ = 10;
    if (target == position_ || speed <= 0.0) {
        position_ = target;
        stepNumber_ = std::min(stepNumber_ + 1, kStepCount - 1);
        return;
    }
    Move move;
    move.target = target;
    move.direction = target >= position_ ? 1 : -1;
    move.speed = speed;
    move.honoursOverride = currentStep_.overrideEnabled();
    velocity_ = 0.0;
    beginMove(move, Operation::Interpolation);
}

AxisStatusFields AxisModel::status(bool m90Px2) const {
    const AxisParameters p = memory_.parameters(axis_);
    const std::int32_t where = position();
    AxisStatusFields f;
    const bool moving = activity_ == Activity::Move;
    f.dwelling = activity_ == Activity::Dwell;
    f.decelerating = moving && decelerating_;
    f.constantSpeed = moving && constant_;
    f.accelerating = moving && accelerating_;
    f.originReturn = operation_ == Operation::Origin;
    f.upperLimit = where >= decodeSignMagnitude24(p.upperLimit);
    f.lowerLimit = where <= decodeSignMagnitude24(p.lowerLimit);
    f.inhibited = inhibited_;
    f.jogHigh = operation_ == Operation::Jog && jogHigh_;
    f.jogLow = operation_ == Operation::Jog && jogLow_;
    f.ccw = lastDirection_ < 0;
    f.zone1 = zoneHolds(p.zone1Start, p.zone1End, where);
    f.zone2 = zoneHolds(p.zone2Start, p.zone2End, where);
    f.zone3 = zoneHolds(p.zone3Start, p.zone3End, where);
    f.repeat = repeating_ && operation_ == Operation::Auto;
    f.mCodeOn = mCodeOn_;
    f.compensating = activity_ == Activity::Backlash ||
                     (operation_ == Operation::Origin && originPhase_ == OriginPhase::Compensation);
    f.decelStop = decelStop_;
    f.stepMode = currentStep_.mode;
    f.mCode = mCode_;
    f.overrideRatio = static_cast<std::uint8_t>(overrideRatio_);
    // An M90-PX2 counts its error codes 16 lower than the other modules.
    f.errorCode = m90Px2 && errorCode_ != 0 ? static_cast<std::uint8_t>(errorCode_ - 16) : errorCode_;
    f.speed =
        static_cast<std::uint16_t>(std::clamp(std::round(velocity_ / kPulsesPerMsPerUnit), 0.0, 65535.0));
    f.stepNumber = static_cast<std::uint16_t>(stepNumber_);
    f.position = where;
    f.busy = busy();
    // The origin bit: set while the origin is not found, except on an M90-PX2, which sets it once found.
    f.originBit = m90Px2 ? originSet_ : !originSet_;
    return f;
}

}  // namespace axiora::sim
