// The simulated PLC at the far end of a pseudo-terminal, as a real line would carry it: a thread of
// its own reads what the program writes, lets the simulator answer (paced at the baud rate when the
// configuration asks for it) and writes each reply byte when it is due. It notes every request with
// its kind, axis and the moment it arrived, the moment each reply's last byte went out, and every
// request that arrived while a reply was still on its way: a program that waits for each reply before
// its next request never causes one.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/axis.h"
#include "sim/simulator.h"
#include "support/pty_server.h"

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
        if (server_.openTerminal()) {
            path_ = server_.path();
            simulator_.setTrace([this](std::string_view line) { noteTrace(line); });
            server_.startServing();
        }
    }
    ~PtyPeer() { server_.stopServing(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The terminal the program opens; empty when none could be made.
    const std::string& devicePath() const { return path_; }

    // Milliseconds since the peer started, on the clock of its notes.
    double nowMs() const { return server_.nowMs(); }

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

    bool answer(std::span<const std::uint8_t> written, bool replyPending,
                std::deque<sim::TimedByte>& outgoing) {
        if (replyPending) {
            ++overlaps_;
        }
        const std::lock_guard lock(mutex_);
        const auto reply = simulator_.receive(written, nowMs(), LineSettings{});
        outgoing.insert(outgoing.end(), reply.begin(), reply.end());
        return true;
    }

    void replySent() {
        const std::lock_guard lock(mutex_);
        lastReplyEndMs_ = nowMs();
    }

    mutable std::mutex mutex_;
    sim::Simulator simulator_;
    std::vector<PeerRequest> requests_;
    double lastReplyEndMs_ = 0;
    std::atomic<int> overlaps_{0};
    std::string path_;
    // Last, so that its thread ends before anything it serves goes.
    PtyServer server_{
        1,
        [this](std::span<const std::uint8_t> written, bool pending, std::deque<sim::TimedByte>& outgoing) {
            return answer(written, pending, outgoing);
        },
        [this] { replySent(); }};
};

}  // namespace axiora::test
