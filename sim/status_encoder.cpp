/*
 * Turns the state of an axis into its 17 status bytes. Flags are gathered into single bytes, while
 * the numbers wider than a byte go through two writers that pick the byte order from the path.
 * Nothing is kept between calls, so the result depends on the fields and the path alone.
 */
#include "sim/status_encoder.h"

#include "data/sign_magnitude.h"

namespace axiora::sim {
namespace {

// Bit 0 is the least significant: pairs {true, 1} and {true, 2} give 0x06. Bit numbers must stay
// within 0 to 7, since the final cast drops anything higher.
std::uint8_t bits(std::initializer_list<std::pair<bool, int>> flags) {
    unsigned value = 0;
    for (const auto& [set, bit] : flags) {
        if (set) {
            value |= 1U << bit;
        }
    }
    return static_cast<std::uint8_t>(value);
}

void put16(StatusBytes& out, std::size_t at, std::uint16_t value, Path path) {
    const auto high = static_cast<std::uint8_t>(value >> 8);
    const auto low = static_cast<std::uint8_t>(value);
    out[at] = path == Path::Direct ? high : low;
    out[at + 1] = path == Path::Direct ? low : high;
}

void put32(StatusBytes& out, std::size_t at, std::uint32_t value, Path path) {
    for (std::size_t i = 0; i < 4; ++i) {
        // The shifts run 24, 16, 8, 0 on the direct path and 0, 8, 16, 24 via the CPU.
        const std::size_t shift = path == Path::Direct ? 8 * (3 - i) : 8 * i;
        out[at + i] = static_cast<std::uint8_t>(value >> shift);
    }
}

}  // namespace

StatusBytes encodeStatus(const AxisStatusFields& f, Path path) {
    StatusBytes out{};
    out[0] = bits({{f.dwelling, 0},
                   {f.decelerating, 1},
                   {f.constantSpeed, 2},
                   {f.accelerating, 3},
                   {f.originReturn, 5}});
    out[1] = bits({{f.upperLimit, 0},
                   {f.lowerLimit, 1},
                   {f.emergencyStop, 2},
                   {f.inhibited, 3},
                   {f.jogLow, 6},
                   {f.jogHigh, 7}});
    out[2] = bits({{f.ccw, 1}, {f.zone1, 2}, {f.zone2, 3}, {f.zone3, 4}, {f.repeat, 5}, {f.mCodeOn, 7}});
    out[3] = bits({{f.compensating, 1}, {f.decelStop, 5}});
    out[4] = f.stepMode;
    out[5] = f.mCode;
    out[6] = f.overrideRatio;
    out[7] = f.errorCode;
    put16(out, 8, f.speed, path);
    put16(out, 10, f.stepNumber, path);
    // The cast keeps the two's complement pattern, so via the CPU -2 becomes 0xFFFFFFFE and goes
    // out as FE FF FF FF.
    const std::uint32_t position =
        path == Path::Direct ? encodeSignMagnitude24(f.position) : static_cast<std::uint32_t>(f.position);
    put32(out, 12, position, path);
    out[16] = bits({{f.busy, 3}, {f.originBit, 6}});
    return out;
}

}  // namespace axiora::sim
