// One serial link to the PLC: opens the port with the frame's CommSettings, writes one request and
// collects one reply with one of four readers. Of the received bytes it interprets only ACK, NAK and
// EOT, to find where a reply starts and ends; what a reply means is judged by the reply checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "app/user_messages.h"
#include "serial/clock.h"
#include "serial/comm_settings.h"
#include "serial/serial_port.h"

namespace axiora {

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t EOT = 0x04;
inline constexpr std::uint8_t ENQ = 0x05;
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t NAK = 0x15;

// Reply buffers of the callers hold at least this many bytes.
inline constexpr std::size_t kReplyBufferSize = 512;

// Everything a link needs from outside: where ports come from, the clock, the user's messages.
struct LinkEnvironment {
    SerialPortFactory& ports;
    Clock& clock;
    UserMessages& messages;
};

class CSerialLink {
public:
    CSerialLink(const CommSettings& settings, LinkEnvironment environment);
    ~CSerialLink();
    CSerialLink(const CSerialLink&) = delete;
    CSerialLink& operator=(const CSerialLink&) = delete;

    // Opens "COM" + (port index + 1) with the current settings; an open link is released and
    // opened again. Shows no message.
    bool Open();
    void Close();
    bool IsOpen() const;

    // Discards the transmit queue, then writes all bytes within 3000 ms. Shows no message.
    bool Write(std::span<const std::uint8_t> bytes);

    // The readers store the reply from its first ACK or NAK on into `buffer`, never past its end,
    // and set `count` to the number of bytes stored.
    bool ReadToEot(std::span<std::uint8_t> buffer, std::size_t& count);
    bool ReadAck(std::span<std::uint8_t> buffer, std::size_t& count);
    bool ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count);
    bool ReadCount(std::span<std::uint8_t> buffer, std::size_t& count, std::size_t total);

private:
    const CommSettings& settings_;
    LinkEnvironment environment_;
    std::unique_ptr<SerialPort> port_;
};

}  // namespace axiora
