// The main window's monitor timer as the command-line tool keeps it: a flag, since the tool's own
// loop makes the ticks while it runs.
#pragma once

#include "interfaces/monitor_timer.h"

namespace axiora::cli {

class ConsoleTimer final : public MonitorTimer {
  public:
    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    bool running() const { return running_; }

  private:
    bool running_ = false;
};

}  // namespace axiora::cli
