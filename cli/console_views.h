// The two monitor panes as the command-line tool keeps them: each exchange's values are collected as
// monitoring writes them, and once the exchange is over the tool takes them as one reading and prints
// it as a line of text or a JSON object:
//
//   X  position -5  step 12  speed 258  M code 7  error 0  Normally operating.  [Busy CW ORG SET]
//   {"axis":"X","position":-5,"step":12,"speed":258,"mcode":7,"error":0,"message":"Normally operating.",
//    "lamps":["Busy","CW","ORG SET"]}
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "monitor/monitor_state.h"
#include "monitor/monitor_views.h"

namespace axiora::cli {

// One exchange of an axis as its pane showed it; the lamps are the labels of the lit ones.
struct MonitorReading {
    char axis = 'X';
    std::string position;
    std::string step;
    std::string speed;
    std::string mCode;
    std::string error;
    std::string message;
    std::vector<std::string> lamps;
};

class ConsoleMonitorView final : public MonitorView {
  public:
    // `lamps` are the flags of the pane's axis (MonitorState::axis(letter).lamps).
    ConsoleMonitorView(char axis, const LampStates& lamps) : axis_(axis), lamps_(lamps) {}

    void setField(MonitorField field, const std::string& text) override;
    void redrawLamp(int) override {}

    // The reading of the last exchange of this axis, once, if one came since the last take. The
    // lamps are read now: take it after the exchange has ended.
    std::optional<MonitorReading> takeReading();

  private:
    char axis_;
    const LampStates& lamps_;
    MonitorReading reading_;
    bool pending_ = false;
};

std::string readingLine(const MonitorReading& reading);
std::string readingJson(const MonitorReading& reading);

}  // namespace axiora::cli
