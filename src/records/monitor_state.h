// The process-wide state of monitoring: which axes are watched, which one is polled next, whether
// monitoring runs, and per axis the lamps, busy flag and jog state of its last decoded status.
#pragma once

#include <array>
#include <cstdint>

#include "interfaces/axis.h"

namespace axiora {

inline constexpr int kLampCount = 23;
inline constexpr std::uint16_t kNoJog = 255;

// Lamp i is lit when flag i is true.
struct LampStates {
    std::array<bool, kLampCount> current{};
    std::array<bool, kLampCount> previous{};
};

// What monitoring knows of one axis from its last decoded status.
struct AxisState {
    LampStates lamps;
    bool busy = false;
    std::uint16_t jogState = kNoJog;  // 0 high CCW, 1 low CCW, 2 low CW, 3 high CW, 255 none
};

// The axes "Mon On" watches, fixed at its press.
enum class MonitoredAxes { X, Y, Both };

struct MonitorState {
    MonitoredAxes monitoredAxes = MonitoredAxes::X;
    Axis polledAxis = Axis::X;
    bool idle = true;     // monitoring does not run
    bool active = false;  // from a start attempt until "Mon Off"
    std::int32_t timeoutCount = 0;
    bool xSelected = false;  // the check boxes "X " and "Y "
    bool ySelected = false;
    Axis commandAxis = Axis::X;
    // One per jog button "<<", "<", ">", ">>"; false while that jog runs on the command axis.
    std::array<bool, 4> jogIdle{true, true, true, true};
    AxisState x;
    AxisState y;
    std::uint8_t lastErrorCode = 0;

    bool anyAxisBusy() const { return x.busy || y.busy; }
    AxisState& axis(Axis axis) { return axis == Axis::Y ? y : x; }
    const AxisState& axis(Axis axis) const { return axis == Axis::Y ? y : x; }
};

}  // namespace axiora
