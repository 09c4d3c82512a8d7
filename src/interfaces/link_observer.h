// What a link tells whoever watches the line: each port it opens or closes, each request it writes
// and each reply its readers stored or gave up on, with the moment of its clock. The communication
// log and the trace listen here; the link works the same with nobody listening.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace axiora {

enum class OpenFailure : std::uint8_t;

// The reader that collected a reply.
enum class ReaderKind : std::uint8_t {
    ToEot,  // until EOT
    Ack,    // the ACK or NAK alone
    Block,  // until the line falls silent
    Count,  // a fixed number of bytes
};

// How a reader ended.
enum class ReplyOutcome : std::uint8_t {
    Complete,    // the reply was stored up to its end
    Silent,      // not one byte came within the wait for the first one
    CutOff,      // the reply stopped: a later byte did not come within its wait
    TimedOut,    // the overall limit passed without a complete reply
    TooLong,     // the reply ran on past the buffer without its end
    PortFailed,  // a byte request failed outright (device gone, port closed)
};

struct ReplyReport {
    ReaderKind reader = ReaderKind::ToEot;
    ReplyOutcome outcome = ReplyOutcome::Complete;
    std::span<const std::uint8_t> bytes;  // what was stored, from the first ACK or NAK on
    std::uint32_t waitedMs = 0;           // the wait that expired (Silent, CutOff) or the limit (TimedOut)
    std::size_t skipped = 0;              // bytes dropped before the first ACK or NAK
    std::uint32_t atMs = 0;
};

class LinkObserver {
  public:
    virtual ~LinkObserver() = default;
    // `failure` is OpenFailure::None when the port opened.
    virtual void portOpened(std::string_view deviceName, OpenFailure failure, std::uint32_t atMs) = 0;
    virtual void portClosed(std::string_view deviceName, std::uint32_t atMs) = 0;
    virtual void requestWritten(std::span<const std::uint8_t> bytes, bool written, std::uint32_t atMs) = 0;
    virtual void replyRead(const ReplyReport& report) = 0;
};

}  // namespace axiora
