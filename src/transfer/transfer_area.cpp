/*
 * Answers the size and address questions of a block transfer from a table built at compile time.
 * blockCount and transferBlock both rest on transferLength and blockLength, so for one path and
 * direction the number of blocks, their lengths and their addresses agree. A static_assert checks
 * the rows, so an inconsistent one stops the build.
 */
#include "transfer/transfer_area.h"

#include <algorithm>
#include <array>

namespace axiora {
namespace {

constexpr TransferArea area(TransferItem item, DataKind kind, Axis axis, DataArea memory,
                            std::uint16_t imageLength, std::uint16_t directWriteLength,
                            ProgressRule cpuProgress, ProgressRule directProgress) {
    const AreaAddress& where = areaAddress(memory);
    // The values follow the declaration order of TransferArea. Neighbours such as the two lengths
    // share a type, so the compiler would not notice a swap.
    return {item,
            kind,
            axis,
            memory,
            imageLength,
            directWriteLength,
            where.cpuBlockBytes,
            where.directBlockBytes,
            where.cpuBase,
            where.cpuWriteCharacter,
            where.cpuReadCharacter,
            where.directBase,
            where.directLengthField,
            cpuProgress,
            directProgress};
}

using enum TransferItem;
constexpr DataKind parameters = DataKind::Parameters;
constexpr DataKind positions = DataKind::Positions;
constexpr DataKind speeds = DataKind::Speeds;

// The five areas. Bases, area characters, block lengths and the direct length field are those of
// the area's row of the addressing table.
// clang-format off
constexpr std::array<TransferArea, kTransferItemCount> kTransferAreas{{
    //   item         kind        axis     addressing row         image  direct  progress  progress
    //                                                                   write   via-CPU   direct
    area(XParameters, parameters, Axis::X, DataArea::XParameters, 64,    64,     {1, 2},   {2, 4}),
    area(YParameters, parameters, Axis::Y, DataArea::YParameters, 64,    64,     {1, 2},   {2, 4}),
    area(XPositions,  positions,  Axis::X, DataArea::XPositions,  3000,  3008,   {1, 93},  {2, 186}),
    area(YPositions,  positions,  Axis::Y, DataArea::YPositions,  3000,  3008,   {1, 93},  {2, 186}),
    area(Speeds,      speeds,     Axis::X, DataArea::Speeds,      256,   256,    {2, 16},  {4, 32}),
}};
// clang-format on

constexpr int hexValue(char c) {
    // Expects '0' to '9' or an upper-case letter: 'A' gives 10, while 'a' would give 42.
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

constexpr bool areaTableIsConsistent() {
    for (std::size_t i = 0; i < kTransferAreas.size(); ++i) {
        const TransferArea& a = kTransferAreas[i];
        // The first test keeps row i at enumerator i, which transferArea relies on when it indexes
        // the table.
        if (static_cast<std::size_t>(a.item) != i || a.cpuBlockLength != 32 || a.directBlockLength != 64 ||
            hexValue(a.readCharacter) != hexValue(a.writeCharacter) + 5 || a.directLengthField != 0x80 ||
            a.directWriteLength < a.imageLength || a.directWriteLength > areaAddress(a.memory).extent) {
            return false;
        }
    }
    return true;
}
static_assert(areaTableIsConsistent(),
              "rows in item order, 32/64-byte blocks, read character = write character + 5, and a direct "
              "write that stays inside the module memory of its area");

}  // namespace

const TransferArea& transferArea(TransferItem item) {
    // The index is not checked, so item must be one of the five enumerators.
    return kTransferAreas[static_cast<std::size_t>(item)];
}

std::size_t transferLength(const TransferArea& area, AccessPath path, Direction direction) {
    if (path == AccessPath::Direct && direction == Direction::Write) {
        // Only the position rows differ here: a direct write moves 3008 bytes, a direct read 3000.
        return area.directWriteLength;
    }
    return area.imageLength;
}

std::size_t blockLength(const TransferArea& area, AccessPath path) {
    return path == AccessPath::ViaCpu ? area.cpuBlockLength : area.directBlockLength;
}

int blockCount(const TransferArea& area, AccessPath path, Direction direction) {
    const std::size_t length = transferLength(area, path, direction);
    const std::size_t block = blockLength(area, path);
    // Rounds up, so a partial last block counts: 3000 bytes make 94 blocks of 32 or 47 of 64.
    return static_cast<int>((length + block - 1) / block);
}

TransferBlock transferBlock(const TransferArea& area, AccessPath path, Direction direction, int k) {
    const std::size_t block = blockLength(area, path);
    const std::size_t offset = static_cast<std::size_t>(k - 1) * block;
    // Block 94 of a via-CPU position transfer starts at 2976 and holds the remaining 24 bytes. A k
    // past the count would make this unsigned subtraction wrap and yield a full block.
    const std::size_t length = std::min(block, transferLength(area, path, direction) - offset);
    const std::uint16_t base = path == AccessPath::ViaCpu ? area.cpuBase : area.directBase;
    return {k, offset, length, static_cast<std::uint16_t>(base + offset)};
}

char commitCharacter(int k, int count) {
    // With 94 blocks, '3' goes out on 4, 8 and so on up to 92, then on 94.
    return (k % 4 == 0 || k == count) ? '3' : '0';
}

const ProgressRule& progressRule(const TransferArea& area, AccessPath path) {
    return path == AccessPath::ViaCpu ? area.cpuProgress : area.directProgress;
}

}  // namespace axiora
