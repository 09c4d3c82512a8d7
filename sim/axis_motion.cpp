/*
 * Carries one axis through a move in slices of a millisecond, keeping position, speed and the
 * current move between calls. begin stores the move; each runMs then picks a wanted speed, ramps
 * the actual speed towards it and only after that travels. Speed survives begin, so a pass-through
 * move can flow into the next one.
 */
#include "sim/axis_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace axiora::sim {

// The clamp comes before the cast because converting an out-of-range double to an integer is
// undefined.
std::int32_t AxisMotion::position() const {
    const double rounded = std::round(position_);
    return static_cast<std::int32_t>(std::clamp(rounded, double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

std::uint32_t AxisMotion::begin(const Move& move, const AxisSettings& settings) {
    std::uint32_t backlashMs = 0;
    if (move.direction != lastDirection_ && settings.backlash > 0 && velocity_ == 0.0) {
        // Reversing: the backlash is taken up first, at the low jog speed, without moving the count.
        const double speed = std::max(settings.jogLow, 0.1);
        // Backlash 50 at jog speed 4 gives 12.5, so 13 ms.
        backlashMs =
            static_cast<std::uint32_t>(std::clamp(std::ceil(settings.backlash / speed), 1.0, 5000.0));
    }
    move_ = move;
    stopping_ = false;
    lastDirection_ = move.direction;
    return backlashMs;
}

// Position and last direction stay, so the next begin can still detect a reversal.
void AxisMotion::halt() {
    velocity_ = 0.0;
    stopping_ = false;
    accelerating_ = constant_ = decelerating_ = false;
    move_ = Move{};
}

void AxisMotion::boundAt(double target) {
    move_.bounded = true;
    move_.target = target;
}

// One millisecond of a move: ramp the speed towards what the move wants now, then travel.
AxisMotion::Outcome AxisMotion::runMs(const AxisSettings& s, double commanded) {
    const double creep = std::max({s.bias, std::min(commanded, kCreepSpeed), 0.01});
    // If the command drops below the current speed, the ramp is scaled to the current speed
    // instead.
    const double reference = std::max(commanded, velocity_);
    const double accelRate = s.accelMs > 0 ? std::max(commanded - s.bias, creep) / s.accelMs
                                           : std::numeric_limits<double>::infinity();
    const double decelRate = s.decelMs > 0 ? std::max(reference - s.bias, creep) / s.decelMs
                                           : std::numeric_limits<double>::infinity();

    double want = stopping_ ? 0.0 : commanded;
    const double remaining = move_.bounded ? std::abs(move_.target - position_) : 0.0;
    if (move_.bounded && !move_.passThrough && !stopping_) {
        // Distance needed to slow to creep: from 10 to 2 at 0.08 per ms it is 96 / 0.16 = 600
        // pulses.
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
        return stopping_ ? Outcome::CameToRest : Outcome::Moving;
    }

    // Landing exactly on the target avoids overshoot. This also applies while stopping, so a stop
    // within reach of the target reports Arrived.
    if (move_.bounded && remaining <= velocity_) {
        position_ = move_.target;
        if (!move_.passThrough) {
            velocity_ = 0.0;
        }
        return Outcome::Arrived;
    }
    position_ += move_.direction * velocity_;

    // Software limits hold moves that have no target of their own (jogs, const runs).
    if (!move_.bounded) {
        // Only the limit ahead is tested, so an axis standing on one limit can still move away
        // from it.
        if (move_.direction > 0 && position_ >= s.upper) {
            position_ = s.upper;
            velocity_ = 0.0;
            return Outcome::HeldAtLimit;
        }
        if (move_.direction < 0 && position_ <= s.lower) {
            position_ = s.lower;
            velocity_ = 0.0;
            return Outcome::HeldAtLimit;
        }
    }
    return Outcome::Moving;
}

}  // namespace axiora::sim
