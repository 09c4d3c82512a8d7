// One axis of the simulated module: a motion model that is plausible rather than physical. Moves
// ramp up from the bias speed with the axis's acceleration time, run at their speed and ramp down with
// the deceleration time so that they stop on their target; time passes only through step(ms).
//
// What the operation commands do here:
// - Auto start runs the valid position steps from the current step number. Each step moves to its
//   address (absolute, or relative to where the axis is), at the speed its speed number names, then
//   dwells. Its operation mode decides what follows: single ends the run; repeat starts again from the
//   run's first step (REPT lamp) until stopped; auto and cont go on with the next step unless the step
//   is marked "end" (cont runs through its target without stopping when the next step goes the same
//   way); const runs at constant speed until Next Move; const(pos) runs at constant speed until Next
//   Move and then travels the step's address from there. M codes are put out at the start ("With") or
//   end ("After") of a step and hold the run until M Code OFF.
// - Stop decelerates to a stop (Decel Stop lamp); the point where the axis stopped is kept for Return
//   To Position. Origin return searches at the high then the low origin speed, dwells, moves by the
//   compensation and sets the current position to the origin address with the origin flag. Jogs run
//   until their stop command; inching moves a few pulses at the low jog speed. Software limits stop
//   jogs and refuse targets beyond them.
// - A command that does not fit the state sets a module error code (the codes below); the code stays
//   until Reset or the next command that starts a motion.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/module_memory.h"
#include "sim/status_encoder.h"

namespace axiora::sim {

// The module error codes the simulator sets, each with the meaning the program shows for it.
namespace error_code {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kSoftLimit = 24;              // current position exceeds soft range
inline constexpr std::uint8_t kInvalidMode = 26;            // invalid operation mode
inline constexpr std::uint8_t kAddressRange = 27;           // position address out of range
inline constexpr std::uint8_t kDwellRange = 28;             // dwell time out of range
inline constexpr std::uint8_t kInterpolationMode = 37;      // interpolation in repeat/const modes
inline constexpr std::uint8_t kInterpolationOneAxis = 39;   // interpolation start refused
inline constexpr std::uint8_t kMCodeOn = 40;                // start while M code is on
inline constexpr std::uint8_t kStopLowSpeedOrigin = 47;     // stop during low speed origin return
inline constexpr std::uint8_t kStopDuringJog = 48;          // stop during jog, inching, RTP
inline constexpr std::uint8_t kStopDuringDwell = 49;        // stop during dwell or compensation
inline constexpr std::uint8_t kOverrideNotRunning = 59;     // override while not run by a start
inline constexpr std::uint8_t kOverrideInhibited = 60;      // override on a step that forbids it
inline constexpr std::uint8_t kNoStepData = 66;             // no step data / number out of range
inline constexpr std::uint8_t kOverrideRange = 67;          // override ratio out of 1..15
inline constexpr std::uint8_t kPresetRange = 69;            // preset beyond the soft limits
inline constexpr std::uint8_t kConstPositionTooSmall = 70;  // const(pos) step without distance
inline constexpr std::uint8_t kAbsoluteWithoutOrigin = 76;  // absolute start, origin not found
inline constexpr std::uint8_t kTeachWithoutOrigin = 77;     // position teaching, origin not found
inline constexpr std::uint8_t kSpeedRange = 86;             // speed out of bias .. limit
inline constexpr std::uint8_t kOriginSpeedRange = 87;       // origin return speeds out of range
inline constexpr std::uint8_t kOutputInhibited = 96;        // motion while outputs are inhibited
inline constexpr std::uint8_t kBusy = 97;                   // command while busy
inline constexpr std::uint8_t kOtherAxisBusy = 99;          // inching while the other axis is busy
inline constexpr std::uint8_t kInchingRange = 148;          // inching amount out of 1..99
inline constexpr std::uint8_t kNextMoveReversed = 161;      // Next Move into the other direction
}  // namespace error_code

class AxisModel {
  public:
    AxisModel(Axis axis, ModuleMemory& memory, bool originSet, bool inhibited);

    Axis axis() const { return axis_; }
    bool busy() const { return activity_ != Activity::Idle; }
    std::int32_t position() const;
    std::uint8_t errorCode() const { return errorCode_; }
    bool originSet() const { return originSet_; }
    int stepNumber() const { return stepNumber_; }

    // Lets `ms` milliseconds of motion pass.
    void step(std::uint32_t ms);

    // The operation commands.
    void autoStart();
    void stop();
    void originReturn();
    void floatingPointSet();
    void reset();
    void releaseInhibit();
    void returnToPosition();
    void enableMpg(bool supported);
    void nextMove();
    void mCodeOff();
    void preset(std::uint32_t positionField);  // sign-magnitude 24
    void setNextStep(int step);
    void overrideSpeed(int ratio);
    void teachPosition(int step, std::uint32_t positionField);
    void teachSpeed(int speedNumber, int speed);
    void changeSpeed(int speed);
    void inch(int pulses, bool backward, bool otherAxisBusy);
    void startJog(bool high, bool backward);
    void stopJog();

    // Linear interpolation, driven by the module for both axes: the checks of the current step (an
    // error code, or 0 with the step's target), then the move itself at a speed in pulses per ms.
    struct Plan {
        std::uint8_t error = 0;
        double target = 0;
        double stepSpeed = 0;  // pulses per ms
    };
    Plan planInterpolation() const;
    void startInterpolated(double target, double speed);
    void setError(std::uint8_t code) { errorCode_ = code; }

    AxisStatusFields status(bool m90Px2) const;

  private:
    enum class Activity { Idle, Move, Dwell, WaitMCode, Backlash };
    enum class Operation { None, Auto, Origin, Jog, Inching, Return, Interpolation };
    enum class OriginPhase { High, Low, Dwell, Compensation };

    // The axis parameters as the motion uses them (speeds in pulses per ms, times in ms).
    struct Settings {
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
    Settings settings() const;

    struct Move {
        bool bounded = true;
        double target = 0;
        int direction = 1;
        double speed = 0;  // commanded, pulses per ms, before the override
        bool passThrough = false;
        bool honoursOverride = false;
    };

    bool refuseWhenBusy();
    bool refuseMotion();
    void beginMove(const Move& move, Operation operation);
    void runMoveMs();
    void moveDone();
    void dwellDone();
    void finish();
    void startStep(int number, bool keepSpeed);
    void continueRun();
    double commandedSpeed() const;

    Axis axis_;
    ModuleMemory& memory_;
    Settings settings_;

    Activity activity_ = Activity::Idle;
    Operation operation_ = Operation::None;
    OriginPhase originPhase_ = OriginPhase::High;
    Move move_;
    double position_ = 0;
    double velocity_ = 0;  // pulses per ms, never negative
    int lastDirection_ = 1;
    bool stopping_ = false;
    std::uint32_t timerMs_ = 0;  // dwell or backlash time left

    // Lamps of the last millisecond of motion.
    bool accelerating_ = false;
    bool constant_ = false;
    bool decelerating_ = false;

    // The run of auto start.
    int stepNumber_ = 0;
    int runFirstStep_ = 0;
    int nextStep_ = 0;
    StepData currentStep_;
    bool constRunning_ = false;  // const or const(pos) step waiting for Next Move
    bool repeating_ = false;
    int overrideRatio_ = 10;
    std::optional<double> speedChange_;  // pulses per ms, for the rest of the current step

    bool originSet_;
    bool inhibited_;
    bool mpgEnabled_ = false;
    bool mCodeOn_ = false;
    std::uint8_t mCode_ = 0;
    bool decelStop_ = false;
    bool jogHigh_ = false;
    bool jogLow_ = false;
    std::optional<double> stopPoint_;
    double stopPointSpeed_ = 0;
    std::uint8_t errorCode_ = error_code::kNone;
};

}  // namespace axiora::sim
