// Every request shape of both access paths against golden frames, byte for byte, and the addressing
// table that places both paths on the same module memory. The block checks in the golden frames
// were summed independently of the codec.
#include "serial/request_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serial/frame_codec.h"

namespace axiora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These are std::string objects so that + joins them with the literals in the golden frames.
const std::string kStx = "\x02";
const std::string kEtx = "\x03";
const std::string kEnq = "\x05";

Bytes bytesOf(std::string_view characters) {
    return Bytes(characters.begin(), characters.end());
}

// 0x00, 0x01, ... 0x1F and its hex text.
Bytes countingBlock(std::size_t n) {
    Bytes block(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The bytes are all different for the lengths used here, so data that is shifted, swapped
        // or cut in a frame shows up.
        block[i] = static_cast<std::uint8_t>(i);
    }
    return block;
}
// The hex text of countingBlock(32): two uppercase digits per byte, 64 characters.
const std::string kCountingDigits = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F";

// The frame is built while the table is being filled; expectGolden then only compares.
struct GoldenCase {
    const char* shape;
    Frame built;
    std::string golden;
};

void expectGolden(const std::vector<GoldenCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.built, bytesOf(c.golden)) << c.shape;
        // The separate size check tells at once whether a differing frame lost or gained
        // characters or merely has a wrong one.
        EXPECT_EQ(c.built.size(), c.golden.size()) << c.shape;
    }
}

// The block check is the low byte of the character sum, as two hex digits. For "j" alone that is
// 6A; the characters of "rR00000018" add up to 0x24D, which leaves 4D.
TEST(CpuRequests, DetectionFrames) {
    expectGolden({
        {"CPU identification", cpuIdentificationRequest(), kStx + "j6A" + kEtx},
        {"slot scan", slotScanRequest(), kStx + "rR000000184D" + kEtx},
    });
}

// After "%R" come the slot in four characters, a '0', the area's read character, the address and
// the length. Offsets are added to the area's base: speeds 0x8C00 + 64 = 8C40, Y positions 0xA500
// + 93 * 32 (0xBA0) = B0A0. The last block has 24 bytes, since 93 * 32 + 24 is 3000.
TEST(CpuRequests, ReadsOfStatusAndBlocks) {
    expectGolden({
        {"X status at slot 0", cpuStatusRequest(0, Axis::X), kStx + "%R00000BE04011E4" + kEtx},
        {"Y status at slot 5", cpuStatusRequest(5, Axis::Y), kStx + "%R00050CE0A411FB" + kEtx},
        {"speed block 3 at slot 2", cpuAreaReadRequest(2, DataArea::Speeds, 64, 32),
         kStx + "%R0002088C4020E2" + kEtx},
        {"the same block by address", cpuReadRequest(2, '8', 0x8C40, 32), kStx + "%R0002088C4020E2" + kEtx},
        {"Y positions last block of 24", cpuAreaReadRequest(0, DataArea::YPositions, 93 * 32, 24),
         kStx + "%R00000AB0A018F4" + kEtx},
    });
}

// Behind the slot stand '0' and the area's write character, then '0' and the commit character,
// then address, length and data. Block 2 of the X parameters thus reads "01", "03", "8220", "20".
TEST(CpuRequests, BlockWritesCarryAreaCommitAddressLengthAndData) {
    const Bytes block = countingBlock(32);
    expectGolden({
        {"X parameters block 1 at slot 3", cpuAreaWriteRequest(3, DataArea::XParameters, '0', 0, block),
         kStx + "%W00030100820020" + kCountingDigits + "80" + kEtx},
        {"X parameters block 2 at slot 3", cpuAreaWriteRequest(3, DataArea::XParameters, '3', 32, block),
         kStx + "%W00030103822020" + kCountingDigits + "85" + kEtx},
        {"Y positions block 1 at slot 0", cpuAreaWriteRequest(0, DataArea::YPositions, '0', 0, block),
         kStx + "%W00000500A50020" + kCountingDigits + "8D" + kEtx},
    });
}

TEST(CpuRequests, BlockWriteLengthFollowsTheData) {
    // A frame has 20 characters around the data: STX, 16 of header, two check digits and ETX. The
    // data adds two digits per byte, and n = 0 gives a frame with no data at all.
    for (std::size_t n = 0; n <= kCpuBlockMax; ++n) {
        const Bytes block = countingBlock(n);
        const Frame frame = cpuWriteRequest(0, '3', '0', 0x8C00, block);
        // The size must be right before characters 15 and 16, the length field, are cut out below.
        ASSERT_EQ(frame.size(), 2 * n + 20) << n;
        Bytes length(2);
        HexDigits(static_cast<std::uint32_t>(n), 2, length);
        EXPECT_EQ(Bytes(frame.begin() + 15, frame.begin() + 17), length) << n;
    }
    // A block of 24 bytes says "18".
    const Frame last = cpuAreaWriteRequest(0, DataArea::YPositions, '3', 93 * 32, countingBlock(24));
    // Characters 8 to 16 are the area '5', a '0', the commit character '3', the address B0A0 and
    // the length 18.
    EXPECT_EQ(std::string(last.begin() + 8, last.begin() + 17), "503B0A018");
}

// The length field and the data are cut together: 40 bytes give exactly the frame of the first 32,
// with length "20".
TEST(CpuRequests, BlockWriteNeverCarriesMoreThanThirtyTwoBytes) {
    const Bytes tooLong = countingBlock(40);
    const Frame frame = cpuWriteRequest(0, '1', '0', 0x8200, tooLong);
    EXPECT_EQ(frame, cpuWriteRequest(0, '1', '0', 0x8200, countingBlock(32)));
}

// The parameter field always has 14 digits here, P0 to P6 with two each, and an empty text becomes
// 14 zeros. In the TEA row 00001388 is position 5000 and 0C is step 12. Slot 11 is written as the
// hex digit B.
TEST(CpuRequests, OperationCommands) {
    expectGolden({
        {"AST, Y axis, slot 3", cpuOperationCommand(3, Axis::Y, "B4", ""),
         kStx + "%C00030DYB4" + std::string(14, '0') + "0E" + kEtx},
        {"TEA step 12 position 5000", cpuOperationCommand(0, Axis::X, "B8", "00001388000C00"),
         kStx + "%C00000DXB800001388000C0035" + kEtx},
        {"INC- 7 at slot 11", cpuOperationCommand(11, Axis::X, "B7", "00000000000701"),
         kStx + "%C000B0DXB70000000000070127" + kEtx},
    });
    // Fewer digits fill from P0 on; more are cut at P6.
    EXPECT_EQ(cpuOperationCommand(0, Axis::X, "B8", "00001388000C"),
              cpuOperationCommand(0, Axis::X, "B8", "00001388000C00"));
    // Sixteen digits go in and the last two, "FF", are dropped.
    EXPECT_EQ(cpuOperationCommand(0, Axis::X, "B8", "00001388000C00FF"),
              cpuOperationCommand(0, Axis::X, "B8", "00001388000C00"));
}

// The check covers what lies between STX and the check itself, so four characters of a frame are
// left out: STX, two check digits and ETX. For the five-character identification frame that leaves
// just the 'j'.
TEST(CpuRequests, EveryBlockCheckCoversPositionOneToTheCheck) {
    const Bytes block = countingBlock(17);
    const std::vector<Frame> frames{
        cpuIdentificationRequest(),
        slotScanRequest(),
        cpuStatusRequest(9, Axis::Y),
        cpuAreaReadRequest(4, DataArea::XPositions, 0x40, 32),
        cpuAreaWriteRequest(4, DataArea::Speeds, '3', 0xE0, block),
        cpuOperationCommand(7, Axis::Y, "A6", "00000000000101"),
    };
    for (const Frame& frame : frames) {
        // Guards the subtraction below, which would wrap around for a frame shorter than four
        // characters.
        ASSERT_GE(frame.size(), 4U);
        EXPECT_EQ(frame.front(), 0x02);
        EXPECT_EQ(frame.back(), 0x03);
        Bytes check(2);
        BlockCheck(check, std::span<const std::uint8_t>(frame).subspan(1, frame.size() - 4));
        EXPECT_EQ(Bytes(frame.end() - 3, frame.end() - 1), check);
    }
}

// The literals are split after \x11 because a hex escape takes in every hex digit that follows,
// and "FDAA" would become part of it. The check includes the control character but not ENQ: 0x11
// plus the characters "FDAA02" is 0x17F, so 7F. The length is twice that of the CPU path: status
// is 22 here and 11 there.
TEST(DirectRequests, ReadsOfIdentificationStatusAndBlocks) {
    expectGolden({
        {"identification", directIdentificationRequest(),
         kEnq + "\x11"
                "FDAA027F"},
        {"X status", directStatusRequest(Axis::X),
         kEnq + "\x11"
                "FE002260"},
        {"Y status", directStatusRequest(Axis::Y),
         kEnq + "\x11"
                "FF002261"},
        {"Y parameters", directAreaReadRequest(DataArea::YParameters, 0),
         kEnq + "\x11"
                "81008042"},
        {"the same by address", directReadRequest(0x8100, 0x80),
         kEnq + "\x11"
                "81008042"},
    });
}

// The header carries address and length, the data follows in a frame of its own. Block 47 starts
// at 46 * 64 = 0xB80, and 0x8400 + 0xB80 is 8F80. The speed 20000 is 4E20, whose characters add up
// to 0xDB; no data gives the sum 00.
TEST(DirectRequests, BlockWriteInTwoPhases) {
    expectGolden({
        {"header of X positions block 47", directAreaWriteHeader(DataArea::XPositions, 46 * 64),
         kEnq + "\x12"
                "8F808060"},
        {"the same header by address", directWriteHeader(0x8F80, 0x80),
         kEnq + "\x12"
                "8F808060"},
        {"data phase of one speed 20000", directWriteData(Bytes{0x4E, 0x20}), "4E20DB"},
        {"data phase of nothing", directWriteData(Bytes{}), "00"},
    });
    const Frame full = directWriteData(countingBlock(64));
    ASSERT_EQ(full.size(), 130U);
    Bytes check(2);
    // A data phase has no leading control character, so the check starts at the first digit: 64
    // bytes make 128 digits, followed by the two check digits.
    BlockCheck(check, std::span<const std::uint8_t>(full).first(128));
    EXPECT_EQ(Bytes(full.end() - 2, full.end()), check);
}

// The header ends in a check but the data phase passes its digits through without one. The direct
// path puts the TEA step first, "00C" and then "00001388", while the CPU path has the position in
// front.
TEST(DirectRequests, OperationCommandHeaderAndDataPhase) {
    expectGolden({
        {"AST, Y axis", directOperationHeader(Axis::Y, "B4", "000"),
         kEnq + "\x13"
                "YB400072"},
        {"OR with 12", directOperationHeader(Axis::X, "A4", "C03"),
         kEnq + "\x13"
                "XA4C0386"},
        {"INC- 7 data phase", directOperationData("107"), "107"},
        {"TEA data phase", directOperationData("00C00001388"), "00C00001388"},
    });
}

TEST(DirectRequests, AreaAddressesAreBasePlusOffset) {
    // The 47 headers of a direct X position write run from 8400 to 8F80.
    const Frame first = directAreaWriteHeader(DataArea::XPositions, 0);
    // Characters 2 to 7 are the address and the length; ENQ and the control character come before
    // them.
    EXPECT_EQ(std::string(first.begin() + 2, first.begin() + 8), "840080");
    const Frame speeds = directAreaReadRequest(DataArea::Speeds, 3 * 64);
    EXPECT_EQ(std::string(speeds.begin() + 2, speeds.begin() + 8), "82C080");
}

// The expected addresses are written out again here, so a slip in the table cannot confirm itself.
// The status areas have no write character.
TEST(AddressingTable, MatchesTheModuleMap) {
    struct Row {
        DataArea area;
        char read;
        char write;
        std::uint16_t cpuBase;
        std::uint16_t directBase;
    };
    const std::vector<Row> rows{
        {DataArea::XParameters, '6', '1', 0x8200, 0x8000}, {DataArea::YParameters, '9', '4', 0x8700, 0x8100},
        {DataArea::XPositions, '7', '2', 0x9600, 0x8400},  {DataArea::YPositions, 'A', '5', 0xA500, 0x9400},
        {DataArea::Speeds, '8', '3', 0x8C00, 0x8200},      {DataArea::XStatus, 'B', '\0', 0xE040, 0xFE00},
        {DataArea::YStatus, 'C', '\0', 0xE0A4, 0xFF00},
    };
    for (const Row& row : rows) {
        const AreaAddress& entry = areaAddress(row.area);
        EXPECT_EQ(entry.cpuReadCharacter, row.read);
        EXPECT_EQ(entry.cpuWriteCharacter, row.write);
        EXPECT_EQ(entry.cpuBase, row.cpuBase);
        EXPECT_EQ(entry.directBase, row.directBase);
    }
    // The identification has a direct address but cannot be reached through the CPU.
    EXPECT_EQ(areaAddress(DataArea::Identification).directBase, 0xFDAA);
    EXPECT_FALSE(areaAddress(DataArea::Identification).cpuAccess);
}

TEST(AddressingTable, BothPathsReachTheSameModuleBytes) {
    // Goes from address back to area for the first and the last byte of each entry, so a wrong
    // extent or two overlapping areas would show at one of the ends.
    for (const AreaAddress& entry : kAddressTable) {
        for (const std::uint16_t offset : {std::uint16_t{0}, static_cast<std::uint16_t>(entry.extent - 1)}) {
            const AreaLocation expected{entry.area, offset};
            EXPECT_EQ(locateDirectAddress(static_cast<std::uint16_t>(entry.directBase + offset)), expected);
            if (!entry.cpuAccess) {
                continue;
            }
            const auto cpuAddress = static_cast<std::uint16_t>(entry.cpuBase + offset);
            EXPECT_EQ(locateCpuAddress(entry.cpuReadCharacter, false, cpuAddress), expected);
            // An area without a write character is looked up for reading only.
            if (entry.cpuWriteCharacter != kNoAreaCharacter) {
                EXPECT_EQ(locateCpuAddress(entry.cpuWriteCharacter, true, cpuAddress), expected);
            }
        }
    }
}

// The area character and the direction must both match before the address counts: 0x8200 is a
// valid address for '1' when writing, and is still not found when reading.
TEST(AddressingTable, AddressesOutsideEveryAreaAreNotFound) {
    EXPECT_FALSE(locateDirectAddress(0x8040));  // just past the X parameters
    EXPECT_FALSE(locateDirectAddress(0x8FC0));  // just past the X position data
    EXPECT_FALSE(locateDirectAddress(0x0000));
    EXPECT_FALSE(locateCpuAddress('1', true, 0x8240));   // past the X parameters
    EXPECT_FALSE(locateCpuAddress('1', false, 0x8200));  // "1" is a write character
    EXPECT_FALSE(locateCpuAddress('B', true, 0xE040));   // status is never written
    EXPECT_FALSE(locateCpuAddress(kNoAreaCharacter, true, 0x8200));
    EXPECT_FALSE(locateCpuAddress('Z', false, 0x8200));
    // Offset 2999 is the last of 3000 bytes and must still be found.
    EXPECT_EQ(locateCpuAddress('7', false, 0x9600 + 2999), (AreaLocation{DataArea::XPositions, 2999}));
}

}  // namespace
}  // namespace axiora
