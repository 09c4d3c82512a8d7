// Recorders of the windows the core drives: a monitor view, the monitor timer and the Online Model
// Set dialog's controls, each keeping the state a window would show and the order of the calls; and
// the log of the panel states the core hands the command panel and the status bar.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/monitor_timer.h"
#include "interfaces/monitor_views.h"
#include "interfaces/online_dialog_controls.h"
#include "records/monitor_state.h"
#include "records/panel_state.h"

namespace axiora {

// A panel state in a failure message: what it sets, by control and pane.
inline void PrintTo(const PanelState& state, std::ostream* out) {
    *out << "{";
    for (std::size_t i = 0; i < kPanelControlCount; ++i) {
        if (state.enabled[i]) {
            *out << " enable " << i << "=" << *state.enabled[i];
        }
        if (state.checked[i]) {
            *out << " check " << i << "=" << *state.checked[i];
        }
        if (state.captions[i]) {
            *out << " caption " << i << "=\"" << text(*state.captions[i]) << "\"";
        }
    }
    if (state.connectionPane) {
        *out << " pane 1=\"" << text(*state.connectionPane) << "\"";
    }
    if (state.promptPane) {
        *out << " pane 0=\"" << text(*state.promptPane) << "\"";
    }
    if (const auto& panes = state.selectionPanes) {
        *out << " panes 2-5=\"" << panes->cpuType << "\" \"" << panes->moduleKind << "\" \""
             << panes->slotOrVersion << "\" \"" << panes->version.value_or("-") << "\""
             << (panes->slotPaneShown ? " slot shown" : "");
    }
    *out << " }";
}

}  // namespace axiora

namespace axiora::test {

// A monitor view: the fields as shown, and every call in order. A lamp redraw records the flag it
// drew from.
class ViewRecorder final : public MonitorView {
  public:
    struct Call {
        bool lamp = false;
        MonitorField field = MonitorField::Title;
        std::string text;
        int lampIndex = -1;
        int lit = 0;
    };

    explicit ViewRecorder(const LampStates& lamps) : lamps_(lamps) {}

    void setField(MonitorField field, const std::string& value) override {
        fields[field] = value;
        calls.push_back({false, field, value, -1, 0});
    }
    void redrawLamp(int lampIndex) override {
        const int lit = lamps_.current[static_cast<std::size_t>(lampIndex)];
        drawn[lampIndex] = lit;
        calls.push_back({true, MonitorField::Title, {}, lampIndex, lit});
    }

    std::string field(MonitorField f) const {
        const auto it = fields.find(f);
        return it == fields.end() ? std::string("<unset>") : it->second;
    }
    // The lamp indexes redrawn, in order.
    std::vector<int> redrawn() const {
        std::vector<int> out;
        for (const Call& call : calls) {
            if (call.lamp) {
                out.push_back(call.lampIndex);
            }
        }
        return out;
    }
    // The fields written, in order.
    std::vector<MonitorField> fieldOrder() const {
        std::vector<MonitorField> out;
        for (const Call& call : calls) {
            if (!call.lamp) {
                out.push_back(call.field);
            }
        }
        return out;
    }
    void clearCalls() { calls.clear(); }

    std::map<MonitorField, std::string> fields;
    std::map<int, int> drawn;  // lamp index -> flag it was last drawn with
    std::vector<Call> calls;

  private:
    const LampStates& lamps_;
};

// The panel states as the core hands them over, in order, and what they add up to.
class PanelStateLog final : public PanelStateSink {
  public:
    void showPanelState(const PanelState& state) override {
        states.push_back(state);
        total.add(state);
    }
    void clear() {
        states.clear();
        total = PanelState{};
    }

    std::vector<PanelState> states;
    PanelState total;
};

class TimerRecorder final : public MonitorTimer {
  public:
    void start() override {
        running = true;
        ++starts;
    }
    void stop() override {
        running = false;
        ++stops;
    }
    bool running = false;
    int starts = 0;
    int stops = 0;
};

// The Online Model Set dialog's controls: enabled states (as the resource starts them: the module
// and slot groups and their buttons disabled), the buttons checked, and what the user picks.
class DialogControlsRecorder final : public OnlineDialogControls {
  public:
    DialogControlsRecorder() {
        enabled[OnlineControl::ModuleGroup] = false;
        enabled[OnlineControl::SlotGroup] = false;
        for (OnlineControl id : online_dialog::kModuleButtons) {
            enabled[id] = false;
        }
        for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
            enabled[online_dialog::slotButton(slot)] = false;
        }
    }
    void enableControl(OnlineControl control, bool on) override { enabled[control] = on; }
    void showIndexes(const OnlineDialogIndexes& indexes) override {
        // A radio group shows no button for an index outside its range.
        shown.plcType = indexes.plcType >= 0 && indexes.plcType < 2 ? indexes.plcType : -1;
        shown.module = indexes.module >= 0 && indexes.module < 4 ? indexes.module : -1;
        shown.slot = indexes.slot >= 0 && indexes.slot < online_dialog::kSlotCount ? indexes.slot : -1;
        ++showCount;
    }
    OnlineDialogIndexes takeIndexes() const override { return shown; }

    bool isEnabled(OnlineControl control) const {
        const auto it = enabled.find(control);
        return it == enabled.end() || it->second;
    }
    // The user clicks a button of a group: its index becomes the checked one.
    void pickPlcType(int index) { shown.plcType = index; }
    void pickModule(int index) { shown.module = index; }
    void pickSlot(int index) { shown.slot = index; }

    std::map<OnlineControl, bool> enabled;
    OnlineDialogIndexes shown;  // what the radio buttons show
    int showCount = 0;
};

}  // namespace axiora::test
