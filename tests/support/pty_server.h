// The far end of a pseudo-terminal, served by a thread of its own as a device on a real line: it
// reads what the program writes, hands it to `answer` for the reply, and writes each reply byte when
// it is due. The peer and the pluggable module of the tests on the real adapter both serve the
// simulated PLC this way.
#pragma once

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "sim/simulator.h"

namespace axiora::test {

class PtyServer {
  public:
    // Given what the program wrote and whether a reply was still going out, appends the reply bytes to
    // `outgoing`; false stops the serving at once (the device vanished).
    using Answer = std::function<bool(std::span<const std::uint8_t> written, bool replyPending,
                                      std::deque<sim::TimedByte>& outgoing)>;

    // `pollMs`: how long the thread waits for the program's bytes before it sends what is due.
    // `replySent`, when given, is called on the thread each time a reply's last byte has gone out.
    PtyServer(int pollMs, Answer answer, std::function<void()> replySent = {})
        : pollMs_(pollMs), answer_(std::move(answer)), replySent_(std::move(replySent)) {}
    ~PtyServer() {
        stopServing();
        closeTerminal();
    }
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // A new terminal; false when none could be made. Its name is path().
    bool openTerminal() {
        char name[128] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
            return false;
        }
        path_ = name;
        return true;
    }
    const std::string& path() const { return path_; }

    void startServing() {
        stop_ = false;
        thread_ = std::thread([this] { serve(); });
    }
    // Ends the serving thread (if it has not ended by itself already).
    void stopServing() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Closes both sides of the terminal: to the program, the device is gone.
    void closeTerminal() {
        for (int* fd : {&master_, &slave_}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
    }

    // Milliseconds since the server was made, by the steady clock.
    double nowMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    void serve() {
        std::deque<sim::TimedByte> outgoing;
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, pollMs_) > 0 && (fd.revents & POLLIN) != 0) {
                std::uint8_t chunk[512];
                const ssize_t got = ::read(master_, chunk, sizeof chunk);
                if (got > 0 && !answer_(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)),
                                        !outgoing.empty(), outgoing)) {
                    return;
                }
            }
            while (!outgoing.empty() && outgoing.front().atMs <= nowMs()) {
                const std::uint8_t byte = outgoing.front().byte;
                if (::write(master_, &byte, 1) != 1) {
                    break;
                }
                outgoing.pop_front();
                if (outgoing.empty() && replySent_) {
                    replySent_();
                }
            }
        }
    }

    const int pollMs_;
    const Answer answer_;
    const std::function<void()> replySent_;
    std::atomic<bool> stop_{false};
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::thread thread_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace axiora::test
