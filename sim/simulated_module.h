// One positioning module: its memory, its axes (one or two, by its kind) and what its operation
// commands do to them. The module knows nothing of frames; the PLC responder decodes requests into
// the calls below.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "sim/module_memory.h"
#include "sim/motion_model.h"
#include "sim/sim_config.h"
#include "sim/status_encoder.h"

namespace axiora::sim {

// An operation command with its values taken out of either path's parameter text.
struct OperationCommand {
    Axis axis = Axis::X;
    std::string_view code;            // "B4", "A2", ...
    std::uint32_t positionField = 0;  // PRE, TEA: sign-magnitude 24
    int step = 0;                     // SMC, TEA, VLT
    int speed = 0;                    // VLT, VCG
    int ratio = 0;                    // OR
    int amount = 0;                   // INC
    bool backward = false;            // INC, jogs
    bool high = false;                // jogs
};

// The operation command codes.
namespace command_code {
inline constexpr std::string_view kAutoStart = "B4";
inline constexpr std::string_view kInterpolation = "B3";
inline constexpr std::string_view kStop = "A2";
inline constexpr std::string_view kOriginReturn = "B2";
inline constexpr std::string_view kFloatingPointSet = "B0";
inline constexpr std::string_view kReset = "C1";
inline constexpr std::string_view kInhibitRelease = "C4";
inline constexpr std::string_view kReturnToPosition = "B5";
inline constexpr std::string_view kMpgEnable = "B1";
inline constexpr std::string_view kNextMove = "A3";
inline constexpr std::string_view kMCodeOff = "C3";
inline constexpr std::string_view kPreset = "B9";
inline constexpr std::string_view kNextStepSet = "BA";
inline constexpr std::string_view kOverride = "A4";
inline constexpr std::string_view kPositionTeaching = "B8";
inline constexpr std::string_view kSpeedTeaching = "BB";
inline constexpr std::string_view kSpeedChange = "A5";
inline constexpr std::string_view kInching = "B7";
inline constexpr std::string_view kJogStart = "B6";
inline constexpr std::string_view kJogStop = "A6";
}  // namespace command_code

// Whether the module knows the code.
bool knownCommand(std::string_view code);
// How many characters the direct data phase of a command holds (0: the command has none).
std::size_t directDataPhaseLength(std::string_view code);

class SimulatedModule {
  public:
    explicit SimulatedModule(const SimConfig& config);

    const ModuleKind& kind() const { return kind_; }
    ModuleMemory& memory() { return memory_; }
    const ModuleMemory& memory() const { return memory_; }
    // The model of an axis, or nullptr when the module does not drive it.
    AxisModel* axis(Axis axis);
    const AxisModel* axis(Axis axis) const;
    bool anyAxisBusy() const;

    void step(std::uint32_t ms);
    StatusBytes status(Axis axis, Path path) const;
    // Runs a command; the axis must exist (the responder refuses the others).
    void execute(const OperationCommand& command);

  private:
    void interpolate();

    ModuleKind kind_;
    ModuleMemory memory_;
    std::unique_ptr<AxisModel> x_;
    std::unique_ptr<AxisModel> y_;
};

}  // namespace axiora::sim
