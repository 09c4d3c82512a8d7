// The device server's port under the link, against a small server of the test's own on 127.0.0.1
// that plays a device server well and badly: the settings negotiated, 0xFF escaped both ways, and
// each fault (refused, unknown host, no negotiation, a setting refused, a second client turned
// away, a reset in the middle of a reply, a server gone silent) failing with its cause named and
// no hang. COM1 is mapped to the address, as the Comm Port dialog keeps it. Real time runs here; no
// test asserts on elapsed time.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interfaces/clock.h"
#include "platform/qt/device_map.h"
#include "platform/qt/network_serial_port.h"
#include "platform/qt/qt_serial_port.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "serial/serial_link.h"
#include "serial/telnet_session.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

using namespace telnet;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// One client's connection, as the server side sees it.
class Peer {
  public:
    explicit Peer(int fd) : fd_(fd) {}

    // Reads until `done` holds of what came, for at most 3 s.
    Bytes readUntil(const std::function<bool(const Bytes&)>& done) {
        for (int i = 0; i < 300 && !done(got_); ++i) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                std::uint8_t chunk[512];
                const ssize_t n = ::read(fd_, chunk, sizeof chunk);
                if (n <= 0) {
                    break;
                }
                got_.insert(got_.end(), chunk, chunk + n);
            }
        }
        return got_;
    }
    Bytes readCount(std::size_t n) {
        return readUntil([n](const Bytes& b) { return b.size() >= n; });
    }
    void clear() { got_.clear(); }
    void send(const Bytes& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Answers the client's opening as a device server does; `baudAck` is the baud rate it then
    // claims (0: the one asked for). Leaves what follows the settings as the data received.
    void negotiate(std::uint32_t baudAck = 0) {
        readUntil([](const Bytes& b) { return contains(b, {kIac, kWill, kComPort}); });
        send({kIac, kDo, kComPort, kIac, kWill, kBinary});
        const Bytes lastSetting{kIac, kSb, kComPort, kSetControl, 1, kIac, kSe};
        const Bytes got = readUntil([&](const Bytes& b) { return contains(b, lastSetting); });
        const Bytes baudSetting{kIac, kSb, kComPort, kSetBaudRate};
        const auto baudAt = std::search(got.begin(), got.end(), baudSetting.begin(), baudSetting.end());
        ASSERT_NE(baudAt, got.end());
        Bytes baud(baudAt + 4, baudAt + 8);
        if (baudAck != 0) {
            baud = {static_cast<std::uint8_t>(baudAck >> 24), static_cast<std::uint8_t>(baudAck >> 16),
                    static_cast<std::uint8_t>(baudAck >> 8), static_cast<std::uint8_t>(baudAck)};
        }
        Bytes acks{kIac, kSb, kComPort, kSetBaudRate + kServerOffset};
        TelnetSession::escape(baud, acks);
        acks.insert(acks.end(), {kIac, kSe, kIac, kSb, kComPort, kSetDataSize + kServerOffset, 8,
                                 kIac, kSe, kIac, kSb, kComPort, kSetParity + kServerOffset,   1,
                                 kIac, kSe, kIac, kSb, kComPort, kSetStopSize + kServerOffset, 1,
                                 kIac, kSe});
        send(acks);
        const auto end = std::search(got.begin(), got.end(), lastSetting.begin(), lastSetting.end());
        got_.assign(end + static_cast<std::ptrdiff_t>(lastSetting.size()), got.end());
    }
    // Closes with a reset (no orderly end): what a crashed server or a pulled cable looks like.
    void reset() {
        linger hard{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }

  private:
    int fd_;
    Bytes got_;
};

// A listening socket on 127.0.0.1 and a free port; the first client is served by `serve` on a
// thread of its own, which ends by the time the test does.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::function<void(Peer&)> serve) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listen_, 4) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback socket";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, serve = std::move(serve)] {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) {
                return;
            }
            Peer peer(::accept(listen_, nullptr, nullptr));
            serve(peer);
            // Held open until the test is done with it, unless the script closed it.
            for (int i = 0; i < 500 && !stop_ && peer.fd() >= 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (peer.fd() >= 0) {
                ::close(peer.fd());
            }
        });
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(listen_);
    }
    std::string url(const char* scheme = "rfc2217") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }

  private:
    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
};

// A port on 127.0.0.1 that nobody listens on.
std::string closedPortUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "rfc2217://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

const Bytes kRequest = bytesOf(
    "\x05\x11"
    "FDAA027F");

class NetworkPortTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "network_serial_port_test";
            static char* argv[] = {name, nullptr};
            app_ = new QCoreApplication(argc, argv);
        }
    }

    // A link on COM1, which the device map points at `url`.
    CSerialLink& linkTo(const std::string& url) {
        DeviceMap devices;
        devices.setDevice(0, QString::fromStdString(url));
        ports_ = std::make_unique<QtSerialPortFactory>(devices);
        settings_.baudIndex = kCpuBaudIndex;
        link_ = std::make_unique<CSerialLink>(settings_, LinkEnvironment{*ports_, clock_, messages_});
        return *link_;
    }

    // Exactly one message, naming the address.
    void expectOneFault(const std::string& url, const std::string& expected) {
        ASSERT_EQ(messages_.texts().size(), 1u) << ::testing::PrintToString(messages_.texts());
        EXPECT_EQ(messages_.texts().front(), expected);
        EXPECT_TRUE(messages_.texts().front().starts_with(url));
    }

    static inline QCoreApplication* app_ = nullptr;
    CommSettings settings_;
    SystemClock clock_;
    test::MessageRecorder messages_;
    std::unique_ptr<QtSerialPortFactory> ports_;
    std::unique_ptr<CSerialLink> link_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kReplyBufferSize);
    std::size_t count_ = 0;
};

TEST_F(NetworkPortTest, SettingsAreNegotiatedAndFfIsEscapedBothWays) {
    Bytes received;
    LoopbackServer server([&](Peer& peer) {
        peer.negotiate();
        // A request with a 0xFF in it arrives doubled; the reply's doubled 0xFF arrives single.
        received = peer.readCount(kRequest.size() + 2);
        peer.send({0x06, 0xFF, 0xFF, 'A', 0x04});
    });
    CSerialLink& link = linkTo(server.url());
    ASSERT_TRUE(link.Open()) << ::testing::PrintToString(messages_.texts());
    Bytes request = kRequest;
    request.insert(request.begin() + 2, 0xFF);
    ASSERT_TRUE(link.Write(request));
    ASSERT_TRUE(link.ReadToEot(buffer_, count_));
    EXPECT_EQ(Bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count_)),
              (Bytes{0x06, 0xFF, 'A', 0x04}));
    Bytes expected = kRequest;
    expected.insert(expected.begin() + 2, {0xFF, 0xFF});
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(NetworkPortTest, RawTcpCarriesBytesAsTheyAre) {
    Bytes received;
    LoopbackServer server([&](Peer& peer) {
        received = peer.readCount(kRequest.size() + 1);
        peer.send({0x06, 0xFF, '1', '2', '3'});
    });
    CSerialLink& link = linkTo(server.url("tcp"));
    ASSERT_TRUE(link.Open()) << ::testing::PrintToString(messages_.texts());
    Bytes request = kRequest;
    request.push_back(0xFF);
    ASSERT_TRUE(link.Write(request));
    ASSERT_TRUE(link.ReadCount(buffer_, count_, 5));
    EXPECT_EQ(Bytes(buffer_.begin(), buffer_.begin() + 5), (Bytes{0x06, 0xFF, '1', '2', '3'}));
    EXPECT_EQ(received, request);
}

TEST_F(NetworkPortTest, ARawPortThatNeverAnswersIsToldToCheckTheServersBaudRate) {
    LoopbackServer server([](Peer& peer) { peer.readCount(kRequest.size()); });
    const std::string url = server.url("tcp");
    CSerialLink& link = linkTo(url);
    ASSERT_TRUE(link.Open()) << ::testing::PrintToString(messages_.texts());
    ASSERT_TRUE(link.Write(kRequest));
    EXPECT_FALSE(link.ReadAck(buffer_, count_));
    expectOneFault(url, fillTexts(TextId::NetRawBaud, {url, "38400"}));
}

// The faults that end at the open: each with its cause, the link closed.
TEST_F(NetworkPortTest, OpenFaultsNameTheAddressAndTheCause) {
    {
        const std::string url = closedPortUrl();
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillText(TextId::NetRefused, url));
        EXPECT_EQ(link_->openFailure(), OpenFailure::NotFound);
        messages_.clear();
    }
    {
        // A name no resolver can know: a label longer than 63 characters is refused before any
        // query leaves the machine.
        const std::string host = std::string(70, 'a') + ".invalid";
        const std::string url = "rfc2217://" + host + ":4001";
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillTexts(TextId::NetUnknownHost, {url, host}));
        messages_.clear();
    }
    {
        const std::string url = "rfc2217://127.0.0.1";
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillText(TextId::NetBadAddress, url));
        messages_.clear();
    }
    {
        LoopbackServer server([](Peer& peer) { peer.readCount(1000); });  // accepts, never negotiates
        const std::string url = server.url();
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillTexts(TextId::NetNoNegotiation,
                                      {url, std::to_string(NetworkSerialPort::kNegotiationWaitMs)}));
        messages_.clear();
    }
    {
        LoopbackServer server([](Peer& peer) { peer.negotiate(9600); });
        const std::string url = server.url();
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillTexts(TextId::NetSettingRefused, {url, "9600 baud", "38400 baud"}));
        messages_.clear();
    }
    {
        LoopbackServer server([](Peer& peer) {
            peer.readCount(3);
            peer.send({kIac, kDont, kComPort});
        });
        const std::string url = server.url();
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillText(TextId::NetNoComPortControl, url));
        messages_.clear();
    }
    {
        // ser2net's words to a second client, after its own offers.
        LoopbackServer server([](Peer& peer) {
            peer.send({kIac, kWill, kSuppressGoAhead, kIac, kDo, kComPort});
            peer.send(bytesOf("Port already in use\r\n"));
            ::shutdown(peer.fd(), SHUT_RDWR);
        });
        const std::string url = server.url();
        EXPECT_FALSE(linkTo(url).Open());
        expectOneFault(url, fillTexts(TextId::NetClosedSaying, {url, "Port already in use"}));
        EXPECT_EQ(link_->openFailure(), OpenFailure::InUse);
    }
}

TEST_F(NetworkPortTest, AResetInTheMiddleOfAReplyFailsTheReaderWithItsCause) {
    LoopbackServer server([](Peer& peer) {
        peer.negotiate();
        peer.readCount(kRequest.size());
        peer.send(
            bytesOf("\x06"
                    "0A1B"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        peer.reset();
    });
    const std::string url = server.url();
    CSerialLink& link = linkTo(url);
    ASSERT_TRUE(link.Open()) << ::testing::PrintToString(messages_.texts());
    ASSERT_TRUE(link.Write(kRequest));
    EXPECT_FALSE(link.ReadToEot(buffer_, count_));
    EXPECT_EQ(count_, 5u) << "the bytes before the reset were still taken";
    ASSERT_EQ(messages_.texts().size(), 1u) << ::testing::PrintToString(messages_.texts());
    EXPECT_TRUE(messages_.texts().front().starts_with(url + ": "));
    // The next exchange on the dead connection fails at once, and its cause is not shown twice.
    EXPECT_FALSE(link.Write(kRequest));
    EXPECT_EQ(messages_.texts().size(), 1u);
}

TEST_F(NetworkPortTest, AServerGoneSilentStillLetsTheReadersTimeOut) {
    // Half-open: the connection stays, nothing comes. The readers end at their own limits, with the
    // reader's own reports only, and the late reply to the first request is not taken for the
    // second's.
    LoopbackServer server([](Peer& peer) {
        peer.negotiate();
        peer.readCount(kRequest.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        peer.send({0x06, 0x04});  // too late for the first reader
        peer.clear();
        peer.readCount(kRequest.size());
        peer.send({0x15, '4', '1', 0x04});
    });
    CSerialLink& link = linkTo(server.url());
    ASSERT_TRUE(link.Open()) << ::testing::PrintToString(messages_.texts());
    ASSERT_TRUE(link.Write(kRequest));
    EXPECT_FALSE(link.ReadToEot(buffer_, count_));
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_TRUE(link.Write(kRequest));
    ASSERT_TRUE(link.ReadToEot(buffer_, count_));
    EXPECT_EQ(buffer_[0], 0x15) << "the late ACK was taken as this request's reply";
}

}  // namespace
}  // namespace axiora
