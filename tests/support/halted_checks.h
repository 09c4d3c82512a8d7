// What halted monitoring looks like to the recorders: still on (idle flag 0, active, "Mon Off", the
// axis check boxes disabled), its timer stopped, and the window saying so rather than showing the last
// values as current: the connection pane "   Halted", the cause in the prompt pane, every value field
// and lamp cleared.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "interfaces/command_panel.h"
#include "interfaces/monitor_views.h"
#include "interfaces/status_bar.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "support/ui_recorders.h"

namespace axiora::test {

inline void expectHalted(const SharedRecords& records, const PanelRecorder& panel,
                         const StatusBarRecorder& statusBar, const TimerRecorder& timer,
                         const ViewRecorder& xView, const ViewRecorder& yView, TextId cause) {
    EXPECT_FALSE(records.monitor.idle);
    EXPECT_TRUE(records.monitor.active);
    EXPECT_EQ(panel.caption(PanelControl::MonButton), "Mon Off");
    EXPECT_FALSE(panel.isEnabled(PanelControl::XCheck));
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(statusBar.text(StatusPane::Connection), std::string(text(TextId::StatusHalted)));
    EXPECT_EQ(statusBar.text(StatusPane::Prompt), std::string(text(cause)));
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
