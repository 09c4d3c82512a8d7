// A link onto the simulated PLC on the virtual clock: the program's own CSerialLink and readers over
// the in-process port, so that every test sees the simulator the way the program does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/comm_settings.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "sim/sim_config.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"

namespace axiora::sim::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A reader's outcome: whether it succeeded and what it stored.
struct Stored {
    bool ok = false;
    Bytes bytes;
};

class SimLine {
  public:
    explicit SimLine(const SimConfig& config = SimConfig{})
        : ports(config, clock), link(settings, LinkEnvironment{ports, clock, messages}) {
        EXPECT_TRUE(link.Open());
    }

    Simulator& simulator() { return ports.simulator(); }
    SimulatedPlc& plc() { return ports.simulator().plc(); }
    SimulatedModule& module() { return *plc().directModule(); }

    bool write(const Bytes& request) { return link.Write(request); }

    Stored toEot(const Bytes& request) {
        return read(request,
                    [this](std::span<std::uint8_t> b, std::size_t& n) { return link.ReadToEot(b, n); });
    }
    Stored ack(const Bytes& request) {
        return read(request,
                    [this](std::span<std::uint8_t> b, std::size_t& n) { return link.ReadAck(b, n); });
    }
    Stored block(const Bytes& request) {
        return read(request,
                    [this](std::span<std::uint8_t> b, std::size_t& n) { return link.ReadBlock(b, n); });
    }
    Stored count(const Bytes& request, std::size_t total) {
        return read(request, [this, total](std::span<std::uint8_t> b, std::size_t& n) {
            return link.ReadCount(b, n, total);
        });
    }

    // Lets time pass with the line quiet (the axes move).
    void wait(std::uint32_t ms) {
        clock.advance(ms);
        simulator().advanceTo(ports.nowMs());
    }

    axiora::test::VirtualClock clock;
    SimulatedPortFactory ports;
    axiora::test::MessageRecorder messages;
    CommSettings settings;
    CSerialLink link;

  private:
    template <typename Reader>
    Stored read(const Bytes& request, Reader reader) {
        Stored stored;
        if (!link.Write(request)) {
            return stored;
        }
        Bytes buffer(kReplyBufferSize);
        std::size_t n = 0;
        stored.ok = reader(std::span(buffer), n).stored();
        buffer.resize(n);
        stored.bytes = std::move(buffer);
        return stored;
    }
};

// The 17 status bytes of a stored status reply (hex digits from byte 1 on the direct path, from
// byte 2 via the CPU).
inline std::vector<std::uint8_t> statusBytesOf(const Bytes& reply, bool viaCpu) {
    const std::size_t at = viaCpu ? 2 : 1;
    std::vector<std::uint8_t> status;
    for (std::size_t i = 0; i < 17 && at + 2 * i + 1 < reply.size(); ++i) {
        const auto digit = [](std::uint8_t c) { return c > '9' ? c - 55 : c - 48; };
        status.push_back(
            static_cast<std::uint8_t>(digit(reply[at + 2 * i]) * 16 + digit(reply[at + 2 * i + 1])));
    }
    return status;
}

// The position of a status: big-endian sign-magnitude 24 on the direct path, little-endian two's
// complement via the CPU.
inline std::int32_t positionOf(const std::vector<std::uint8_t>& s, bool viaCpu) {
    if (s.size() < 16) {
        return 0;
    }
    if (viaCpu) {
        const std::uint32_t raw = std::uint32_t{s[12]} | (std::uint32_t{s[13]} << 8) |
                                  (std::uint32_t{s[14]} << 16) | (std::uint32_t{s[15]} << 24);
        return static_cast<std::int32_t>(raw);
    }
    const std::uint32_t raw = (std::uint32_t{s[12]} << 24) | (std::uint32_t{s[13]} << 16) |
                              (std::uint32_t{s[14]} << 8) | std::uint32_t{s[15]};
    if ((raw & 0x01000000U) != 0) {
        return -static_cast<std::int32_t>(raw & 0x00FFFFFFU);
    }
    return static_cast<std::int32_t>(raw);
}

inline std::uint16_t word16Of(const std::vector<std::uint8_t>& s, std::size_t at, bool viaCpu) {
    if (s.size() < at + 2) {
        return 0;
    }
    return viaCpu ? static_cast<std::uint16_t>(s[at] | (s[at + 1] << 8))
                  : static_cast<std::uint16_t>((s[at] << 8) | s[at + 1]);
}

}  // namespace axiora::sim::test
