#include "data/sign_magnitude.h"

namespace axiora {
namespace {

constexpr std::uint32_t kSign24 = 0x01000000u;
constexpr std::uint32_t kMagnitude24 = 0x00FFFFFFu;
constexpr std::uint16_t kSign16 = 0x8000u;
constexpr std::uint16_t kMagnitude16 = 0x7FFFu;

}  // namespace

// The magnitude is taken in unsigned arithmetic, so even the most negative int32 has one (no overflow).
// Values beyond +-kMaxAddress are not the program's to write; they are coded by the same rule, unclamped.
std::uint32_t encodeSignMagnitude24(std::int32_t value) {
    if (value >= 0) {
        return static_cast<std::uint32_t>(value);
    }
    return (0u - static_cast<std::uint32_t>(value)) | kSign24;
}

std::int32_t decodeSignMagnitude24(std::uint32_t field) {
    if ((field & kSign24) != 0) {
        return -static_cast<std::int32_t>(field & kMagnitude24);
    }
    return static_cast<std::int32_t>(field);
}

std::uint16_t encodeSignMagnitude16(std::int32_t value) {
    const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
    if (value >= 0) {
        return low;
    }
    const auto magnitude = static_cast<std::uint16_t>((0u - low) & 0xFFFFu);
    return static_cast<std::uint16_t>(magnitude | kSign16);
}

std::int32_t decodeSignMagnitude16(std::uint16_t field) {
    if ((field & kSign16) != 0) {
        return -static_cast<std::int32_t>(field & kMagnitude16);
    }
    return field;
}

}  // namespace axiora
