// Serves the simulated PLC on a pseudo-terminal: any serial program can open the terminal's device
// and talk to it as to a PLC on a serial port. Replies are written when their bytes are due, each
// byte at its own moment; in line-rate mode the line settings a program sets on the terminal pace
// both directions (a request is taken once its last byte would have crossed the line).
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <string>

#include "sim/sim_config.h"
#include "sim/simulator.h"

namespace axiora::sim {

class PtyServer {
  public:
    explicit PtyServer(const SimConfig& config);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal; false with the reason in `error`.
    bool open(std::string& error);
    const std::string& devicePath() const { return devicePath_; }

    // Serves until `stop` becomes non-zero (a signal handler sets it) or "quit" is read from the
    // console. With `console`, commands are read from standard input.
    int run(const volatile std::sig_atomic_t& stop, bool console);

    Simulator& simulator() { return simulator_; }

  private:
    // Milliseconds since the server started, to the nanosecond.
    double nowMs() const;
    LineSettings lineSettings() const;
    void takeRequests(double now);
    void sendDue(double now);
    // Handles one console line; false when it asks to quit.
    bool consoleCommand(const std::string& line);
    // How late the reply bytes were written, for the trace: a measure of the line's own precision.
    void traceLateness();

    SimConfig config_;
    Simulator simulator_;
    int master_ = -1;
    int slave_ = -1;  // held open so the terminal stays usable between the programs that open it
    std::string devicePath_;
    std::deque<TimedByte> outgoing_;
    std::uint64_t startNs_ = 0;
    std::uint64_t sentBytes_ = 0;
    double latestMs_ = 0;
    double totalLateMs_ = 0;
};

}  // namespace axiora::sim
