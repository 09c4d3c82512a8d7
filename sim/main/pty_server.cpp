#include "pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "resources/strings.h"
#include "sim/sim_options.h"

namespace axiora::sim {
namespace {

std::uint64_t steadyNs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

int baudOf(speed_t speed) {
    struct Rate {
        speed_t code;
        int baud;
    };
    static constexpr Rate kRates[] = {{B300, 300},     {B600, 600},       {B1200, 1200},    {B2400, 2400},
                                      {B4800, 4800},   {B9600, 9600},     {B19200, 19200},  {B38400, 38400},
                                      {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (const Rate& rate : kRates) {
        if (rate.code == speed) {
            return rate.baud;
        }
    }
    return 9600;
}

// Idle: how long to wait for the line or the console before looking again.
constexpr int kIdlePollMs = 100;
// The last stretch before a reply byte is due is spent looking, not asleep: a wake-up from a timed
// sleep comes some 50-100 us late, a good part of a character time at 38400 baud.
constexpr double kSpinBeforeDueMs = 0.15;

}  // namespace

PtyServer::PtyServer(const SimConfig& config) : config_(config), simulator_(config), startNs_(steadyNs()) {
#if defined(__linux__)
    // Each reply byte is written at its own moment on the line, a fraction of a millisecond apart:
    // the waits for them must not be stretched by the system's default timer slack (50 us).
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    if (config.trace) {
        simulator_.setTrace(traceTo(std::cerr));
    }
}

PtyServer::~PtyServer() {
    if (master_ >= 0) {
        ::close(master_);
    }
    if (slave_ >= 0) {
        ::close(slave_);
    }
}

bool PtyServer::open(std::string& error) {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    devicePath_ = name;
    return true;
}

double PtyServer::nowMs() const {
    return static_cast<double>(steadyNs() - startNs_) / 1e6;
}

// The settings the program on the other end has put on the terminal.
LineSettings PtyServer::lineSettings() const {
    LineSettings line;
    termios settings{};
    if (::tcgetattr(slave_, &settings) != 0) {
        return line;
    }
    line.baudRate = baudOf(cfgetospeed(&settings));
    line.dataBits = (settings.c_cflag & CSIZE) == CS7 ? 7 : 8;
    if ((settings.c_cflag & PARENB) != 0) {
        line.parity = (settings.c_cflag & PARODD) != 0 ? Parity::Odd : Parity::Even;
    }
    line.stopBits = (settings.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return line;
}

void PtyServer::takeRequests(double now) {
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            return;  // nothing more for now (EAGAIN), or no program on the other end (EIO)
        }
        const std::vector<TimedByte> reply =
            simulator_.receive(std::span(buffer, static_cast<std::size_t>(n)), now, lineSettings());
        outgoing_.insert(outgoing_.end(), reply.begin(), reply.end());
    }
}

void PtyServer::sendDue(double now) {
    std::vector<std::uint8_t> due;
    while (!outgoing_.empty() && outgoing_.front().atMs <= now) {
        const double lateMs = now - outgoing_.front().atMs;
        latestMs_ = std::max(latestMs_, lateMs);
        totalLateMs_ += lateMs;
        ++sentBytes_;
        due.push_back(outgoing_.front().byte);
        outgoing_.pop_front();
    }
    std::size_t sent = 0;
    while (sent < due.size()) {
        const ssize_t n = ::write(master_, due.data() + sent, due.size() - sent);
        if (n <= 0) {
            return;  // the terminal does not take them (nobody reads it): they are lost, as on a line
        }
        sent += static_cast<std::size_t>(n);
    }
}

bool PtyServer::consoleCommand(const std::string& line) {
    std::string_view command = line;
    while (!command.empty() && (command.back() == '\r' || command.back() == ' ')) {
        command.remove_suffix(1);
    }
    if (command.empty()) {
        return true;
    }
    if (command == "quit") {
        return false;
    }
    if (command == "run") {
        simulator_.plc().setMode(PlcMode::Run);
        std::cout << text(TextId::SimModeRun) << std::endl;
    } else if (command == "stop") {
        simulator_.plc().setMode(PlcMode::Stop);
        std::cout << text(TextId::SimModeStop) << std::endl;
    } else if (command == "clear") {
        simulator_.faults().clear();
        std::cout << text(TextId::SimFaultsCleared) << std::endl;
    } else if (command == "help") {
        std::cout << text(TextId::SimConsoleHelp) << std::endl;
    } else if (command.starts_with("fault ")) {
        const auto rule = parseFaultRule(command.substr(6));
        if (rule) {
            simulator_.faults().add(*rule);
            std::cout << fillText(TextId::SimFaultAdded, describeRule(*rule)) << std::endl;
        } else {
            std::cout << fillText(TextId::SimBadValue, command.substr(6)) << std::endl;
        }
    } else {
        std::cout << fillText(TextId::SimConsoleUnknown, command) << std::endl;
    }
    return true;
}

int PtyServer::run(const volatile std::sig_atomic_t& stop, bool console) {
    std::string consoleLine;
    bool consoleOpen = console;
    while (stop == 0) {
        const double now = nowMs();
        simulator_.advanceTo(static_cast<std::uint64_t>(now));
        sendDue(now);

        // Until shortly before the next reply byte is due, then not at all until it is; idle, a while.
        double waitMs = kIdlePollMs;
        if (!outgoing_.empty()) {
            waitMs = std::clamp(outgoing_.front().atMs - nowMs() - kSpinBeforeDueMs, 0.0,
                                static_cast<double>(kIdlePollMs));
        }
        const auto waitNs = static_cast<long>(waitMs * 1e6);
        const timespec timeout{waitNs / 1000000000L, waitNs % 1000000000L};
        pollfd fds[2] = {{master_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int count = ::ppoll(fds, consoleOpen ? 2 : 1, &timeout, nullptr);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 1;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            takeRequests(nowMs());
        } else if ((fds[0].revents & POLLHUP) != 0 && outgoing_.empty()) {
            // No program holds the terminal: wait instead of spinning on the hang-up.
            ::poll(nullptr, 0, 20);
        }
        if (consoleOpen && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                consoleOpen = false;  // no console (or it was closed): serve on without it
                continue;
            }
            consoleLine.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end = consoleLine.find('\n'); end != std::string::npos;
                 end = consoleLine.find('\n')) {
                const std::string line = consoleLine.substr(0, end);
                consoleLine.erase(0, end + 1);
                if (!consoleCommand(line)) {
                    traceLateness();
                    return 0;
                }
            }
        }
    }
    traceLateness();
    return 0;
}

void PtyServer::traceLateness() {
    if (!config_.trace || sentBytes_ == 0) {
        return;
    }
    char note[160];
    std::snprintf(note, sizeof note, "reply bytes written %llu, late by %.3f ms at most, %.4f ms on average",
                  static_cast<unsigned long long>(sentBytes_), latestMs_,
                  totalLateMs_ / static_cast<double>(sentBytes_));
    std::cerr << formatTraceNote(nowMs(), simulator_.requestCount(), note) << std::endl;
}

}  // namespace axiora::sim
