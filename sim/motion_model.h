// One axis of the simulated module: a motion model that is plausible rather than physical. Its
// kinematics (ramps, travel, software limits) are AxisMotion's; this class decides what the axis does
// with them, and time passes only through step(ms). Its definitions are spread by concern:
// motion_model.cpp (time, stop, status and the commands that move nothing), step_sequencer.cpp (auto
// start's run of position steps and linear interpolation), manual_moves.cpp (origin return, jog,
// inching and Return To Position).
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
// - A command that does not fit the state sets a module error code (module_errors.h); the code stays
//   until Reset or the next command that starts a motion.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/axis_motion.h"
#include "sim/axis_settings.h"
#include "sim/module_errors.h"
#include "sim/module_memory.h"
#include "sim/status_encoder.h"

namespace axiora::sim {

class AxisModel {
  public:
    AxisModel(Axis axis, ModuleMemory& memory, bool originSet, bool inhibited);

    Axis axis() const { return axis_; }
    bool busy() const { return activity_ != Activity::Idle; }
    std::int32_t position() const { return motion_.position(); }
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

    AxisSettings settings() const { return readAxisSettings(memory_, axis_); }

    bool refuseWhenBusy();
    bool refuseMotion();
    void beginMove(const Move& move, Operation operation);
    void runMoveMs();
    void moveDone();
    void dwellDone();
    void finish();
    // The step sequencer's part of a move's end.
    void stepMoveDone();
    void startStep(int number, bool keepSpeed);
    void continueRun();
    double commandedSpeed() const;
    // Origin return's part of a move's and a dwell's end.
    void originMoveDone();
    void originDwellDone();

    Axis axis_;
    ModuleMemory& memory_;
    AxisSettings settings_;
    AxisMotion motion_;

    Activity activity_ = Activity::Idle;
    Operation operation_ = Operation::None;
    OriginPhase originPhase_ = OriginPhase::High;
    std::uint32_t timerMs_ = 0;  // dwell or backlash time left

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
