// The real port under the link: each adapter (the system's own, and QSerialPort) and CSerialLink over
// a pseudo-terminal pair, the test playing the module on the master side. Real time runs here, so the
// peer stays silent only where a reader's limit is the point, and no test asserts on elapsed time.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interfaces/clock.h"
#include "platform/qt/device_map.h"
#include "platform/qt/qt_serial_port.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "serial/serial_link.h"
#include "support/file_rigs.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

const Bytes kRequest = bytesOf(
    "\x02"
    "%R0000"
    "1"
    "8200"
    "20"
    "7C\x03");

class PtyLinkTest : public ::testing::TestWithParam<PortAdapter> {
  protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "pty_link_test";
            static char* argv[] = {name, nullptr};
            app_ = new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        slavePath_ = QString::fromLocal8Bit(name);
        DeviceMap devices;
        devices.setDevice(0, slavePath_);  // COM1: the pseudo-terminal
        // COM2: no such device, named for this process alone: QSerialPort writes a lock file for the
        // name before it finds the device missing, and the same name in a test running beside this one
        // would find that lock of a live process and be told the port is in use.
        devices.setDevice(1, QStringLiteral("/dev/axiora-absent-%1").arg(QCoreApplication::applicationPid()));
        ports_ = std::make_unique<QtSerialPortFactory>(devices);
        ports_->setAdapter(GetParam());
        link_ = std::make_unique<CSerialLink>(settings_, LinkEnvironment{*ports_, clock_, messages_});
    }

    void TearDown() override {
        link_.reset();
        closeMaster();
        if (slave_ >= 0) {
            ::close(slave_);
        }
    }

    void closeMaster() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

    // What the module received: up to `n` bytes, waiting at most 2 s for them.
    Bytes peerRead(std::size_t n) {
        Bytes got;
        while (got.size() < n) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 2000) <= 0) {
                break;
            }
            std::uint8_t chunk[256];
            const ssize_t r = ::read(master_, chunk, std::min(sizeof chunk, n - got.size()));
            if (r <= 0) {
                break;
            }
            got.insert(got.end(), chunk, chunk + r);
        }
        return got;
    }

    void peerWrite(const Bytes& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::tcdrain(master_);
    }

    // Opens the link on COM1, writes the request and checks that the module got it whole.
    void startExchange() {
        ASSERT_TRUE(link_->Open());
        ASSERT_TRUE(link_->Write(kRequest));
        ASSERT_EQ(peerRead(kRequest.size()), kRequest);
    }

    static inline QCoreApplication* app_ = nullptr;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    CommSettings settings_;
    SystemClock clock_;
    test::MessageRecorder messages_;
    std::unique_ptr<QtSerialPortFactory> ports_;
    std::unique_ptr<CSerialLink> link_;
};

TEST_P(PtyLinkTest, RequestAndReplyTravelBothWays) {
    startExchange();
    const Bytes reply = bytesOf(
        "\x06"
        "0A1B2C\x04");
    peerWrite(reply);
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    ASSERT_TRUE(link_->ReadToEot(buffer, count));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)), reply);

    // A second exchange on the same link, with the fixed-length reader.
    ASSERT_TRUE(link_->Write(kRequest));
    ASSERT_EQ(peerRead(kRequest.size()), kRequest);
    peerWrite(
        bytesOf("\x06"
                "1234"));
    ASSERT_TRUE(link_->ReadCount(buffer, count, 5));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 5), bytesOf("\x06"
                                                                 "1234"));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_P(PtyLinkTest, StrayBytesBeforeTheAckAreDropped) {
    startExchange();
    peerWrite(
        bytesOf("7F\x04\x03"
                "\x06"
                "99\x04"));
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    ASSERT_TRUE(link_->ReadBlock(buffer, count));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)), bytesOf("\x06"
                                                                                                  "99\x04"));
}

// A fixed-length reply that comes a byte at a time, as on a line (the adapter may let the bytes gather
// while it knows more must come), is taken whole and in order, stray bytes before it dropped.
TEST_P(PtyLinkTest, AFixedLengthReplyComingByteByByteIsTakenWhole) {
    startExchange();
    Bytes reply = bytesOf("zz\x06");
    for (int i = 0; i < 36; ++i) {
        reply.push_back(static_cast<std::uint8_t>('0' + i % 10));
    }
    std::thread peer([&] {
        for (const std::uint8_t byte : reply) {
            if (::write(master_, &byte, 1) != 1) {
                ADD_FAILURE() << "the peer could not write";
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    const bool stored = link_->ReadCount(buffer, count, 37).stored();
    peer.join();
    ASSERT_TRUE(stored);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
              Bytes(reply.begin() + 2, reply.end()));
}

// A pseudo-terminal keeps 8 data bits without parity whatever is asked of it, so the speed, the stop
// bits and raw byte mode are what can be seen of the settings here.
TEST_P(PtyLinkTest, TheLineSettingsReachTheDevice) {
    struct Row {
        std::int32_t baudIndex, stopBits;
        speed_t speed;
        bool twoStop;
    };
    const Row rows[] = {{5, 0, B9600, false}, {7, 1, B38400, true}, {0, 0, B300, false}};
    for (const Row& row : rows) {
        settings_.baudIndex = row.baudIndex;
        settings_.stopBits = row.stopBits;
        ASSERT_TRUE(link_->Open());
        termios tio{};
        ASSERT_EQ(::tcgetattr(slave_, &tio), 0);
        EXPECT_EQ(::cfgetospeed(&tio), row.speed) << row.baudIndex;
        EXPECT_EQ(::cfgetispeed(&tio), row.speed) << row.baudIndex;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, row.twoStop);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << "raw byte mode";
        EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF), 0u)
            << "no translation, no flow control";
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        link_->Close();
    }
}

TEST_P(PtyLinkTest, TheDeviceIsHeldExclusivelyAndAnAbsentOneDoesNotOpen) {
    ASSERT_TRUE(link_->Open());
    CSerialLink other(settings_, LinkEnvironment{*ports_, clock_, messages_});
    EXPECT_FALSE(other.Open());
    link_->Close();
    EXPECT_TRUE(other.Open());
    other.Close();

    settings_.portIndex = 1;
    EXPECT_FALSE(link_->Open());
    EXPECT_FALSE(link_->Write(kRequest));
    EXPECT_TRUE(messages_.shown.empty());
}

// The reason a port did not open is kept, for the message that names it: held by another program,
// absent, or closed to the user (a device of the root's alone, opened by "nobody").
TEST_P(PtyLinkTest, TheReasonAPortDidNotOpenIsKept) {
    if (GetParam() != PortAdapter::System) {
        GTEST_SKIP() << "QSerialPort reports a held device and a forbidden one alike";
    }
    ASSERT_TRUE(link_->Open());
    CSerialLink other(settings_, LinkEnvironment{*ports_, clock_, messages_});
    EXPECT_FALSE(other.Open());
    EXPECT_EQ(other.openFailure(), OpenFailure::InUse);
    link_->Close();

    settings_.portIndex = 1;
    EXPECT_FALSE(link_->Open());
    EXPECT_EQ(link_->openFailure(), OpenFailure::NotFound);
    settings_.portIndex = 0;

    if (::geteuid() != 0) {
        GTEST_SKIP() << "a device closed to the user needs the root to make it";
    }
    ASSERT_EQ(::chmod(slavePath_.toLocal8Bit().constData(), 0600), 0);
    const int failure = test::inChild([&] {
        if (!test::becomeNobody()) {
            return 99;
        }
        CSerialLink forbidden(settings_, LinkEnvironment{*ports_, clock_, messages_});
        return forbidden.Open() ? 98 : static_cast<int>(forbidden.openFailure());
    });
    EXPECT_EQ(failure, static_cast<int>(OpenFailure::PermissionDenied));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_P(PtyLinkTest, ASilentPeerFailsEveryReaderWithoutAMessage) {
    startExchange();
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    EXPECT_FALSE(link_->ReadAck(buffer, count));
    EXPECT_FALSE(link_->ReadBlock(buffer, count));
    EXPECT_FALSE(link_->ReadToEot(buffer, count));
    EXPECT_FALSE(link_->ReadCount(buffer, count, 5));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(link_->IsOpen());
}

TEST_P(PtyLinkTest, AReplyThatCameTooLateIsNotTakenForTheNextOne) {
    startExchange();
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    EXPECT_FALSE(link_->ReadAck(buffer, count));
    peerWrite(bytesOf("\x06"));  // the late acknowledgement

    ASSERT_TRUE(link_->Write(kRequest));
    ASSERT_EQ(peerRead(kRequest.size()), kRequest);
    peerWrite(
        bytesOf("\x15"
                "02\x04"));
    ASSERT_TRUE(link_->ReadToEot(buffer, count));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)), bytesOf("\x15"
                                                                                                  "02\x04"));
}

TEST_P(PtyLinkTest, APeerThatGoesAwayFailsTheReader) {
    startExchange();
    ::close(slave_);  // only the link's own handle remains on the terminal side
    slave_ = -1;
    closeMaster();
    std::vector<std::uint8_t> buffer(kReplyBufferSize);
    std::size_t count = 0;
    EXPECT_FALSE(link_->ReadToEot(buffer, count));
    EXPECT_TRUE(messages_.shown.empty());
}

// The lighter open of the system's adapter writes no lock file, but it respects the one of a program
// that is running, and passes over one left by a program that has ended.
TEST_P(PtyLinkTest, ALiveLockFileOfAnotherProgramKeepsThePortClosed) {
    if (GetParam() != PortAdapter::System) {
        GTEST_SKIP() << "QSerialPort writes and judges lock files itself";
    }
    std::string name = slavePath_.toStdString().substr(5);  // "pts/3"
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string lockPath = "/var/lock/LCK.." + name;
    const auto writeLock = [&](pid_t pid) {
        const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            return false;
        }
        const std::string text = std::to_string(pid) + "\n";
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return written;
    };
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    if (!writeLock(::getppid())) {
        GTEST_SKIP() << "the lock folder is not writable here";
    }
    EXPECT_FALSE(link_->Open()) << "the lock file's process is running";
    ASSERT_TRUE(writeLock(ended));
    EXPECT_TRUE(link_->Open()) << "the lock file's process has ended";
    link_->Close();
    ::unlink(lockPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(Adapters, PtyLinkTest,
                         ::testing::Values(PortAdapter::System, PortAdapter::QSerialPort),
                         [](const ::testing::TestParamInfo<PortAdapter>& param) {
                             return param.param == PortAdapter::System ? "System" : "QSerialPort";
                         });

}  // namespace
}  // namespace axiora
