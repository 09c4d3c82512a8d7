// The simulated module's axes: what the operation commands do to them over time, what the status
// shows while they do it, and the module error code a command that does not fit the state sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "sim/simulated_module.h"

namespace axiora::sim::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The error codes the program has a text for (every other code shows "Undefined Error!").
bool hasItsOwnText(std::uint8_t code) {
    // Both ends of a pair belong to it: 28 has a text, 29 falls in the gap before 36. The codes
    // are the axis's own, not the lowered ones that the M90-PX2 status shows.
    const std::vector<std::pair<int, int>> ranges{{17, 28},   {36, 40},   {46, 50},  {56, 61},   {66, 70},
                                                  {76, 77},   {86, 89},   {96, 99},  {106, 107}, {115, 119},
                                                  {126, 127}, {136, 138}, {146, 161}};
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

// Drives one simulated module in process: commands go in through execute(), and the tests move
// time on only through step() or run(), so the tests don't depend on real time. The members are
// public because the Misfit cases reach them from lambdas outside the class.
class ModuleTest : public ::testing::Test {
  public:
    // Replaces the whole module, so parameters, step data and speeds have to be set after this
    // call. References got earlier from module() or axis() dangle once the old module is
    // destroyed.
    void make(SimConfig config) {
        config_ = config;
        module_ = std::make_unique<SimulatedModule>(config_);
    }
    // The origin counts as found here, so that absolute starts and position teaching are not
    // refused for its lack. Cases about a missing origin call make() with a plain SimConfig
    // instead.
    void SetUp() override {
        SimConfig config;
        config.originSet = true;
        make(config);
    }

    SimulatedModule& module() { return *module_; }
    // The result is dereferenced without a check, so ask only for an axis that the module kind
    // has.
    AxisModel& axis(Axis target = Axis::X) { return *module_->axis(target); }
    // Built anew on each call, so a value read before a step does not follow the axis. The flag
    // picks the M90-PX2 form, in which error codes and the origin bit differ from what axis()
    // itself reports.
    AxisStatusFields status(Axis target = Axis::X) { return axis(target).status(module_->kind().m90Px2); }

    // Carries the command out without moving time: an error code can be read at once, but motion
    // needs a step() or run() after it. `values` runs last and fills in the fields that this one
    // command uses.
    void command(std::string_view code, Axis target = Axis::X,
                 std::function<void(OperationCommand&)> values = {}) {
        OperationCommand c;
        c.axis = target;
        c.code = code;
        if (values) {
            values(c);
        }
        module_->execute(c);
    }
    void jog(bool high, bool backward, Axis target = Axis::X) {
        command(command_code::kJogStart, target, [&](OperationCommand& c) {
            c.high = high;
            c.backward = backward;
        });
    }
    void preset(std::int32_t position, Axis target = Axis::X) {
        command(command_code::kPreset, target,
                [&](OperationCommand& c) { c.positionField = encodeSignMagnitude24(position); });
    }

    // Reads, changes and writes back the whole parameter block, so fields that `change` leaves
    // alone keep their values. Addresses are stored in sign-magnitude form, so negative ones must
    // go through encodeSignMagnitude24; a small positive one such as 500 is the same either way.
    void parameters(Axis target, const std::function<void(AxisParameters&)>& change) {
        AxisParameters p = module_->memory().parameters(target);
        change(p);
        const ParameterImage image = packParameters(p);
        module_->memory().write(parameterArea(target), 0, image);
    }
    // Writes one ten-byte step record; step 1, for example, takes bytes 10 to 19 of the axis's
    // position area. Speed numbers refer to the values set with speed(), which a step needs before
    // it can start.
    void stepData(Axis target, int number, std::uint8_t flags, std::uint8_t mode, std::int32_t address,
                  std::uint8_t speedNumber, std::uint16_t dwell = 0, std::uint8_t mCode = 0) {
        const std::uint32_t field = encodeSignMagnitude24(address);
        // Values of more than one byte go highest byte first: a dwell of 500 (0x01F4) ends the
        // record as 01 F4.
        const Bytes image{flags,
                          mode,
                          static_cast<std::uint8_t>(field >> 24),
                          static_cast<std::uint8_t>(field >> 16),
                          static_cast<std::uint8_t>(field >> 8),
                          static_cast<std::uint8_t>(field),
                          mCode,
                          speedNumber,
                          static_cast<std::uint8_t>(dwell >> 8),
                          static_cast<std::uint8_t>(dwell)};
        // A failed ASSERT leaves only this helper; the calling test goes on and then runs without
        // the step.
        ASSERT_TRUE(
            module_->memory().write(positionArea(target), 10 * static_cast<std::size_t>(number), image));
    }
    // The unit is 10 pulses per second, so 500 moves an axis 5000 pulses in a second.
    void speed(int number, std::uint16_t value) { module_->memory().teachSpeed(number, value); }

    // Runs `ms` of time in 10 ms slices, calling `watch` after each.
    void run(std::uint32_t ms, const std::function<void()>& watch = {}) {
        // A time that is no multiple of 10 is rounded up: run(15) steps twice, 20 ms in all.
        // `watch` sees only the state at the end of a slice, so anything shorter than that can
        // pass unseen.
        for (std::uint32_t t = 0; t < ms; t += 10) {
            module_->step(10);
            if (watch) {
                watch();
            }
        }
    }

    SimConfig config_;
    std::unique_ptr<SimulatedModule> module_;
};

constexpr std::uint8_t kValid = kStepValid;
// What follows a step depends on its mode byte. Auto stops at the target and then goes on to the
// next step, cont passes the target at speed, and const keeps running until a next move command.
// Single ends the run in the tests here.
constexpr std::uint8_t kModeSingle = 0;
constexpr std::uint8_t kModeAuto = 2;
constexpr std::uint8_t kModeCont = 3;
constexpr std::uint8_t kModeConst = 4;

TEST_F(ModuleTest, JogRampsToItsSpeedRunsAndDeceleratesOnItsStop) {
    jog(true, false);
    // One slice of 100 ms is short enough to catch the axis still on its ramp; the 1500 ms after
    // it must bring it to full speed.
    module().step(100);
    EXPECT_TRUE(status().busy);
    EXPECT_TRUE(status().accelerating);
    EXPECT_TRUE(status().jogHigh);
    EXPECT_FALSE(status().ccw);
    run(1500);
    EXPECT_TRUE(status().constantSpeed);
    EXPECT_EQ(status().speed, 500) << "the high jog speed of the defaults";
    const std::int32_t before = status().position;
    run(1000);
    EXPECT_NEAR(status().position - before, 5000, 1) << "500 x10 pps for one second";

    command(command_code::kJogStop);
    module().step(100);
    EXPECT_TRUE(status().decelerating);
    EXPECT_TRUE(status().busy);
    run(1100);
    EXPECT_FALSE(status().busy);
    EXPECT_EQ(status().speed, 0);
    EXPECT_FALSE(status().jogHigh);
    // Once busy has dropped the position must stay put, which another 500 ms without a command
    // shows.
    const std::int32_t stopped = status().position;
    run(500);
    EXPECT_EQ(status().position, stopped);

    jog(false, true);
    run(200);
    EXPECT_TRUE(status().jogLow);
    EXPECT_TRUE(status().ccw);
}

TEST_F(ModuleTest, AutoStartRunsTheValidStepsWithTheirSpeedsAndDwells) {
    SimConfig config;
    config.originSet = true;
    config.sampleData = true;  // X: 50000 (auto), -30000 (auto), 0 (single, end)
    make(config);
    command(command_code::kAutoStart);
    std::int32_t highest = 0;
    std::int32_t lowest = 0;
    bool dwelt = false;
    bool accelerated = false;
    bool decelerated = false;
    std::uint16_t fastest = 0;
    // Dwells and ramps come and go during the run, so each is latched when seen in any slice. The
    // run covers 50000 + 80000 + 30000 pulses; at the top speed of 30000 pulses a second that
    // alone takes over 5 s, and 20 s leaves room for ramps, dwells and slower steps.
    run(20000, [&] {
        const AxisStatusFields s = status();
        highest = std::max(highest, s.position);
        lowest = std::min(lowest, s.position);
        dwelt = dwelt || s.dwelling;
        accelerated = accelerated || s.accelerating;
        decelerated = decelerated || s.decelerating;
        fastest = std::max(fastest, s.speed);
    });
    // The exact extremes show two things at once: both auto steps reach their targets, and neither
    // overshoots.
    EXPECT_EQ(highest, 50000);
    EXPECT_EQ(lowest, -30000);
    EXPECT_TRUE(dwelt);
    EXPECT_TRUE(accelerated);
    EXPECT_TRUE(decelerated);
    EXPECT_EQ(fastest, 3000) << "the speed of speed number 2";
    EXPECT_FALSE(status().busy);
    EXPECT_EQ(status().position, 0);
    EXPECT_EQ(status().stepNumber, 3) << "the next start runs the step after the last";
    EXPECT_EQ(status().errorCode, 0);
}

TEST_F(ModuleTest, OriginReturnSearchesAndSetsTheOriginAddress) {
    SimConfig config;  // origin not found at power-up
    make(config);
    // Must follow make(), which would discard it. An address other than 0 tells a position that
    // was set by the search from one that was merely left at zero.
    parameters(Axis::X, [](AxisParameters& p) { p.originAddress = encodeSignMagnitude24(-1500); });
    EXPECT_TRUE(status().originBit) << "set while no origin is found";
    command(command_code::kOriginReturn);
    module().step(50);
    EXPECT_TRUE(status().originReturn);
    EXPECT_TRUE(status().ccw) << "the default origin direction is backward";
    run(20000);
    EXPECT_FALSE(status().busy);
    EXPECT_FALSE(status().originReturn);
    EXPECT_EQ(status().position, -1500);
    EXPECT_FALSE(status().originBit);
    EXPECT_TRUE(axis().originSet());
}

TEST_F(ModuleTest, M90Px2ReportsItsCodesSixteenLowerAndItsOriginBitTheOtherWayRound) {
    SimConfig config;
    config.module = *moduleKindNamed("m90-px2");
    make(config);
    EXPECT_FALSE(status().originBit);
    // Sets the origin where the axis stands, with no search. On this kind the bit then goes on,
    // where the other kinds show it on while no origin is found.
    command(command_code::kFloatingPointSet);
    EXPECT_TRUE(status().originBit);
    command(command_code::kNextStepSet, Axis::X, [](OperationCommand& c) { c.step = 300; });
    // The axis keeps the common code and only the status report lowers it, so the two reads differ
    // by 16 on purpose.
    EXPECT_EQ(axis().errorCode(), error_code::kNoStepData);
    EXPECT_EQ(status().errorCode, error_code::kNoStepData - 16);
    command(command_code::kReset);
    // No error stays 0 in the report; the 16 is not taken off it.
    EXPECT_EQ(status().errorCode, 0);
}

// One command, or a short run-up to one, with the error code it has to leave behind. `axis` says
// where the code is looked for; it comes last and has a default, so that only a case about Y has
// to name it.
struct Misfit {
    const char* what;
    std::function<void(ModuleTest&)> act;
    std::uint8_t code;
    Axis axis = Axis::X;
};

class ModuleMisfitTest : public ModuleTest {};

TEST_F(ModuleMisfitTest, ACommandThatDoesNotFitTheStateSetsItsErrorCode) {
    const std::vector<Misfit> cases{
        {"start on a step without data", [](ModuleTest& t) { t.command(command_code::kAutoStart); },
         error_code::kNoStepData},
        {"absolute start without origin",
         [](ModuleTest& t) {
             t.make(SimConfig{});
             // Without kStepIncremental the address is absolute, which is what needs the origin.
             // The speed is set as well, so that a speed of 0 can't be the reason for the refusal.
             t.stepData(Axis::X, 0, kValid, kModeSingle, 100, 1);
             t.speed(1, 100);
             t.command(command_code::kAutoStart);
         },
         error_code::kAbsoluteWithoutOrigin},
        {"speed number with speed 0",
         [](ModuleTest& t) {
             // Speed number 9 is never taught in this case, so it still holds 0.
             t.stepData(Axis::X, 0, kValid, kModeSingle, 100, 9);
             t.command(command_code::kAutoStart);
         },
         error_code::kSpeedRange},
        {"target beyond the soft limit",
         [](ModuleTest& t) {
             t.parameters(Axis::X, [](AxisParameters& p) { p.upperLimit = 500; });
             t.stepData(Axis::X, 0, kValid, kModeSingle, 600, 1);
             t.speed(1, 100);
             t.command(command_code::kAutoStart);
         },
         error_code::kSoftLimit},
        {"override while idle",
         [](ModuleTest& t) {
             // Ratio 5 is a fit value, so only the idle axis can be at fault.
             t.command(command_code::kOverride, Axis::X, [](OperationCommand& c) { c.ratio = 5; });
         },
         error_code::kOverrideNotRunning},
        {"override ratio 16",
         [](ModuleTest& t) {
             // The axis is idle here too, yet the range error is expected: the ratio has to be
             // checked before whether a step is running.
             t.command(command_code::kOverride, Axis::X, [](OperationCommand& c) { c.ratio = 16; });
         },
         error_code::kOverrideRange},
        {"speed change while idle",
         [](ModuleTest& t) {
             t.command(command_code::kSpeedChange, Axis::X, [](OperationCommand& c) { c.speed = 100; });
         },
         error_code::kOverrideNotRunning},
        {"position teaching without origin",
         [](ModuleTest& t) {
             t.make(SimConfig{});
             t.command(command_code::kPositionTeaching, Axis::X, [](OperationCommand& c) { c.step = 3; });
         },
         error_code::kTeachWithoutOrigin},
        {"speed teaching of speed 0",
         [](ModuleTest& t) {
             // The command's speed is left unset, so step 3 would be taught a speed of 0.
             t.command(command_code::kSpeedTeaching, Axis::X, [](OperationCommand& c) { c.step = 3; });
         },
         error_code::kSpeedRange},
        {"inching by 100",
         [](ModuleTest& t) {
             t.command(command_code::kInching, Axis::X, [](OperationCommand& c) { c.amount = 100; });
         },
         error_code::kInchingRange},
        {"inching while the other axis jogs",
         [](ModuleTest& t) {
             // The jog runs on Y, but the refusal is recorded on X, the axis that was told to
             // inch.
             t.jog(true, false, Axis::Y);
             t.command(command_code::kInching, Axis::X, [](OperationCommand& c) { c.amount = 5; });
         },
         error_code::kOtherAxisBusy},
        {"preset beyond the soft limit", [](ModuleTest& t) { t.preset(kMaxAddress + 1); },
         error_code::kPresetRange},
        {"next step 300",
         [](ModuleTest& t) {
             t.command(command_code::kNextStepSet, Axis::X, [](OperationCommand& c) { c.step = 300; });
         },
         error_code::kNoStepData},
        {"start while jogging",
         [](ModuleTest& t) {
             t.jog(false, false);
             t.command(command_code::kAutoStart);
         },
         error_code::kBusy},
        {"next move outside a const run", [](ModuleTest& t) { t.command(command_code::kNextMove); },
         error_code::kInvalidMode},
        {"return to position with no stop point",
         [](ModuleTest& t) { t.command(command_code::kReturnToPosition); }, error_code::kInvalidMode},
        {"stop during a jog",
         [](ModuleTest& t) {
             // A jog has its own stop command, so the general stop is an error while one runs. The
             // 100 ms get the axis moving first.
             t.jog(true, false);
             t.run(100);
             t.command(command_code::kStop);
         },
         error_code::kStopDuringJog},
        {"stop during a dwell",
         [](ModuleTest& t) {
             // The stop must fall inside the dwell: by 1500 ms the move of 10 pulses has to be
             // over and the dwell of 500 still running.
             t.stepData(Axis::X, 0, kValid, kModeSingle, 10, 1, 500);
             t.speed(1, 1000);
             t.command(command_code::kAutoStart);
             t.run(1500);
             t.command(command_code::kStop);
         },
         error_code::kStopDuringDwell},
        {"start with the outputs inhibited",
         [](ModuleTest& t) {
             SimConfig config;
             config.outputsInhibited = true;
             t.make(config);
             t.jog(true, false);
         },
         error_code::kOutputInhibited},
        {"interpolation ordered on Y",
         [](ModuleTest& t) { t.command(command_code::kInterpolation, Axis::Y); },
         error_code::kInterpolationMode, Axis::Y},
        {"next move that reverses a const run",
         [](ModuleTest& t) {
             // Address 1 lies ahead of the start at 0, so the const step runs forward. After a
             // second the axis is well beyond -100, and step 1 would have to turn it round.
             t.speed(1, 500);
             t.stepData(Axis::X, 0, kValid, kModeConst, 1, 1);
             t.stepData(Axis::X, 1, kValid | kStepEnd, kModeSingle, -100, 1);
             t.command(command_code::kAutoStart);
             t.run(1000);
             t.command(command_code::kNextMove);
         },
         error_code::kNextMoveReversed},
        {"interpolation on a one-axis module",
         [](ModuleTest& t) {
             SimConfig config;
             config.module = *moduleKindNamed("m50-px1");
             t.make(config);
             t.command(command_code::kInterpolation);
         },
         error_code::kInterpolationOneAxis},
        {"MPG on the TA40-PX1",
         [](ModuleTest& t) {
             SimConfig config;
             config.module = *moduleKindNamed("ta40-px1");
             t.make(config);
             t.command(command_code::kMpgEnable);
         },
         error_code::kInvalidMode},
    };
    for (const Misfit& c : cases) {
        // All cases share one test body, so the fixture is set up again by hand; otherwise an
        // error or a jog left by one case would spoil the next.
        SetUp();
        c.act(*this);
        EXPECT_EQ(axis(c.axis).errorCode(), c.code) << c.what;
        // Ties each expected code to one the program can explain, so that a case can't settle on a
        // code shown as undefined.
        EXPECT_TRUE(hasItsOwnText(c.code)) << c.what;
    }
}

TEST_F(ModuleTest, ResetClearsTheErrorAndReleaseLiftsTheInhibit) {
    SimConfig config;
    config.outputsInhibited = true;
    make(config);
    EXPECT_TRUE(status().inhibited);
    jog(true, false);
    EXPECT_EQ(status().errorCode, error_code::kOutputInhibited);
    EXPECT_FALSE(status().busy);
    // Reset clears the error but not its cause: the outputs stay inhibited until the release, and
    // only then is the same jog accepted.
    command(command_code::kReset);
    EXPECT_EQ(status().errorCode, 0);
    command(command_code::kInhibitRelease);
    EXPECT_FALSE(status().inhibited);
    jog(true, false);
    run(100);
    EXPECT_TRUE(status().busy);
}

TEST_F(ModuleTest, MCodeHoldsTheRunUntilMCodeOff) {
    parameters(Axis::X, [](AxisParameters& p) { p.mCodeMode = 0; });  // "With": put out at the step's start
    speed(1, 1000);
    stepData(Axis::X, 0, kValid, kModeAuto, 200, 1, 0, 7);
    stepData(Axis::X, 1, kValid | kStepEnd, kModeSingle, 400, 1);
    command(command_code::kAutoStart);
    module().step(10);
    EXPECT_TRUE(status().mCodeOn);
    EXPECT_EQ(status().mCode, 7);
    // Far longer than 200 pulses need, so standing at 200 while still busy can only be the wait
    // for the M code.
    run(3000);
    EXPECT_EQ(status().position, 200) << "held at the end of step 0";
    EXPECT_TRUE(status().busy);
    // The M code goes off at once, without a step; the motion to 400 needs the time that follows.
    command(command_code::kMCodeOff);
    EXPECT_FALSE(status().mCodeOn);
    run(3000);
    EXPECT_EQ(status().position, 400);
    EXPECT_FALSE(status().busy);
}

TEST_F(ModuleTest, ZonesAndSoftwareLimitsFollowTheParameters) {
    EXPECT_FALSE(status().zone1) << "zones left at zero are not set up";
    parameters(Axis::X, [](AxisParameters& p) {
        p.zone2Start = encodeSignMagnitude24(-100);
        p.zone2End = encodeSignMagnitude24(100);
        p.upperLimit = encodeSignMagnitude24(2000);
    });
    // Presets place the axis without a run: -50 lies inside zone 2 (-100 to 100), 150 outside it.
    // The second one also leaves the axis below the limit of 2000, with room to jog up to it.
    preset(-50);
    EXPECT_TRUE(status().zone2);
    EXPECT_FALSE(status().zone1);
    preset(150);
    EXPECT_FALSE(status().zone2);

    jog(true, false);
    run(5000);
    EXPECT_FALSE(status().busy) << "a jog stops at the software limit";
    // Exactly the limit: the jog has to slow down in time to end on it, not stop after passing it.
    EXPECT_EQ(status().position, 2000);
    EXPECT_TRUE(status().upperLimit);
    EXPECT_FALSE(status().lowerLimit);
}

TEST_F(ModuleTest, OverrideAndSpeedChangeActOnTheRunningStep) {
    speed(1, 1000);
    // kStepOverride permits the override on this step. The target is far enough for all three
    // speed checks: even without ramps the axis covers at most 20000 + 30000 + 30000 pulses in the
    // three 2 s runs, short of 100000.
    stepData(Axis::X, 0, kValid | kStepOverride | kStepEnd, kModeSingle, 100000, 1);
    stepData(Axis::X, 1, kValid | kStepEnd, kModeSingle, 200000, 1);
    command(command_code::kAutoStart);
    run(2000);
    EXPECT_EQ(status().speed, 1000);
    // The ratio counts tenths: 1000 x 15 / 10 = 1500. It stays in force over the speed change, so
    // 400 becomes 600.
    command(command_code::kOverride, Axis::X, [](OperationCommand& c) { c.ratio = 15; });
    run(2000);
    EXPECT_EQ(status().speed, 1500);
    command(command_code::kSpeedChange, Axis::X, [](OperationCommand& c) { c.speed = 400; });
    run(2000);
    EXPECT_EQ(status().speed, 600) << "the new speed, still overridden";
    run(60000);
    EXPECT_FALSE(status().busy);

    command(command_code::kAutoStart);  // step 1 forbids the override
    run(500);
    command(command_code::kOverride, Axis::X, [](OperationCommand& c) { c.ratio = 15; });
    EXPECT_EQ(axis().errorCode(), error_code::kOverrideInhibited);
}

TEST_F(ModuleTest, StopKeepsThePointThatReturnToPositionGoesBackTo) {
    speed(1, 1000);
    stepData(Axis::X, 0, kValid | kStepEnd, kModeSingle, 50000, 1);
    command(command_code::kAutoStart);
    // In 2 s at 10000 pulses a second the axis gets no further than 20000, so the stop meets it
    // well short of 50000.
    run(2000);
    command(command_code::kStop);
    run(2000);
    EXPECT_FALSE(status().busy);
    EXPECT_TRUE(status().decelStop);
    const std::int32_t stopPoint = status().position;
    EXPECT_GT(stopPoint, 0);
    EXPECT_LT(stopPoint, 50000);

    // Jogs backward past the stop point so that the return has a real distance to cover.
    jog(true, true);
    run(1500);
    command(command_code::kJogStop);
    run(1500);
    // An ASSERT, because an axis still standing at the stop point would pass the last check
    // without having moved.
    ASSERT_LT(status().position, stopPoint);
    command(command_code::kReturnToPosition);
    run(10000);
    EXPECT_FALSE(status().busy);
    EXPECT_EQ(status().position, stopPoint);
}

TEST_F(ModuleTest, ContinuousStepsRunThroughTheirTargets) {
    speed(1, 1000);
    stepData(Axis::X, 0, kValid, kModeCont, 10000, 1);
    stepData(Axis::X, 1, kValid | kStepEnd, kModeCont, 20000, 1);
    command(command_code::kAutoStart);
    std::uint16_t speedAtFirstTarget = 0;
    run(10000, [&] {
        // At full speed a 10 ms slice covers 100 pulses, so at least one sample falls in this
        // window of 200. The first speed other than 0 is kept; a stop at the target would show up
        // as a lower one.
        if (speedAtFirstTarget == 0 && status().position >= 10000 && status().position < 10200) {
            speedAtFirstTarget = status().speed;
        }
    });
    EXPECT_EQ(speedAtFirstTarget, 1000) << "no stop at step 0's target";
    EXPECT_EQ(status().position, 20000);
    EXPECT_FALSE(status().busy);
}

TEST_F(ModuleTest, AConstRunGoesOnUntilNextMove) {
    speed(1, 500);
    stepData(Axis::X, 0, kValid, kModeConst, 1, 1);
    // At 5000 pulses a second the 5 s const run gets no further than 25000, so 40000 still lies
    // ahead and the next move needs no reversal.
    stepData(Axis::X, 1, kValid | kStepEnd, kModeSingle, 40000, 1);
    command(command_code::kAutoStart);
    run(5000);
    EXPECT_TRUE(status().busy);
    EXPECT_TRUE(status().constantSpeed);
    EXPECT_GT(status().position, 15000);
    command(command_code::kNextMove);
    run(20000);
    EXPECT_FALSE(status().busy);
    EXPECT_EQ(status().position, 40000);
    EXPECT_EQ(status().stepNumber, 2);
}

TEST_F(ModuleTest, InterpolationBringsBothAxesToTheirTargetsTogether) {
    speed(1, 1000);
    // Legs of 30000 and 40000 make a path of 50000. At a path speed of 1000, X gets 3/5 of it,
    // 600, and Y 4/5, 800, so both need the same time.
    stepData(Axis::X, 0, kValid | kStepIncremental | kStepEnd, kModeSingle, 30000, 1);
    stepData(Axis::Y, 0, kValid | kStepIncremental | kStepEnd, kModeSingle, -40000, 1);
    command(command_code::kInterpolation);
    std::uint32_t xDone = 0;
    std::uint32_t yDone = 0;
    std::uint32_t now = 0;
    std::uint16_t fastestY = 0;
    run(10000, [&] {
        now += 10;
        fastestY = std::max(fastestY, status(Axis::Y).speed);
        // Notes the first slice after which the axis is no longer busy. `now` is at least 10 by
        // then, so 0 can stand for not finished.
        if (xDone == 0 && !status(Axis::X).busy) {
            xDone = now;
        }
        if (yDone == 0 && !status(Axis::Y).busy) {
            yDone = now;
        }
    });
    EXPECT_EQ(status(Axis::X).position, 30000);
    EXPECT_EQ(status(Axis::Y).position, -40000);
    EXPECT_EQ(fastestY, 800) << "4/5 of the path speed";
    // Two slices of tolerance, since the end of each axis is only seen to the nearest 10 ms.
    EXPECT_NEAR(static_cast<double>(xDone), static_cast<double>(yDone), 20.0);
    EXPECT_EQ(status(Axis::X).stepNumber, 1);
}

}  // namespace
}  // namespace axiora::sim::test
