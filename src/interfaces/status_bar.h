// The main window's status bar as the core writes it: six panes, addressed by index. Pane 1 shows
// the connection state (monitoring), panes 2 to 5 the model selection.
#pragma once

#include <string>

namespace axiora {

enum class StatusPane : int {
    Prompt = 0,         // stretches, no borders: menu prompts
    Connection = 1,     // width 90: "   Connected" / "  Disconnected"
    CpuType = 2,        // width 60
    ModuleKind = 3,     // width 60
    SlotOrVersion = 4,  // width 60, starts disabled (its text is not drawn)
    Version = 5,        // width 50, starts disabled
};

enum class PaneStyle {
    Normal,     // sunken border, text drawn
    NoBorders,  // text drawn, no border
    Disabled,   // border drawn, text not drawn
};

class StatusBar {
  public:
    virtual ~StatusBar() = default;
    virtual void setPaneText(StatusPane pane, const std::string& text) = 0;
    // Switches a pane's style and sets its width in pixels.
    virtual void setPaneStyle(StatusPane pane, PaneStyle style, int width) = 0;
};

}  // namespace axiora
