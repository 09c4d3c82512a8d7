// The client side of a Telnet connection to a serial device server with COM Port Control (RFC 2217):
// the options it asks for and agrees to, the line settings it sets over the connection and the
// server's acknowledgements of them, and the data in both directions with the Telnet escape (a 0xFF
// data byte travels as two). Pure bytes in and out: the socket is the adapter's.
//
// Opening, as this client runs it:
//   client: IAC WILL COM-PORT-OPTION, IAC WILL BINARY, IAC DO BINARY
//   server: IAC DO COM-PORT-OPTION (and its own offers, answered one by one)
//   client: IAC SB COM-PORT-OPTION SET-BAUDRATE b3 b2 b1 b0 IAC SE, then SET-DATASIZE, SET-PARITY,
//           SET-STOPSIZE and SET-CONTROL (no flow control), each a sub-negotiation of its own
//   server: the same sub-negotiations with each code + 100, carrying the values now in force
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "interfaces/serial_port.h"

namespace axiora {

namespace telnet {
inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;
inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kEcho = 1;
inline constexpr std::uint8_t kSuppressGoAhead = 3;
inline constexpr std::uint8_t kComPort = 44;
// COM Port Control commands, client to server; the server answers with the code + 100.
inline constexpr std::uint8_t kSetBaudRate = 1;
inline constexpr std::uint8_t kSetDataSize = 2;
inline constexpr std::uint8_t kSetParity = 3;
inline constexpr std::uint8_t kSetStopSize = 4;
inline constexpr std::uint8_t kSetControl = 5;
inline constexpr std::uint8_t kServerOffset = 100;
}  // namespace telnet

// What the server has said of the settings: each value as it acknowledged it.
struct AcknowledgedSettings {
    std::optional<std::uint32_t> baudRate;
    std::optional<std::uint8_t> dataSize;
    std::optional<std::uint8_t> parity;    // 1 none, 2 odd, 3 even (the option's coding)
    std::optional<std::uint8_t> stopSize;  // 1 one, 2 two
};

class TelnetSession {
  public:
    explicit TelnetSession(const LineSettings& settings);

    // What the client sends first, on a fresh connection.
    std::vector<std::uint8_t> opening();

    // Takes received bytes: the data among them is appended to `data`, and the answers the server's
    // negotiation calls for (the settings once it agrees to COM Port Control) to `answers`.
    void receive(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data,
                 std::vector<std::uint8_t>& answers);

    // `data` as it travels: each 0xFF doubled.
    static void escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

    // The server agreed to COM Port Control, or refused it.
    bool comPortAgreed() const { return comPortAgreed_; }
    bool comPortRefused() const { return comPortRefused_; }
    // Every setting sent has been acknowledged (whatever its value).
    bool settingsAcknowledged() const;
    const AcknowledgedSettings& acknowledged() const { return acknowledged_; }
    // The settings as this client asked for them, in the option's coding.
    const AcknowledgedSettings& requested() const { return requested_; }

  private:
    enum class State { Data, Command, Option, Sub, SubCommand };

    void onOption(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers);
    void onSubNegotiation();
    void appendSettings(std::vector<std::uint8_t>& out) const;

    AcknowledgedSettings requested_;
    AcknowledgedSettings acknowledged_;
    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    std::vector<std::uint8_t> sub_;  // the sub-negotiation being received, unescaped
    bool subOverflow_ = false;
    // Options this side has on (or has offered), and the server's we have asked for or agreed to.
    bool localOn_[256] = {};
    bool remoteOn_[256] = {};
    bool comPortAgreed_ = false;
    bool comPortRefused_ = false;
    bool settingsSent_ = false;
};

}  // namespace axiora
