// Turns what the links report into log lines: each request with its words, each reply read against
// the request it answers, each port opened, refused or closed. The lines go to every sink attached
// (the log window's ring, the trace); with none attached nothing is formatted.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "serial/comm_log.h"
#include "interfaces/link_observer.h"
#include "interfaces/serial_port.h"

namespace axiora {

class TrafficRecorder final : public LinkObserver {
  public:
    // Times are counted from `startMs`, a tick of the links' clock.
    explicit TrafficRecorder(std::uint32_t startMs) : startMs_(startMs) {}

    // Operation commands are named by `names` as well as by their code.
    void setCommandNamer(CommandNamer names) { commandNamer_ = std::move(names); }
    void addSink(LogSink& sink);
    void removeSink(LogSink& sink);
    bool hasSinks() const { return !sinks_.empty(); }

    void portOpened(std::string_view deviceName, OpenFailure failure, std::uint32_t atMs) override;
    void portClosed(std::string_view deviceName, std::uint32_t atMs) override;
    void requestWritten(std::span<const std::uint8_t> bytes, bool written, std::uint32_t atMs) override;
    void replyRead(const ReplyReport& report) override;

  private:
    void send(const LogLine& line);
    std::uint32_t since(std::uint32_t atMs) const { return atMs - startMs_; }

    std::uint32_t startMs_;
    std::vector<LogSink*> sinks_;
    std::optional<RequestMeaning> lastRequest_;
    CommandNamer commandNamer_;
};

}  // namespace axiora
