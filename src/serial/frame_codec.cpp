/*
 * Turns bytes and numbers into the ASCII characters that frames are made of, and back again.
 * HexEncode and HexDigits draw on one digit table, BlockCheck passes the single byte from BlockSum
 * through HexEncode, and the two header builders put control characters, axis letter and command
 * code at fixed places. No state is kept between calls. Lengths are cut to the spans given, so a
 * short buffer shortens the output, or for the headers suppresses it, without the caller being
 * told.
 */
#include "serial/frame_codec.h"

#include <algorithm>
#include <array>

#include "serial/serial_link.h"

namespace axiora {
namespace {

constexpr std::array<std::uint8_t, 16> kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// The worth of one received character: no character is rejected, so a reply is taken as it came.
constexpr unsigned digitValue(std::uint8_t character) {
    // 'A' (65) gives 10 and 'a' (97) gives 42. A character below '0' wraps round as unsigned; the
    // mask in HexDecode cuts the result back to 8 bits.
    return character > '9' ? static_cast<unsigned>(character) - 55U : static_cast<unsigned>(character) - 48U;
}

// Copies the two characters of a command code; a shorter code leaves '0' in the missing places.
void writeCode(std::span<std::uint8_t> destination, std::string_view code) {
    // A code longer than two characters loses the rest.
    for (std::size_t i = 0; i < 2 && i < destination.size(); ++i) {
        destination[i] = i < code.size() ? static_cast<std::uint8_t>(code[i]) : std::uint8_t{'0'};
    }
}

}  // namespace

void HexEncode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) {
    const std::size_t n = std::min(source.size(), destination.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        destination[2 * i] = kDigits[source[i] >> 4];
        destination[2 * i + 1] = kDigits[source[i] & 0x0F];
    }
}

void HexDecode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) {
    const std::size_t n = std::min(destination.size(), source.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        // "3F" gives 3 * 16 + 15 = 63, while "0a" gives 42 because lowercase is not folded.
        const unsigned value = digitValue(source[2 * i]) * 16U + digitValue(source[2 * i + 1]);
        destination[i] = static_cast<std::uint8_t>(value & 0xFFU);
    }
}

std::uint8_t BlockSum(std::span<const std::uint8_t> covered) {
    // The carry out of 8 bits is dropped at the end: 0x80 + 0x90 = 0x110 gives 0x10. An empty span
    // gives 0.
    unsigned sum = 0;
    for (const std::uint8_t byte : covered) {
        sum += byte;
    }
    return static_cast<std::uint8_t>(sum & 0xFFU);
}

void BlockCheck(std::span<std::uint8_t> destination, std::span<const std::uint8_t> covered) {
    const std::uint8_t sum = BlockSum(covered);
    HexEncode(destination, std::span<const std::uint8_t>(&sum, 1));
}

void HexDigits(std::uint32_t value, int k, std::span<std::uint8_t> destination) {
    const std::size_t count = std::min(static_cast<std::size_t>(std::clamp(k, 0, 8)), destination.size());
    for (std::size_t i = 0; i < count; ++i) {
        // For 0x1234 and two digits the shifts are 4 and 0, giving "34". A short destination
        // lowers count, so it too keeps the low digits.
        const unsigned shift = static_cast<unsigned>(4 * (count - 1 - i));
        destination[i] = kDigits[(value >> shift) & 0x0FU];
    }
}

void CpuCommandHeader(std::span<std::uint8_t> destination, int slot, Axis axis, std::string_view code) {
    // All or nothing: a buffer that is too short stays untouched.
    if (destination.size() < 12) {
        return;
    }
    constexpr std::string_view kLead = "%C00";
    destination[0] = STX;
    std::copy(kLead.begin(), kLead.end(), destination.begin() + 1);
    // The slot is written in hex, so slot 10 becomes "0A".
    HexDigits(static_cast<std::uint32_t>(slot), 2, destination.subspan(5, 2));
    destination[7] = '0';
    destination[8] = 'D';
    destination[9] = static_cast<std::uint8_t>(axisLetter(axis));
    writeCode(destination.subspan(10, 2), code);
}

void DirectCommandHeader(std::span<std::uint8_t> destination, Axis axis, std::string_view code) {
    if (destination.size() < 5) {
        return;
    }
    destination[0] = ENQ;
    destination[1] = 0x13;
    destination[2] = static_cast<std::uint8_t>(axisLetter(axis));
    writeCode(destination.subspan(3, 2), code);
}

}  // namespace axiora
