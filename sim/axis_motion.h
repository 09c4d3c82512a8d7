// The kinematics of one simulated axis: where it is, how fast it goes, and one millisecond of a move
// at a time. A move ramps up from the bias speed with the acceleration time, runs at its speed and
// ramps down with the deceleration time so that it stops on its target. What a move is for (a
// position step, a jog, an origin search) is the axis model's business; this only travels.
#pragma once

#include <cstdint>

#include "sim/axis_settings.h"

namespace axiora::sim {

struct Move {
    bool bounded = true;  // false: runs until stopped or held by a software limit
    double target = 0;
    int direction = 1;
    double speed = 0;  // commanded, pulses per ms, before the override
    bool passThrough = false;
    bool honoursOverride = false;
};

class AxisMotion {
  public:
    // What one millisecond of a move came to.
    enum class Outcome {
        Moving,      // still on its way (or waiting at rest for a speed)
        Arrived,     // on the target of a bounded move
        CameToRest,  // stopped by a stop request before its target
        HeldAtLimit  // an unbounded move ran into a software limit
    };

    // Starts `move`; returns how many ms the axis first spends taking up backlash (0: none), which
    // happens when it reverses from rest.
    std::uint32_t begin(const Move& move, const AxisSettings& settings);
    Outcome runMs(const AxisSettings& settings, double commanded);
    // Ends the move: the axis stands where it is.
    void halt();

    void requestStop() { stopping_ = true; }
    bool stopping() const { return stopping_; }
    void standStill() { velocity_ = 0.0; }
    // From here the move ends at `target` (a constant-speed run that now positions).
    void boundAt(double target);

    const Move& move() const { return move_; }
    double exactPosition() const { return position_; }
    std::int32_t position() const;  // rounded to whole pulses
    void setPosition(double position) { position_ = position; }
    double velocity() const { return velocity_; }
    int lastDirection() const { return lastDirection_; }

    // Lamps of the last millisecond of motion.
    bool accelerating() const { return accelerating_; }
    bool constantSpeed() const { return constant_; }
    bool decelerating() const { return decelerating_; }

  private:
    Move move_;
    double position_ = 0;
    double velocity_ = 0;  // pulses per ms, never negative
    int lastDirection_ = 1;
    bool stopping_ = false;
    bool accelerating_ = false;
    bool constant_ = false;
    bool decelerating_ = false;
};

}  // namespace axiora::sim
