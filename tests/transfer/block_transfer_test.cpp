// The block transfer on the scripted line: the exact frames of each area, path and direction, the
// decoding of replies, the progress rule, and reads that fail without touching what they read into.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "transfer/block_transfer.h"
#include "transfer/transfer_items.h"
#include "transfer_test_support.h"

namespace axiora::test {
namespace {

// The expected messages are compared whole, so a space before a line break or any change of
// wording in the shown text must be repeated here exactly.
const std::string kStopMode =
    "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP mode.";
const std::string kRunMode =
    "The positioning module is in RUN mode. \nPlease try again after switching the positioning module to the "
    "STOP mode";
const std::string kNoCommunication =
    "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is the "
    "communication cable connected correctly? \n3. Is the COM port configured correctly?";
// Six spaces, not an empty string. This is the one status text a completed parameter write leaves
// in the recorder.
const std::string kCleared = "      ";

// The step of 7 is coprime to 256, so neighbouring blocks differ and a swapped or shifted block
// shows up. The bytes repeat after 256 positions: with seed 1, offsets 0 and 256 both hold 1,
// while offset 96 holds 673 & 0xFF = 161. A block displaced by a multiple of 256 bytes would look
// right, which is why the frame addresses are checked as well.
std::vector<std::uint8_t> pattern(std::size_t n, unsigned seed) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    }
    return bytes;
}

// Nothing checks the range: from + n must not exceed the size of the vector.
std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t n) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + n)};
}

// The bytes must end within the 64 KiB array, as there is no bounds check. The largest use ends
// well inside: 0xA500 + 3000 = 0xB0B8.
void fill(std::array<std::uint8_t, 0x10000>& memory, std::uint16_t base,
          const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), memory.begin() + base);
}

class BlockTransferTest : public TransferTest {
  protected:
    // Reduces the outcome to completed or not. Tests that look at the end reason or the block
    // counts call transmitImage themselves.
    bool write(TransferItem item, Variant variant, std::span<const std::uint8_t> image) {
        return transmitImage(transferArea(item), variant, environment, progress, image).completed();
    }
    // The span sets the length offered to the transfer, so it has to match the area's image length
    // unless a mismatch is what the test wants.
    bool read(TransferItem item, Variant variant, std::span<std::uint8_t> image) {
        return receiveImage(transferArea(item), variant, environment, progress, image).completed();
    }
    std::vector<std::uint8_t> cpuMemory(std::uint16_t base, std::size_t n) const {
        return {module.cpuMemory.begin() + base,
                module.cpuMemory.begin() + base + static_cast<std::ptrdiff_t>(n)};
    }
    // The module keeps a separate memory for each path, and the same area lies at different
    // addresses in them: the X parameters are at 0x8200 through the CPU and at 0x8000 directly.
    std::vector<std::uint8_t> directMemory(std::uint16_t base, std::size_t n) const {
        return {module.directMemory.begin() + base,
                module.directMemory.begin() + base + static_cast<std::ptrdiff_t>(n)};
    }
};

// ---- golden frames ------------------------------------------------------------------------------

TEST_F(BlockTransferTest, ViaCpuWriteOfXParametersAtSlot3) {
    usePath(AccessPath::ViaCpu, 3);
    const ParameterImage image = packParameters(defaultParameters());
    ASSERT_TRUE(write(TransferItem::XParameters, Variant::Editor, image));

    const std::vector<Bytes> w = written();
    ASSERT_EQ(w.size(), 2U);
    // Counting from the leading 0x02, character 10 is '0' here and '3' in the second, final frame.
    // The address is at 11 to 14, the length in bytes at 15 and 16, and the data start at 17.
    EXPECT_EQ(w[0], bytesOf("\x02"
                            "%W00030100820020006400640000000000FF7FFF01FF7FFF000200054E2001F4003200010000000A"
                            "7F\x03"));
    // 1 start character, 16 of header, 64 hex digits for 32 bytes, 2 check digits and 1 end
    // character make 84.
    EXPECT_EQ(w[0].size(), 84U);
    EXPECT_EQ(w[1], bytesOf("\x02"
                            "%W000301038220201388003200000000000000000000000000000000000000000000000000000000"
                            "4A\x03"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data write is completed"});
    // Block 1 sets 0, block 2 sets 1, and the completed transfer puts the bar back to 0.
    EXPECT_EQ(progress.positions(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(progress.statuses(), std::vector<std::string>{kCleared});
}

TEST_F(BlockTransferTest, DirectReadOfYParameters) {
    usePath(AccessPath::Direct);
    const std::vector<std::uint8_t> stored = pattern(64, 5);
    fill(module.directMemory, 0x8100, stored);
    ParameterImage image{};
    ASSERT_TRUE(read(TransferItem::YParameters, Variant::Editor, image));

    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so
    // "\x11" joined to "8100" would become one oversized escape. The check digits are the low byte
    // of the character sum after the 0x05: 0x11 + 201 for "8100" + 104 for "80" = 0x142, giving
    // 42.
    EXPECT_EQ(written(), std::vector<Bytes>{bytesOf("\x05\x11"
                                                    "8100"
                                                    "80"
                                                    "42")});
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), stored);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data receiving is completed"});
    // The first 0 comes from the single 64-byte block, the second from the final reset.
    EXPECT_EQ(progress.positions(), (std::vector<int>{0, 0}));
}

TEST_F(BlockTransferTest, ViaCpuWriteOfYPositionsAtSlot0) {
    usePath(AccessPath::ViaCpu, 0);
    const std::vector<std::uint8_t> image = pattern(3000, 1);
    ASSERT_TRUE(write(TransferItem::YPositions, Variant::Editor, image));

    const std::vector<Bytes> w = written();
    // 3000 = 93 * 32 + 24, so 93 full blocks are followed by a short one.
    ASSERT_EQ(w.size(), 94U);
    EXPECT_EQ(w[0], cpuFrame("%W00000500A50020" + hexOf(slice(image, 0, 32))));
    // Block 4 starts at byte 96 = 0x60, hence address A560, and it is the first frame with '3' at
    // character 10.
    EXPECT_EQ(w[3], cpuFrame("%W00000503A56020" + hexOf(slice(image, 96, 32))));
    // The last block starts at 2976 = 0xBA0, hence B0A0, and carries the remaining 24 = 0x18
    // bytes. Its frame is 1 + 16 + 48 + 2 + 1 = 68 characters long.
    EXPECT_EQ(w[93], cpuFrame("%W00000503B0A018" + hexOf(slice(image, 2976, 24))));
    EXPECT_EQ(w[93].size(), 68U);
    std::string commits;
    for (const Bytes& frame : w) {
        // Picks character 10 of each frame, the one that changes from '0' to '3' on each fourth
        // block and on the last.
        commits += static_cast<char>(frame[10]);
    }
    EXPECT_EQ(std::count(commits.begin(), commits.end(), '3'), 24);  // blocks 4, 8, ..., 92 and 94
    // These are blocks 89 to 94: 92 has the '3' as a multiple of four, 94 because it ends the
    // image.
    EXPECT_EQ(commits.substr(88), "000303");
    EXPECT_EQ(cpuMemory(0xA500, 3000), image);
}

TEST_F(BlockTransferTest, DirectWriteOfXPositionsSendsTheImageAndEightZeroBytes) {
    usePath(AccessPath::Direct);
    // The direct path moves whole 64-byte blocks, 47 * 64 = 3008 bytes, which is eight more than
    // the image. Filling those eight with 0xEE first proves that the zeros found later were really
    // sent.
    std::fill(module.directMemory.begin() + 0x8400 + 3000, module.directMemory.begin() + 0x8400 + 3008, 0xEE);
    const std::vector<std::uint8_t> image = pattern(3000, 9);
    ASSERT_TRUE(write(TransferItem::XPositions, Variant::Editor, image));

    const std::vector<Bytes> w = written();
    ASSERT_EQ(w.size(), 94U);  // 47 headers, each followed by its data phase
    for (int k = 0; k < 47; ++k) {
        // The address goes up by 64 per block, so the last header, k = 46, names 0x8400 + 2944 =
        // 0x8F80.
        const std::string address = hexOf({static_cast<std::uint8_t>((0x8400 + 64 * k) >> 8),
                                           static_cast<std::uint8_t>((0x8400 + 64 * k) & 0xFF)});
        EXPECT_EQ(w[2 * k], directFrame("\x12" + address + "80")) << "block " << k + 1;
        // 128 hex digits for 64 bytes and 2 check digits. The data phase has no start or end
        // character.
        EXPECT_EQ(w[2 * k + 1].size(), 130U) << "block " << k + 1;
    }
    EXPECT_EQ(w[0], bytesOf("\x05\x12"
                            "8400"
                            "80"
                            "46"));
    // The last block has 56 image bytes left. They are padded with zeros to 64 before the check
    // digits are taken, so the padding counts in them.
    std::vector<std::uint8_t> last = slice(image, 2944, 56);
    last.resize(64, 0);
    const std::string lastText = hexOf(last);
    EXPECT_EQ(w[93], bytesOf(lastText + bccOf(lastText)));
    EXPECT_EQ(directMemory(0x8400, 3000), image);
    EXPECT_EQ(directMemory(0x8400 + 3000, 8), std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data write is completed"});
}

TEST_F(BlockTransferTest, DirectReadOfXPositionsDecodesFiftySixBytesFromTheLastReply) {
    usePath(AccessPath::Direct);
    // Eight bytes more than the image, so the last reply is full and its surplus must be dropped
    // instead of running past the 3000 bytes.
    const std::vector<std::uint8_t> stored = pattern(3008, 3);
    fill(module.directMemory, 0x8400, stored);
    std::vector<std::uint8_t> image(3000, 0);
    ASSERT_TRUE(read(TransferItem::XPositions, Variant::Editor, image));

    const std::vector<Bytes> w = written();
    // A direct read writes one frame per block, whereas a direct write needs two.
    ASSERT_EQ(w.size(), 47U);
    // The last block is still requested at its full length, 80, although 56 of its bytes are
    // wanted. Through the CPU the last request is shortened instead.
    EXPECT_EQ(w[46], directFrame("\x11"
                                 "8F80"
                                 "80"));
    EXPECT_EQ(image, slice(stored, 0, 3000));
    // The wording differs from the "Data receiving is completed" expected for the Y items, so the
    // two texts cannot share a constant.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data reading is completed"});
}

TEST_F(BlockTransferTest, ViaCpuReadOfYPositionsAsksTheLastBlockWithLength18) {
    usePath(AccessPath::ViaCpu, 0);
    const std::vector<std::uint8_t> stored = pattern(3000, 11);
    fill(module.cpuMemory, 0xA500, stored);
    std::vector<std::uint8_t> image(3000, 0);
    ASSERT_TRUE(read(TransferItem::YPositions, Variant::Editor, image));

    const std::vector<Bytes> w = written();
    ASSERT_EQ(w.size(), 94U);
    EXPECT_EQ(w[0], cpuFrame("%R00000AA50020"));
    EXPECT_EQ(w[93], cpuFrame("%R00000AB0A018"));
    EXPECT_EQ(image, stored);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data receiving is completed"});
}

TEST_F(BlockTransferTest, ViaCpuSpeedReadAtSlot2Block3) {
    usePath(AccessPath::ViaCpu, 2);
    const std::vector<std::uint8_t> stored = pattern(256, 0);
    fill(module.cpuMemory, 0x8C00, stored);
    ASSERT_TRUE(receiveSpeedTable(Variant::Editor, environment, progress));

    const std::vector<Bytes> w = written();
    ASSERT_EQ(w.size(), 8U);
    // Block 3 starts at 0x8C00 + 64 = 0x8C40. The characters from '%' to the last '0' add up to
    // 738 = 0x2E2, whose low byte gives the check digits E2.
    EXPECT_EQ(w[2], bytesOf("\x02"
                            "%R0002088C4020"
                            "E2"
                            "\x03"));
    // Image bytes 64..95 are speeds 32..47, high byte first.
    for (int n = 32; n < 48; ++n) {
        // For n = 32 the bytes are 64 and 65, which hold 0xC0 and 0xC7, so the speed is 0xC0C7 =
        // 49351. Swapped bytes would give a different number.
        EXPECT_EQ(
            records.data.speeds[static_cast<std::size_t>(n)],
            stored[static_cast<std::size_t>(2 * n)] * 256 + stored[static_cast<std::size_t>(2 * n + 1)]);
    }
}

TEST_F(BlockTransferTest, SpeedOf20000TravelsAs4E20OnBothPaths) {
    SpeedTable speeds{};
    speeds[0] = 20000;
    usePath(AccessPath::ViaCpu, 0);
    ASSERT_TRUE(transmitSpeedTable(speeds, Variant::Editor, environment, progress));
    ASSERT_EQ(written().size(), 8U);
    const Bytes first = written()[0];
    // The data of a CPU write start at character 17, and one speed takes four hex digits.
    EXPECT_EQ(std::string(first.begin() + 17, first.begin() + 21), "4E20");

    usePath(AccessPath::Direct);
    ASSERT_TRUE(transmitSpeedTable(speeds, Variant::Editor, environment, progress));
    const std::vector<Bytes> w = written();
    // The recorded frames build up over both transfers. The eight CPU frames come first, so direct
    // headers are at 8, 10, 12 and 14 and their data phases at the odd places between.
    ASSERT_EQ(w.size(), 8U + 8U);  // then four two-phase exchanges
    EXPECT_EQ(w[8], directFrame("\x12"
                                "8200"
                                "80"));
    EXPECT_EQ(w[14], directFrame("\x12"
                                 "82C0"
                                 "80"));
    EXPECT_EQ(std::string(w[9].begin(), w[9].begin() + 4), "4E20");
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Data write is completed", "Data write is completed"}));
}

// ---- replies --------------------------------------------------------------------------------------

TEST_F(BlockTransferTest, AReplyLongerThanNeededGivesOnlyItsFirstDataCharacters) {
    // No byte of the stored pattern is 0xFF, so trailer characters that got decoded as data would
    // show as a mismatch.
    module.readTrailer = "FFFFFFFFFFFFFFFF";
    const std::vector<std::uint8_t> stored = pattern(64, 2);
    fill(module.cpuMemory, 0x8200, stored);
    fill(module.directMemory, 0x8000, stored);
    for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
        usePath(path);
        ParameterImage image{};
        ASSERT_TRUE(read(TransferItem::XParameters, Variant::Editor, image));
        EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), stored);
    }
}

// A reply cut short has not brought its block: the read fails with its reply-missing message, and
// nothing of the stale reply buffer becomes data.
TEST_F(BlockTransferTest, AReplyWithTooFewDataCharactersFailsTheRead) {
    module.shortReadCharacters = 10;
    module.readTrailer = "";
    struct Case {
        AccessPath path;
        std::string message;
    };
    for (const Case& c :
         {Case{AccessPath::ViaCpu, "Can not receive data"}, Case{AccessPath::Direct, kNoCommunication}}) {
        usePath(c.path);
        messages.clear();
        ParameterImage image{};
        // A marker value lets the test tell an untouched image from one that was cleared or partly
        // filled.
        image.fill(0x5A);
        EXPECT_FALSE(read(TransferItem::XParameters, Variant::Editor, image));
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0x5A; }));
    }
}

// ---- progress -------------------------------------------------------------------------------------

struct ProgressCase {
    // Becomes part of the generated test name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    TransferItem item;
    AccessPath path;
    std::vector<int> positions;  // set during the blocks, before the final reset to 0
};

// Both ends are included when the step lands on them: steps(0, 12, 4) gives 0, 4, 8, 12. The step
// must be positive, or the loop would not end.
std::vector<int> steps(int from, int to, int by) {
    std::vector<int> out;
    for (int v = from; v <= to; v += by) {
        out.push_back(v);
    }
    return out;
}

// WithParamInterface adds just the parameter, because the fixture already brings in the test base
// class through TransferTest.
class ProgressRuleTest : public TransferTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressRuleTest, BarFollowsTheBlocksInBothDirections) {
    const ProgressCase& c = GetParam();
    usePath(c.path);
    std::vector<int> expected = c.positions;
    expected.push_back(0);
    const std::size_t length = transferArea(c.item).imageLength;
    std::vector<std::uint8_t> image(length, 0);

    ASSERT_TRUE(transmitImage(transferArea(c.item), Variant::Batch, environment, progress, image));
    EXPECT_EQ(progress.positions(), expected) << "write";
    // The read is held to the same list as the write, so the events of the write must go first.
    progress.events.clear();
    ASSERT_TRUE(receiveImage(transferArea(c.item), Variant::Batch, environment, progress, image));
    EXPECT_EQ(progress.positions(), expected) << "read";
    EXPECT_TRUE(progress.ranges().empty()) << "the range is the owner's";
}

// Direct blocks are twice as long, so for positions and speeds the bar moves twice as far per
// block. The 256 speed bytes are 8 CPU blocks in steps of 2, up to 14, or 4 direct blocks in steps
// of 4, up to 12.
INSTANTIATE_TEST_SUITE_P(
    Areas, ProgressRuleTest,
    ::testing::Values(
        ProgressCase{"ParametersViaCpu", TransferItem::YParameters, AccessPath::ViaCpu, {0, 1}},
        ProgressCase{"ParametersDirect", TransferItem::XParameters, AccessPath::Direct, {0}},
        // 94 blocks: 0..92 over the first 93, nothing on block 94.
        ProgressCase{"PositionsViaCpu", TransferItem::XPositions, AccessPath::ViaCpu, steps(0, 92, 1)},
        ProgressCase{"PositionsDirect", TransferItem::YPositions, AccessPath::Direct, steps(0, 92, 2)},
        ProgressCase{"SpeedsViaCpu", TransferItem::Speeds, AccessPath::ViaCpu, steps(0, 14, 2)},
        ProgressCase{"SpeedsDirect", TransferItem::Speeds, AccessPath::Direct, steps(0, 12, 4)}),
    [](const ::testing::TestParamInfo<ProgressCase>& param) { return std::string(param.param.name); });

// ---- failures -------------------------------------------------------------------------------------

TEST_F(BlockTransferTest, ATimeOutInTheMiddleOfAReadLeavesTheImageAndTheDataSetUntouched) {
    fill(module.cpuMemory, 0x9600, pattern(3000, 4));
    usePath(AccessPath::ViaCpu);
    module.silentFrom = 50;  // block 50 gets no reply
    const AxisDataSet before = records.data;
    std::vector<std::uint8_t> image(3000, 0xAB);

    EXPECT_FALSE(read(TransferItem::XPositions, Variant::Editor, image));
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0xAB; }));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Can not receive data"});
    // Bar and status line keep the state of block 49.
    EXPECT_EQ(progress.lastPosition(), 48);
    EXPECT_EQ(progress.lastStatus(), "Receiving data\u2026");

    messages.clear();
    // The count of requests runs on across transfers. Starting it again at 0 lets this second read
    // also get through 49 blocks before the silence.
    module.requests = 0;
    module.silentFrom = 50;
    EXPECT_FALSE(receivePositionTable(Axis::X, Variant::Editor, environment, progress));
    EXPECT_EQ(dataSetBytes(records.data)[0], dataSetBytes(before)[0]);
    // The begin and end come from separate calls, so dataSetBytes must return views of the same
    // storage, not copies.
    EXPECT_TRUE(std::equal(dataSetBytes(records.data).begin(), dataSetBytes(records.data).end(),
                           dataSetBytes(before).begin()));
}

TEST_F(BlockTransferTest, ADirectReadInterruptedInBlock3LeavesAllSpeedsAsTheyWere) {
    fill(module.directMemory, 0x8200, pattern(256, 8));
    usePath(AccessPath::Direct);
    module.silentFrom = 3;
    for (std::size_t n = 0; n < records.data.speeds.size(); ++n) {
        // Distinct values per entry make any overwritten speed visible. Two blocks, 64 speeds,
        // arrive before the silence, and not even those may reach the data set.
        records.data.speeds[n] = static_cast<std::uint16_t>(1000 + n);
    }
    const SpeedTable before = records.data.speeds;

    EXPECT_FALSE(receiveSpeedTable(Variant::Editor, environment, progress));
    EXPECT_EQ(records.data.speeds, before);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kNoCommunication});
}

TEST_F(BlockTransferTest, APortThatDoesNotOpenSaysSoAndSendsNothing) {
    line().setOpenFails(true);
    for (const AccessPath path : {AccessPath::ViaCpu, AccessPath::Direct}) {
        usePath(path);
        messages.clear();
        ParameterImage image{};
        EXPECT_FALSE(write(TransferItem::XParameters, Variant::Editor, image));
        EXPECT_FALSE(read(TransferItem::XParameters, Variant::Batch, image));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{kNoCommunication, kNoCommunication}));
    }
    EXPECT_TRUE(written().empty());
    // Not even a status text is set when the port does not open.
    EXPECT_TRUE(progress.events.empty());
}

TEST_F(BlockTransferTest, ThePortIsClosedAfterEveryTransfer) {
    usePath(AccessPath::ViaCpu);
    ParameterImage image{};
    ASSERT_TRUE(write(TransferItem::XParameters, Variant::Editor, image));
    module.silentFrom = 1;
    EXPECT_FALSE(read(TransferItem::XParameters, Variant::Editor, image));
    EXPECT_EQ(line().count(ScriptedPort::CallKind::Open), 2);
    // One transfer completes and the other fails, and each must match its open with a close.
    EXPECT_EQ(line().count(ScriptedPort::CallKind::Close), 2);
    EXPECT_FALSE(line().isOpen());
}

TEST_F(BlockTransferTest, AnImageOfTheWrongLengthMovesNothing) {
    usePath(AccessPath::ViaCpu);
    // One byte short of a parameter image and far from the 256 bytes of the speeds. Both
    // directions refuse it without a message, so the caller learns of it from the result alone.
    std::vector<std::uint8_t> image(63, 0);
    EXPECT_FALSE(write(TransferItem::XParameters, Variant::Editor, image));
    EXPECT_FALSE(read(TransferItem::Speeds, Variant::Editor, image));
    EXPECT_EQ(line().count(ScriptedPort::CallKind::Write), 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(BlockTransferTest, ANakToTheFirstViaCpuBlockOfAnEditorWriteEndsItWithTheModeMessage) {
    usePath(AccessPath::ViaCpu);
    // Faults are keyed by request number, starting at 1.
    module.faults[1] = ScriptedModule::Fault::Nak;
    ParameterImage image{};
    const TransferOutcome outcome =
        transmitImage(transferArea(TransferItem::XParameters), Variant::Editor, environment, progress, image);
    EXPECT_EQ(outcome.end, TransferEnd::Nak);
    EXPECT_TRUE(outcome.refusedByMode());
    EXPECT_EQ(outcome.blocksDone, 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kStopMode});
    // One frame on the line shows that a refused block is neither repeated nor followed by the
    // next. The bar is not touched either, not even by the reset to 0.
    EXPECT_EQ(written().size(), 1U);
    EXPECT_TRUE(progress.positions().empty());

    // With an axis busy the module, not the PLC, is blamed.
    messages.clear();
    // The fault on request 1 is still set, so restarting the count makes the next write meet it
    // again.
    module.requests = 0;
    // The Y axis is the busy one although the X parameters are written, so the choice of message
    // does not depend on the axis being transferred.
    records.monitor.y.busy = true;
    EXPECT_FALSE(write(TransferItem::XParameters, Variant::Editor, image));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kRunMode});
}

// A refusal belongs to the transfer it ended: the next one on a willing module completes.
TEST_F(BlockTransferTest, ANakEndsOnlyTheTransferItCameIn) {
    usePath(AccessPath::ViaCpu);
    module.faults[1] = ScriptedModule::Fault::Nak;
    ParameterImage image{};
    ASSERT_FALSE(write(TransferItem::XParameters, Variant::Editor, image));
    // Removes the cause but keeps the same environment, so a refusal remembered there would make
    // the next transfer fail.
    module.faults.clear();
    const TransferOutcome next =
        transmitImage(transferArea(TransferItem::XParameters), Variant::Editor, environment, progress, image);
    EXPECT_TRUE(next.completed());
    EXPECT_TRUE(next.verdict.accepted());
    EXPECT_EQ(next.blocksDone, next.blocks);
}

}  // namespace
}  // namespace axiora::test
