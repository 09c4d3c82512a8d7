// One serial link to the PLC: opens the port with the frame's CommSettings, writes one request and
// collects one reply with one of four readers. Of the received bytes it interprets only ACK, NAK and
// EOT, to find where a reply starts and ends; what a reply means is judged by the reply checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "interfaces/user_messages.h"
#include "serial/comm_settings.h"
#include "serial/read_result.h"

namespace axiora {

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t EOT = 0x04;
inline constexpr std::uint8_t ENQ = 0x05;
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t NAK = 0x15;

// Reply buffers of the callers hold at least this many bytes.
inline constexpr std::size_t kReplyBufferSize = 512;

// The waits, limits and end rule of one reader (defined with the readers).
struct ReaderRule;

// Everything a link needs from outside: where ports come from (and who watches them), the clock, and
// the user's messages, where the sequences run on the link show their boxes (the link shows none).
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
    // opened again. Shows no message of its own. Here, in Write and in the readers, a port that
    // names the cause of its failure (a device server's: "the connection was refused") has it shown,
    // once while the link is open; a local port names none.
    bool Open();
    void Close();
    bool IsOpen() const;
    // Why the last Open failed (OpenFailure::None after one that succeeded).
    OpenFailure openFailure() const { return openFailure_; }

    // Discards the transmit queue and the bytes already received (they cannot answer this request),
    // then writes all bytes within 3000 ms. False on a closed link. Shows no message of its own. After a
    // reader failed, the reply it gave up on may still be coming: the line is first left to fall quiet for
    // that reader's first byte wait (at most its overall limit), and what arrives meanwhile is
    // dropped, so that a late reply is not taken as the answer to this request.
    bool Write(std::span<const std::uint8_t> bytes);

    // The readers store the reply from its first ACK or NAK on into `buffer`, never past its end,
    // and set `count` to the number of bytes stored. Bytes before the first ACK or NAK are dropped.
    // Each ends with NoReply when the port fails or a byte wait expires where its rule says so, and
    // with TimedOut once its overall limit has passed without an end (the caller then shows "A
    // time-out error occurred"). Nothing is stored into `buffer` after a reader has returned.

    // Until EOT (included in the count); 1000 ms per byte, 3000 ms in all. Fails when the buffer
    // fills without EOT.
    ReadResult ReadToEot(std::span<std::uint8_t> buffer, std::size_t& count);
    // The same, for a reply whose answer (led by ACK) is `acceptedLength` bytes long, EOT included: once
    // its ACK is in, the port may let the rest gather instead of waking for each byte. EOT still ends
    // the reply wherever it comes; a refusal (NAK, its code, EOT) is read as before.
    ReadResult ReadToEot(std::span<std::uint8_t> buffer, std::size_t& count, std::size_t acceptedLength);
    // The ACK or NAK alone (count 1); 50 ms and then another 50 ms for it, 4000 ms in all. Later
    // bytes of the reply stay queued.
    ReadResult ReadAck(std::span<std::uint8_t> buffer, std::size_t& count);
    // Until 50 ms of silence once a byte is stored, or 130 bytes; 50 + 50 ms for the first byte,
    // 4000 ms in all. Fails when the reply goes on past a buffer smaller than 130 bytes.
    ReadResult ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count);
    // Exactly `total` bytes; 1000 ms per byte, 4000 ms in all. Fails at once when `total` is 0 or
    // larger than the buffer.
    ReadResult ReadCount(std::span<std::uint8_t> buffer, std::size_t& count, std::size_t total);

  private:
    bool writeRequest(std::span<const std::uint8_t> bytes);
    // `acceptedLength` (0: unknown) is how long an answer led by ACK is, for an EOT reply.
    ReadResult readReply(const ReaderRule& rule, std::span<std::uint8_t> buffer, std::size_t& count,
                         std::size_t total, std::size_t acceptedLength = 0);
    ReplyOutcome collectReply(const ReaderRule& rule, std::span<std::uint8_t> buffer, std::size_t& count,
                              std::size_t total, std::size_t acceptedLength, std::size_t& skipped);
    // Drops what arrives until the line has been quiet for settleQuietMs_ since the reader gave up
    // (since `bytesCame` just now, the whole wait), at most settleLimitMs_.
    void settleLine(bool bytesCame);
    // Shows the cause a port gives for its failure (a device server's port names its address and
    // what went wrong), once for each cause while the link is open.
    void reportFault(const SerialPort& port);

    const CommSettings& settings_;
    LinkEnvironment environment_;
    std::unique_ptr<SerialPort> port_;
    LinkObserver* observer_;  // null when nobody watches
    std::string deviceName_;  // of the open port, for the observer
    OpenFailure openFailure_ = OpenFailure::None;
    std::string shownFault_;
    // Set by a reader that failed, for the next Write.
    std::uint32_t settleQuietMs_ = 0;
    std::uint32_t settleLimitMs_ = 0;
    std::uint32_t settleFromTick_ = 0;
};

}  // namespace axiora
