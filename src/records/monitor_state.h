// The process-wide state of monitoring: which axes are watched, which one is polled next, whether
// monitoring runs, and per axis the lamps, busy flag and jog state of its last decoded status.
#pragma once

#include <array>
#include <cstdint>

namespace axiora {

inline constexpr int kLampCount = 23;
inline constexpr std::uint16_t kNoJog = 255;

struct LampStates {
    std::array<std::int32_t, kLampCount> current{};
    std::array<std::int32_t, kLampCount> previous{};
};

// What monitoring knows of one axis from its last decoded status.
struct AxisState {
    LampStates lamps;
    std::uint8_t busy = 0;
    std::uint16_t jogState = kNoJog;  // 0 high CCW, 1 low CCW, 2 low CW, 3 high CW, 255 none
};

struct MonitorState {
    char monitoredAxes = 'X';  // 'X', 'Y' or 'Z' (both), fixed at "Mon On"
    char polledAxis = 'X';
    std::int32_t idle = 1;    // 1 = not running
    std::uint8_t active = 0;  // 1 from a start attempt until "Mon Off"
    std::int32_t timeoutCount = 0;
    std::int32_t xSelected = 0;
    std::int32_t ySelected = 0;
    char commandAxis = 'X';
    // One per jog button "<<", "<", ">", ">>"; 0 = that jog runs on the command axis.
    std::array<std::int32_t, 4> jogIdle{1, 1, 1, 1};
    AxisState x;
    AxisState y;
    std::uint8_t lastErrorCode = 0;

    bool anyAxisBusy() const { return x.busy == 1 || y.busy == 1; }
    AxisState& axis(char letter) { return letter == 'Y' ? y : x; }
    const AxisState& axis(char letter) const { return letter == 'Y' ? y : x; }
};

}  // namespace axiora
