// What halted monitoring looks like: still on (idle flag 0, active, "Mon Off", the axis check boxes
// disabled), its timer stopped, and the window saying so rather than showing the last values as
// current: the connection pane "   Halted", the cause in the prompt pane, every value field and lamp
// cleared. `shown` is what the panel states handed over add up to.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "interfaces/command_panel.h"
#include "interfaces/monitor_views.h"
#include "records/panel_state.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "support/ui_recorders.h"

namespace axiora::test {

inline void expectHalted(const SharedRecords& records, const PanelState& shown, const TimerRecorder& timer,
                         const ViewRecorder& xView, const ViewRecorder& yView, TextId cause) {
    EXPECT_FALSE(records.monitor.idle);
    EXPECT_TRUE(records.monitor.active);
    EXPECT_EQ(shown.captionOf(PanelControl::MonButton), TextId::MonOff);
    EXPECT_EQ(shown.enabledOf(PanelControl::XCheck), false);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(shown.connectionPane, TextId::StatusHalted);
    EXPECT_EQ(shown.promptPane, cause);
    for (const ViewRecorder* view : {&xView, &yView}) {
        for (MonitorField field : {MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                   MonitorField::Speed, MonitorField::ErrorCode}) {
            EXPECT_EQ(view->field(field), " ");
        }
        EXPECT_EQ(view->field(MonitorField::ErrorMsg), "");
    }
    EXPECT_EQ(records.monitor.x.lamps.current, (std::array<bool, kLampCount>{}));
    EXPECT_EQ(records.monitor.y.lamps.current, (std::array<bool, kLampCount>{}));
}

}  // namespace axiora::test
