// The simulated PLC at the far end of a pseudo-terminal, as a real line would carry it: a thread of
// its own reads what the program writes, lets the simulator answer (paced at the baud rate when the
// configuration asks for it) and writes each reply byte when it is due. It notes every request with
// its kind, axis and the moment it arrived, the moment each reply's last byte went out, and every
// request that arrived while a reply was still on its way: a program that waits for each reply before
// its next request never causes one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "interfaces/axis.h"
#include "sim/simulator.h"

namespace axiora::test {

struct PeerRequest {
    double atMs = 0;                // since the peer started, by the steady clock
    std::string kind;               // the simulator's kind: "status", "command", "command-data", ...
    std::optional<Axis> axis;       // status requests and commands: the axis their letter names
    double previousReplyEndMs = 0;  // when the last reply before it had gone out whole
};

class PtyPeer {
  public:
    explicit PtyPeer(const sim::SimConfig& config) : simulator_(config) {
        char path[128] = {};
        if (::openpty(&master_, &slave_, path, nullptr, nullptr) == 0) {
            path_ = path;
            simulator_.setTrace([this](std::string_view line) { noteTrace(line); });
            thread_ = std::thread([this] { serve(); });
        }
    }
    ~PtyPeer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        for (int fd : {master_, slave_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The terminal the program opens; empty when none could be made.
    const std::string& devicePath() const { return path_; }

    // Milliseconds since the peer started, on the clock of its notes.
    double nowMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

    std::vector<PeerRequest> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    // Requests that arrived while a reply was still going out.
    int overlaps() const { return overlaps_.load(); }

    // Runs `change` on the simulator with the peer's lock held (faults, the module's state).
    template <typename Change>
    void change(Change&& changeIt) {
        const std::lock_guard lock(mutex_);
        changeIt(simulator_);
    }

  private:
    // Status and command requests name their axis: direct "FE"/"FF" and ENQ 0x13 + letter; via the
    // CPU the status area "BE040"/"CE0A4" and the command's letter after "%C00", slot and "0D".
    static std::optional<Axis> axisOf(std::string_view kind, const std::vector<std::uint8_t>& bytes) {
        const auto at = [&bytes](std::size_t i) {
            return i < bytes.size() ? static_cast<char>(bytes[i]) : '\0';
        };
        if (kind == "status") {
            if (at(0) == '\x05') {
                return at(3) == 'F' ? Axis::Y : Axis::X;
            }
            return at(8) == 'C' ? Axis::Y : Axis::X;
        }
        if (kind == "command") {
            return axisOfLetter(at(0) == '\x05' ? at(2) : at(9));
        }
        return std::nullopt;
    }

    // "  12.500 ms  #3    status       -> 05 11 46 ...  |..F|": the kind and the bytes of a request.
    void noteTrace(std::string_view line) {
        const std::size_t arrow = line.find(" -> ");
        if (arrow == std::string_view::npos) {
            return;
        }
        const std::size_t hash = line.find('#');
        std::string_view head = line.substr(0, arrow);
        std::string kind;
        if (hash != std::string_view::npos) {
            std::string_view rest = head.substr(hash);
            const std::size_t space = rest.find(' ');
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
            const std::size_t first = rest.find_first_not_of(' ');
            const std::size_t last = rest.find_last_not_of(' ');
            if (first != std::string_view::npos) {
                kind = std::string(rest.substr(first, last - first + 1));
            }
        }
        std::vector<std::uint8_t> bytes;
        std::string_view hex = line.substr(arrow + 4);
        hex = hex.substr(0, hex.find('|'));
        for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
            if (hex[i] != ' ' && hex[i + 1] != ' ') {
                bytes.push_back(
                    static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
                ++i;
            }
        }
        // Called inside receive(), with the lock held.
        requests_.push_back(PeerRequest{nowMs(), kind, axisOf(kind, bytes), lastReplyEndMs_});
    }

    void serve() {
        std::deque<sim::TimedByte> outgoing;
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 1) > 0 && (fd.revents & POLLIN) != 0) {
                std::uint8_t chunk[512];
                const ssize_t got = ::read(master_, chunk, sizeof chunk);
                if (got > 0) {
                    if (!outgoing.empty()) {
                        ++overlaps_;
                    }
                    const std::lock_guard lock(mutex_);
                    const double now = nowMs();
                    const auto reply = simulator_.receive(
                        std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)), now,
                        LineSettings{});
                    outgoing.insert(outgoing.end(), reply.begin(), reply.end());
                }
            }
            while (!outgoing.empty() && outgoing.front().atMs <= nowMs()) {
                const std::uint8_t byte = outgoing.front().byte;
                if (::write(master_, &byte, 1) != 1) {
                    break;
                }
                outgoing.pop_front();
                if (outgoing.empty()) {
                    const std::lock_guard lock(mutex_);
                    lastReplyEndMs_ = nowMs();
                }
            }
        }
    }

    mutable std::mutex mutex_;
    sim::Simulator simulator_;
    std::vector<PeerRequest> requests_;
    double lastReplyEndMs_ = 0;
    std::atomic<int> overlaps_{0};
    std::atomic<bool> stop_{false};
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::thread thread_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace axiora::test
