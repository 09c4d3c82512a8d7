/*
 * Turns raw fuzz input into timed port replies and stops the process when a check fails.
 * readSchedule decodes the input into replies, a caller may swap their bytes through bytes and
 * setBytes, and scheduleReply then places each event on the port relative to a base moment.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace axiora::fuzz {

// Aborting turns a broken rule into a crash, which the fuzzer reports together with its input.
void reportBroken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
    std::abort();
}

Bytes ScheduledReply::bytes() const {
    Bytes out;
    for (const LineEvent& event : events) {
        if (event.kind == LineEvent::Kind::Byte) {
            out.push_back(event.byte);
        }
    }
    return out;
}

void ScheduledReply::setBytes(const Bytes& bytes) {
    std::vector<LineEvent> replaced;
    std::size_t next = 0;
    std::uint32_t moment = 0;
    for (const LineEvent& event : events) {
        if (event.kind != LineEvent::Kind::Byte) {
            replaced.push_back(event);
            continue;
        }
        // Surplus old bytes are dropped, yet the loop goes on so that later empty or failed
        // requests survive.
        if (next == bytes.size()) {
            continue;
        }
        moment = event.atMs;
        replaced.push_back({LineEvent::Kind::Byte, moment, bytes[next++]});
    }
    // Extra bytes go behind all events but share the last reused byte's moment, or 0 if there was
    // none.
    for (; next < bytes.size(); ++next) {
        replaced.push_back({LineEvent::Kind::Byte, moment, bytes[next]});
    }
    events = std::move(replaced);
    // The last element need not be the latest: bytes at 0 and 10 ms and an empty request at 50,
    // given three bytes, end with a byte at 10, while lastMs must be 50.
    lastMs = 0;
    for (const LineEvent& event : events) {
        lastMs = std::max(lastMs, event.atMs);
    }
}

std::vector<ScheduledReply> readSchedule(std::span<const std::uint8_t> input, std::size_t maxReplies,
                                         std::size_t maxEvents) {
    std::vector<ScheduledReply> replies;
    if (maxReplies == 0) {
        return replies;
    }
    // Even empty input yields one reply, so callers may use front() when maxReplies is not 0.
    replies.emplace_back();
    std::uint32_t moment = 0;
    std::uint32_t gapMs = 0;
    std::size_t events = 0;
    const auto add = [&](LineEvent::Kind kind, std::uint8_t byte) {
        ScheduledReply& reply = replies.back();
        // The gap is skipped for a reply's first event: with g = 10, three bytes arrive at 0, 40
        // and 80 ms.
        if (kind == LineEvent::Kind::Byte && !reply.events.empty()) {
            moment += gapMs;
        }
        reply.events.push_back({kind, moment, byte});
        reply.irregular = reply.irregular || kind != LineEvent::Kind::Byte;
        reply.lastMs = moment;
        ++events;
    };
    for (std::size_t i = 0; i < input.size() && events < maxEvents; ++i) {
        const std::uint8_t byte = input[i];
        if (byte != 0xFF) {
            add(LineEvent::Kind::Byte, byte);
            continue;
        }
        if (++i == input.size()) {
            break;
        }
        const std::uint8_t op = input[i];
        if (op <= 0x7F) {
            moment += op;
        } else if (op <= 0xEF) {
            moment += static_cast<std::uint32_t>(op - 0x7F) * 25;
        } else if (op == 0xF0) {
            add(LineEvent::Kind::Empty, 0);
        } else if (op == 0xF1) {
            add(LineEvent::Kind::Fail, 0);
        } else if (op == 0xF2) {
            if (replies.size() == maxReplies) {
                break;
            }
            replies.emplace_back();
            // Each reply answers its own write, so neither time nor gap carries over.
            moment = 0;
            gapMs = 0;
        } else if (op == 0xF3) {
            if (++i == input.size()) {
                break;
            }
            gapMs = static_cast<std::uint32_t>(input[i]) * 4;
        } else {
            add(LineEvent::Kind::Byte, 0xFF);
        }
    }
    return replies;
}

void scheduleReply(test::ScriptedPort& port, const ScheduledReply& reply, std::uint64_t baseMs) {
    for (const LineEvent& event : reply.events) {
        const std::uint64_t at = baseMs + event.atMs;
        switch (event.kind) {
            case LineEvent::Kind::Byte:
                port.at(at, {event.byte});
                break;
            case LineEvent::Kind::Empty:
                port.emptyAt(at);
                break;
            case LineEvent::Kind::Fail:
                port.failReadAt(at);
                break;
        }
    }
}

}  // namespace axiora::fuzz
