// The serial port of a device server across the network, on Qt Network's TCP socket:
// "rfc2217://HOST:PORT" sets the line settings over the connection (Telnet with COM Port Control)
// and escapes the data; "tcp://HOST:PORT" carries raw bytes at the server's own settings. To the link
// it behaves like a local port: the same bounded waits, a byte that comes late stays queued, a
// connection that goes away fails the read. Every wait blocks the calling thread for at most its
// time; nothing needs an event loop, so a port can live on any thread (it is made and used on one).
#pragma once

#include <QTcpSocket>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/serial_port.h"
#include "serial/network_address.h"
#include "serial/telnet_session.h"

namespace axiora {

class NetworkSerialPort final : public SerialPort {
  public:
    // How long a connection and the Telnet negotiation may take.
    static constexpr std::uint32_t kConnectWaitMs = 3000;
    static constexpr std::uint32_t kNegotiationWaitMs = 2000;

    NetworkSerialPort() = default;
    ~NetworkSerialPort() override;
    NetworkSerialPort(const NetworkSerialPort&) = delete;
    NetworkSerialPort& operator=(const NetworkSerialPort&) = delete;

    // `deviceName` is the address itself.
    bool open(const std::string& deviceName, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return socket_ != nullptr; }
    OpenFailure openFailure() const override { return failure_; }
    // What was written has left with the socket: there is no queue of the port's own to drop.
    void discardTransmit() override {}
    bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) override;
    ByteResult readByte(std::uint32_t waitMs) override;
    std::string faultText() const override;

  private:
    using Clock = std::chrono::steady_clock;

    bool connectTo(const NetworkAddress& address);
    bool negotiate();
    // Takes what the socket has received within `waitMs` into the queue; false once the connection
    // has gone and nothing of it is left to take (fault_ then says why).
    bool take(int waitMs);
    void decode(const QByteArray& bytes);
    bool send(const std::vector<std::uint8_t>& bytes, Clock::time_point deadline);
    void fail(std::string text);
    void noteText(std::uint8_t byte);
    std::string closedText() const;
    void drop();

    std::string url_;
    std::unique_ptr<QTcpSocket> socket_;
    std::optional<TelnetSession> telnet_;
    OpenFailure failure_ = OpenFailure::None;
    std::string fault_;
    int baudRate_ = 0;
    std::chrono::nanoseconds character_{0};  // one character on the device server's line
    bool anyReceived_ = false;
    bool expired_ = false;
    // Received data not yet read: the receive queue.
    std::vector<std::uint8_t> received_;
    std::size_t head_ = 0;
    // The last printable text received (a server that turns a client away says why).
    std::string text_;
};

}  // namespace axiora
