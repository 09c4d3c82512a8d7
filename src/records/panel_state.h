// What monitoring and the model selections show on the main window's command panel and status bar at
// one moment, as a value: the controls to enable or disable, to check or uncheck and to caption (by
// name, with text ids), and the texts of the status bar's panes. A state holds only what changes at
// that moment; everything else stays as the window shows it. The window applies each state to its
// widgets (it alone knows their control ids); the command line has neither panel nor status bar and
// lets the states go. The core keeps what it needs of the panel (the axes checked, the command axis)
// in its own records and never reads it back from a window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "interfaces/command_panel.h"
#include "resources/strings.h"

namespace axiora {

// Panes 2 to 5 as "OK" of the Online Model Set fills them.
struct SelectionPanes {
    std::string cpuType;                 // pane 2
    std::string moduleKind;              // pane 3
    std::string slotOrVersion;           // pane 4: the slot via the CPU, else the version
    std::optional<std::string> version;  // pane 5: via the CPU only
    // Via the CPU pane 4 shows the slot: it becomes a normal pane, 60 wide, whose text is drawn.
    bool slotPaneShown = false;

    bool operator==(const SelectionPanes&) const = default;
};

struct PanelState {
    std::array<std::optional<bool>, kPanelControlCount> enabled{};
    // Check boxes "X ", "Y " and radio buttons "X Cmd", "Y Cmd". Showing a state is never a click.
    std::array<std::optional<bool>, kPanelControlCount> checked{};
    // Push buttons: "Mon On" / "Mon Off", the jog buttons.
    std::array<std::optional<TextId>, kPanelControlCount> captions{};
    std::optional<TextId> connectionPane;  // pane 1: "   Connected", "  Disconnected", "   Halted"
    std::optional<TextId> promptPane;      // pane 0: why monitoring halted, or the idle prompt again
    std::optional<SelectionPanes> selectionPanes;

    PanelState& enable(PanelControl control, bool on) {
        enabled[index(control)] = on;
        return *this;
    }
    PanelState& check(PanelControl control, bool on) {
        checked[index(control)] = on;
        return *this;
    }
    PanelState& caption(PanelControl control, TextId text) {
        captions[index(control)] = text;
        return *this;
    }
    std::optional<bool> enabledOf(PanelControl control) const { return enabled[index(control)]; }
    std::optional<bool> checkedOf(PanelControl control) const { return checked[index(control)]; }
    std::optional<TextId> captionOf(PanelControl control) const { return captions[index(control)]; }

    // A later state shown over this one: what the later one sets replaces what this one set.
    void add(const PanelState& later) {
        for (std::size_t i = 0; i < kPanelControlCount; ++i) {
            enabled[i] = later.enabled[i] ? later.enabled[i] : enabled[i];
            checked[i] = later.checked[i] ? later.checked[i] : checked[i];
            captions[i] = later.captions[i] ? later.captions[i] : captions[i];
        }
        connectionPane = later.connectionPane ? later.connectionPane : connectionPane;
        promptPane = later.promptPane ? later.promptPane : promptPane;
        selectionPanes = later.selectionPanes ? later.selectionPanes : selectionPanes;
    }
    bool empty() const { return *this == PanelState{}; }

    bool operator==(const PanelState&) const = default;

  private:
    static std::size_t index(PanelControl control) { return static_cast<std::size_t>(control); }
};

// Where the core hands its panel states: the window's command panel and status bar.
class PanelStateSink {
  public:
    virtual ~PanelStateSink() = default;
    virtual void showPanelState(const PanelState& state) = 0;
};

}  // namespace axiora
