// A serial port for tests whose received bytes arrive at chosen moments of a VirtualClock, and which
// records everything written to it. Nothing runs in real time.
//
//   VirtualClock clock;
//   ScriptedPort port(clock);                 // or: ScriptedPortFactory ports(clock); ports.line()
//   port.answer(bytesOf("\x06" "0102\x04"));  // the reply to the next write, at once
//   port.answer({{0, {ACK}}, {30, data}});    // the reply to the write after it, in two pieces
//   port.after(20, {ACK});                    // 20 ms after the last write made so far
//   port.at(1500, {NAK});                     // at moment 1500 of clock.nowMs()
//   port.trickle(0, 10, frame);               // one byte of `frame` every 10 ms from moment 0
//   ...run the code under test...
//   port.writes();                            // every accepted write, in order
//
// Time. Moments are on the clock's nowMs() line (0 at the clock's construction, never wraps).
// readByte(wait) takes the earliest scripted event due by now + wait: the clock moves to that
// event's moment (or stays, if it was already due) and the event is consumed. When none is due by
// then, the clock moves on by `wait` and the result is Expired. An event due exactly when the wait
// ends is taken. Events scheduled for the same moment come in the order they were scripted.
// Events stay scripted whether or not the port is open.
//
// Replies. CSerialLink::Write drops whatever has already arrived when it writes a request (it cannot
// answer that request), so script a reply relative to its write: answer() before the exchange, or
// after() once the write was made. Bytes scripted with at() for a moment before the write are dropped
// like a late reply; bytes due at the write's own moment too.
//
// Faults. setOpenFails, setWriteFails and setReadFails make every open, write or byte request fail
// outright; setWriteDurationMs makes a write take that long (a write longer than the caller's wait
// fails once the wait has passed); emptyAt and failReadAt script one byte request that completes
// without a byte, or fails, at a chosen moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/serial_port.h"
#include "support/virtual_clock.h"

namespace axiora::test {

using Bytes = std::vector<std::uint8_t>;

// The characters of `text` as bytes ("\x06" "12\x04" gives 06 31 32 04).
Bytes bytesOf(std::string_view text);

class ScriptedPort final : public SerialPort {
  public:
    // One piece of an answer: `bytes` arrive together `delayMs` after the write they answer.
    struct Chunk {
        std::uint32_t delayMs = 0;
        Bytes bytes;
    };

    enum class CallKind { Open, Close, DiscardTransmit, Write, WriteRefused };
    // One call made on the port, at virtual moment atMs. `bytes` is the data of a write.
    struct Call {
        CallKind kind;
        std::uint64_t atMs;
        Bytes bytes;
    };

    explicit ScriptedPort(VirtualClock& clock);

    // ---- What arrives on the line -----------------------------------------------------------
    // All of `bytes` arrive at moment `momentMs`.
    void at(std::uint64_t momentMs, const Bytes& bytes);
    // All of `bytes` arrive `delayMs` after the last accepted write, or after now if nothing has
    // been written yet.
    void after(std::uint32_t delayMs, const Bytes& bytes);
    // The bytes arrive one by one: the first at `firstMs`, each next one `gapMs` later.
    void trickle(std::uint64_t firstMs, std::uint32_t gapMs, const Bytes& bytes);
    // Scripts the reply to a write still to come: the first call answers the next accepted write,
    // the second call the write after that one, and so on. A write with no answer left gets none.
    void answer(const Bytes& bytes, std::uint32_t delayMs = 0);
    void answer(std::vector<Chunk> chunks);
    // One byte request completes without delivering a byte at `momentMs` (ByteStatus::Empty).
    void emptyAt(std::uint64_t momentMs);
    // One byte request fails outright at `momentMs` (ByteStatus::Failed).
    void failReadAt(std::uint64_t momentMs);
    // Called after each accepted write with its bytes (after its queued answer was scheduled);
    // a responder can script the reply from what was written.
    std::function<void(const Bytes& written)> onWrite;

    // ---- Faults -------------------------------------------------------------------------------
    void setOpenFails(bool fails) { openFails_ = fails; }
    void setWriteFails(bool fails) { writeFails_ = fails; }
    void setReadFails(bool fails) { readFails_ = fails; }
    void setWriteDurationMs(std::uint32_t ms) { writeDurationMs_ = ms; }

    // ---- Records ------------------------------------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    // The data of every accepted write, in order.
    std::vector<Bytes> writes() const;
    int count(CallKind kind) const;
    // The wait of every readByte call, in order.
    const std::vector<std::uint32_t>& readWaits() const { return readWaits_; }
    // The device name and settings of the last successful open.
    const std::string& openedName() const { return openedName_; }
    const LineSettings& openedSettings() const { return openedSettings_; }
    // Scripted bytes not yet taken: all of them, or those already arrived by now.
    std::size_t scriptedBytes() const;
    std::size_t arrivedBytes() const;
    VirtualClock& clock() { return clock_; }

    // ---- SerialPort ---------------------------------------------------------------------------
    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void discardTransmit() override;
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;

  private:
    enum class EventKind { Byte, Empty, Fail };
    struct Event {
        EventKind kind;
        std::uint8_t byte;
    };
    void schedule(std::uint64_t momentMs, EventKind kind, std::uint8_t byte);
    void record(CallKind kind, Bytes bytes = {});

    VirtualClock& clock_;
    std::multimap<std::uint64_t, Event> events_;  // equal moments keep their scripted order
    std::deque<std::vector<Chunk>> answers_;
    std::vector<Call> calls_;
    std::vector<std::uint32_t> readWaits_;
    std::string openedName_;
    LineSettings openedSettings_;
    std::uint64_t lastWriteMs_ = 0;
    bool written_ = false;
    bool open_ = false;
    bool openFails_ = false;
    bool writeFails_ = false;
    bool readFails_ = false;
    std::uint32_t writeDurationMs_ = 0;
};

// Hands out ports onto one scripted line, as the program's factory hands out ports onto one device:
// each link gets its own port object, and only one of them can hold the line open at a time (a second
// open fails, as when another program holds the device). Closing or destroying the holder frees it.
class ScriptedPortFactory final : public SerialPortFactory {
  public:
    explicit ScriptedPortFactory(VirtualClock& clock) : line_(clock) {}
    std::unique_ptr<SerialPort> createPort() override;

    // The line every handed-out port reaches: script it and read its records here.
    ScriptedPort& line() { return line_; }
    int created() const { return created_; }

  private:
    ScriptedPort line_;
    bool held_ = false;
    int created_ = 0;

    friend class ScriptedPortHandle;
};

}  // namespace axiora::test
