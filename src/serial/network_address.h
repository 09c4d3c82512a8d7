// A serial port reached across the network through a device server: "rfc2217://HOST:PORT" (Telnet
// with COM Port Control, the line settings set over the connection) or "tcp://HOST:PORT" (raw bytes,
// the line settings fixed by the device server). Such an address stands wherever a device does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace axiora {

enum class NetworkProtocol { Rfc2217, RawTcp };

struct NetworkAddress {
    NetworkProtocol protocol = NetworkProtocol::Rfc2217;
    std::string host;  // a name or an address; an IPv6 address without its brackets
    std::uint16_t port = 0;
    bool operator==(const NetworkAddress&) const = default;
};

// Whether `device` is meant as a network address ("scheme://..."), well-formed or not: such a
// name never opens a local device.
bool isNetworkDevice(std::string_view device);

// The address of "rfc2217://HOST:PORT" or "tcp://HOST:PORT" (scheme in any case, HOST a name, an
// IPv4 address or an IPv6 one in brackets, PORT 1..65535); none for anything else.
std::optional<NetworkAddress> parseNetworkAddress(std::string_view device);

// "rfc2217-10.0.0.7-4001" for "rfc2217://10.0.0.7:4001", "dev-ttyUSB0" for "/dev/ttyUSB0": a device
// as a part of a file name, with nothing a file system could take for a folder or refuse.
std::string deviceFileTag(std::string_view device);

}  // namespace axiora
