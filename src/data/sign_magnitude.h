// The two sign-magnitude codings of signed values, used in memory, in files and on the wire.
#pragma once

#include <cstdint>

namespace axiora {

inline constexpr std::int32_t kMaxAddress = 16744447;  // 0xFF7FFF

// Magnitude in bits 0..23, bit 24 set when negative.
std::uint32_t encodeSignMagnitude24(std::int32_t value);
// Bit 24 set: the negative of bits 0..23; otherwise the whole field, unmasked.
std::int32_t decodeSignMagnitude24(std::uint32_t field);

// Magnitude in bits 0..14, bit 15 set when negative (computed on the low 16 bits).
std::uint16_t encodeSignMagnitude16(std::int32_t value);
std::int32_t decodeSignMagnitude16(std::uint16_t field);

}  // namespace axiora
