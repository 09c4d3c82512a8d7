// ser2net, Debian's serial device server, as a benchmark runs it beside itself: one accepter on
// 127.0.0.1 and a free port for each device, Telnet (RFC 2217) or raw TCP, with no delay of small
// packets and no gathering of characters (a reply goes on as it comes off the line).
#pragma once

#include <string>
#include <vector>

#include "line/processes.h"

namespace axiora::bench {

class DeviceServer {
  public:
    // `baud` is the line's setting until a Telnet client sets another (a raw client cannot).
    DeviceServer(const std::vector<std::string>& devices, bool telnet, int baud = 9600);
    ~DeviceServer();
    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // True once every accepter listens.
    bool running() const { return running_; }
    // "rfc2217://127.0.0.1:PORT" or "tcp://127.0.0.1:PORT", one a device.
    const std::vector<std::string>& addresses() const { return addresses_; }

  private:
    ScratchFolder folder_;
    Child child_;
    std::vector<std::string> addresses_;
    bool running_ = false;
};

// The round trip of one byte over a TCP connection on 127.0.0.1 and back, in ms: the median of many.
double loopbackRoundTripMs();

}  // namespace axiora::bench
