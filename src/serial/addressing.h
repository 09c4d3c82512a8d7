// Where every data area of the module lives, on both access paths, in one table. The via-CPU path
// names an area by its area character and addresses it from the via-CPU base; the direct path
// addresses the same module memory from the direct base. Byte offset o of an area is reached at
// via-CPU base + o and at direct base + o, so both paths see the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "interfaces/axis.h"

namespace axiora {

enum class DataArea : std::uint8_t {
    XParameters,
    YParameters,
    XPositions,
    YPositions,
    Speeds,
    XStatus,
    YStatus,
    Identification,
};

inline constexpr std::size_t kDataAreaCount = 8;

// No area character: the area is not read (or not written) on the via-CPU path.
inline constexpr char kNoAreaCharacter = '\0';

struct AreaAddress {
    DataArea area;
    char cpuReadCharacter;           // via-CPU read area character, or kNoAreaCharacter
    char cpuWriteCharacter;          // via-CPU write area character, or kNoAreaCharacter
    std::uint16_t cpuBase;           // via-CPU address of byte 0 (0 when the path has no access)
    std::uint16_t directBase;        // direct address of byte 0
    std::uint8_t cpuBlockBytes;      // bytes per via-CPU block (the via-CPU length field)
    std::uint8_t directBlockBytes;   // bytes per direct block
    std::uint8_t directLengthField;  // the length field of a direct request
    std::uint16_t extent;            // bytes of module memory the area spans
    bool cpuAccess;                  // reachable on the via-CPU path
};

// The addressing table, in the order of DataArea. Position data span 3008 bytes of module memory:
// a direct write carries 8 bytes past the 3000-byte image. The status areas and the identification
// are only read; '\0' is kNoAreaCharacter.
// clang-format off
inline constexpr std::array<AreaAddress, kDataAreaCount> kAddressTable{{
    //                               read   write  via-CPU  direct   block bytes        direct  extent  via-CPU
    // area                          char   char   base     base     via-CPU, direct    length          access
    {DataArea::XParameters,          '6',   '1',   0x8200,  0x8000,  32, 64,                0x80,     64,   true},
    {DataArea::YParameters,          '9',   '4',   0x8700,  0x8100,  32, 64,                0x80,     64,   true},
    {DataArea::XPositions,           '7',   '2',   0x9600,  0x8400,  32, 64,                0x80,   3008,   true},
    {DataArea::YPositions,           'A',   '5',   0xA500,  0x9400,  32, 64,                0x80,   3008,   true},
    {DataArea::Speeds,               '8',   '3',   0x8C00,  0x8200,  32, 64,                0x80,    256,   true},
    {DataArea::XStatus,              'B',   '\0',  0xE040,  0xFE00,  17, 17,                0x22,     17,   true},
    {DataArea::YStatus,              'C',   '\0',  0xE0A4,  0xFF00,  17, 17,                0x22,     17,   true},
    {DataArea::Identification,       '\0',  '\0',  0x0000,  0xFDAA,   0,  2,                0x02,      2,   false},
}};
// clang-format on

namespace addressing_detail {
constexpr int hexValue(char c) {
    return c >= 'A' ? c - 'A' + 10 : c - '0';
}
constexpr bool tableIsSound() {
    for (std::size_t i = 0; i < kAddressTable.size(); ++i) {
        const AreaAddress& entry = kAddressTable[i];
        if (static_cast<std::size_t>(entry.area) != i) {
            return false;
        }
        // On every area that is written via the CPU the read character is the write character plus 5.
        if (entry.cpuWriteCharacter != '\0' &&
            hexValue(entry.cpuReadCharacter) != hexValue(entry.cpuWriteCharacter) + 5) {
            return false;
        }
    }
    return true;
}
}  // namespace addressing_detail
static_assert(addressing_detail::tableIsSound(), "the addressing table lists the areas in DataArea order");

constexpr const AreaAddress& areaAddress(DataArea area) {
    return kAddressTable[static_cast<std::size_t>(area)];
}

// The parameter, position and status areas of an axis.
constexpr DataArea parameterArea(Axis axis) {
    return axis == Axis::Y ? DataArea::YParameters : DataArea::XParameters;
}
constexpr DataArea positionArea(Axis axis) {
    return axis == Axis::Y ? DataArea::YPositions : DataArea::XPositions;
}
constexpr DataArea statusArea(Axis axis) {
    return axis == Axis::Y ? DataArea::YStatus : DataArea::XStatus;
}

// A byte of module memory: its area and the offset within it.
struct AreaLocation {
    DataArea area;
    std::uint16_t offset;
    bool operator==(const AreaLocation&) const = default;
};

// The module memory a via-CPU request reaches: the area whose read or write character is
// `areaCharacter` (as `write` says) and whose span holds `address`. Nothing when no area matches.
std::optional<AreaLocation> locateCpuAddress(char areaCharacter, bool write, std::uint16_t address);

// The module memory a direct request reaches: the area whose direct span holds `address`.
std::optional<AreaLocation> locateDirectAddress(std::uint16_t address);

}  // namespace axiora
