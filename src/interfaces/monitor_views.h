// What monitoring writes into the two monitor panes. Each pane shows, for its axis, a title, five
// value fields, the error message and 23 lamps. The windows implement MonitorView; tests record it.
//
// Monitoring writes the fields by name and asks for single lamps to be redrawn. A view draws
// every lamp from the `LampStates::current` flags of its axis (MonitorState::axis(axis).lamps),
// which it reads itself: on a repaint it draws all 23 from the current flags, on redrawLamp only the
// one named. Monitoring calls redrawLamp after it has changed that lamp's flag.
//
// Order of one update (one exchange of the polled axis): Position, Step No., M Code, Speed, Error
// Code, Error Msg., then redrawLamp for each lamp whose flag changed, in lamp index order.
#pragma once

#include <string>

#include "interfaces/axis.h"

namespace axiora {

// The texts of a monitor pane (the same in both panes).
enum class MonitorField {
    Title,
    ErrorMsg,
    StepNo,
    MCode,
    Position,
    ErrorCode,
    Speed,
};

class MonitorView {
  public:
    virtual ~MonitorView() = default;
    // Sets the text of the title, a value field or the error message.
    virtual void setField(MonitorField field, const std::string& text) = 0;
    // Draws lamp `lampIndex` (0..22) at once from its current flag; the other lamps are not touched.
    virtual void redrawLamp(int lampIndex) = 0;
};

// The two panes: X on the left, Y on the right.
struct MonitorViews {
    MonitorView& x;
    MonitorView& y;
    MonitorView& of(Axis axis) const { return axis == Axis::Y ? y : x; }
};

}  // namespace axiora
