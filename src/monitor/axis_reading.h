// One status exchange of an axis as values: what the module reported (position, step, speed, M code,
// error code) and what the program makes of it (the error text, the 23 lamps, the busy flag and the
// jog under way). Monitoring hands every reading to the presenter of the monitor panes and to a
// listener of its own (the command-line tool prints it); words are made only by the presenters.
#pragma once

#include <array>
#include <cstdint>

#include "interfaces/axis.h"
#include "monitor/lamps.h"
#include "monitor/status_decode.h"
#include "records/model_selection.h"
#include "records/monitor_state.h"

namespace axiora {

struct AxisReading {
    Axis axis = Axis::X;
    std::int32_t position = 0;  // pulses
    std::uint16_t step = 0;
    std::uint16_t speed = 0;  // x10pps
    std::uint8_t mCode = 0;
    std::uint8_t errorCode = 0;          // as the module reported it
    std::uint8_t adjustedErrorCode = 0;  // moved up by 16 for an M90-PX2 (see errorTextIndex)
    int errorTextIndex = 0;              // 0..63
    LampSet lamps{};
    bool busy = false;
    std::uint16_t jogState = kNoJog;  // the jog running on the axis, kNoJog for none

    bool lampLit(LampIndex lamp) const { return lamps[static_cast<std::size_t>(lamp)]; }
    bool operator==(const AxisReading&) const = default;
};

// The reading of the decoded status of `axis` on `path`; `m90Px2` is whether the module is an
// M90-PX2 (ModelSelection::m90Px2).
AxisReading readAxisStatus(Axis axis, const AxisStatus& status, AccessPath path, bool m90Px2);

// Takes the reading into what monitoring keeps of its axis: the lamp flags (the current ones become
// the previous), the busy flag and the jog state.
void storeReading(const AxisReading& reading, AxisState& state);

// The lamps, busy flag and jog state of the status stored as storeReading stores them. `m90Px2` is
// whether the M90-PX2 mark of the model selection is set.
void decodeLamps(const AxisStatus& status, bool m90Px2, AxisState& axis);

// Who is told of every reading monitoring takes.
class AxisReadingListener {
  public:
    virtual ~AxisReadingListener() = default;
    virtual void onReading(const AxisReading& reading) = 0;
};

}  // namespace axiora
