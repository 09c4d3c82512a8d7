// The windows the core drives, kept by the command-line tool as plain state: the command panel (its
// edit fields carry the values of a command), the status bar, the monitor timer and the Online Model
// Set dialog's controls (the slot buttons the slot scan enables tell which slots hold a module).
// Nothing of them is drawn; the tool reads back what it needs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/command_panel.h"
#include "app/monitor_timer.h"
#include "app/status_bar.h"
#include "module/online_dialog_controls.h"

namespace axiora::cli {

class ConsolePanel final : public CommandPanel {
  public:
    void enableControl(PanelControl control, bool enabled) override { enabled_[control] = enabled; }
    void setChecked(PanelControl control, bool checked) override;
    bool isChecked(PanelControl control) const override;
    void setCaption(PanelControl control, const std::string& caption) override {
        captions_[control] = caption;
    }
    std::string fieldText(PanelControl control) const override;
    void setFieldText(PanelControl control, const std::string& text) override { fields_[control] = text; }

  private:
    std::map<PanelControl, bool> enabled_;
    std::map<PanelControl, bool> checked_;
    std::map<PanelControl, std::string> captions_;
    std::map<PanelControl, std::string> fields_;
};

class ConsoleStatusBar final : public StatusBar {
  public:
    void setPaneText(StatusPane pane, const std::string& text) override { panes_[pane] = text; }
    void setPaneStyle(StatusPane, PaneStyle, int) override {}

  private:
    std::map<StatusPane, std::string> panes_;
};

// The monitor timer as a flag: the tool's own loop makes the ticks while it runs.
class ConsoleTimer final : public MonitorTimer {
  public:
    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    bool running() const { return running_; }

  private:
    bool running_ = false;
};

class ConsoleDialogControls final : public OnlineDialogControls {
  public:
    void enableControl(int controlId, bool enabled) override;
    void showIndexes(const OnlineDialogIndexes& indexes) override { indexes_ = indexes; }
    OnlineDialogIndexes takeIndexes() const override { return indexes_; }

    // What the tool chooses in place of the user's clicks.
    void setIndexes(const OnlineDialogIndexes& indexes) { indexes_ = indexes; }
    const OnlineDialogIndexes& indexes() const { return indexes_; }
    // The slots whose buttons are enabled, in ascending order.
    std::vector<int> enabledSlots() const;

  private:
    std::map<int, bool> enabled_;
    OnlineDialogIndexes indexes_;
};

}  // namespace axiora::cli
