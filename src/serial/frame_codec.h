// The character-level codec of every frame: hex text, the block check, value to digits and the
// command headers. Pure functions that write into caller buffers and never fail. None writes past
// its destination or reads past its source: a destination that is too small gets what fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "interfaces/axis.h"

namespace axiora {

// Writes 2n uppercase hex digits, high nibble first. destination holds at least 2 * source.size();
// with less, only the bytes whose two digits fit are written.
void HexEncode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source);

// Reads 2n characters into n bytes without validation: a character above '9' is worth its code
// minus 55, any other its code minus 48 (so lowercase 'a' is worth 49); each byte is
// first * 16 + second, truncated to 8 bits. source holds at least 2 * destination.size()
// characters; with less, only the bytes whose two characters are there are written.
void HexDecode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source);

// The 8-bit sum of the covered bytes.
std::uint8_t BlockSum(std::span<const std::uint8_t> covered);

// Writes the 8-bit sum of the covered bytes as two hex digits into destination[0..1].
void BlockCheck(std::span<std::uint8_t> destination, std::span<const std::uint8_t> covered);

// Writes the last k (2, 3, 4 or 8) of the eight hex digits of value, most significant first; no
// terminator. A value wider than k digits loses its high digits. k is taken in 0..8 and at most
// destination.size().
void HexDigits(std::uint32_t value, int k, std::span<std::uint8_t> destination);

// Positions 0..11 of a via-CPU operation command: STX "%C00" slot "0D" axis code.
// destination holds 12.
void CpuCommandHeader(std::span<std::uint8_t> destination, int slot, Axis axis, std::string_view code);

// Positions 0..4 of a direct operation command header: ENQ 0x13 axis code. destination holds 5.
void DirectCommandHeader(std::span<std::uint8_t> destination, Axis axis, std::string_view code);

}  // namespace axiora
