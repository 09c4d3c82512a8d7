/*
 * Turns the address in a request back into a data area and a byte offset by walking kAddressTable
 * in order. The via-CPU search also matches the area character; the direct one goes by address
 * alone. The first entry that fits wins.
 */
#include "serial/addressing.h"

namespace axiora {
namespace {

// Whether `address` falls within the `extent` bytes that start at `base`; the offset when it does.
std::optional<std::uint16_t> offsetWithin(std::uint16_t base, std::uint16_t extent, std::uint16_t address) {
    if (address < base) {
        return std::nullopt;
    }
    // Cannot wrap after the check above: 0x9620 under base 0x9600 gives offset 32.
    const unsigned offset = static_cast<unsigned>(address) - base;
    if (offset >= extent) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(offset);
}

}  // namespace

std::optional<AreaLocation> locateCpuAddress(char areaCharacter, bool write, std::uint16_t address) {
    // The status areas hold this character as their write character, so letting it through could
    // match one of them on a write.
    if (areaCharacter == kNoAreaCharacter) {
        return std::nullopt;
    }
    for (const AreaAddress& entry : kAddressTable) {
        if (!entry.cpuAccess) {
            continue;
        }
        const char character = write ? entry.cpuWriteCharacter : entry.cpuReadCharacter;
        if (character != areaCharacter) {
            continue;
        }
        if (const auto offset = offsetWithin(entry.cpuBase, entry.extent, address)) {
            return AreaLocation{entry.area, *offset};
        }
    }
    return std::nullopt;
}

std::optional<AreaLocation> locateDirectAddress(std::uint16_t address) {
    for (const AreaAddress& entry : kAddressTable) {
        if (const auto offset = offsetWithin(entry.directBase, entry.extent, address)) {
            return AreaLocation{entry.area, *offset};
        }
    }
    return std::nullopt;
}

}  // namespace axiora
