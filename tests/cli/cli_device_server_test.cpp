// axiora-cli through a real serial device server: Debian's ser2net in front of axiora-sim on its
// pseudo-terminal, on 127.0.0.1, once with a Telnet (RFC 2217) accepter and once with a raw TCP one.
// Detection on both paths, a read of every item and a verified write of every item byte for byte
// against a local run, monitoring both axes for 10 s, and a second client turned away by the server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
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

// What the tool puts for an address in a file name: "rfc2217-127.0.0.1-4001".
std::string deviceTag(std::string address) {
    address.replace(address.find("://"), 3, "-");
    address.replace(address.rfind(':'), 1, "-");
    return address;
}

// An address on 127.0.0.1 that nobody listens on.
std::string closedAddress() {
    return "rfc2217://127.0.0.1:" + std::to_string(freePort());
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

// ser2net with one accepter for each device: Telnet (RFC 2217) or raw TCP.
class DeviceServer {
  public:
    struct Accepter {
        bool telnet = true;
        std::string device;
    };

    ~DeviceServer() { stop(); }

    bool start(const std::string& folder, const std::vector<Accepter>& accepters) {
        std::string config;
        for (std::size_t i = 0; i < accepters.size(); ++i) {
            const int port = freePort();
            ports.push_back(port);
            addresses.push_back((accepters[i].telnet ? "rfc2217" : "tcp") + std::string("://127.0.0.1:") +
                                std::to_string(port));
            // No delay of small packets and no gathering of characters: a reply goes out as it comes.
            config += "connection: &c" + std::to_string(i) +
                      "\n    accepter: " + (accepters[i].telnet ? "telnet(rfc2217)," : "") +
                      "tcp(nodelay),127.0.0.1," + std::to_string(port) + "\n    connector: serialdev," +
                      accepters[i].device + ",9600n81,local\n    options:\n      chardelay: false\n";
        }
        const std::string configFile = folder + "/ser2net.yaml";
        writeFile(configFile, config);
        const int log =
            ::open((folder + "/ser2net.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // -n: no daemon; -d: in the foreground, its log to standard error.
        pid_ = spawnProgram(kSer2net, {"-n", "-d", "-P", folder + "/ser2net.pid", "-c", configFile}, devNull,
                            log, log);
        ::close(log);
        ::close(devNull);
        for (int i = 0; i < 500; ++i) {
            if (std::all_of(ports.begin(), ports.end(), listening)) {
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

    std::vector<int> ports;
    std::vector<std::string> addresses;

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
        ASSERT_TRUE(server.start(folder.file(""), {{true, telnetSide.device()}, {false, rawSide.device()}}))
            << fileBytes(folder.file("ser2net.log"));
    }

    // The Telnet accepter's address and the raw one's.
    const std::vector<std::string>& addresses() const { return server.addresses; }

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

TEST_F(CliDeviceServerTest, ScanTriesEachAddressLikeADevice) {
    const std::string refused = closedAddress();
    const RunResult scan =
        cli({"--device", addresses()[0], "--device", addresses()[1], "--device", refused, "scan"});
    for (const std::string& address : addresses()) {
        EXPECT_NE(scan.out.find(address + ": direct: A M50-PX2 module is found; via-CPU: TA60, slot 0\n"),
                  std::string::npos)
            << scan.out;
    }
    EXPECT_NE(scan.out.find(refused + ": does not open\n"), std::string::npos) << scan.out;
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
        // The server takes the first connection as its own once it has opened its device, which a
        // loaded machine may take a while to do: until then a second client may still be served.
        const std::string refusal =
            address + ": the device server closed the connection: \"Port already in use\"";
        RunResult second;
        for (int attempt = 0; attempt < 30; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            second = cli({"--device", address, "detect"});
            if (second.err.find(refusal) != std::string::npos) {
                break;
            }
        }
        EXPECT_EQ(second.exitCode, 1) << address;
        EXPECT_NE(second.err.find(refusal), std::string::npos) << second.err;
        EXPECT_EQ(second.out, "");
        ::close(holder);
    }
}

}  // namespace
}  // namespace axiora::test

namespace axiora::test {
namespace {

// Several cabinets at once: one session a device, each with its own file and summary line.
class CliManyDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        if (::access(kSer2net, X_OK) != 0) {
            GTEST_SKIP() << "ser2net is not installed (scripts/install-deps.sh installs it)";
        }
        std::vector<DeviceServer::Accepter> accepters;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            // Each module with data of its own, so that a file mixed up with another's shows.
            ASSERT_TRUE(modules[i].start({"--sample-data"}));
            accepters.push_back({i != 1, modules[i].device()});
        }
        ASSERT_TRUE(server.start(folder.file(""), accepters)) << fileBytes(folder.file("ser2net.log"));
        for (std::size_t i = 0; i < modules.size(); ++i) {
            const std::string data = folder.file("data" + std::to_string(i) + ".pls");
            ASSERT_EQ(saveDataSet(data, distinctDataSet(static_cast<std::uint32_t>(40 + i))),
                      FileResult::Done);
            ASSERT_EQ(cli({"--device", modules[i].device(), "write", data, "all"}).exitCode, 0);
        }
    }

    std::vector<std::string> withEachDevice(std::vector<std::string> args,
                                            const std::vector<std::string>& devices) const {
        std::vector<std::string> all;
        for (const std::string& device : devices) {
            all.insert(all.end(), {"--device", device});
        }
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    std::array<SimProgram, 3> modules;
    ScratchFolder folder;
    DeviceServer server;
};

TEST_F(CliManyDevicesTest, ReadsEveryDeviceIntoAFileOfItsOwn) {
    const RunResult read =
        cli(withEachDevice({"read", "all", "-o", folder.file("line3-{device}.pls")}, server.addresses));
    ASSERT_EQ(read.exitCode, 0) << read.err;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const std::string& address = server.addresses[i];
        const std::string file = folder.file("line3-" + deviceTag(address) + ".pls");
        EXPECT_TRUE(fileBytes(file) == fileBytes(folder.file("data" + std::to_string(i) + ".pls")))
            << address;
        // One summary line for each device, after all of them ended.
        EXPECT_NE(read.err.find(address + ": done, saved as " + file + "\n"), std::string::npos) << read.err;
    }

    // A folder instead: each device's file in it, named after the device.
    const std::string into = folder.file("backup");
    ASSERT_EQ(::mkdir(into.c_str(), 0700), 0);
    ASSERT_EQ(cli(withEachDevice({"read", "all", "-o", into}, server.addresses)).exitCode, 0);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        EXPECT_TRUE(fileBytes(into + "/" + deviceTag(server.addresses[i]) + ".pls") ==
                    fileBytes(folder.file("data" + std::to_string(i) + ".pls")));
    }
}

TEST_F(CliManyDevicesTest, OneFailedDeviceFailsTheRunAndOnlyItsFileIsMissing) {
    std::vector<std::string> devices = server.addresses;
    const std::string refused = closedAddress();
    devices.insert(devices.begin() + 1, refused);
    const RunResult read = cli(withEachDevice({"read", "all", "-o", folder.file("{device}.pls")}, devices));
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_NE(read.err.find(refused + ": the connection was refused"), std::string::npos) << read.err;
    EXPECT_NE(read.err.find(refused + ": failed\n"), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file(deviceTag(refused) + ".pls")));
    for (const std::string& address : server.addresses) {
        EXPECT_NE(read.err.find(address + ": done"), std::string::npos) << read.err;
        EXPECT_TRUE(std::filesystem::exists(folder.file(deviceTag(address) + ".pls"))) << address;
    }
}

TEST_F(CliManyDevicesTest, DetectAndWriteRunOnEachDeviceAndLabelTheirLines) {
    const RunResult detect = cli(withEachDevice({"detect"}, server.addresses));
    ASSERT_EQ(detect.exitCode, 0) << detect.err;
    for (const std::string& address : server.addresses) {
        EXPECT_NE(detect.out.find(address + ": path: direct\n" + address + ": cpu: TB40(TC500)\n"),
                  std::string::npos)
            << detect.out;
        EXPECT_NE(detect.err.find(address + ": A M50-PX2 module is found\n"), std::string::npos);
    }

    // The same file to every module, each verified.
    const std::string data = folder.file("data0.pls");
    const RunResult write =
        cli(withEachDevice({"--path", "cpu", "write", data, "all", "--verify"}, server.addresses));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    // Read back through the server: its device is its own until it has closed it, a moment after
    // the connection ended.
    for (const std::string& address : server.addresses) {
        const std::string back = folder.file("back.pls");
        const RunResult read = cli({"--device", address, "read", "all", "-o", back});
        ASSERT_EQ(read.exitCode, 0) << address << ": " << read.err;
        EXPECT_TRUE(fileBytes(back) == fileBytes(data)) << address;
    }
}

TEST_F(CliManyDevicesTest, MonitorsEveryDeviceAtOnce) {
    const RunResult monitor =
        cli(withEachDevice({"monitor", "X", "--count", "5", "--csv"}, server.addresses));
    ASSERT_EQ(monitor.exitCode, 0) << monitor.err;
    for (const std::string& address : server.addresses) {
        int lines = 0;
        std::istringstream out(monitor.out);
        for (std::string line; std::getline(out, line);) {
            lines += line.starts_with(address + ": ") && line.find(",X,") != std::string::npos;
        }
        EXPECT_EQ(lines, 5) << address << "\n" << monitor.out;
        EXPECT_NE(monitor.err.find(address + ": done\n"), std::string::npos);
    }
}

TEST_F(CliManyDevicesTest, OutputsThatWouldShareANameAreRefusedBeforeAnyLink) {
    const std::vector<std::string> two{server.addresses[0], server.addresses[1]};
    const RunResult plain = cli(withEachDevice({"read", "all", "-o", folder.file("one.pls")}, two));
    EXPECT_EQ(plain.exitCode, 2);
    EXPECT_NE(plain.err.find("-o needs {device}"), std::string::npos) << plain.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("one.pls")));
    const std::vector<std::string> twice{server.addresses[0], server.addresses[0]};
    const RunResult same = cli(withEachDevice({"read", "all", "-o", folder.file("{device}.pls")}, twice));
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_NE(same.err.find("would be saved to the same file"), std::string::npos) << same.err;
}

}  // namespace
}  // namespace axiora::test
