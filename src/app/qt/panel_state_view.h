// The main window's command panel and status bar as the panel states of monitoring and the model
// selections reach them: each state is shown on both at once.
#pragma once

#include "app/qt/command_panel_widget.h"
#include "app/qt/status_panes.h"
#include "records/panel_state.h"

namespace axiora {

class PanelStateView final : public PanelStateSink {
  public:
    PanelStateView(CommandPanelWidget& panel, StatusPanes& panes) : panel_(panel), panes_(panes) {}
    void showPanelState(const PanelState& state) override {
        panel_.showState(state);
        panes_.showState(state);
    }

  private:
    CommandPanelWidget& panel_;
    StatusPanes& panes_;
};

}  // namespace axiora
