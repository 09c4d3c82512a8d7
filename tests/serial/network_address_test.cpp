// Which names are device server addresses, what they say, and how a device becomes part of a file name.
#include "serial/network_address.h"

#include <gtest/gtest.h>

#include <string>

namespace axiora {
namespace {

// Gives device names to the address parser, to the check for network devices and to the file tag
// maker. Looking like a network address and being a valid one are separate answers: a malformed
// address is still a network device but parses to nothing, while a local name is neither. The
// fields of a case are compared only when an address is expected, so rejected cases carry mere
// fillers.
struct AddressCase {
    const char* device;
    bool parsed;
    NetworkProtocol protocol;
    const char* host;
    int port;
};

class NetworkAddressCases : public ::testing::TestWithParam<AddressCase> {};

TEST_P(NetworkAddressCases, ParsesOnlyWellFormedAddresses) {
    const AddressCase& c = GetParam();
    const std::optional<NetworkAddress> address = parseNetworkAddress(c.device);
    ASSERT_EQ(address.has_value(), c.parsed) << c.device;
    EXPECT_TRUE(isNetworkDevice(c.device)) << "an address, well-formed or not, never opens a local device";
    if (address) {
        EXPECT_EQ(address->protocol, c.protocol);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
    }
}

// The accepted cases show that the scheme may be in capitals, that one closing slash is allowed
// and that the brackets around an IPv6 host are removed. The brackets keep the colons of ::1 apart
// from the one before the port. Ports run from 1 to 65535.
INSTANTIATE_TEST_SUITE_P(
    Devices, NetworkAddressCases,
    ::testing::Values(
        AddressCase{"rfc2217://127.0.0.1:4001", true, NetworkProtocol::Rfc2217, "127.0.0.1", 4001},
        AddressCase{"TCP://cabinet-3.plant:65535", true, NetworkProtocol::RawTcp, "cabinet-3.plant", 65535},
        AddressCase{"rfc2217://[::1]:7000", true, NetworkProtocol::Rfc2217, "::1", 7000},
        AddressCase{"tcp://host:4001/", true, NetworkProtocol::RawTcp, "host", 4001},
        AddressCase{"rfc2217://host", false, {}, "", 0},        // no port
        AddressCase{"rfc2217://host:", false, {}, "", 0},       // empty port
        AddressCase{"rfc2217://:4001", false, {}, "", 0},       // no host
        AddressCase{"tcp://host:0", false, {}, "", 0},          // port 0
        AddressCase{"tcp://host:65536", false, {}, "", 0},      // past the range
        AddressCase{"tcp://host:40a1", false, {}, "", 0},       // letters in the port
        AddressCase{"tcp://host:123456789", false, {}, "", 0},  // would wrap
        AddressCase{"tcp://ho st:4001", false, {}, "", 0}, AddressCase{"tcp://[::1:4001", false, {}, "", 0},
        AddressCase{"telnet://host:23", false, {}, "", 0}));  // another scheme

TEST(NetworkAddressTest, LocalDevicesAreNoAddresses) {
    // The last two hold :// but have an empty scheme or a blank in it, so they do not count as
    // network devices.
    for (const char* device : {"/dev/ttyUSB0", "COM3", "/dev/pts/4", "", "://x", "a b://c"}) {
        EXPECT_FALSE(isNetworkDevice(device)) << device;
        EXPECT_FALSE(parseNetworkAddress(device)) << device;
    }
}

TEST(NetworkAddressTest, FileTagsHoldNoFolderAndTellDevicesApart) {
    EXPECT_EQ(deviceFileTag("rfc2217://10.0.0.7:4001"), "rfc2217-10.0.0.7-4001");
    EXPECT_EQ(deviceFileTag("tcp://10.0.0.7:4001"), "tcp-10.0.0.7-4001");
    EXPECT_EQ(deviceFileTag("/dev/ttyUSB0"), "dev-ttyUSB0");
    // A run of unfit characters becomes a single dash: the six between rfc2217 and 1 give one, and
    // the bracket and colon after the 1 give another.
    EXPECT_EQ(deviceFileTag("rfc2217://[::1]:7000"), "rfc2217-1-7000");
    // Nothing that climbs out of the folder, hides the file or is empty.
    EXPECT_EQ(deviceFileTag("../../etc"), "etc");
    // Nothing usable is left of this name, so a fixed word stands in for it.
    EXPECT_EQ(deviceFileTag("/"), "device");
    // These check only what a file name must not contain, not the exact tag. Reading the first
    // character needs a tag that is not empty.
    for (const char* device : {"tcp://a/../b:1", "..", "a\\b"}) {
        const std::string tag = deviceFileTag(device);
        EXPECT_EQ(tag.find('/'), std::string::npos) << device;
        EXPECT_EQ(tag.find('\\'), std::string::npos) << device;
        EXPECT_NE(tag.front(), '.') << device;
    }
}

}  // namespace
}  // namespace axiora
