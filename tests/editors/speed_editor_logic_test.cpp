// The speed grid's rules without a window: speed numbering, values 0 to 20000, the cells 128 and
// 129 that are checked but never stored, and O K against Write.
#include "editors/speed_editor_logic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

using test::MessageRecorder;
using ::testing::ElementsAre;

TEST(SpeedNumbering, NumberIsRowHeaderPlusColumnHeader) {
    // Row "30" is grid row 4, column "7" grid column 8.
    EXPECT_EQ(speedRowHeader(4), "30");
    EXPECT_EQ(speedColumnHeader(8), "7");
    EXPECT_EQ(speedNumberAt(4, 8), 37);
    // Walks all 130 cells and checks both directions: from a position to its number, and from that
    // number back to the same row and column.
    for (int row = 1; row <= kSpeedRows; ++row) {
        for (int column = 1; column <= kSpeedColumns; ++column) {
            const int n = speedNumberAt(row, column);
            EXPECT_EQ(std::stoi(speedRowHeader(row)) + std::stoi(speedColumnHeader(column)), n);
            EXPECT_EQ(speedRowOf(n), row);
            EXPECT_EQ(speedColumnOf(n), column);
        }
    }
    EXPECT_EQ(speedRowHeader(13), "120");
    EXPECT_EQ(speedNumberAt(13, 10), 129);
    EXPECT_TRUE(speedIsStored(127));
    EXPECT_FALSE(speedIsStored(128));
    EXPECT_FALSE(speedIsStored(129));
}

TEST(SpeedValue, FromZeroTo20000) {
    struct Case {
        const char* text;
        std::optional<std::uint16_t> value;
    };
    // Covers both bounds, signs, leading blanks and trailing letters. An empty text and "-0" both
    // count as 0. 65536 would become 0 if it were cut to 16 bits before the range check, so the
    // check has to see the whole number.
    const Case cases[] = {
        {"20000", 20000}, {"20001", std::nullopt}, {"-1", std::nullopt},   {"", 0}, {"-0", 0}, {"  15", 15},
        {"+3", 3},        {"5a", std::nullopt},    {"65536", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(speedValue(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(speedFaultMessage(37), "Speed data out of range. (range:0 ~20000) Wrong speed data is 37");
}

TEST(SpeedFill, EntriesShowInDecimal) {
    SpeedTable table{};
    table[0] = 20000;
    table[127] = 7;
    const auto texts = speedFillTexts(table);
    EXPECT_EQ(texts[0], "20000");
    EXPECT_EQ(texts[1], "0");
    EXPECT_EQ(texts[127], "7");
}

class SpeedStoreTest : public ::testing::Test {
  protected:
    // Cells hold 100 + n, up to 229 in the last one, and the table holds 1 throughout, so a stored
    // entry cannot be mistaken for an old one. One test calls this again by hand to start afresh.
    void SetUp() override {
        for (int n = 0; n < kSpeedCells; ++n) {
            cells[static_cast<std::size_t>(n)] = std::to_string(100 + n);
        }
        old.fill(1);
        table = old;
    }

    std::vector<std::string> cells = std::vector<std::string>(kSpeedCells);
    SpeedTable old{};
    SpeedTable table{};
    SpeedTable sendCopy{};
    MessageRecorder messages;
};

TEST_F(SpeedStoreTest, OkStoresEntriesBeforeTheBadCellOnly) {
    cells[37] = "20001";
    const SpeedCheck check = applySpeedOk(cells, table, messages);
    EXPECT_EQ(check.failedNumber, 37);
    // Cells 0 to 36 passed, which makes 37; the bad one is not counted.
    EXPECT_EQ(check.checked, 37);
    EXPECT_THAT(messages.texts(),
                ElementsAre("Speed data out of range. (range:0 ~20000) Wrong speed data is 37"));
    for (int n = 0; n < kSpeedCount; ++n) {
        EXPECT_EQ(table[static_cast<std::size_t>(n)], n < 37 ? 100 + n : 1) << n;
    }
}

TEST_F(SpeedStoreTest, OkStores128EntriesAndChecksButNeverStoresTheLastTwoCells) {
    cells[5] = "";
    const SpeedCheck check = applySpeedOk(cells, table, messages);
    EXPECT_TRUE(check.passed());
    // All 130 cells are checked although the table takes 128, so the 228 and 229 in the last two
    // go nowhere.
    EXPECT_EQ(check.checked, 130);
    EXPECT_THAT(messages.texts(), ElementsAre("Speed data setup completed."));
    EXPECT_EQ(table[5], 0);
    EXPECT_EQ(table[127], 227);
}

TEST_F(SpeedStoreTest, BadTextInCell128Or129StopsOkNamingIt) {
    for (const int n : {128, 129}) {
        // The second round needs good text in 128 again, or it would stop there and not at 129.
        // The table goes back to 1 as well, so the 227 is proved in each round. SetUp does not
        // reset the messages, so they are cleared separately.
        SetUp();
        messages.clear();
        cells[static_cast<std::size_t>(n)] = n == 128 ? "abc" : "20001";
        EXPECT_EQ(applySpeedOk(cells, table, messages).failedNumber, n);
        EXPECT_THAT(messages.texts(),
                    ElementsAre("Speed data out of range. (range:0 ~20000) Wrong speed data is " +
                                std::to_string(n)));
        EXPECT_EQ(table[127], 227);  // everything before it is stored
    }
}

TEST_F(SpeedStoreTest, WriteThatFailsStoresNothingAnywhere) {
    // The last cell of all is the bad one, so storing during the check, as O K does, would have
    // changed the whole table by then.
    cells[129] = "-1";
    const SpeedTable copyBefore = sendCopy;
    EXPECT_EQ(prepareSpeedSend(cells, table, sendCopy, messages).failedNumber, 129);
    EXPECT_THAT(messages.texts(),
                ElementsAre("Speed data out of range. (range:0 ~20000) Wrong speed data is 129"));
    EXPECT_EQ(table, old);
    EXPECT_EQ(sendCopy, copyBefore);
}

TEST_F(SpeedStoreTest, WriteThatPassesLeavesWhatOkWouldStoreInBothTables) {
    // O K's own result serves as the expected value, so the two ways cannot drift apart unnoticed.
    // It gets a recorder of its own, because the one given to Write must stay empty.
    SpeedTable byOk = old;
    MessageRecorder okMessages;
    ASSERT_TRUE(applySpeedOk(cells, byOk, okMessages).passed());

    EXPECT_TRUE(prepareSpeedSend(cells, table, sendCopy, messages).passed());
    EXPECT_TRUE(messages.shown.empty());  // Write has no message of its own
    EXPECT_EQ(table, byOk);
    EXPECT_EQ(sendCopy, byOk);
}

}  // namespace
}  // namespace axiora
