// The parts of the main window that monitoring and the online selection drive, kept by the
// command-line tool as plain state: the command panel, the status bar and the monitor timer. Nothing
// of them is drawn.
#pragma once

#include <map>
#include <string>

#include "interfaces/command_panel.h"
#include "interfaces/monitor_timer.h"
#include "interfaces/status_bar.h"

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

}  // namespace axiora::cli
