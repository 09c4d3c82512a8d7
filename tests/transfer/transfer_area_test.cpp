// The area table: how each image is cut into blocks on each path, where the blocks go, and which
// via-CPU writes commit.
#include <gtest/gtest.h>

#include <string>

#include "transfer/transfer_area.h"

namespace axiora {
namespace {

// Each row of the table states the expected cut of one image for one item, path and direction, and
// the parameterized test checks blockCount, transferBlock and transferLength against it. Blocks
// are numbered from 1, so the block count is also the number of the last block. Only the first and
// last addresses are compared, while offsets and lengths are checked for every block. The plain
// tests below cover the commit characters, the item characters and the choice of an item from kind
// and axis.
struct BlockCase {
    const char* name;
    TransferItem item;
    AccessPath path;
    Direction direction;
    int blocks;
    std::uint16_t firstAddress;
    std::uint16_t lastAddress;
    std::size_t lastLength;
};

class BlockLayout : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockLayout, CutsTheImageIntoTheDocumentedBlocks) {
    const BlockCase& c = GetParam();
    const TransferArea& area = transferArea(c.item);
    // Fatal on a mismatch, because the count is used below as the number of the last block.
    ASSERT_EQ(blockCount(area, c.path, c.direction), c.blocks);
    EXPECT_EQ(transferBlock(area, c.path, c.direction, 1).address, c.firstAddress);
    const TransferBlock last = transferBlock(area, c.path, c.direction, c.blocks);
    EXPECT_EQ(last.address, c.lastAddress);
    EXPECT_EQ(last.length, c.lastLength);
    // The blocks tile the bytes moved without a gap or an overlap.
    std::size_t covered = 0;
    // `covered` is the offset the next block must start at. For the X positions read directly, 46
    // blocks of 64 bytes put block 47 at 2944, and its 56 bytes bring the total to 3000.
    for (int k = 1; k <= c.blocks; ++k) {
        const TransferBlock b = transferBlock(area, c.path, c.direction, k);
        EXPECT_EQ(b.offset, covered) << "block " << k;
        covered += b.length;
    }
    EXPECT_EQ(covered, transferLength(area, c.path, c.direction));
}

// Short names that keep each row of the table on one line.
constexpr AccessPath kCpu = AccessPath::ViaCpu;
constexpr AccessPath kDirect = AccessPath::Direct;
constexpr Direction kWrite = Direction::Write;
constexpr Direction kRead = Direction::Read;

// The last address is the first plus the full blocks before it. For the X positions via the CPU,
// 93 blocks of 32 bytes are 2976, or 0xBA0, so block 94 starts at 0x9600 + 0xBA0 = 0xA1A0 and
// carries the remaining 24 of 3000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Areas, BlockLayout,
    ::testing::Values(
        BlockCase{"XParametersViaCpu", TransferItem::XParameters, kCpu, kWrite, 2, 0x8200, 0x8220, 32},
        BlockCase{"YParametersViaCpu", TransferItem::YParameters, kCpu, kRead, 2, 0x8700, 0x8720, 32},
        BlockCase{"XParametersDirect", TransferItem::XParameters, kDirect, kWrite, 1, 0x8000, 0x8000, 64},
        BlockCase{"YParametersDirect", TransferItem::YParameters, kDirect, kRead, 1, 0x8100, 0x8100, 64},
        BlockCase{"XPositionsViaCpu", TransferItem::XPositions, kCpu, kWrite, 94, 0x9600, 0xA1A0, 24},
        BlockCase{"YPositionsViaCpuRead", TransferItem::YPositions, kCpu, kRead, 94, 0xA500, 0xB0A0, 24},
        BlockCase{"XPositionsDirectRead", TransferItem::XPositions, kDirect, kRead, 47, 0x8400, 0x8F80, 56},
        // The direct write carries 3008 bytes: 47 full blocks.
        BlockCase{"XPositionsDirectWrite", TransferItem::XPositions, kDirect, kWrite, 47, 0x8400, 0x8F80, 64},
        BlockCase{"YPositionsDirectWrite", TransferItem::YPositions, kDirect, kWrite, 47, 0x9400, 0x9F80, 64},
        BlockCase{"SpeedsViaCpu", TransferItem::Speeds, kCpu, kWrite, 8, 0x8C00, 0x8CE0, 32},
        BlockCase{"SpeedsDirect", TransferItem::Speeds, kDirect, kRead, 4, 0x8200, 0x82C0, 64}),
    [](const ::testing::TestParamInfo<BlockCase>& param) { return std::string(param.param.name); });

// '3' marks a block that commits and '0' one that does not. The three totals cover different
// cases: 94 is no multiple of four, so its last block commits by the second rule; 2 never reaches
// a fourth block; and with 8 both rules meet on the last block, giving a single commit there.
TEST(CommitCharacter, CommitsEveryFourthBlockAndTheLast) {
    std::string positions;
    for (int k = 1; k <= 94; ++k) {
        positions += commitCharacter(k, 94);
    }
    std::string expected;
    for (int k = 1; k <= 94; ++k) {
        expected += (k % 4 == 0 || k == 94) ? '3' : '0';
    }
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(positions.substr(0, 4), "0003");
    // String index 88 is block 89, since blocks count from 1.
    EXPECT_EQ(positions.substr(88), "000303");  // blocks 89..94: 92 and 94 commit, 93 does not

    EXPECT_EQ(std::string({commitCharacter(1, 2), commitCharacter(2, 2)}), "03");  // parameters
    std::string speeds;
    for (int k = 1; k <= 8; ++k) {
        speeds += commitCharacter(k, 8);
    }
    EXPECT_EQ(speeds, "00030003");
}

TEST(AreaTable, CharactersAndLengthsOfTheWorkedExamples) {
    EXPECT_EQ(transferArea(TransferItem::XParameters).writeCharacter, '1');
    EXPECT_EQ(transferArea(TransferItem::XParameters).readCharacter, '6');
    EXPECT_EQ(transferArea(TransferItem::YPositions).writeCharacter, '5');
    EXPECT_EQ(transferArea(TransferItem::YPositions).readCharacter, 'A');
    EXPECT_EQ(transferArea(TransferItem::Speeds).readCharacter, '8');
    // Only the direct write is rounded up to full blocks: 47 times 64 is 3008, eight bytes more
    // than the 3000 moved by the direct read and the via-CPU write.
    EXPECT_EQ(transferLength(transferArea(TransferItem::YPositions), kDirect, kWrite), 3008U);
    EXPECT_EQ(transferLength(transferArea(TransferItem::YPositions), kDirect, kRead), 3000U);
    EXPECT_EQ(transferLength(transferArea(TransferItem::YPositions), kCpu, kWrite), 3000U);
}

TEST(AreaTable, ItemOfKindAndAxis) {
    EXPECT_EQ(transferItemOf(DataKind::Parameters, Axis::Y), TransferItem::YParameters);
    EXPECT_EQ(transferItemOf(DataKind::Positions, Axis::X), TransferItem::XPositions);
    // The speeds are one table shared by both axes, so Y yields the same single item.
    EXPECT_EQ(transferItemOf(DataKind::Speeds, Axis::Y), TransferItem::Speeds);
}

}  // namespace
}  // namespace axiora
