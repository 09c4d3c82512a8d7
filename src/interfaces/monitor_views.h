// What monitoring writes into the two monitor panes. Each pane shows, for its axis, a title, five
// value fields, the error message and 23 lamps. The windows implement MonitorView; tests record it.
//
// Monitoring writes the fields by control id and asks for single lamps to be redrawn. A view draws
// every lamp from the `LampStates::current` flags of its axis (MonitorState::axis(letter).lamps),
// which it reads itself: on a repaint it draws all 23 from the current flags, on redrawLamp only the
// one named. Monitoring calls redrawLamp after it has changed that lamp's flag.
//
// Order of one update (one exchange of the polled axis): Position, Step No., M Code, Speed, Error
// Code, Error Msg., then redrawLamp for each lamp whose flag changed, in lamp index order.
#pragma once

#include <string>

namespace axiora {

// Control ids of the monitor form (the same in both panes).
enum class MonitorField : int {
    Title = 1048,
    ErrorMsg = 1060,
    StepNo = 1350,
    MCode = 1351,
    Position = 1352,
    ErrorCode = 1353,
    Speed = 1354,
};

// Lamp index i (0..22) is the lamp control with id kFirstLampId + i.
inline constexpr int kFirstLampId = 1378;
constexpr int lampControlId(int lampIndex) {
    return kFirstLampId + lampIndex;
}
constexpr int lampIndexOf(int controlId) {
    return controlId - kFirstLampId;
}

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
    MonitorView& of(char axis) const { return axis == 'Y' ? y : x; }
};

}  // namespace axiora
