// The position grid's rules without a window: what a step shows, how a row of texts is checked and
// stored, the four messages with their step numbers, and the rows stored before a failing one.
#include "editors/position_editor_logic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sign_magnitude.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

using test::MessageRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes the address as an ordinary signed number and encodes it, so the tests can name positions
// as the user sees them. The reserved bytes are zero; a test that needs other bytes sets them
// afterwards.
PositionStep makeStep(std::uint8_t flags, std::uint8_t mode, std::int32_t address, std::uint8_t mCode,
                      std::uint8_t speed, std::uint16_t dwell) {
    return PositionStep{flags, mode, {0, 0}, encodeSignMagnitude24(address), mCode, speed, dwell};
}

// The arguments stand in the column order of the grid. All nine are strings, so the compiler does
// not notice two that are swapped.
PositionRowTexts row(std::string coordinates, std::string override, std::string method, std::string validity,
                     std::string mode, std::string address, std::string mCode, std::string speed,
                     std::string dwell) {
    return {coordinates, override, method, validity, mode, address, mCode, speed, dwell};
}

// A row that passes every check and stores as an all-zero step. Tests change one cell of it, so a
// fault can only come from that cell.
PositionRowTexts validRow() {
    return row("abs", "dis", "cont", "invalid", "single", "0", "0", "0", "0");
}

// The reserved bytes are compared too, so a store that overwrites them is noticed.
bool sameStep(const PositionStep& a, const PositionStep& b) {
    return a.flags == b.flags && a.mode == b.mode && a.reserved == b.reserved && a.address == b.address &&
           a.mCode == b.mCode && a.speedNumber == b.speedNumber && a.dwell == b.dwell;
}

TEST(PositionFill, StepShowsItsFlagsModeAndNumbers) {
    // Address -100, incremental, valid, mode "repeat", M code 7, speed no. 3, dwell 250.
    const PositionRowFill fill = positionRowFill(makeStep(0xA0, 1, -100, 7, 3, 250));
    EXPECT_TRUE(fill.modeShown);
    EXPECT_THAT(fill.texts, ElementsAre("inc", "dis", "cont", "valid", "repeat", "-100", "7", "3", "250"));

    // This is the opposite pattern, 0x40 for "end" and 0x10 for "en". Together the two steps show
    // each of the four flag columns in both states.
    const PositionRowFill other = positionRowFill(makeStep(0x50, 5, 16744447, 255, 127, 999));
    EXPECT_THAT(other.texts,
                ElementsAre("abs", "en", "end", "invalid", "const(pos)", "16744447", "255", "127", "999"));
}

TEST(PositionFill, ModeIsTakenFromTheLowFourBits) {
    const char* names[] = {"single", "repeat", "auto", "cont", "const", "const(pos)"};
    for (std::uint8_t mode = 0; mode < 6; ++mode) {
        EXPECT_EQ(cellOf(positionRowFill(makeStep(0, mode, 0, 0, 0, 0)).texts, PositionColumn::Mode),
                  names[mode]);
        // Bits 4 and 5 are set in addition, and the name must stay the same. For mode 1 the byte
        // is 0x31.
        const std::uint8_t highBits = static_cast<std::uint8_t>(0x30 | mode);
        EXPECT_EQ(cellOf(positionRowFill(makeStep(0, highBits, 0, 0, 0, 0)).texts, PositionColumn::Mode),
                  names[mode]);
    }
    // 6 is the first number without a name. 0x2A has the low bits 10, so it must not be mistaken
    // for a named mode because of its upper bits.
    for (const std::uint8_t mode :
         {std::uint8_t{6}, std::uint8_t{9}, std::uint8_t{0x0F}, std::uint8_t{0x2A}}) {
        EXPECT_FALSE(positionRowFill(makeStep(0, mode, 0, 0, 0, 0)).modeShown) << int(mode);
    }
}

TEST(PositionFill, NegativeZeroAndUnmaskedFieldsShowDecoded) {
    PositionStep step = makeStep(0, 0, 0, 0, 0, 0);
    // Only the sign bit is set, with a magnitude of zero. It must show as "0" without a minus
    // sign.
    step.address = 0x01000000;
    EXPECT_EQ(cellOf(positionRowFill(step).texts, PositionColumn::Address), "0");
    // Bit 25 lies above the sign bit and is not masked away: 33554432 + 5 is shown. The user sees
    // a number outside the range instead of a plausible 5.
    step.address = 0x02000005;
    EXPECT_EQ(cellOf(positionRowFill(step).texts, PositionColumn::Address), "33554437");
}

// The other steps are zero, which is the named mode "single". An unnamed mode affects only the
// mode cell; the row is still returned with its other texts, so the index in the result stays the
// step number.
TEST(PositionFill, RowsWithAnUnnamedModeShareOneMessageNamingTheirSteps) {
    PositionTable table{};
    table[4].mode = 6;
    table[200].mode = 0x0F;
    MessageRecorder messages;
    const std::vector<PositionRowFill> rows = positionFill(table, messages);
    // The size must be right before the rows are indexed below, so a mismatch ends the test here.
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_THAT(messages.texts(),
                ElementsAre("exception error\nThe operation mode of these steps has no name: 4, 200"));
    EXPECT_FALSE(rows[4].modeShown);
    EXPECT_FALSE(rows[200].modeShown);
    EXPECT_TRUE(rows[5].modeShown);
    EXPECT_EQ(cellOf(rows[4].texts, PositionColumn::Address), "0");  // the rest of the row is filled
}

// A table of nothing but unnamed modes (a file of FF bytes) is one box, not 300: it names the first
// ten steps and counts the others.
TEST(PositionFill, AWholeTableOfUnnamedModesIsOneBox) {
    PositionTable table{};
    for (PositionStep& step : table) {
        step.mode = 0xFF;
    }
    MessageRecorder messages;
    positionFill(table, messages);
    EXPECT_THAT(messages.texts(),
                ElementsAre("exception error\nThe operation mode of these steps has no name: "
                            "0, 1, 2, 3, 4, 5, 6, 7, 8, 9 and 290 more"));
    // The recorder keeps its texts between calls. Without clearing, the box of the first fill
    // would be taken for one of the second.
    messages.clear();
    positionFill(PositionTable{}, messages);
    EXPECT_TRUE(messages.texts().empty());
}

// The four flag texts map to single bits: "inc" 0x20, "en" 0x10, "end" 0x40, "valid" 0x80. Each of
// the middle cases sets one of them, and the sixth sets all four, giving 0xF0.
TEST(PositionRow, FlagTextsAndModeNamesAreStored) {
    struct Case {
        PositionRowTexts texts;
        std::uint8_t flags;
        std::uint8_t mode;
    };
    const Case cases[] = {
        {row("abs", "dis", "cont", "invalid", "single", "", "", "", ""), 0x00, 0},
        {row("inc", "dis", "cont", "invalid", "repeat", "", "", "", ""), 0x20, 1},
        {row("abs", "en", "cont", "invalid", "auto", "", "", "", ""), 0x10, 2},
        {row("abs", "dis", "end", "invalid", "cont", "", "", "", ""), 0x40, 3},
        {row("abs", "dis", "cont", "valid", "const", "", "", "", ""), 0x80, 4},
        {row("inc", "en", "end", "valid", "const(pos)", "", "", "", ""), 0xF0, 5},
        // Stored back, a flag is set by any text but the "clear" one, and an unknown mode is 5.
        {row("", "", "", "", "", "", "", "", ""), 0xF0, 5},
    };
    for (const Case& c : cases) {
        const PositionRowCheck check = checkPositionRow(c.texts, ModeReading::Store);
        EXPECT_TRUE(check.passed());
        // Under ModeReading::Store an unknown mode text silently becomes 5 and is not marked, even
        // for the empty row. Marking it belongs to the reading used for sending.
        EXPECT_FALSE(check.modeUnknown);
        EXPECT_EQ(check.flags, c.flags) << cellOf(c.texts, PositionColumn::Mode);
        EXPECT_EQ(check.mode, c.mode) << cellOf(c.texts, PositionColumn::Mode);
    }
}

// The four empty cells are accepted and read as 0, so a cleared cell overwrites the old number
// with zero and does not keep it.
TEST(PositionRow, EmptyNumberCellsCountAsZero) {
    const PositionRowCheck check =
        checkPositionRow(row("abs", "dis", "cont", "invalid", "single", "", "", "", ""), ModeReading::Store);
    // The values are only meaningful for a row that passed, so the test stops here if it did not.
    ASSERT_TRUE(check.passed());
    EXPECT_EQ(check.address, 0u);
    EXPECT_EQ(check.mCode, 0);
    EXPECT_EQ(check.speedNumber, 0);
    EXPECT_EQ(check.dwell, 0);
}

// Text that is no number gives the same fault as a number outside the range, and each column has
// its own fault so that the message can name it. "-0" passes as an M code because the value is
// checked, not the sign. The twenty-digit address is too big for 64 bits and must not wrap into
// the accepted range.
TEST(PositionRow, EachNumberColumnHasItsBoundsAndItsFault) {
    struct Case {
        PositionColumn column;
        const char* text;
        PositionFault fault;  // None: passes
    };
    const Case cases[] = {
        {PositionColumn::Address, "16744447", PositionFault::None},
        {PositionColumn::Address, "-16744447", PositionFault::None},
        {PositionColumn::Address, " +5", PositionFault::None},
        {PositionColumn::Address, "16744448", PositionFault::Address},
        {PositionColumn::Address, "-16744448", PositionFault::Address},
        {PositionColumn::Address, "12a", PositionFault::Address},
        {PositionColumn::Address, "99999999999999999999", PositionFault::Address},
        {PositionColumn::MCode, "255", PositionFault::None},
        {PositionColumn::MCode, "-0", PositionFault::None},
        {PositionColumn::MCode, "256", PositionFault::MCode},
        {PositionColumn::MCode, "-1", PositionFault::MCode},
        {PositionColumn::MCode, "12a", PositionFault::MCode},
        {PositionColumn::SpeedNumber, "127", PositionFault::None},
        {PositionColumn::SpeedNumber, "128", PositionFault::SpeedNumber},
        {PositionColumn::SpeedNumber, "-1", PositionFault::SpeedNumber},
        {PositionColumn::SpeedNumber, "1a", PositionFault::SpeedNumber},
        {PositionColumn::Dwell, "999", PositionFault::None},
        {PositionColumn::Dwell, "1000", PositionFault::Dwell},
        {PositionColumn::Dwell, "-5", PositionFault::Dwell},
        {PositionColumn::Dwell, "9 9", PositionFault::Dwell},
    };
    for (const Case& c : cases) {
        PositionRowTexts texts = validRow();
        // cellOf gives access to the cell itself, so the assignment changes the copied row.
        cellOf(texts, c.column) = c.text;
        EXPECT_EQ(checkPositionRow(texts, ModeReading::Store).fault, c.fault)
            << "column " << static_cast<int>(c.column) << " text \"" << c.text << '"';
    }
}

TEST(PositionRow, ColumnsAreCheckedInOrderAndTheFirstBadOneIsReported) {
    // The address is valid, while the M code, the speed number and the dwell time are all bad.
    // Only the leftmost of the three may be reported.
    const PositionRowTexts texts = row("abs", "dis", "cont", "invalid", "single", "0", "300", "x", "5000");
    EXPECT_EQ(checkPositionRow(texts, ModeReading::Store).fault, PositionFault::MCode);
}

TEST(PositionRow, ValuesAreEncodedForTheStep) {
    const PositionRowCheck check = checkPositionRow(
        row("inc", "dis", "cont", "valid", "repeat", "-100", "7", "3", "250"), ModeReading::Store);
    ASSERT_TRUE(check.passed());
    PositionStep step = makeStep(0, 0, 0, 0, 0, 0);
    // Recognizable bytes are put in first, because a store that cleared them would go unnoticed on
    // zeros.
    step.reserved = {0xAB, 0xCD};
    storeStep(check, step);
    // The flags are 0x80 + 0x20, and the address -100 is 0x64 with the sign in bit 24, which gives
    // 0x01000064.
    EXPECT_TRUE(sameStep(step, PositionStep{0xA0, 1, {0xAB, 0xCD}, 0x01000064, 7, 3, 250}));
}

// The number is the table index without an offset, from 0 to 299. The address message is worded
// differently from the other three, so the wording cannot be built from one common pattern.
TEST(PositionMessages, NameTheStepNumber) {
    EXPECT_EQ(positionFaultMessage(PositionFault::Address, 0),
              "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 0.");
    EXPECT_EQ(positionFaultMessage(PositionFault::MCode, 12),
              "M Code out of range. (range:0 ~ 255) Wrong set step number is 12.");
    EXPECT_EQ(positionFaultMessage(PositionFault::SpeedNumber, 299),
              "Speed No. out of range. (range:0 ~ 127) Wrong set step number is 299.");
    EXPECT_EQ(positionFaultMessage(PositionFault::Dwell, 45),
              "Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 45.");
}

// A table whose steps all differ from what the grid rows below hold.
class PositionStoreTest : public ::testing::Test {
  protected:
    // Before each test the table and the grid are made to disagree in every step: step s has the
    // address -s in the table and 1000 + s in the grid, and its flags, mode and other numbers
    // differ too. Whether a row was stored can therefore be read from the step itself.
    void SetUp() override {
        for (int s = 0; s < kStepCount; ++s) {
            old[static_cast<std::size_t>(s)] = makeStep(0x80, 2, -s, 9, 9, 9);
            // The grid has no column for these bytes, so they must still be there after a store.
            old[static_cast<std::size_t>(s)].reserved = {0x11, 0x22};
            rows[static_cast<std::size_t>(s)] =
                row("inc", "en", "end", "valid", "const", std::to_string(1000 + s), "1", "2", "3");
        }
        // The tests store into this copy and compare it with the untouched old table.
        table = old;
    }

    PositionTable old{};
    PositionTable table{};
    // The vector has its full length from the start, because SetUp assigns the rows by index.
    std::vector<PositionRowTexts> rows = std::vector<PositionRowTexts>(kStepCount);
    MessageRecorder messages;
};

// Rows are stored one after another, and storing stops at the first bad one. What was stored
// before it stays, so a failed call leaves a mix of new and old steps.
TEST_F(PositionStoreTest, RowsBeforeTheFailingRowAreStoredTheRestKeepTheirValues) {
    cellOf(rows[12], PositionColumn::MCode) = "256";
    const PositionStoreOutcome outcome = storePositionRows(rows, table, ModeReading::Store, messages);
    EXPECT_FALSE(outcome.completed());
    // Twelve rows, 0 to 11, were stored. Counting from 0 makes this also the number of the failing
    // step.
    EXPECT_EQ(outcome.stored, 12);
    EXPECT_EQ(outcome.fault, PositionFault::MCode);
    EXPECT_THAT(messages.texts(),
                ElementsAre("M Code out of range. (range:0 ~ 255) Wrong set step number is 12."));
    for (int s = 0; s < 12; ++s) {
        EXPECT_EQ(decodeSignMagnitude24(table[static_cast<std::size_t>(s)].address), 1000 + s);
        EXPECT_EQ(table[static_cast<std::size_t>(s)].reserved, (std::array<std::uint8_t, 2>{0x11, 0x22}));
    }
    // The loop starts with the failing row itself: its address is valid, but a row is checked as a
    // whole before any of it is written.
    for (int s = 12; s < kStepCount; ++s) {
        EXPECT_TRUE(sameStep(table[static_cast<std::size_t>(s)], old[static_cast<std::size_t>(s)])) << s;
    }
}

TEST_F(PositionStoreTest, OkOverAllValidRowsReportsCompletion) {
    EXPECT_TRUE(applyPositionOk(rows, table, messages));
    EXPECT_THAT(messages.texts(), ElementsAre("Position address setting is completed."));
    // The last row holds 1000 + 299. Its four set flags give 0xF0, and "const" is mode 4.
    EXPECT_EQ(decodeSignMagnitude24(table[299].address), 1299);
    EXPECT_EQ(table[299].flags, 0xF0);
    EXPECT_EQ(table[299].mode, 4);
}

TEST_F(PositionStoreTest, OkThatFailsShowsNoCompletion) {
    // With the fault in the very last row, 299 steps have already been stored, and still the
    // completion text must not appear.
    cellOf(rows[299], PositionColumn::Address) = "16744448";
    EXPECT_FALSE(applyPositionOk(rows, table, messages));
    EXPECT_THAT(messages.texts(), ElementsAre("Position Address out of range. (range:-16744447 ~ 16744447). "
                                              "Step number is 299."));
    EXPECT_EQ(decodeSignMagnitude24(table[298].address), 1298);
    EXPECT_TRUE(sameStep(table[299], old[299]));
}

// Both rows end up with mode 5, but only the empty text is an unknown mode; "const(pos)" is the
// proper name of 5 and causes no message. The message is a warning: the row is stored, the
// remaining rows follow, and the call still returns true.
TEST_F(PositionStoreTest, SendReadingFlagsAnUnknownModeAndStillStoresTheRow) {
    cellOf(rows[3], PositionColumn::Mode) = "";
    cellOf(rows[7], PositionColumn::Mode) = "const(pos)";
    // The rows are stored into a separate zeroed table, so the values checked below can only come
    // from the grid.
    PositionTable sendCopy{};
    EXPECT_TRUE(preparePositionSend(rows, sendCopy, messages));
    EXPECT_THAT(messages.texts(), ElementsAre("exception error in position send"));
    EXPECT_EQ(sendCopy[3].mode, 5);
    EXPECT_EQ(decodeSignMagnitude24(sendCopy[3].address), 1003);
    EXPECT_EQ(sendCopy[7].mode, 5);
    EXPECT_EQ(sendCopy[8].mode, 4);
}

// An out-of-range number stops the sending, unlike an unknown mode. The message is the one the OK
// path shows for the same fault.
TEST_F(PositionStoreTest, SendStopsAtTheFirstBadRowWithTheSameMessage) {
    cellOf(rows[150], PositionColumn::Dwell) = "1000";
    PositionTable sendCopy{};
    EXPECT_FALSE(preparePositionSend(rows, sendCopy, messages));
    EXPECT_THAT(messages.texts(),
                ElementsAre("Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 150."));
}

TEST(PositionRoundTrip, FillThenStoreGivesTheSameSteps) {
    PositionTable table{};
    for (int s = 0; s < kStepCount; ++s) {
        const auto u = static_cast<unsigned>(s);
        // All values stay within what the row check accepts, or the store below would stop. The
        // largest address is 299 * 55813 = 16688087, below the limit of 16744447, with the sign
        // changing from step to step. The flags run through all 16 combinations, and the modes are
        // the six named ones.
        table[u] = makeStep(static_cast<std::uint8_t>((u * 16) & 0xF0), static_cast<std::uint8_t>(u % 6),
                            (s % 2 == 0 ? 1 : -1) * s * 55813, static_cast<std::uint8_t>(u % 256),
                            static_cast<std::uint8_t>(u % 128), static_cast<std::uint16_t>(u * 3 % 1000));
    }
    MessageRecorder messages;
    std::vector<PositionRowTexts> rows;
    for (const PositionRowFill& fill : positionFill(table, messages)) {
        rows.push_back(fill.texts);
    }
    PositionTable stored{};
    EXPECT_TRUE(storePositionRows(rows, stored, ModeReading::Store, messages).completed());
    // One recorder serves both directions, so this shows that neither filling nor storing had
    // anything to report.
    EXPECT_THAT(messages.texts(), IsEmpty());
    for (std::size_t s = 0; s < table.size(); ++s) {
        EXPECT_TRUE(sameStep(stored[s], table[s])) << s;
    }
}

}  // namespace
}  // namespace axiora
