// The simulated PLC behind the core's serial-port interface, in the same process: what a link
// writes goes to the simulator, and its reply bytes arrive at the moments it gives them, on the
// clock the link times its readers with (the virtual clock in tests, the system clock in the
// program). A wait for a byte that is not due yet lets that much time pass on the clock.
//
//   SimulatedPortFactory ports(config, clock);
//   CSerialLink link(settings, {ports, clock, messages});   // every Open gets a port onto it
//   ports.simulator().faults().add(rule);
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "sim/sim_config.h"
#include "sim/simulator.h"

namespace axiora::sim {

class SimulatedPortFactory;

class SimulatedPort final : public SerialPort {
  public:
    explicit SimulatedPort(SimulatedPortFactory& line);
    ~SimulatedPort() override;
    SimulatedPort(const SimulatedPort&) = delete;
    SimulatedPort& operator=(const SimulatedPort&) = delete;

    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    OpenFailure openFailure() const override { return failure_; }
    void discardTransmit() override {}
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;

  private:
    SimulatedPortFactory& line_;
    LineSettings settings_;
    std::deque<TimedByte> received_;
    bool open_ = false;
    OpenFailure failure_ = OpenFailure::None;
};

// Owns the simulator and hands out ports onto it. Like a device, the line can be held by one port at
// a time: a second open fails until the first is closed.
class SimulatedPortFactory final : public SerialPortFactory {
  public:
    SimulatedPortFactory(const SimConfig& config, Clock& clock);

    std::unique_ptr<SerialPort> createPort() override;

    Simulator& simulator() { return simulator_; }
    Clock& clock() { return clock_; }
    // Milliseconds since the factory was made, on a line that never wraps.
    std::uint64_t nowMs();

    // Only this device name opens (empty: any name does).
    void setDeviceName(std::string name) { deviceName_ = std::move(name); }
    // The adapter is unplugged: every open fails.
    void setUnplugged(bool unplugged) { unplugged_ = unplugged; }

  private:
    friend class SimulatedPort;

    Simulator simulator_;
    Clock& clock_;
    std::uint32_t lastTick_;
    std::uint64_t elapsedMs_ = 0;
    std::string deviceName_;
    bool unplugged_ = false;
    bool held_ = false;
};

}  // namespace axiora::sim
