/*
 * Models one positioning module as the PLC responder drives it: time steps move its axes, status
 * reads encode an axis's state, and a decoded command becomes a call on an axis model. Commands
 * return no result; a refusal found at this level is set as an error on an axis. Two lookups tell
 * the responder, before a command runs, whether its code is known and whether data must follow its
 * header.
 */
#include "sim/simulated_module.h"

#include <array>
#include <cmath>
#include <utility>

namespace axiora::sim {
namespace {

// Commands whose direct header is followed by a data phase, with its length in characters.
constexpr std::array<std::pair<std::string_view, std::size_t>, 7> kDataPhases{{
    {command_code::kPreset, 8},
    {command_code::kNextStepSet, 3},
    {command_code::kPositionTeaching, 11},
    {command_code::kSpeedTeaching, 7},
    {command_code::kSpeedChange, 4},
    {command_code::kInching, 3},
    {command_code::kJogStart, 3},
}};

// execute() has a branch for each of these; a code listed here without one would be acknowledged
// and do nothing. The array size must match the list, since a missing entry would be an empty view
// and make an empty code known.
constexpr std::array<std::string_view, 20> kKnownCodes{
    command_code::kAutoStart,      command_code::kInterpolation,    command_code::kStop,
    command_code::kOriginReturn,   command_code::kFloatingPointSet, command_code::kReset,
    command_code::kInhibitRelease, command_code::kReturnToPosition, command_code::kMpgEnable,
    command_code::kNextMove,       command_code::kMCodeOff,         command_code::kPreset,
    command_code::kNextStepSet,    command_code::kOverride,         command_code::kPositionTeaching,
    command_code::kSpeedTeaching,  command_code::kSpeedChange,      command_code::kInching,
    command_code::kJogStart,       command_code::kJogStop,
};

}  // namespace

bool knownCommand(std::string_view code) {
    for (std::string_view known : kKnownCodes) {
        if (known == code) {
            return true;
        }
    }
    return false;
}

// An unknown code gives 0 as well, so callers test knownCommand first.
std::size_t directDataPhaseLength(std::string_view code) {
    for (const auto& [known, length] : kDataPhases) {
        if (known == code) {
            return length;
        }
    }
    return 0;
}

// The sample program is loaded before the axis models are built on the memory. y_ stays null on a
// one-axis module, and that null is how other code sees that the axis is absent.
SimulatedModule::SimulatedModule(const SimConfig& config) : kind_(config.module) {
    if (config.sampleData) {
        memory_.loadSampleProgram();
    }
    x_ = std::make_unique<AxisModel>(Axis::X, memory_, config.originSet, config.outputsInhibited);
    if (kind_.axes > 1) {
        y_ = std::make_unique<AxisModel>(Axis::Y, memory_, config.originSet, config.outputsInhibited);
    }
}

AxisModel* SimulatedModule::axis(Axis axis) {
    return axis == Axis::X ? x_.get() : y_.get();
}

const AxisModel* SimulatedModule::axis(Axis axis) const {
    return axis == Axis::X ? x_.get() : y_.get();
}

bool SimulatedModule::anyAxisBusy() const {
    return (x_ && x_->busy()) || (y_ && y_->busy());
}

// The constructor makes x_ in all cases, so y_ alone needs a test.
void SimulatedModule::step(std::uint32_t ms) {
    x_->step(ms);
    if (y_) {
        y_->step(ms);
    }
}

StatusBytes SimulatedModule::status(Axis axis, Path path) const {
    const AxisModel* model = this->axis(axis);
    // An absent axis gives default bytes, not an error; a reader that must refuse it checks axis()
    // first, as cpuRead does.
    if (model == nullptr) {
        return StatusBytes{};
    }
    return encodeStatus(model->status(kind_.m90Px2), path);
}

void SimulatedModule::execute(const OperationCommand& command) {
    AxisModel* target = axis(command.axis);
    if (target == nullptr) {
        return;
    }
    AxisModel& a = *target;
    // Needed for inching, which is told whether the other axis moves. It is null on a one-axis
    // module, which counts as not busy.
    const AxisModel* other = axis(otherAxis(command.axis));
    const std::string_view code = command.code;
    namespace cc = command_code;
    if (code == cc::kAutoStart) {
        a.autoStart();
    } else if (code == cc::kInterpolation) {
        if (command.axis != Axis::X) {
            a.setError(error_code::kInterpolationMode);
        } else {
            interpolate();
        }
    } else if (code == cc::kStop) {
        a.stop();
    } else if (code == cc::kOriginReturn) {
        a.originReturn();
    } else if (code == cc::kFloatingPointSet) {
        a.floatingPointSet();
    } else if (code == cc::kReset) {
        a.reset();
    } else if (code == cc::kInhibitRelease) {
        a.releaseInhibit();
    } else if (code == cc::kReturnToPosition) {
        a.returnToPosition();
    } else if (code == cc::kMpgEnable) {
        // The one-axis TA40 module has no manual pulse generator input.
        a.enableMpg(!(kind_.first == '4' && kind_.second == '1'));
    } else if (code == cc::kNextMove) {
        a.nextMove();
    } else if (code == cc::kMCodeOff) {
        a.mCodeOff();
    } else if (code == cc::kPreset) {
        a.preset(command.positionField);
    } else if (code == cc::kNextStepSet) {
        a.setNextStep(command.step);
    } else if (code == cc::kOverride) {
        a.overrideSpeed(command.ratio);
    } else if (code == cc::kPositionTeaching) {
        a.teachPosition(command.step, command.positionField);
    } else if (code == cc::kSpeedTeaching) {
        a.teachSpeed(command.step, command.speed);
    } else if (code == cc::kSpeedChange) {
        a.changeSpeed(command.speed);
    } else if (code == cc::kInching) {
        a.inch(command.amount, command.backward, other != nullptr && other->busy());
    } else if (code == cc::kJogStart) {
        a.startJog(command.high, command.backward);
    } else if (code == cc::kJogStop) {
        a.stopJog();
    }
}

// Linear interpolation from the X axis: both axes move to the targets of their current steps and
// arrive together, the path running at the X step's speed.
void SimulatedModule::interpolate() {
    AxisModel& x = *x_;
    if (!y_) {
        x.setError(error_code::kInterpolationOneAxis);
        return;
    }
    AxisModel& y = *y_;
    if (x.busy() || y.busy()) {
        x.setError(error_code::kBusy);
        return;
    }
    // Both plans are made before either axis starts, so an error in one starts neither. X's own
    // error goes ahead of Y's, and both land on X.
    const AxisModel::Plan px = x.planInterpolation();
    const AxisModel::Plan py = y.planInterpolation();
    if (px.error != 0 || py.error != 0) {
        x.setError(px.error != 0 ? px.error : py.error);
        return;
    }
    const double dx = px.target - x.position();
    const double dy = py.target - y.position();
    const double length = std::hypot(dx, dy);
    // With both axes already at their targets the division below would be 0/0; each is started
    // with speed 0 instead.
    if (length == 0.0) {
        x.startInterpolated(px.target, 0.0);
        y.startInterpolated(py.target, 0.0);
        return;
    }
    // Each axis gets its share of the path speed: with dx 300, dy -400 and a step speed of 1000
    // the length is 500, so X runs at 600 and Y at 800. Y's own step speed is not used.
    x.startInterpolated(px.target, px.stepSpeed * std::abs(dx) / length);
    y.startInterpolated(py.target, px.stepSpeed * std::abs(dy) / length);
}

}  // namespace axiora::sim
