// The simulated PLC on a serial line: it takes the bytes the program writes, cuts them into
// requests, lets the PLC answer each, plays the faults that strike it, traces the traffic and says
// when each reply byte reaches the program. It keeps no clock of its own: its owner tells it what
// time it is (in milliseconds on a line that never goes back), and the axes move by that.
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
    std::uint64_t atMs;  // when the byte has arrived at the program's end of the line
    std::uint8_t byte;
};

class Simulator {
  public:
    explicit Simulator(const SimConfig& config);

    // Lets the axes move up to `nowMs`; an earlier moment changes nothing.
    void advanceTo(std::uint64_t nowMs);
    std::uint64_t nowMs() const { return nowMs_; }

    // Takes bytes the program wrote at `nowMs` on a line with these settings (they pace the bytes in
    // line-rate mode) and gives the reply bytes they draw, with their arrival moments, in order.
    std::vector<TimedByte> receive(std::span<const std::uint8_t> bytes, std::uint64_t nowMs,
                                   const LineSettings& line);

    // How long `bytes` characters take to cross a line with these settings in line-rate mode (0 when
    // bytes are not paced).
    double crossingMs(std::size_t bytes, const LineSettings& line) const;
    // The requests reach the simulator once they have been sent (a pseudo-terminal hands them over
    // at once, and the program's write does not wait for them to cross a line): in line-rate mode
    // their replies are timed from their arrival, without the request's own crossing.
    void setRequestsArriveSent(bool sent) { requestsArriveSent_ = sent; }

    void setTrace(TraceSink sink) { trace_ = std::move(sink); }
    SimulatedPlc& plc() { return plc_; }
    FaultInjector& faults() { return faults_; }
    // Requests taken so far (the number of the last one).
    std::uint64_t requestCount() const { return requestCount_; }

  private:
    void respondTo(const Request& request, const LineSettings& line, std::vector<TimedByte>& out);
    void traceLine(const std::string& line);

    SimConfig config_;
    SimulatedPlc plc_;
    RequestParser parser_;
    FaultInjector faults_;
    TraceSink trace_;
    std::uint64_t nowMs_ = 0;
    double lineFreeAtMs_ = 0;  // when the last reply byte so far is through
    bool requestsArriveSent_ = false;
    std::uint64_t requestCount_ = 0;
};

}  // namespace axiora::sim
