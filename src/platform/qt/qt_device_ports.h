// The ports of one system device for the tries of the module search: the real serial port opened on
// that device, watched by the program's observer (the communication log) when there is one.
#pragma once

#include <memory>
#include <string>

#include "module/module_search.h"

namespace axiora {

class QtDevicePorts final : public DevicePorts {
  public:
    explicit QtDevicePorts(LinkObserver* observer = nullptr) : observer_(observer) {}
    std::unique_ptr<SerialPortFactory> portsOn(const std::string& device) override;

  private:
    LinkObserver* observer_;
};

}  // namespace axiora
