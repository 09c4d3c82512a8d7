// The simulated PLC on a serial line: it takes the bytes the program writes, cuts them into
// requests, lets the PLC answer each, plays the faults that strike it, traces the traffic and says
// when each reply byte reaches the program. It keeps no clock of its own: its owner tells it what
// time it is (in milliseconds on a line that never goes back), and the axes move by that.
//
// In line-rate mode both directions of the line are paced in continuous time, as on a UART: each
// byte the program writes takes one character time to cross after the one before it, a request is
// taken once its last byte has crossed, its reply starts a turnaround later (and not before the
// previous reply is through), and each reply byte arrives one character time after the one before.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "interfaces/serial_port.h"
#include "sim/fault_injector.h"
#include "sim/request_parser.h"
#include "sim/sim_config.h"
#include "sim/simulated_plc.h"
#include "sim/trace.h"

namespace axiora::sim {

struct TimedByte {
    double atMs;  // when the byte has arrived at the program's end of the line
    std::uint8_t byte;
};

class Simulator {
  public:
    explicit Simulator(const SimConfig& config);

    // Lets the axes move up to `nowMs`; an earlier moment changes nothing.
    void advanceTo(std::uint64_t nowMs);
    std::uint64_t nowMs() const { return nowMs_; }

    // Takes bytes the program put on a line with these settings at `nowMs` and gives the reply bytes
    // they draw, with their arrival moments, in order.
    std::vector<TimedByte> receive(std::span<const std::uint8_t> bytes, double nowMs,
                                   const LineSettings& line);

    // When every byte received so far has crossed the line to the PLC: the moment a UART's write of
    // them is done. Without line-rate pacing bytes cross at once.
    double inboundFreeAtMs() const { return inboundFreeAtMs_; }
    // How long one character takes on a line with these settings in line-rate mode (0 when bytes
    // are not paced).
    double characterMs(const LineSettings& line) const;

    void setTrace(TraceSink sink) { trace_ = std::move(sink); }
    SimulatedPlc& plc() { return plc_; }
    FaultInjector& faults() { return faults_; }
    // Requests taken so far (the number of the last one).
    std::uint64_t requestCount() const { return requestCount_; }

  private:
    void respondTo(const Request& request, double arrivedMs, const LineSettings& line,
                   std::vector<TimedByte>& out);
    void traceLine(const std::string& line);

    SimConfig config_;
    SimulatedPlc plc_;
    RequestParser parser_;
    FaultInjector faults_;
    TraceSink trace_;
    std::uint64_t nowMs_ = 0;
    double inboundFreeAtMs_ = 0;   // when the last byte from the program so far has crossed
    double outboundFreeAtMs_ = 0;  // when the last reply byte so far is through
    std::uint64_t requestCount_ = 0;
};

}  // namespace axiora::sim
