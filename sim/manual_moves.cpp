// The axis model's moves that run no position steps: origin return (its search at the high then the
// low origin speed, its dwell and its compensation), jog, inching and Return To Position.
#include <algorithm>

#include "sim/motion_model.h"

namespace axiora::sim {
namespace {

// Origin return: the near-zero dog is found this far into the high-speed search, the origin (Z
// phase) this far into the low-speed search.
constexpr double kOriginHighSearch = 4000;
constexpr double kOriginLowSearch = 400;

}  // namespace

void AxisModel::originReturn() {
    if (refuseWhenBusy() || refuseMotion()) {
        return;
    }
    settings_ = settings();
    const AxisSettings& s = settings_;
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
    high.target = motion_.exactPosition() + s.originDirection * kOriginHighSearch;
    high.speed = s.originHigh;
    high.passThrough = true;
    motion_.standStill();
    beginMove(high, Operation::Origin);
}

// A move of origin return has ended: the low-speed search follows the high one, the dwell the low
// one, and the end of the compensation is the origin.
void AxisModel::originMoveDone() {
    if (originPhase_ == OriginPhase::High) {
        originPhase_ = OriginPhase::Low;
        Move low;
        low.target = motion_.exactPosition() + settings_.originDirection * kOriginLowSearch;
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
    motion_.setPosition(settings_.originAddress);
    originSet_ = true;
    finish();
}

void AxisModel::originDwellDone() {
    originPhase_ = OriginPhase::Compensation;
    if (settings_.originCompensation == 0) {
        originMoveDone();
        return;
    }
    Move compensation;
    compensation.direction = settings_.originCompensation > 0 ? 1 : -1;
    compensation.target = motion_.exactPosition() + settings_.originCompensation;
    compensation.speed = std::max(settings_.originLow, kCreepSpeed);
    beginMove(compensation, Operation::Origin);
    // The compensation is not a reversal that takes up backlash.
    activity_ = Activity::Move;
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
    if (*stopPoint_ == motion_.exactPosition()) {
        stopPoint_.reset();
        return;
    }
    Move back;
    back.target = *stopPoint_;
    back.direction = back.target >= motion_.exactPosition() ? 1 : -1;
    back.speed = stopPointSpeed_ > 0.0 ? stopPointSpeed_ : std::max(settings_.jogHigh, kCreepSpeed);
    beginMove(back, Operation::Return);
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
    inching.target = motion_.exactPosition() + inching.direction * pulses;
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
    const double position = motion_.exactPosition();
    if (speed <= 0.0 || speed > settings_.speedLimit) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    if ((backward && position <= settings_.lower) || (!backward && position >= settings_.upper)) {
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
    motion_.standStill();
    beginMove(jog, Operation::Jog);
}

void AxisModel::stopJog() {
    if (operation_ == Operation::Jog) {
        motion_.requestStop();
    }
}

}  // namespace axiora::sim
