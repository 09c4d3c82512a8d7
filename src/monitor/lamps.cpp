/*
 * Decodes one reading of an axis's status bytes into lamp flags, a busy flag and a jog state by
 * testing single bits. The lamps come from a walk over the table in the header, which a
 * compile-time check holds in lamp order. Nothing is kept between calls.
 */
#include "monitor/lamps.h"

namespace axiora {

namespace {
constexpr std::uint8_t kBusyByte = 16;
constexpr std::uint8_t kBusyBit = 3;
constexpr std::uint8_t kJogByte = 1;
constexpr std::uint8_t kJogHighBit = 7;
constexpr std::uint8_t kJogLowBit = 6;
constexpr std::uint8_t kDirectionByte = 2;
constexpr std::uint8_t kDirectionBit = 1;  // set = CCW

bool bitSet(const AxisStatus& status, std::uint8_t byte, std::uint8_t bit) {
    return ((status[byte] >> bit) & 1U) != 0;
}
}  // namespace

namespace {
constexpr bool lampTableInOrder() {
    for (std::size_t i = 0; i < kLampBits.size(); ++i) {
        if (static_cast<std::size_t>(kLampBits[i].lamp) != i) {
            return false;
        }
    }
    return true;
}
}  // namespace
static_assert(lampTableInOrder(), "the lamp table lists the lamps in lamp order");

std::uint16_t jogStateOf(const AxisStatus& status) {
    const bool ccw = bitSet(status, kDirectionByte, kDirectionBit);
    if (bitSet(status, kJogByte, kJogHighBit)) {
        return ccw ? kJogHighBackward : kJogHighForward;
    }
    if (bitSet(status, kJogByte, kJogLowBit)) {
        return ccw ? kJogLowBackward : kJogLowForward;
    }
    return kNoJog;
}

LampSet litLamps(const AxisStatus& status, bool m90Px2) {
    LampSet lamps{};
    for (const LampBit& lamp : kLampBits) {
        bool litWhenSet = lamp.litWhenSet;
        if (lamp.lamp == LampIndex::OrgSet && m90Px2) {
            litWhenSet = true;
        }
        // Comparing with the wanted level, rather than copying the bit, lets one table serve both
        // senses: CW and CCW test the same bit, so exactly one of them is lit.
        lamps[static_cast<std::size_t>(lamp.lamp)] = bitSet(status, lamp.byte, lamp.bit) == litWhenSet;
    }
    return lamps;
}

bool busyOf(const AxisStatus& status) {
    return bitSet(status, kBusyByte, kBusyBit);
}

}  // namespace axiora
