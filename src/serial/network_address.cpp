#include "serial/network_address.h"

#include <algorithm>
#include <cctype>

namespace axiora {
namespace {

constexpr std::string_view kSchemeEnd = "://";

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The casts matter: tolower is undefined for a negative char other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::uint16_t> portNumber(std::string_view digits) {
    // Five digits at most keep the value at 99999 or below, so the sum cannot overflow before the
    // range check. Signs and blanks are refused; leading zeros pass, so "04001" is 4001.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool validHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
    });
}

}  // namespace

bool isNetworkDevice(std::string_view device) {
    const std::size_t end = device.find(kSchemeEnd);
    // An empty scheme needs its own test, since all_of is true for an empty range.
    if (end == std::string_view::npos || end == 0) {
        return false;
    }
    const std::string_view scheme = device.substr(0, end);
    return std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::optional<NetworkAddress> parseNetworkAddress(std::string_view device) {
    if (!isNetworkDevice(device)) {
        return std::nullopt;
    }
    const std::size_t schemeEnd = device.find(kSchemeEnd);
    NetworkAddress address;
    const std::string_view scheme = device.substr(0, schemeEnd);
    if (equalsIgnoringCase(scheme, "rfc2217")) {
        address.protocol = NetworkProtocol::Rfc2217;
    } else if (equalsIgnoringCase(scheme, "tcp")) {
        address.protocol = NetworkProtocol::RawTcp;
    } else {
        return std::nullopt;
    }
    std::string_view rest = device.substr(schemeEnd + kSchemeEnd.size());
    // One slash is dropped; a second one stays in the port and makes portNumber refuse it.
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);  // "tcp://host:4001/" as a browser would write it
    }
    std::string_view host;
    std::string_view port;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // In "[::1]:4001" the bracket closes at 4, so the host is the three characters from 1 and
        // the port starts at 6. The size test comes before the character after the bracket is
        // read.
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 2);
        // Only the characters are checked, not whether they form a valid IPv6 address.
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
            })) {
            return std::nullopt;
        }
    } else {
        // An IPv6 address without brackets fails here: "::1:4001" splits into "::1" and "4001",
        // and validHostName refuses the colons.
        const std::size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (!validHostName(host)) {
            return std::nullopt;
        }
    }
    const std::optional<std::uint16_t> number = portNumber(port);
    if (!number) {
        return std::nullopt;
    }
    address.host = std::string(host);
    address.port = *number;
    return address;
}

// Different devices can share a tag: "a:b" and "a/b" both become "a-b". Separators at the front
// add nothing, because a dash is only put after a kept character.
std::string deviceFileTag(std::string_view device) {
    std::string tag;
    for (const char c : device) {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
        if (kept) {
            tag += c;
        } else if (!tag.empty() && tag.back() != '-') {
            tag += '-';  // a run of separators ("://", "/", ":") becomes one dash
        }
    }
    // A name made only of dots and separators is emptied here and ends as "device".
    while (!tag.empty() && (tag.back() == '-' || tag.back() == '.')) {
        tag.pop_back();
    }
    while (!tag.empty() && (tag.front() == '.' || tag.front() == '-')) {
        tag.erase(0, 1);  // no hidden file, no "..", no name taken for an option
    }
    return tag.empty() ? std::string("device") : tag;
}

}  // namespace axiora
