// axiora-cli through a real serial device server: Debian's ser2net in front of axiora-sim on its
// pseudo-terminal, on 127.0.0.1, once with a Telnet (RFC 2217) accepter and once with a raw TCP one.
// Detection on both paths, a read of every item and a verified write of every item byte for byte
// against a local run, monitoring both axes for 10 s, and a second client turned away by the server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"

namespace axiora::test {
namespace {

constexpr const char* kSer2net = "/usr/sbin/ser2net";

// A free port on 127.0.0.1 (free when asked; the server takes it straight after).
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Whether something listens on 127.0.0.1:`port`, from the system's table (a connection to find
// out would be a client the server serves).
bool listening(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A") {
            return true;
        }
    }
    return false;
}

// ser2net with one accepter of each kind, each in front of a simulator of its own.
class DeviceServer {
  public:
    ~DeviceServer() { stop(); }

    bool start(const std::string& folder, const std::string& telnetDevice, const std::string& rawDevice) {
        telnetPort = freePort();
        rawPort = freePort();
        const std::string config = folder + "/ser2net.yaml";
        // No delay of small packets and no gathering of characters: a reply goes out as it comes.
        const auto connection = [](const std::string& name, const std::string& accepter, int port,
                                   const std::string& device) {
            return "connection: &" + name + "\n    accepter: " + accepter + "tcp(nodelay),127.0.0.1," +
                   std::to_string(port) + "\n    connector: serialdev," + device +
                   ",9600n81,local\n    options:\n      chardelay: false\n";
        };
        writeFile(config, connection("telnet", "telnet(rfc2217),", telnetPort, telnetDevice) +
                              connection("raw", "", rawPort, rawDevice));
        const int log =
            ::open((folder + "/ser2net.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // -n: no daemon; -d: in the foreground, its log to standard error; -P: no pid file.
        pid_ = spawnProgram(kSer2net, {"-n", "-d", "-P", folder + "/ser2net.pid", "-c", config}, devNull, log,
                            log);
        ::close(log);
        ::close(devNull);
        for (int i = 0; i < 500; ++i) {
            if (listening(telnetPort) && listening(rawPort)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    int telnetPort = 0;
    int rawPort = 0;

  private:
    pid_t pid_ = -1;
};

class CliDeviceServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        if (::access(kSer2net, X_OK) != 0) {
            GTEST_SKIP() << "ser2net is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(telnetSide.start({"--sample-data"}));
        ASSERT_TRUE(rawSide.start({"--sample-data"}));
        ASSERT_TRUE(local.start({"--sample-data"}));
        ASSERT_TRUE(server.start(folder.file(""), telnetSide.device(), rawSide.device()))
            << fileBytes(folder.file("ser2net.log"));
    }

    // Both addresses, each with its name for the messages.
    std::vector<std::string> addresses() const {
        return {"rfc2217://127.0.0.1:" + std::to_string(server.telnetPort),
                "tcp://127.0.0.1:" + std::to_string(server.rawPort)};
    }

    SimProgram telnetSide;
    SimProgram rawSide;
    SimProgram local;
    ScratchFolder folder;
    DeviceServer server;
};

TEST_F(CliDeviceServerTest, DetectionOnBothPathsMatchesALocalRun) {
    for (const std::string path : {"direct", "cpu"}) {
        const RunResult expected = cli({"--device", local.device(), "--path", path, "detect", "--json"});
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        for (const std::string& address : addresses()) {
            const RunResult found = cli({"--device", address, "--path", path, "detect", "--json"});
            EXPECT_EQ(found.exitCode, 0) << address << " " << path << ": " << found.err;
            EXPECT_EQ(found.out, expected.out) << address << " " << path;
            EXPECT_EQ(found.err, expected.err) << address << " " << path;
        }
    }
}

TEST_F(CliDeviceServerTest, ReadAllAndVerifiedWriteAllAreByteExact) {
    for (const std::string path : {"direct", "cpu"}) {
        const std::string localFile = folder.file("local-" + path + ".pls");
        ASSERT_EQ(cli({"--device", local.device(), "--path", path, "read", "all", "-o", localFile}).exitCode,
                  0);
        for (const std::string& address : addresses()) {
            const std::string read = folder.file("read.pls");
            const RunResult r = cli({"--device", address, "--path", path, "read", "all", "-o", read});
            ASSERT_EQ(r.exitCode, 0) << address << " " << path << ": " << r.err;
            EXPECT_TRUE(fileBytes(read) == fileBytes(localFile)) << address << " " << path;
        }
    }
    // A data set of its own through each accepter, written and verified on one path and read back
    // on the other.
    const std::vector<std::string> written{folder.file("written0.pls"), folder.file("written1.pls")};
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string address = addresses()[n];
        const std::string writePath = n == 0 ? "direct" : "cpu";
        const std::string readPath = n == 0 ? "cpu" : "direct";
        ASSERT_EQ(saveDataSet(written[n], distinctDataSet(static_cast<std::uint32_t>(7 + n))),
                  FileResult::Done);
        const RunResult w =
            cli({"--device", address, "--path", writePath, "write", written[n], "all", "--verify"});
        ASSERT_EQ(w.exitCode, 0) << address << " " << writePath << ": " << w.err;
        const std::string back = folder.file("back.pls");
        ASSERT_EQ(cli({"--device", address, "--path", readPath, "read", "all", "-o", back}).exitCode, 0);
        EXPECT_TRUE(fileBytes(back) == fileBytes(written[n])) << address << " " << readPath;
    }
}

TEST_F(CliDeviceServerTest, MonitoringBothAxesRunsTenSecondsOnEachAccepter) {
    for (const std::string& address : addresses()) {
        // 50 exchanges, one every 200 ms: 10 s.
        const RunResult monitor = cli({"--device", address, "monitor", "XY", "--count", "50", "--csv"});
        EXPECT_EQ(monitor.exitCode, 0) << address << ": " << monitor.err;
        int x = 0;
        int y = 0;
        std::istringstream lines(monitor.out);
        for (std::string line; std::getline(lines, line);) {
            x += line.find(",X,") != std::string::npos;
            y += line.find(",Y,") != std::string::npos;
        }
        EXPECT_EQ(x, 25) << address << "\n" << monitor.out;
        EXPECT_EQ(y, 25) << address;
    }
}

TEST_F(CliDeviceServerTest, ASecondClientIsTurnedAwayWithTheServersWords) {
    for (const std::string& address : addresses()) {
        const int port = std::stoi(address.substr(address.rfind(':') + 1));
        const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(holder, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server has opened its device

        const RunResult second = cli({"--device", address, "detect"});
        EXPECT_EQ(second.exitCode, 1) << address;
        EXPECT_NE(
            second.err.find(address + ": the device server closed the connection: \"Port already in use\""),
            std::string::npos)
            << second.err;
        EXPECT_EQ(second.out, "");
        ::close(holder);
    }
}

}  // namespace
}  // namespace axiora::test
