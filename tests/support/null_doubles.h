// Stand-ins that keep nothing, for the benchmarks, fuzz targets and tests that need a window only to
// be there: a progress owner that draws nothing, message boxes that are only counted, and a serial
// port factory whose ports never open.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "interfaces/progress_owner.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"

namespace axiora::test {

class NullProgress final : public ProgressOwner {
  public:
    void setProgressRange(int, int) override {}
    void setProgressPosition(int) override {}
    void setStatusText(std::string_view) override {}
};

// Counts the boxes that would have been shown.
class CountingMessages final : public UserMessages {
  public:
    void showMessage(const std::string&) override { ++shown; }
    void showError(const std::string&, const std::string&) override { ++shown; }
    int shown = 0;
};

class NoPorts final : public SerialPortFactory {
  public:
    std::unique_ptr<SerialPort> createPort() override { return nullptr; }
};

}  // namespace axiora::test
