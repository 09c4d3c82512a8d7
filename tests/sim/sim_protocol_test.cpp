// The simulated PLC answers every request shape of both access paths as the program reads it, through
// the program's own link and readers on the virtual clock; both paths reach one module memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "records/monitor_state.h"
#include "resources/strings.h"
#include "serial/addressing.h"
#include "serial/frame_codec.h"
#include "serial/reply_checks.h"
#include "serial/reply_presenter.h"
#include "sim/simulated_plc.h"
#include "sim_fixture.h"

namespace axiora::sim::test {
namespace {

// The data phase of a direct block write: the bytes as hex digits and their BCC.
Bytes directData(std::span<const std::uint8_t> data) {
    return directWriteData(data);
}

// The range is half-open, so from 1 to 35 checks the 34 bytes 1 to 34. Upper-case digits pass and
// lower-case ones fail. The caller must keep `to` within the reply, because nothing here checks
// it, and an empty range counts as true.
bool allHexDigits(const Bytes& bytes, std::size_t from, std::size_t to) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// `n` counts decoded bytes, so 2 * n characters are taken from the reply starting at `at`. The
// reply must be long enough for that subspan; the block readers below compare its size before they
// call this.
Bytes decodeHex(const Bytes& reply, std::size_t at, std::size_t n) {
    Bytes out(n);
    HexDecode(out, std::span<const std::uint8_t>(reply).subspan(at, 2 * n));
    return out;
}

// An image of `length` bytes that differs from the defaults everywhere.
Bytes pattern(std::size_t length, std::uint8_t seed) {
    Bytes image(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The cast wraps the sum modulo 256. The step of 7 gives neighbouring blocks different
        // contents, and since it alone would repeat after 256 bytes, i >> 8 shifts each further
        // page by one. With seed 5, byte 0 is 5 and byte 256 is 5 + 1792 + 1, which wraps to 6, so
        // a block stored 256 bytes off shows up.
        image[i] = static_cast<std::uint8_t>(seed + 7 * i + (i >> 8));
    }
    return image;
}

// Lengths are in bytes. The 3000 of a position area is a multiple of neither 64 nor 32, so those
// transfers also exercise a short last block on both paths, while 64 and 256 divide evenly.
std::size_t imageLength(DataArea area) {
    switch (area) {
        case DataArea::XParameters:
        case DataArea::YParameters:
            return 64;
        case DataArea::XPositions:
        case DataArea::YPositions:
            return 3000;
        default:
            return 256;
    }
}

// ---- the two paths, block by block, as the transfers run them --------------------------------

void writeDirect(SimLine& line, DataArea area, const Bytes& image) {
    Bytes padded = image;
    // Each direct data phase carries a full 64 bytes, so the image is filled up with zeros to the
    // next multiple: 3000 becomes 47 * 64 = 3008, with 8 bytes of filling, and 64 stays 64.
    // Without this the last subspan would run past the end.
    padded.resize((image.size() + 63) / 64 * 64, 0);
    for (std::size_t offset = 0; offset < padded.size(); offset += 64) {
        // A block takes two exchanges, and the header has to be acknowledged before its data is
        // sent. A failing ASSERT leaves just this helper; the calling test carries on to its own
        // comparison.
        const Stored header = line.ack(directAreaWriteHeader(area, static_cast<std::uint16_t>(offset)));
        ASSERT_TRUE(header.ok);
        ASSERT_EQ(header.bytes, Bytes{ACK}) << "header at offset " << offset;
        const Stored data = line.ack(directData(std::span(padded).subspan(offset, 64)));
        ASSERT_TRUE(data.ok);
        ASSERT_EQ(data.bytes, Bytes{ACK}) << "data phase at offset " << offset;
    }
}

Bytes readDirect(SimLine& line, DataArea area, std::size_t length) {
    Bytes image;
    for (std::size_t offset = 0; offset < length; offset += 64) {
        const Stored reply = line.block(directAreaReadRequest(area, static_cast<std::uint16_t>(offset)));
        EXPECT_TRUE(reply.ok);
        EXPECT_GE(reply.bytes.size(), 129U);
        // 129 bytes are the ACK and the 128 digits of a 64-byte block, which is what decodeHex
        // needs at most. On a short or refused reply the empty result makes the caller's
        // comparison with the expected image fail.
        if (!reply.ok || reply.bytes.size() < 129 || reply.bytes[0] != ACK) {
            return {};
        }
        // The module is asked for whole blocks, but the last one may reach past the wanted length.
        // For 3000 bytes the block at offset 2944 contributes 56 bytes and the rest of its digits
        // are ignored.
        const std::size_t n = std::min<std::size_t>(64, length - offset);
        const Bytes block = decodeHex(reply.bytes, 1, n);
        image.insert(image.end(), block.begin(), block.end());
    }
    return image;
}

void writeCpu(SimLine& line, int slot, DataArea area, const Bytes& image) {
    const std::size_t blocks = (image.size() + 31) / 32;
    // Blocks are counted from 1 so that k % 4 picks out the fourth, eighth and so on. An image of
    // 3000 bytes makes 94 blocks, the last with 24 bytes.
    for (std::size_t k = 1; k <= blocks; ++k) {
        const std::size_t offset = (k - 1) * 32;
        const std::size_t n = std::min<std::size_t>(32, image.size() - offset);
        // '3' commits and '0' leaves the block held by the CPU. The last block has to commit
        // whatever its number: 64 bytes make two blocks, sent with '0' and '3', and without the
        // second condition neither would reach the module.
        const char commit = (k % 4 == 0 || k == blocks) ? '3' : '0';
        const Stored reply = line.toEot(cpuAreaWriteRequest(
            slot, area, commit, static_cast<std::uint16_t>(offset), std::span(image).subspan(offset, n)));
        ASSERT_TRUE(reply.ok);
        ASSERT_EQ(reply.bytes, (Bytes{ACK, 'W', EOT})) << "block " << k;
    }
}

Bytes readCpu(SimLine& line, int slot, DataArea area, std::size_t length) {
    Bytes image;
    for (std::size_t offset = 0; offset < length; offset += 32) {
        // On this path the request names its length, so the last block asks for just what remains,
        // such as 24 bytes at offset 2976 of 3000.
        const std::size_t n = std::min<std::size_t>(32, length - offset);
        const Stored reply = line.toEot(
            cpuAreaReadRequest(slot, area, static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(n)));
        EXPECT_TRUE(reply.ok);
        // The digits start at byte 2, after the ACK and the tag, so a 32-byte block needs at least
        // 66 bytes before it can be decoded.
        if (!reply.ok || reply.bytes.size() < 2 + 2 * n || reply.bytes[0] != ACK) {
            return {};
        }
        const Bytes block = decodeHex(reply.bytes, 2, n);
        image.insert(image.end(), block.begin(), block.end());
    }
    return image;
}

// ---- identification ----------------------------------------------------------------------------

TEST(SimIdentification, DirectReplyCarriesTheModuleAndVersionCharactersOfEveryKind) {
    std::vector<ModuleKind> kinds(kModuleKinds.begin(), kModuleKinds.end());
    kinds.push_back(moduleKindFor('9', '9'));  // a pair the program does not know
    for (const ModuleKind& kind : kinds) {
        SimConfig config;
        config.module = kind;
        config.moduleVersion = {'2', '5'};
        SimLine line(config);
        // Five bytes are the ACK, two module characters and two version characters. The
        // fixed-length reader needs this total up front, as the direct reply has no end mark.
        const Stored reply = line.count(directIdentificationRequest(), 5);
        ASSERT_TRUE(reply.ok) << kind.first << kind.second;
        EXPECT_EQ(reply.bytes, (Bytes{ACK, static_cast<std::uint8_t>(kind.first),
                                      static_cast<std::uint8_t>(kind.second), '2', '5'}));
        // The verdict converts to true when the reply is not a refusal, so the unknown pair '9',
        // '9' also has to pass as an ordinary identification.
        EXPECT_TRUE(CheckNakCode(reply.bytes));
    }
}

TEST(SimIdentification, CpuReplyCarriesTheCpuCodeAndVersion) {
    struct Case {
        std::array<char, 2> cpu;
        std::string expected;
    };
    // In these literals the tag j also ends the escape \x06: a hex escape swallows the hex digits
    // that follow it, and j is not one. Just the CPU code differs between the cases, so the
    // closing 10 stays the same.
    for (const Case& c : {Case{kCpuTa60, "\x06j5F10\x04"}, Case{kCpuTc100, "\x06j3A10\x04"},
                          Case{{'7', '7'}, "\x06j7710\x04"}}) {
        SimConfig config;
        config.cpuCode = c.cpu;
        SimLine line(config);
        const Stored reply = line.toEot(cpuIdentificationRequest());
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(textOf(reply.bytes), c.expected);
        EXPECT_TRUE(CheckReplyTag(reply.bytes, 'j'));
    }
}

TEST(SimIdentification, SlotScanMarksEachSlotThatHoldsAModule) {
    SimConfig config;
    config.moduleSlots = {2, 7};
    SimLine line(config);
    const Stored reply = line.toEot(slotScanRequest());
    ASSERT_TRUE(reply.ok);
    // The 51 bytes are the ACK, the tag, twelve entries of four characters and the end mark. The
    // size is asserted because the loop builds iterators from it; slot 2, for instance, occupies
    // bytes 10 to 13.
    ASSERT_EQ(reply.bytes.size(), 2U + 12 * 4 + 1);
    EXPECT_TRUE(CheckReplyTag(reply.bytes, 'r'));
    for (int slot = 0; slot < 12; ++slot) {
        const std::string entry =
            textOf(Bytes(reply.bytes.begin() + 2 + 4 * slot, reply.bytes.begin() + 6 + 4 * slot));
        const bool module = slot == 2 || slot == 7;
        // Comparing the two truth values tests both directions: slots 2 and 7 must show B9, and
        // the other ten must not.
        EXPECT_EQ(entry.substr(0, 2) == "B9", module) << "slot " << slot << ": " << entry;
    }
    EXPECT_EQ(reply.bytes.back(), EOT);
}

// ---- status ------------------------------------------------------------------------------------

TEST(SimStatus, DirectReplyIsAckThirtyFourDigitsAndTheirCheck) {
    SimLine line;
    for (Axis axis : kAxes) {
        const Stored reply = line.count(directStatusRequest(axis), 37);
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.bytes[0], ACK);
        EXPECT_TRUE(allHexDigits(reply.bytes, 1, 35));
        std::uint8_t check[2];
        // The check is worked out over the 34 digits without the ACK in front. Together with its
        // two characters that makes the 1 + 34 + 2 = 37 bytes the reader was told to wait for.
        BlockCheck(check, std::span<const std::uint8_t>(reply.bytes).subspan(1, 34));
        EXPECT_EQ(reply.bytes[35], check[0]);
        EXPECT_EQ(reply.bytes[36], check[1]);
    }
}

TEST(SimStatus, CpuReplyIsAckATagThirtyFourDigitsAndEot) {
    SimConfig config;
    config.moduleSlots = {4};
    SimLine line(config);
    for (Axis axis : kAxes) {
        const Stored reply = line.toEot(cpuStatusRequest(4, axis));
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.bytes[0], ACK);
        EXPECT_TRUE(ReplyAccepted(reply.bytes));
        // The digits begin one byte later than on the direct path because of the tag, so they fill
        // bytes 2 to 35. The end mark is looked up from the back instead of at a fixed index.
        EXPECT_TRUE(allHexDigits(reply.bytes, 2, 36));
        EXPECT_EQ(reply.bytes.back(), EOT);
    }
}

// The position preset to -5, read back on each path: sign-magnitude big-endian directly, two's
// complement little-endian via the CPU.
TEST(SimStatus, PresetMinusFiveReadsBackOnBothPaths) {
    // Each pass presets through one path on a fresh line and then reads through both, so a value
    // that came out right just on the path that wrote it would fail.
    for (bool presetViaCpu : {false, true}) {
        SimLine line;
        if (presetViaCpu) {
            // In 01000005 the leading 01 is the sign and the rest the magnitude, hence -5. The CPU
            // path carries command and value in one frame.
            const Stored reply = line.toEot(cpuOperationCommand(0, Axis::Y, "B9", "01000005"));
            ASSERT_EQ(reply.bytes, (Bytes{ACK, 'C', EOT}));
        } else {
            // The direct path splits the command. The header announces the number of data digits
            // in hex, here 008 for the eight digits that follow, and must be acknowledged before
            // they are sent.
            ASSERT_EQ(line.ack(directOperationHeader(Axis::Y, "B9", "008")).bytes, Bytes{ACK});
            ASSERT_EQ(line.ack(directOperationData("01000005")).bytes, Bytes{ACK});
        }
        const Stored direct = line.count(directStatusRequest(Axis::Y), 37);
        ASSERT_TRUE(direct.ok);
        const auto directStatus = statusBytesOf(direct.bytes, false);
        EXPECT_EQ(Bytes(directStatus.begin() + 12, directStatus.begin() + 16),
                  (Bytes{0x01, 0x00, 0x00, 0x05}));
        EXPECT_EQ(positionOf(directStatus, false), -5);

        const Stored cpu = line.toEot(cpuStatusRequest(0, Axis::Y));
        ASSERT_TRUE(cpu.ok);
        // The same -5 is 0xFFFFFFFB in two's complement, sent lowest byte first as FB FF FF FF,
        // where the direct path sent 01 00 00 05.
        const auto cpuStatus = statusBytesOf(cpu.bytes, true);
        EXPECT_EQ(Bytes(cpuStatus.begin() + 12, cpuStatus.begin() + 16), (Bytes{0xFB, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(positionOf(cpuStatus, true), -5);
        // The X axis was not touched.
        EXPECT_EQ(positionOf(statusBytesOf(line.count(directStatusRequest(Axis::X), 37).bytes, false), false),
                  0);
    }
}

TEST(SimStatus, SixteenBitFieldsFollowThePathsByteOrder) {
    SimLine line;
    ASSERT_EQ(line.ack(directOperationHeader(Axis::X, "BA", "003")).bytes, Bytes{ACK});
    // 102 is hex for 258, or 0x0102. Its two bytes differ, so a swap cannot go unnoticed: read in
    // the other order it would be 0x0201, which is 513.
    ASSERT_EQ(line.ack(directOperationData("102")).bytes, Bytes{ACK});  // next step 258
    const auto direct = statusBytesOf(line.count(directStatusRequest(Axis::X), 37).bytes, false);
    const auto cpu = statusBytesOf(line.toEot(cpuStatusRequest(0, Axis::X)).bytes, true);
    EXPECT_EQ(direct[10], 0x01);
    EXPECT_EQ(direct[11], 0x02);
    EXPECT_EQ(cpu[10], 0x02);
    EXPECT_EQ(cpu[11], 0x01);
    EXPECT_EQ(word16Of(direct, 10, false), 258);
    EXPECT_EQ(word16Of(cpu, 10, true), 258);
}

// ---- block reads and writes ------------------------------------------------------------------

TEST(SimMemory, StartsWithTheModulesDefaultsOnBothPaths) {
    SimLine line;
    const ParameterImage defaults = packParameters(defaultParameters());
    const Bytes expected(defaults.begin(), defaults.end());
    // The Y parameters are read directly and the X parameters via the CPU against one image, so
    // both axes have to start from the same defaults.
    EXPECT_EQ(readDirect(line, DataArea::YParameters, 64), expected);
    EXPECT_EQ(readCpu(line, 0, DataArea::XParameters, 64), expected);
    EXPECT_EQ(readCpu(line, 0, DataArea::Speeds, 256), Bytes(256, 0));
    EXPECT_EQ(readDirect(line, DataArea::XPositions, 3000), Bytes(3000, 0));
}

TEST(SimMemory, DirectBlockReadIsAckAndHexDigitsCutAtTheBlockReadersLimit) {
    SimLine line;
    const Stored reply = line.block(directAreaReadRequest(DataArea::Speeds, 0));
    ASSERT_TRUE(reply.ok);
    // ACK, 128 digits and the BCC: the block reader stops at 130 bytes.
    EXPECT_EQ(reply.bytes.size(), 130U);
    EXPECT_EQ(reply.bytes[0], ACK);
    // The range takes in the 128 digits and the first character of the BCC. The whole reply would
    // be 1 + 128 + 2 = 131 bytes, so the second BCC character falls beyond the reader's limit.
    EXPECT_TRUE(allHexDigits(reply.bytes, 1, 130));
}

struct CrossCase {
    DataArea area;
    // True writes over the direct path and reads back via the CPU first; false is the reverse.
    bool writeDirectFirst;
};

class SimCrossPath : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SimCrossPath, WhatOnePathWritesTheOtherReadsBack) {
    const CrossCase c = GetParam();
    SimConfig config;
    // Requests via the CPU name the module's slot, so they pass 3 here. The direct requests carry
    // no slot.
    config.moduleSlots = {3};
    SimLine line(config);
    const std::size_t length = imageLength(c.area);
    // The seed depends on the area, so different areas get different images; an area value of 4
    // gives 4 * 31 + 5 = 129.
    const Bytes image = pattern(length, static_cast<std::uint8_t>(c.area) * 31 + 5);
    if (c.writeDirectFirst) {
        writeDirect(line, c.area, image);
        EXPECT_EQ(readCpu(line, 3, c.area, length), image);
    } else {
        writeCpu(line, 3, c.area, image);
        EXPECT_EQ(readDirect(line, c.area, length), image);
    }
    // And the writing path reads its own bytes back too.
    EXPECT_EQ(c.writeDirectFirst ? readDirect(line, c.area, length) : readCpu(line, 3, c.area, length),
              image);
}

// GoogleTest needs parameter names that are unique and made of letters, digits or underscores,
// hence the suffix for the direction. The area's numeric value indexes the table unchecked, so the
// table must follow the order of the DataArea enumerators.
std::string crossCaseName(const ::testing::TestParamInfo<CrossCase>& info) {
    constexpr std::array<const char*, 5> kNames{"XParameters", "YParameters", "XPositions", "YPositions",
                                                "Speeds"};
    return std::string(kNames[static_cast<std::size_t>(info.param.area)]) +
           (info.param.writeDirectFirst ? "WrittenDirect" : "WrittenViaCpu");
}

// Five areas in two directions make ten cases. A new area needs both of its cases here, a name in
// crossCaseName and, unless it is 256 bytes long, a length in imageLength.
INSTANTIATE_TEST_SUITE_P(
    EveryArea, SimCrossPath,
    ::testing::Values(CrossCase{DataArea::XParameters, true}, CrossCase{DataArea::XParameters, false},
                      CrossCase{DataArea::YParameters, true}, CrossCase{DataArea::YParameters, false},
                      CrossCase{DataArea::XPositions, true}, CrossCase{DataArea::XPositions, false},
                      CrossCase{DataArea::YPositions, true}, CrossCase{DataArea::YPositions, false},
                      CrossCase{DataArea::Speeds, true}, CrossCase{DataArea::Speeds, false}),
    crossCaseName);

TEST(SimMemory, CpuBlocksReachTheModuleAtTheCommitCharacter) {
    SimLine line;
    const Bytes first = pattern(32, 1);
    const Bytes second = pattern(32, 2);
    // The ACK for a block sent with '0' means that the CPU accepted it, not that the module holds
    // it; the read that follows still sees zeros.
    ASSERT_EQ(line.toEot(cpuAreaWriteRequest(0, DataArea::Speeds, '0', 0, first)).bytes,
              (Bytes{ACK, 'W', EOT}));
    EXPECT_EQ(readCpu(line, 0, DataArea::Speeds, 32), Bytes(32, 0)) << "held by the CPU until the commit";
    // This one commit releases the held block at offset 0 as well as its own at offset 32, so the
    // final read must return both in order.
    ASSERT_EQ(line.toEot(cpuAreaWriteRequest(0, DataArea::Speeds, '3', 32, second)).bytes,
              (Bytes{ACK, 'W', EOT}));
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(readCpu(line, 0, DataArea::Speeds, 64), both);
}

// ---- operation commands ------------------------------------------------------------------------

TEST(SimCommands, EveryCommandIsAcknowledgedOnBothPaths) {
    struct Case {
        std::string code;
        std::string cpuParameters;
        // Where a data phase follows, this is the number of its digits in hex: 00B announces the
        // eleven digits of 00C00001388. A count here does not by itself mean that data follows, as
        // C1 and A6 show.
        std::string directHeader;
        std::string directData;  // empty: no data phase
    };
    // The two paths may order the same values differently. For B8 the CPU frame has the position
    // 00001388 before the step 000C, while the direct data has step 00C first and then 00001388.
    const std::vector<Case> cases{
        {"B4", "", "000", ""},
        {"B3", "", "000", ""},
        {"A2", "", "000", ""},
        {"B2", "", "000", ""},
        {"B0", "", "000", ""},
        {"C1", "", "003", ""},
        {"C4", "", "003", ""},
        {"B5", "", "000", ""},
        {"B1", "", "000", ""},
        {"A3", "", "000", ""},
        {"C3", "", "000", ""},
        {"B9", "01000064", "008", "01000064"},
        {"BA", "00000000000C", "003", "00C"},
        {"A4", "0000000000000C", "C03", ""},
        {"B8", "00001388000C", "00B", "00C00001388"},
        {"BB", "00001388000C", "007", "00C1388"},
        {"A5", "00000000001388", "004", "1388"},
        {"B7", "00000000000701", "003", "107"},
        {"B6", "00000000010101", "003", "111"},
        {"A6", "00000000000101", "003", ""},
    };
    for (const Case& c : cases) {
        // Each command gets a new simulator, so an axis set moving by one cannot influence the
        // next. Within a case the CPU path drives X and the direct path Y, which keeps the two
        // commands on different axes.
        SimLine line;
        const Stored cpu = line.toEot(cpuOperationCommand(0, Axis::X, c.code, c.cpuParameters));
        EXPECT_EQ(cpu.bytes, (Bytes{ACK, 'C', EOT})) << c.code;
        const Stored header = line.ack(directOperationHeader(Axis::Y, c.code, c.directHeader));
        EXPECT_EQ(header.bytes, Bytes{ACK}) << c.code;
        // A command without a data phase is complete after its header, so nothing more may be sent
        // for it.
        if (!c.directData.empty()) {
            const Stored data = line.ack(directOperationData(c.directData));
            EXPECT_EQ(data.bytes, Bytes{ACK}) << c.code;
        }
        // The next request is a request again, not taken for a data phase.
        EXPECT_TRUE(line.count(directStatusRequest(Axis::X), 37).ok) << c.code;
    }
}

TEST(SimCommands, TeachingStoresIntoTheModuleMemory) {
    SimConfig config;
    config.originSet = true;  // position teaching needs the origin
    SimLine line(config);
    ASSERT_EQ(line.ack(directOperationHeader(Axis::X, "B8", "00B")).bytes, Bytes{ACK});
    ASSERT_EQ(line.ack(directOperationData("00C00001388")).bytes, Bytes{ACK});  // step 12 at 5000
    ASSERT_EQ(line.toEot(cpuOperationCommand(0, Axis::X, "BB", "000007D00005")).bytes,
              (Bytes{ACK, 'C', EOT}));  // speed 5 = 2000
    // Each taught value is read over the path that did not teach it: the position was taught
    // directly and is read via the CPU, the speed the other way round.
    const Bytes positions = readCpu(line, 0, DataArea::XPositions, 3000);
    // readCpu returns an empty image on failure, so the size is asserted before iterators are
    // formed at byte 122. The four bytes there are 5000, or 0x1388, highest byte first.
    ASSERT_EQ(positions.size(), 3000U);
    EXPECT_EQ(Bytes(positions.begin() + 122, positions.begin() + 126), (Bytes{0x00, 0x00, 0x13, 0x88}));
    const Bytes speeds = readDirect(line, DataArea::Speeds, 256);
    ASSERT_EQ(speeds.size(), 256U);
    // Speeds are two bytes each, highest byte first, which puts speed 5 at bytes 10 and 11; 0x07D0
    // is 2000.
    EXPECT_EQ(speeds[10], 0x07);
    EXPECT_EQ(speeds[11], 0xD0);
    const auto status = statusBytesOf(line.count(directStatusRequest(Axis::X), 37).bytes, false);
    EXPECT_EQ(status[7], 0) << "no error code";
}

// ---- refusals ----------------------------------------------------------------------------------

TEST(SimRefusals, RunModeRefusesBlockTransfersButNotStatusOrCommands) {
    SimConfig config;
    config.mode = PlcMode::Run;
    SimLine line(config);
    MonitorState monitor;

    const Stored cpuRead = line.toEot(cpuAreaReadRequest(0, DataArea::XParameters, 0, 32));
    EXPECT_EQ(cpuRead.bytes, (Bytes{NAK, nak_code::kRunMode, EOT}));
    // The message depends on more than the NAK code: CheckNakMode also takes whether an axis is
    // busy. With the untouched monitor state the refusal has to lead to the stop-mode text.
    const ReplyVerdict refused = CheckNakMode(cpuRead.bytes, monitor.anyAxisBusy());
    EXPECT_TRUE(refused.nak());
    presentVerdict(refused, line.messages);
    ASSERT_EQ(line.messages.shown.size(), 1U);
    EXPECT_EQ(line.messages.shown[0].text, text(TextId::StopModeNak));

    EXPECT_EQ(line.toEot(cpuAreaWriteRequest(0, DataArea::Speeds, '3', 0, pattern(32, 9))).bytes,
              (Bytes{NAK, nak_code::kRunMode, EOT}));
    // A direct refusal is the NAK and its code with no end mark, so the block reader, which ends
    // at silence, can take both bytes.
    EXPECT_EQ(line.block(directAreaReadRequest(DataArea::XPositions, 0)).bytes,
              (Bytes{NAK, nak_code::kRunMode}));
    // The acknowledgement reader stores a single byte, so the code behind the NAK does not appear
    // here.
    EXPECT_EQ(line.ack(directAreaWriteHeader(DataArea::XPositions, 0)).bytes, Bytes{NAK});

    EXPECT_EQ(line.count(directStatusRequest(Axis::X), 37).bytes[0], ACK);
    EXPECT_EQ(line.toEot(cpuStatusRequest(0, Axis::Y)).bytes[0], ACK);
    EXPECT_EQ(line.toEot(cpuOperationCommand(0, Axis::X, "C1", "")).bytes, (Bytes{ACK, 'C', EOT}));

    // Back in STOP the same read goes through.
    line.plc().setMode(PlcMode::Stop);
    EXPECT_EQ(line.toEot(cpuAreaReadRequest(0, DataArea::XParameters, 0, 32)).bytes[0], ACK);
}

TEST(SimRefusals, WritesAreRefusedWhileAnAxisMoves) {
    SimLine line;
    ASSERT_EQ(line.toEot(cpuOperationCommand(0, Axis::Y, "B6", "00000000010001")).bytes[0],
              ACK);  // jog forward, high
    // wait moves the clock and the simulator together, so the jog is under way when the writes
    // arrive.
    line.wait(100);
    EXPECT_EQ(line.toEot(cpuAreaWriteRequest(0, DataArea::Speeds, '3', 0, pattern(32, 3))).bytes,
              (Bytes{NAK, nak_code::kModuleBusy, EOT}));
    // The Y axis is moving, yet a write to the X parameters is refused too: being busy applies to
    // the module, not to one axis.
    EXPECT_EQ(line.ack(directAreaWriteHeader(DataArea::XParameters, 0)).bytes, Bytes{NAK});
    EXPECT_EQ(line.toEot(cpuAreaReadRequest(0, DataArea::Speeds, 0, 32)).bytes[0], ACK) << "reads still go";
}

TEST(SimRefusals, MalformedOrMisdirectedRequestsGetTheirNakCode) {
    struct Case {
        const char* what;
        Bytes request;
        Bytes expected;
    };
    Bytes badCheck = cpuAreaReadRequest(0, DataArea::XParameters, 0, 32);
    // Bytes 15 and 16 are this frame's BCC, overwritten with digits that do not match its
    // contents. The indexes depend on the length of the read request and must move with it.
    badCheck[15] = '0';
    badCheck[16] = '0';
    Bytes badDirectCheck = directAreaReadRequest(DataArea::Speeds, 0);
    // The check consists of hex digits, so a Z cannot match whatever the rest of the frame adds up
    // to.
    badDirectCheck[9] = 'Z';
    const std::vector<Case> cases{
        {"via-CPU BCC", badCheck, {NAK, nak_code::kBlockCheck, EOT}},
        {"no module in the slot",
         cpuAreaReadRequest(5, DataArea::XParameters, 0, 32),
         {NAK, nak_code::kNoModule, EOT}},
        {"no area at the address", cpuReadRequest(0, '6', 0x8300, 32), {NAK, nak_code::kAddress, EOT}},
        {"block longer than 32", cpuReadRequest(0, '6', 0x8200, 40), {NAK, nak_code::kFormat, EOT}},
        {"past the area's end", cpuReadRequest(0, '6', 0x8230, 32), {NAK, nak_code::kAddress, EOT}},
        {"unknown command", cpuOperationCommand(0, Axis::X, "ZZ", ""), {NAK, nak_code::kUnknownCommand, EOT}},
        {"commit character",
         cpuWriteRequest(0, '1', '7', 0x8200, Bytes(32, 1)),
         {NAK, nak_code::kFormat, EOT}},
        {"garbled frame", bytesOf("\x02%Q99\x03"), {NAK, nak_code::kFormat, EOT}},
    };
    for (const Case& c : cases) {
        // A new line for each case keeps a garbled frame from leaving anything behind in the
        // parser for the next one.
        SimLine line;
        EXPECT_EQ(line.toEot(c.request).bytes, c.expected) << c.what;
    }
    SimLine line;
    // Direct refusals have no EOT, so they are read with the block reader; the end-mark reader
    // would wait in vain and report a failure.
    EXPECT_EQ(line.block(badDirectCheck).bytes, (Bytes{NAK, nak_code::kBlockCheck})) << "direct BCC";
    EXPECT_EQ(line.block(directReadRequest(0x7000, 0x80)).bytes, (Bytes{NAK, nak_code::kAddress}))
        << "direct address";
}

TEST(SimRefusals, DirectDataPhaseWithAWrongCheckIsRefusedAndWritesNothing) {
    SimLine line;
    ASSERT_EQ(line.ack(directAreaWriteHeader(DataArea::Speeds, 0)).bytes, Bytes{ACK});
    Bytes data = directData(pattern(64, 4));
    // Swapping between '0' and '1' makes the last check character differ from the correct one
    // whatever that was.
    data.back() = data.back() == '0' ? '1' : '0';
    EXPECT_EQ(line.ack(data).bytes, Bytes{NAK});
    EXPECT_EQ(readDirect(line, DataArea::Speeds, 64), Bytes(64, 0));
}

TEST(SimRefusals, OneAxisModuleHasNoYAxis) {
    SimConfig config;
    config.module = *moduleKindNamed("ta40-px1");
    SimLine line(config);
    // The refusal of a status read is as long as the reply the reader waits for.
    const Stored status = line.count(directStatusRequest(Axis::Y), 37);
    ASSERT_TRUE(status.ok);
    EXPECT_EQ(status.bytes[0], NAK);
    const ReplyVerdict statusRefused = CheckNakCode(status.bytes);
    EXPECT_TRUE(statusRefused.nak());
    presentVerdict(statusRefused, line.messages);
    ASSERT_EQ(line.messages.texts().size(), 1U);
    // The message shows the refusal's code byte in hex, here 33. A code of 0x80 or above gains a
    // leading FF, as the FF85 in the fault tests shows.
    EXPECT_EQ(line.messages.texts()[0], fillText(TextId::NakReceived, "33"));
    // The refusals differ by what the request names: a command names an axis the module lacks,
    // whereas a block read names an address at which this module has no area.
    EXPECT_EQ(line.toEot(cpuOperationCommand(0, Axis::Y, "B4", "")).bytes,
              (Bytes{NAK, nak_code::kNoModule, EOT}));
    EXPECT_EQ(line.toEot(cpuAreaReadRequest(0, DataArea::YParameters, 0, 32)).bytes,
              (Bytes{NAK, nak_code::kAddress, EOT}));
    EXPECT_EQ(line.count(directStatusRequest(Axis::X), 37).bytes[0], ACK);
}

// The command frame with `letter` at `at` in place of its axis letter, and its block check (at `bcc`,
// over the bytes from position 1 up to it) worked out again.
Bytes withAxisLetter(Bytes frame, char letter, std::size_t at, std::size_t bcc) {
    frame[at] = static_cast<std::uint8_t>(letter);
    // Without a new check the frame would be refused for its BCC before the letter mattered. The
    // check covers bytes 1 to bcc - 1 and goes into the two bytes at bcc; for the CPU frame, with
    // bcc 26, that is bytes 1 to 25 and then 26 and 27.
    BlockCheck(std::span(frame).subspan(bcc, 2), std::span<const std::uint8_t>(frame).subspan(1, bcc - 1));
    return frame;
}

TEST(SimRefusals, ACommandForALetterOfNeitherAxisIsRefusedAsNoModule) {
    // The lower-case x shows that axis letters are matched by case.
    for (const char letter : {'Z', 'x', '0'}) {
        SimLine line;
        const Bytes viaCpu = withAxisLetter(cpuOperationCommand(0, Axis::X, "B4", ""), letter, 9, 26);
        EXPECT_EQ(line.toEot(viaCpu).bytes, (Bytes{NAK, nak_code::kNoModule, EOT})) << letter;
        const Bytes direct = withAxisLetter(directOperationHeader(Axis::X, "B4", "000"), letter, 2, 8);
        // The two-byte count is used instead of the acknowledgement reader, which would store the
        // NAK and drop the code under test.
        EXPECT_EQ(line.count(direct, 2).bytes, (Bytes{NAK, nak_code::kNoModule})) << letter;
    }
}

TEST(SimRefusals, APathThePlcDoesNotAnswerStaysSilent) {
    SimConfig config;
    config.paths = AnswerPaths::Direct;
    SimLine line(config);
    const std::uint64_t before = line.clock.nowMs();
    const Stored reply = line.toEot(cpuIdentificationRequest());
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_EQ(line.clock.nowMs() - before, 1000U) << "the end-mark reader's byte wait";
    EXPECT_TRUE(line.messages.shown.empty());
    // The same line still answers a direct request, so the silence belongs to the CPU path and not
    // to the link.
    EXPECT_TRUE(line.count(directIdentificationRequest(), 5).ok);
}

// ---- the request parser ------------------------------------------------------------------------

TEST(SimParser, ARequestReadsTheSameWholeInPiecesOrAfterNoise) {
    const Bytes request = cpuStatusRequest(0, Axis::X);
    const LineSettings line;
    // The simulators are driven without a link or readers, so the comparison covers the raw reply
    // bytes. Each variant starts from a new simulator and at time 0, which leaves the way the
    // request arrives as the one difference.
    Simulator whole{SimConfig{}};
    std::vector<std::uint8_t> expected;
    for (const TimedByte& b : whole.receive(request, 0, line)) {
        expected.push_back(b.byte);
    }
    // Without this, a simulator that answered nothing would pass, since the later comparisons
    // would match empty against empty.
    ASSERT_FALSE(expected.empty());

    Simulator pieces{SimConfig{}};
    std::vector<std::uint8_t> got;
    // The parser has to keep its partial frame between calls. Replies are gathered from every
    // call, so a premature or repeated answer would also spoil the match.
    for (std::uint8_t byte : request) {
        for (const TimedByte& b : pieces.receive(Bytes{byte}, 0, line)) {
            got.push_back(b.byte);
        }
    }
    EXPECT_EQ(got, expected);

    Simulator noisy{SimConfig{}};
    // The noise is an ACK, an EOT, two letters and the byte 03, which ends a CPU request; none of
    // it may open a frame or eat into the request behind it.
    Bytes withNoise = bytesOf("\x06\x04zz\x03");
    withNoise.insert(withNoise.end(), request.begin(), request.end());
    got.clear();
    for (const TimedByte& b : noisy.receive(withNoise, 0, line)) {
        got.push_back(b.byte);
    }
    EXPECT_EQ(got, expected);
    // Noise must not count as a request either, because fault rules that strike by request number
    // would then hit a different one.
    EXPECT_EQ(noisy.requestCount(), 1U);
}

TEST(SimParser, ANewHeaderGivesUpAnAwaitedDataPhase) {
    SimLine line;
    // From this ACK on the simulator expects a data phase. The status request below must be
    // recognised as a new request and not taken for that data.
    ASSERT_EQ(line.ack(directAreaWriteHeader(DataArea::Speeds, 0)).bytes, Bytes{ACK});
    // The program gives up the write and asks for a status instead.
    const Stored status = line.count(directStatusRequest(Axis::X), 37);
    EXPECT_TRUE(status.ok);
    EXPECT_EQ(status.bytes[0], ACK);
    // The abandoned header has stored nothing, and the simulator accepts further requests as
    // usual.
    EXPECT_EQ(readDirect(line, DataArea::Speeds, 64), Bytes(64, 0));
}

}  // namespace
}  // namespace axiora::sim::test
