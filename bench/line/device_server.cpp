/*
 * Puts ser2net in front of serial devices on loopback ports, and measures what a byte's round trip
 * over loopback TCP takes. The constructor picks a port per device, writes one configuration for
 * them all, starts the child and sets running_ only once every port listens. The addresses follow
 * the order of the devices and are filled in before the start, so they say nothing about its
 * success.
 */
#include "line/device_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace axiora::bench {
namespace {

// The port is left at 0, so the kernel picks a free one and getsockname writes it back into
// `address`, in network byte order. The caller closes the descriptor.
int boundSocket(sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return fd;
}

int freePort() {
    sockaddr_in address{};
    const int fd = boundSocket(address);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Reads the kernel's socket table instead of connecting, as the accepter would take a trial
// connection for a client.
bool listening(int port) {
    std::ifstream table("/proc/net/tcp");
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A") {
            return true;
        }
    }
    return false;
}

}  // namespace

DeviceServer::DeviceServer(const std::vector<std::string>& devices, bool telnet, int baud) {
    std::string config;
    std::vector<int> ports;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const int port = freePort();
        ports.push_back(port);
        addresses_.push_back((telnet ? "rfc2217" : "tcp") + std::string("://127.0.0.1:") +
                             std::to_string(port));
        config += "connection: &c" + std::to_string(i) +
                  "\n    accepter: " + (telnet ? "telnet(rfc2217)," : "") + "tcp(nodelay),127.0.0.1," +
                  std::to_string(port) + "\n    connector: serialdev," + devices[i] + "," +
                  std::to_string(baud) + "n81,local\n    options:\n      chardelay: false\n";
    }
    const std::string configFile = folder_.path() + "/ser2net.yaml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ser2net reads it.
    std::ofstream(configFile) << config;
    child_ =
        startChild({"/usr/sbin/ser2net", "-n", "-d", "-P", folder_.path() + "/ser2net.pid", "-c", configFile},
                   {"LD_PRELOAD="}, false, folder_.path() + "/ser2net.log");
    // Waits at most about 500 × 10 ms = 5 s.
    for (int i = 0; i < 500 && child_.pid > 0; ++i) {
        if (std::all_of(ports.begin(), ports.end(), listening)) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

DeviceServer::~DeviceServer() {
    if (child_.pid > 0) {
        ::kill(child_.pid, SIGTERM);
        waitChild(child_);
    }
}

double loopbackRoundTripMs() {
    sockaddr_in address{};
    const int listener = boundSocket(address);
    ::listen(listener, 1);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The kernel completes the connection from the listen backlog, so one thread can connect first
    // and accept afterwards.
    const int server = ::accept(listener, nullptr, nullptr);
    const int on = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::thread echo([server] {
        char byte = 0;
        while (::read(server, &byte, 1) == 1 && ::write(server, &byte, 1) == 1) {
        }
    });
    std::vector<double> trips;
    for (int i = 0; i < 1000; ++i) {
        char byte = 'x';
        const auto start = std::chrono::steady_clock::now();
        if (::write(client, &byte, 1) != 1 || ::read(client, &byte, 1) != 1) {
            break;
        }
        trips.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
    // The shutdown above ends the echo thread's blocking read; without it this join would hang.
    echo.join();
    ::close(server);
    ::close(listener);
    if (trips.empty()) {
        return 0;
    }
    // With all 1000 trips this takes index 500, the upper of the two middle values.
    std::nth_element(trips.begin(), trips.begin() + static_cast<std::ptrdiff_t>(trips.size() / 2),
                     trips.end());
    return trips[trips.size() / 2];
}

}  // namespace axiora::bench
