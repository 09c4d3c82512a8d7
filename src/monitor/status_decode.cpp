/*
 * Turns the hex digits of a status reply into a fixed byte array, then reads the multi-byte
 * numbers out of that array. Both steps need the same access path, since it selects where the
 * digits start, the byte order and the form of the sign.
 */
#include "monitor/status_decode.h"

#include <algorithm>

#include "data/sign_magnitude.h"
#include "serial/frame_codec.h"

namespace axiora {
namespace {

std::uint32_t bigEndian(const AxisStatus& s, std::size_t at, std::size_t n) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        value = (value << 8) | s[at + i];
    }
    return value;
}

std::uint32_t littleEndian(const AxisStatus& s, std::size_t at, std::size_t n) {
    std::uint32_t value = 0;
    // Runs from n down to 1, as an unsigned index cannot pass below 0. The bytes F4 01 give
    // 0x01F4, which is 500.
    for (std::size_t i = n; i > 0; --i) {
        value = (value << 8) | s[at + i - 1];
    }
    return value;
}

std::uint32_t field(const AxisStatus& s, std::size_t at, std::size_t n, AccessPath path) {
    return path == AccessPath::ViaCpu ? littleEndian(s, at, n) : bigEndian(s, at, n);
}

}  // namespace

AxisStatus decodeStatusReply(std::span<const std::uint8_t> reply, AccessPath path) {
    AxisStatus status{};
    const std::size_t at = statusDigitsAt(path);
    if (reply.size() > at) {
        const std::span<const std::uint8_t> digits = reply.subspan(at);
        // Only whole pairs are decoded: of 7 digits the first 6 fill 3 bytes, and the bytes after
        // them stay zero.
        const std::size_t whole = std::min(digits.size(), kStatusDigits) / 2;
        HexDecode(std::span<std::uint8_t>(status.data(), whole), digits.first(2 * whole));
    }
    return status;
}

std::int32_t statusPosition(const AxisStatus& status, AccessPath path) {
    const std::uint32_t raw = field(status, 12, 4, path);
    if (path == AccessPath::ViaCpu) {
        // Reinterprets the bits as two's complement: 0xFFFFFF88 becomes -120.
        return static_cast<std::int32_t>(raw);
    }
    return decodeSignMagnitude24(raw);
}

std::uint16_t statusSpeed(const AxisStatus& status, AccessPath path) {
    return static_cast<std::uint16_t>(field(status, 8, 2, path));
}

std::uint16_t statusStepNumber(const AxisStatus& status, AccessPath path) {
    return static_cast<std::uint16_t>(field(status, 10, 2, path));
}

}  // namespace axiora
