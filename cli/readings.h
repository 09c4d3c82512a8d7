// The readings of monitoring as the command-line tool takes them: collected as monitoring hands them
// over, and printed as a line of text or a JSON object made from their numbers:
//
//   X  position -5  step 12  speed 258  M code 7  error 0  Normally operating.  [Busy CW ORG SET]
//   {"version":1,"time":0.200,"axis":"X","position":-5,"step":12,"speed":258,"mcode":7,"error":0,
//    "message":"Normally operating.","lamps":["Busy","CW","ORG SET"]}
//
// The monitor panes are not drawn by the tool: monitoring writes into panes that keep nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/monitor_views.h"
#include "monitor/axis_reading.h"

namespace axiora::cli {

class ReadingCollector final : public AxisReadingListener {
  public:
    void onReading(const AxisReading& reading) override { readings_.push_back(reading); }
    // The readings since the last take, in the order of their exchanges.
    std::vector<AxisReading> take();

  private:
    std::vector<AxisReading> readings_;
};

class UndrawnMonitorView final : public MonitorView {
  public:
    void setField(MonitorField, const std::string&) override {}
    void redrawLamp(int) override {}
};

std::string readingLine(const AxisReading& reading);
// `sinceStartMs`: the time of the reading since the first one, as the CSV samples count it.
std::string readingJson(const AxisReading& reading, std::uint32_t sinceStartMs);

}  // namespace axiora::cli
