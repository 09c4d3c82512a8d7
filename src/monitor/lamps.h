// The 23 status lamps of an axis and what lights each, the busy flag and the jog state, all decoded
// from the status flags of one reading. Lamp i is lamp i of the monitor views, in the order
// of their controls.
#pragma once

#include <array>
#include <cstdint>

#include "monitor/status_decode.h"
#include "records/monitor_state.h"
#include "resources/strings.h"

namespace axiora {

enum class LampIndex : int {
    Accel,
    Equal,
    Decel,
    Busy,
    Cw,
    Ccw,
    Dwelling,
    JogHigh,
    JogLow,
    EmgStop,
    DecelStop,
    OrgRtn,
    OrgSet,
    OrgComp,
    Zone1,
    Zone2,
    Zone3,
    Inhibit,
    Rept,
    Backlash,
    Ulmt,
    Llmt,
    MCodeOn,
};

// Which status bit lights a lamp: the lamp is lit when bit `bit` of status byte `byte` equals
// `litWhenSet` (CW is lit by a clear direction bit).
struct LampBit {
    LampIndex lamp;
    std::uint8_t byte;
    std::uint8_t bit;
    bool litWhenSet;
    TextId label;
};

// In lamp order. ORG SET is lit by a clear origin flag, but by a set one for an M90-PX2 module
// (decodeLamps turns it round).
// clang-format off
inline constexpr std::array<LampBit, kLampCount> kLampBits{{
    // lamp                   byte bit lit when set  label
    {LampIndex::Accel,         0,  3,  true,  TextId::LampLabelAccel},
    {LampIndex::Equal,         0,  2,  true,  TextId::LampLabelEqual},
    {LampIndex::Decel,         0,  1,  true,  TextId::LampLabelDecel},
    {LampIndex::Busy,         16,  3,  true,  TextId::LampLabelBusy},
    {LampIndex::Cw,            2,  1,  false, TextId::LampLabelCw},
    {LampIndex::Ccw,           2,  1,  true,  TextId::LampLabelCcw},
    {LampIndex::Dwelling,      0,  0,  true,  TextId::LampLabelDwelling},
    {LampIndex::JogHigh,       1,  7,  true,  TextId::LampLabelJogHigh},
    {LampIndex::JogLow,        1,  6,  true,  TextId::LampLabelJogLow},
    {LampIndex::EmgStop,       1,  2,  true,  TextId::LampLabelEmgStop},
    {LampIndex::DecelStop,     3,  5,  true,  TextId::LampLabelDecelStop},
    {LampIndex::OrgRtn,        0,  5,  true,  TextId::LampLabelOrgRtn},
    {LampIndex::OrgSet,       16,  6,  false, TextId::LampLabelOrgSet},
    {LampIndex::OrgComp,       3,  1,  true,  TextId::LampLabelOrgComp},
    {LampIndex::Zone1,         2,  2,  true,  TextId::LampLabelZone1},
    {LampIndex::Zone2,         2,  3,  true,  TextId::LampLabelZone2},
    {LampIndex::Zone3,         2,  4,  true,  TextId::LampLabelZone3},
    {LampIndex::Inhibit,       1,  3,  true,  TextId::LampLabelInhibit},
    {LampIndex::Rept,          2,  5,  true,  TextId::LampLabelRept},
    {LampIndex::Backlash,      3,  1,  true,  TextId::LampLabelBacklash},
    {LampIndex::Ulmt,          1,  0,  true,  TextId::LampLabelUlmt},
    {LampIndex::Llmt,          1,  1,  true,  TextId::LampLabelLlmt},
    {LampIndex::MCodeOn,       2,  7,  true,  TextId::LampLabelMCodeOn},
}};
// clang-format on

// Jog states.
inline constexpr std::uint16_t kJogHighBackward = 0;
inline constexpr std::uint16_t kJogLowBackward = 1;
inline constexpr std::uint16_t kJogLowForward = 2;
inline constexpr std::uint16_t kJogHighForward = 3;

// Lamp i is LampIndex i; true when lit.
using LampSet = std::array<bool, kLampCount>;

// The lamps the status lights; `m90Px2` is whether the M90-PX2 mark of the model selection is set.
LampSet litLamps(const AxisStatus& status, bool m90Px2);
// The busy flag of the status (byte 16 bit 3).
bool busyOf(const AxisStatus& status);

// High speed wins when both jog bits are set; the direction bit (byte 2 bit 1) set means CCW.
std::uint16_t jogStateOf(const AxisStatus& status);

}  // namespace axiora
