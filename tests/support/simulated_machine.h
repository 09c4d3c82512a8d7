// A machine with serial devices for the search for the module: each device a simulated PLC of its
// own on the virtual clock, or, for a device never plugged, a port that does not open.
//
//   SimulatedMachine machine(clock);
//   machine.plug("/dev/ttyUSB0", config);    // a PLC answering as `config` says
//   findModule({"/dev/ttyUSB0", "/dev/ttyS9"}, machine, clock, progress);
#pragma once

#include <map>
#include <memory>
#include <string>

#include "module/module_search.h"
#include "sim/sim_config.h"
#include "sim/sim_options.h"
#include "sim/simulated_port.h"
#include "support/virtual_clock.h"

namespace axiora::test {

class SimulatedMachine final : public DevicePorts {
  public:
    explicit SimulatedMachine(VirtualClock& clock) : clock_(clock) {}

    sim::SimulatedPortFactory& plug(const std::string& device, const sim::SimConfig& config) {
        auto& ports = devices_[device];
        ports = std::make_unique<sim::SimulatedPortFactory>(config, clock_);
        return *ports;
    }
    std::unique_ptr<SerialPortFactory> portsOn(const std::string& device) override {
        auto& ports = devices_[device];
        if (ports == nullptr) {
            ports = std::make_unique<sim::SimulatedPortFactory>(sim::SimConfig{}, clock_);
            ports->setUnplugged(true);  // the system lists it, but nothing opens
        }
        return std::make_unique<Borrowed>(*ports);
    }

    // An M50-PX2 in slot 0 answering on `paths`.
    static sim::SimConfig answering(sim::AnswerPaths paths) {
        sim::SimConfig config;
        config.paths = paths;
        return config;
    }
    // A PLC that never answers.
    static sim::SimConfig silent() {
        sim::SimConfig config;
        config.faults.push_back(*sim::parseFaultRule("all:no-reply"));
        return config;
    }

  private:
    class Borrowed final : public SerialPortFactory {
      public:
        explicit Borrowed(SerialPortFactory& ports) : ports_(ports) {}
        std::unique_ptr<SerialPort> createPort() override { return ports_.createPort(); }

      private:
        SerialPortFactory& ports_;
    };

    VirtualClock& clock_;
    std::map<std::string, std::unique_ptr<sim::SimulatedPortFactory>> devices_;
};

}  // namespace axiora::test
