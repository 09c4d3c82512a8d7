// The five data areas that travel between the data set and the module, as one table: which image
// each moves, how many bytes per path and direction, how the image is cut into blocks, where the
// blocks go on each path, and how the progress bar follows them.
//
// The module addresses and area characters are not repeated here: each row names its row of the
// addressing table (serial/addressing.h) and takes its bases, characters, block sizes and length
// field from there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/axis_data_set.h"
#include "records/model_selection.h"
#include "serial/addressing.h"
#include "transfer/transfer_messages.h"

namespace axiora {

// The five items, in the fixed order in which a batch runs them.
enum class TransferItem { XParameters, YParameters, XPositions, YPositions, Speeds };
inline constexpr std::size_t kTransferItemCount = 5;

// After each block: when the step counter is below the limit, the bar goes to the counter and the
// counter grows by the increment; otherwise the bar stays.
struct ProgressRule {
    int increment;
    int limit;
};

struct TransferArea {
    TransferItem item;
    DataKind kind;
    Axis axis;                        // the speed data belong to both axes; X here, never used
    DataArea memory;                  // its row of the addressing table
    std::uint16_t imageLength;        // bytes of the image: every read, and the via-CPU write
    std::uint16_t directWriteLength;  // bytes a direct write sends: the image and what follows it
    std::uint8_t cpuBlockLength;      // 32 for every area
    std::uint8_t directBlockLength;   // 64 for every area
    std::uint16_t cpuBase;
    char writeCharacter;
    char readCharacter;
    std::uint16_t directBase;
    std::uint8_t directLengthField;  // the "80" of every direct header and read request
    ProgressRule cpuProgress;
    ProgressRule directProgress;

    bool yAxis() const { return kind != DataKind::Speeds && axis == Axis::Y; }
};

// The area of an item, from the table of the five areas.
const TransferArea& transferArea(TransferItem item);

// The item of a kind and axis (the axis is ignored for the speed data).
constexpr TransferItem transferItemOf(DataKind kind, Axis axis) {
    switch (kind) {
        case DataKind::Parameters:
            return axis == Axis::Y ? TransferItem::YParameters : TransferItem::XParameters;
        case DataKind::Positions:
            return axis == Axis::Y ? TransferItem::YPositions : TransferItem::XPositions;
        case DataKind::Speeds:
            break;
    }
    return TransferItem::Speeds;
}

// One block of a transfer: block k (from 1) starts at offset (k - 1) x block length and holds the
// block length or the bytes that remain, whichever is smaller.
struct TransferBlock {
    int number;
    std::size_t offset;
    std::size_t length;
    std::uint16_t address;  // the path's base plus the offset
};

// Bytes moved on a path in a direction: the image, or on a direct write the image and its tail.
std::size_t transferLength(const TransferArea& area, AccessPath path, Direction direction);
std::size_t blockLength(const TransferArea& area, AccessPath path);
int blockCount(const TransferArea& area, AccessPath path, Direction direction);
// Block k, 1 <= k <= blockCount.
TransferBlock transferBlock(const TransferArea& area, AccessPath path, Direction direction, int k);

// The commit character of a via-CPU write of block k of `count`: '3' on every fourth block and on
// the last one, '0' otherwise.
char commitCharacter(int k, int count);

const ProgressRule& progressRule(const TransferArea& area, AccessPath path);

}  // namespace axiora
