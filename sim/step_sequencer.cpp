// The axis model's run of position steps: auto start, what each step's operation mode and M code make
// of the run, Next Move, the overrides and speed changes of a running step, and linear interpolation.
#include <algorithm>
#include <cmath>

#include "data/sign_magnitude.h"
#include "sim/motion_model.h"

namespace axiora::sim {
namespace {

// Mode 2 has no constant because no branch singles it out: it passes the range check, positions,
// dwells, and goes on to the next step unless the step ends the run.
constexpr int kModeSingle = 0;
constexpr int kModeRepeat = 1;
constexpr int kModeCont = 3;
constexpr int kModeConst = 4;
constexpr int kModeConstPosition = 5;
constexpr int kModeLast = 5;

// With puts the M code out as the step starts, After once its move has ended. Under None neither
// happens, and an M code still on does not hold up the run.
constexpr int kMCodeWith = 0;
constexpr int kMCodeAfter = 1;
constexpr int kMCodeNone = 2;

// In units of 10 ms, so the longest dwell is 9990 ms.
constexpr int kLargestDwell = 999;

// Steps of these modes run without a target to stop at, so they skip the soft limit check and wait
// for Next Move.
bool isConstMode(int mode) {
    return mode == kModeConst || mode == kModeConstPosition;
}

}  // namespace

// A speed change replaces the step's own speed, and the override then scales the result. With a
// changed speed of 200 and a ratio of 15 this gives 300; a ratio of 10 leaves it as it is.
double AxisModel::commandedSpeed() const {
    double speed = speedChange_.value_or(motion_.move().speed);
    if (motion_.move().honoursOverride) {
        speed = speed * overrideRatio_ / 10.0;
    }
    return speed;
}

// An M code still on blocks a new run until mCodeOff clears it. The run's state is reset only
// after every check here has passed.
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
    // Back to 100 % once per run: startStep leaves the ratio alone, so an override lasts across
    // the steps that follow.
    overrideRatio_ = 10;
    repeating_ = false;
    // A repeat step jumps back to this step.
    runFirstStep_ = stepNumber_;
    startStep(stepNumber_, false);
}

// Starts step `number` of an auto run; `keepSpeed` carries the speed on from a step run through.
void AxisModel::startStep(int number, bool keepSpeed) {
    // Read afresh for each step, then kept in settings_ so that the end of the step is judged by
    // the same parameters as its start.
    settings_ = settings();
    // A refusal ends the whole run, also when it strikes at a later step. All refusals come before
    // currentStep_ or the motion is touched.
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
    // An absolute address means nothing until the origin is known; an incremental one only needs
    // the present position.
    if (!st.incremental() && !originSet_) {
        refuse(error_code::kAbsoluteWithoutOrigin);
        return;
    }
    const double speed = pulsesPerMs(memory_.speed(st.speedNumber));
    if (speed <= 0.0 || speed < settings_.bias || speed > settings_.speedLimit) {
        refuse(error_code::kSpeedRange);
        return;
    }
    // Next Move takes this address as the distance still to travel, so zero would leave nothing to
    // position over.
    if (st.mode == kModeConstPosition && address == 0) {
        refuse(error_code::kConstPositionTooSmall);
        return;
    }
    // From position 1200, address 500 leads to 1700 when incremental and to 500 when absolute.
    const double position = motion_.exactPosition();
    const double target = st.incremental() ? position + address : address;
    if (!isConstMode(st.mode) && (target > settings_.upper || target < settings_.lower)) {
        refuse(error_code::kSoftLimit);
        return;
    }

    currentStep_ = st;
    stepNumber_ = number;
    // In a run started at step 3, a repeat step 5 leads back to 3 and any other mode to 6. The
    // result may equal kStepCount, which continueRun turns into the end of the run.
    nextStep_ = st.mode == kModeRepeat ? runFirstStep_ : number + 1;
    repeating_ = repeating_ || st.mode == kModeRepeat;
    if (settings_.mCodeMode == kMCodeWith && st.mCode != 0) {
        mCode_ = st.mCode;
        mCodeOn_ = true;
    }

    Move move;
    move.bounded = !isConstMode(st.mode);
    move.target = target;
    // Here the sign of the address alone gives the direction, even for an absolute step: at
    // position 1000, address 500 runs forward, where the other modes would run backward to 500.
    if (st.mode == kModeConstPosition) {
        move.direction = address >= 0 ? 1 : -1;
    } else {
        move.direction = target >= position ? 1 : -1;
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
            // With a forward move to 1000, a next incremental 500 is run through, but a next
            // absolute 800 turns back and needs a stop. An equal target counts as forward above,
            // hence the separate test.
            move.passThrough = nextTarget != target && nextDirection == move.direction;
        }
    }
    constRunning_ = !move.bounded;
    // A speed change holds only for the step in which it was given.
    speedChange_.reset();
    // Speed can be carried on only in the same direction. The comparison needs the previous move,
    // so it comes before beginMove.
    if (!keepSpeed || move.direction != motion_.move().direction) {
        motion_.standStill();
    }
    beginMove(move, Operation::Auto);
}

// A step's move has ended: put out an "After" M code, then run through to the next step or dwell.
void AxisModel::stepMoveDone() {
    // A requested stop ends the run here: no After M code, no dwell and no next step.
    if (motion_.stopping()) {
        stopPoint_ = motion_.exactPosition();
        decelStop_ = true;
        finish();
        return;
    }
    if (settings_.mCodeMode == kMCodeAfter && currentStep_.mCode != 0) {
        mCode_ = currentStep_.mCode;
        mCodeOn_ = true;
    }
    // A step run through skips its dwell and the wait for M Code OFF, though its After M code has
    // already been put out above.
    if (motion_.move().passThrough) {
        stepNumber_ = nextStep_;
        startStep(nextStep_, true);
        return;
    }
    // A dwell of 25 gives 250 ms; zero goes straight on without entering the Dwell activity.
    timerMs_ = 10U * currentStep_.dwell;
    if (timerMs_ > 0) {
        activity_ = Activity::Dwell;
    } else {
        dwellDone();
    }
}

// After a step of an auto run has dwelt: the next step, a wait for M Code OFF, or the end.
void AxisModel::continueRun() {
    const int mode = currentStep_.mode;
    // A repeat step goes on even if it is marked as ending the run; a single step never does.
    bool goesOn = mode == kModeRepeat || (mode != kModeSingle && !currentStep_.endsRun());
    if (nextStep_ >= kStepCount) {
        goesOn = false;
        nextStep_ = 0;
    }
    // Moved on even when the run ends here, so that the next auto start takes the following step,
    // or step 0 after the last one.
    stepNumber_ = nextStep_;
    if (!goesOn) {
        finish();
        return;
    }
    // The run rests with stepNumber_ already on the next step, which mCodeOff then starts.
    if (mCodeOn_ && settings_.mCodeMode != kMCodeNone) {
        activity_ = Activity::WaitMCode;
        return;
    }
    startStep(stepNumber_, false);
}

// Accepted only while a constant speed step of an auto run has no target yet. It then sets a
// target, stops the run or goes over to the next step at speed.
void AxisModel::nextMove() {
    if (operation_ != Operation::Auto || !constRunning_) {
        errorCode_ = error_code::kInvalidMode;
        return;
    }
    const double position = motion_.exactPosition();
    const int direction = motion_.move().direction;
    if (currentStep_.mode == kModeConstPosition) {
        // From here the step's address is travelled, and the axis positions.
        const std::int32_t distance = std::abs(decodeSignMagnitude24(currentStep_.addressField));
        // Counted from where the axis is now: running backward at 3000 with address -200, it ends
        // at 2800. Clearing constRunning_ makes a second Next Move an error.
        motion_.boundAt(position + direction * static_cast<double>(distance));
        constRunning_ = false;
        return;
    }
    if (currentStep_.endsRun()) {
        motion_.requestStop();
        return;
    }
    const StepData next = memory_.step(axis_, nextStep_);
    // An invalid next step is not judged here; startStep refuses it and ends the run.
    if (next.valid()) {
        const std::int32_t address = decodeSignMagnitude24(next.addressField);
        const double target = next.incremental() ? position + address : address;
        if ((target >= position ? 1 : -1) != direction) {
            // The run cannot turn round at speed: it stops instead.
            errorCode_ = error_code::kNextMoveReversed;
            motion_.requestStop();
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

// The ratio is in tens of percent, 10 % to 150 %. A refused value leaves the ratio in force
// unchanged.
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

void AxisModel::changeSpeed(int speed) {
    if (operation_ != Operation::Auto && operation_ != Operation::Interpolation) {
        errorCode_ = error_code::kOverrideNotRunning;
        return;
    }
    // Negative input is raised to 0 before the unsigned cast, which would otherwise turn it into a
    // huge speed; the test below then refuses it.
    const double value = pulsesPerMs(static_cast<std::uint32_t>(std::max(speed, 0)));
    if (speed < 1 || value < settings_.bias || value > settings_.speedLimit) {
        errorCode_ = error_code::kSpeedRange;
        return;
    }
    speedChange_ = value;
}

// ---- linear interpolation ----------------------------------------------------------------------

AxisModel::Plan AxisModel::planInterpolation() const {
    // Planning changes nothing in the axis: settings stay local, and the outcome, error included,
    // goes back in the plan.
    const AxisSettings s = settings();
    Plan plan;
    const StepData st = memory_.step(axis_, stepNumber_);
    if (!st.valid()) {
        plan.error = error_code::kNoStepData;
        return plan;
    }
    // Interpolation makes one bounded move, so modes that loop or run without a target are
    // refused.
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
    plan.target = st.incremental() ? motion_.exactPosition() + address : address;
    if (plan.target > s.upper || plan.target < s.lower) {
        plan.error = error_code::kSoftLimit;
    }
    return plan;
}

// Repeats none of planInterpolation's checks, so call it only with a plan that has no error. The
// speed comes from the caller, not from the step's own speed number.
void AxisModel::startInterpolated(double target, double speed) {
    settings_ = settings();
    currentStep_ = memory_.step(axis_, stepNumber_);
    errorCode_ = error_code::kNone;
    decelStop_ = false;
    overrideRatio_ = 10;
    // With nothing to travel no operation begins. The step number still advances, but holds at the
    // last step instead of going round to 0.
    if (target == motion_.exactPosition() || speed <= 0.0) {
        motion_.setPosition(target);
        stepNumber_ = std::min(stepNumber_ + 1, kStepCount - 1);
        return;
    }
    Move move;
    move.target = target;
    move.direction = target >= motion_.exactPosition() ? 1 : -1;
    move.speed = speed;
    move.honoursOverride = currentStep_.overrideEnabled();
    motion_.standStill();
    beginMove(move, Operation::Interpolation);
}

}  // namespace axiora::sim
