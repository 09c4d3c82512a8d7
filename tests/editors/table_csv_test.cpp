// The CSV form of the position and speed tables: what an export writes, that an import of it gives
// the same table back, that an import takes what spreadsheets write, and that a bad file changes
// nothing and says which line or step stopped it, with the editors' own messages.
#include "editors/table_csv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "data/sign_magnitude.h"
#include "support/message_recorder.h"

namespace axiora::test {
namespace {

// Fills the first, the last and one middle step. Together they use all four flags, three modes and
// both address bounds; the other steps stay zero. The two bytes in inner braces are the reserved
// ones, which the CSV does not carry.
PositionTable sampleSteps() {
    PositionTable table{};
    table[0] = PositionStep{kStepValid, 0, {0, 0}, encodeSignMagnitude24(-5000), 0, 3, 10};
    // The numbers are at their limits: -16744447, 255, 127 and 999 are the last values an import
    // accepts.
    table[12] =
        PositionStep{static_cast<std::uint8_t>(kStepValid | kStepEnd | kStepIncremental | kStepOverride),
                     5,
                     {0, 0},
                     encodeSignMagnitude24(-kMaxAddress),
                     255,
                     127,
                     999};
    table[299] = PositionStep{kStepIncremental, 3, {0, 0}, encodeSignMagnitude24(kMaxAddress), 1, 2, 4};
    return table;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no further line feed, end - start is far larger than the text and substr stops at
        // the end, so a last line without one is kept. A closing line feed adds no empty line,
        // while blank lines in the middle are kept. A carriage return would stay in its line.
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The CSV of a table whose step `step` line is replaced by `line`.
std::string withStepLine(int step, const std::string& line) {
    MessageRecorder ignored;
    std::vector<std::string> lines = linesOf(positionTableCsv(sampleSteps(), ignored));
    // The header is at index 0, so step 12 sits at index 13. The replacement should carry the same
    // step number, or the import could stop at a repeated number instead of the fault under test.
    lines[static_cast<std::size_t>(step) + 1] = line;
    std::string csv;
    for (const std::string& l : lines) {
        csv += l + "\n";
    }
    return csv;
}

bool sameSteps(const PositionTable& a, const PositionTable& b) {
    // Compares raw bytes, reserved ones included, so those have to match as well. sizeof on the
    // reference gives the size of the whole table.
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

TEST(TableCsvTest, ExportWritesTheHeaderAndOneLinePerStepInTheGridsWords) {
    MessageRecorder messages;
    const std::vector<std::string> lines = linesOf(positionTableCsv(sampleSteps(), messages));
    ASSERT_EQ(lines.size(), 301U);
    EXPECT_EQ(lines[0], "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell");
    EXPECT_EQ(lines[1], "0,abs,dis,cont,valid,single,-5000,0,3,10");
    // A step left at zero is still written as a full line and not skipped.
    EXPECT_EQ(lines[2], "1,abs,dis,cont,invalid,single,0,0,0,0");
    EXPECT_EQ(lines[13], "12,inc,en,end,valid,const(pos),-16744447,255,127,999");
    // Step 299 has a mode and numbers but no valid flag; they are exported all the same, so an
    // invalid step keeps its contents.
    EXPECT_EQ(lines[300], "299,inc,dis,cont,invalid,cont,16744447,1,2,4");
    EXPECT_TRUE(messages.shown.empty());

    SpeedTable speeds{};
    speeds[0] = 20000;
    speeds[127] = 1;
    const std::vector<std::string> speedLines = linesOf(speedTableCsv(speeds));
    ASSERT_EQ(speedLines.size(), 129U);
    EXPECT_EQ(speedLines[0], "speed_no,speed");
    EXPECT_EQ(speedLines[1], "0,20000");
    EXPECT_EQ(speedLines[2], "1,0");
    EXPECT_EQ(speedLines[128], "127,1");
}

TEST(TableCsvTest, AModeWithoutANameIsReportedAsTheGridReportsIt) {
    PositionTable table{};
    // 9 has no name, so the mode field stays empty while the rest of the line is still written,
    // and the step is reported.
    table[4].mode = 9;
    MessageRecorder messages;
    const std::vector<std::string> lines = linesOf(positionTableCsv(table, messages));
    EXPECT_EQ(lines[5], "4,abs,dis,cont,invalid,,0,0,0,0");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"exception error\nThe operation mode of these steps has no name: 4"});
}

TEST(TableCsvTest, AnImportOfAnExportGivesTheSameTablesBack) {
    MessageRecorder messages;
    const PositionTable original = sampleSteps();
    PositionTable table{};
    // The target starts with no field at zero, so a field that the import failed to overwrite
    // would show. The reserved bytes get 7 and 9 to prove that they survive.
    for (PositionStep& step : table) {
        step = PositionStep{kStepValid, 2, {7, 9}, 77, 7, 7, 7};
    }
    ASSERT_TRUE(importPositionCsv(positionTableCsv(original, messages), table, messages));
    for (std::size_t s = 0; s < table.size(); ++s) {
        EXPECT_EQ(table[s].reserved, (std::array<std::uint8_t, 2>{7, 9})) << "reserved bytes never travel";
        // Evened out after the check above, so that the byte comparison below judges the fields
        // that do travel.
        table[s].reserved = original[s].reserved;
    }
    EXPECT_TRUE(sameSteps(table, original));
    // The same recorder served the export, so this also shows that the export gave no message.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Position address setting is completed."});

    SpeedTable speeds{};
    for (std::size_t n = 0; n < speeds.size(); ++n) {
        // The largest value is 127 * 157 = 19939, inside the limit of 20000; a factor of 158 would
        // give 20066 and be refused.
        speeds[n] = static_cast<std::uint16_t>(n * 157);
    }
    SpeedTable back{};
    messages.clear();
    ASSERT_TRUE(importSpeedCsv(speedTableCsv(speeds), back, messages));
    EXPECT_EQ(back, speeds);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Speed data setup completed."});
}

TEST(TableCsvTest, AnImportTakesWhatSpreadsheetsWrite) {
    // A byte-order mark, CRLF line ends, quoted fields, blank and empty rows, lines out of order,
    // and steps without a line, which come out empty.
    const std::string csv =
        "\xEF\xBB\xBF"
        "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell\r\n"
        "12,\"inc\",en,end,valid,\"const(pos)\",\" -16744447\",255,127,999\r\n"
        "\r\n"
        ",,,,,,,,,\r\n"
        "0,abs,dis,cont,valid,single,-5000,0,3,10\r\n"
        "299,inc,dis,cont,invalid,cont,+16744447,1,2,4";
    PositionTable table{};
    // The file has no line for step 100, so the import has to clear this value rather than keep
    // it.
    table[100].address = 5;
    MessageRecorder messages;
    ASSERT_TRUE(importPositionCsv(csv, table, messages))
        << (messages.texts().empty() ? "" : messages.texts()[0]);
    EXPECT_TRUE(sameSteps(table, sampleSteps()));
}

struct BadPositionCase {
    const char* name;
    std::string csv;
    std::string message;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name on a
// failure, in place of the bytes of the struct.
void PrintTo(const BadPositionCase& c, std::ostream* out) {
    *out << c.name;
}

class BadPositionCsvTest : public ::testing::TestWithParam<BadPositionCase> {};

TEST_P(BadPositionCsvTest, ChangesNothingAndNamesTheLineOrStep) {
    // The table starts with contents, not empty, so both a clearing at the start and steps taken
    // over before the fault would be noticed.
    const PositionTable before = sampleSteps();
    PositionTable table = before;
    MessageRecorder messages;
    EXPECT_FALSE(importPositionCsv(GetParam().csv, table, messages));
    EXPECT_TRUE(sameSteps(table, before)) << "not even the steps before the bad line";
    EXPECT_EQ(messages.texts(), std::vector<std::string>{GetParam().message});
}

const std::string kHeader = "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell\n";

// Faults in the form of a line are named by line number, faults in a value by step number. Lines
// are counted as in the file, header and blank ones included: in ShortLine the header is 1, step 0
// is 2, the blank line is 3 and the fault is on 4. Words must match in case, so ABS fails. Number
// cases sit one past their bound: 16744448, 256, 128 and 1000. The last argument makes test names
// from the case names, so these must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadPositionCsvTest,
    ::testing::Values(
        BadPositionCase{"Empty", "",
                        "The first line is not the header \"" + std::string(kPositionCsvHeader) + "\""},
        BadPositionCase{"SpeedHeader", "speed_no,speed\n0,1\n",
                        "The first line is not the header \"" + std::string(kPositionCsvHeader) + "\""},
        BadPositionCase{"ShortLine", kHeader + "0,abs,dis,cont,valid,single,0,0,0,0\n\n3,abs,dis\n",
                        "Line 4 does not hold the fields of the header"},
        BadPositionCase{"StepTooHigh", kHeader + "300,abs,dis,cont,valid,single,0,0,0,0\n",
                        "Line 2 does not begin with a step number from 0 to 299"},
        BadPositionCase{"StepNoNumber", kHeader + "x1,abs,dis,cont,valid,single,0,0,0,0\n",
                        "Line 2 does not begin with a step number from 0 to 299"},
        BadPositionCase{"StepEmpty", kHeader + ",abs,dis,cont,valid,single,0,0,0,0\n",
                        "Line 2 does not begin with a step number from 0 to 299"},
        BadPositionCase{
            "StepTwice",
            kHeader + "7,abs,dis,cont,valid,single,0,0,0,0\n" + "7,abs,dis,cont,valid,single,0,0,0,0\n",
            "Line 3 repeats the number of an earlier line"},
        BadPositionCase{"UnknownWord", kHeader + "7,ABS,dis,cont,valid,single,0,0,0,0\n",
                        "Line 2: coordinates, override, method, valid and mode take only the words abs/inc, "
                        "dis/en, cont/end, invalid/valid and single/repeat/auto/cont/const/const(pos)"},
        BadPositionCase{"UnknownMode", kHeader + "7,abs,dis,cont,valid,const(neg),0,0,0,0\n",
                        "Line 2: coordinates, override, method, valid and mode take only the words abs/inc, "
                        "dis/en, cont/end, invalid/valid and single/repeat/auto/cont/const/const(pos)"},
        BadPositionCase{"AddressPastTheBound",
                        withStepLine(12, "12,abs,dis,cont,valid,single,16744448,0,0,0"),
                        "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 12."},
        BadPositionCase{"MCode256", withStepLine(12, "12,abs,dis,cont,valid,single,0,256,0,0"),
                        "M Code out of range. (range:0 ~ 255) Wrong set step number is 12."},
        BadPositionCase{"SpeedNo128", withStepLine(40, "40,abs,dis,cont,valid,single,0,0,128,0"),
                        "Speed No. out of range. (range:0 ~ 127) Wrong set step number is 40."},
        BadPositionCase{"Dwell1000", withStepLine(299, "299,abs,dis,cont,valid,single,0,0,0,1000"),
                        "Dwell Time out of range. (range:0 ~ 999) Wrong set step number is 299."},
        BadPositionCase{"LetterInNumber", withStepLine(3, "3,abs,dis,cont,valid,single,12a,0,0,0"),
                        "Position Address out of range. (range:-16744447 ~ 16744447). Step number is 3."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TableCsvTest, ABadSpeedChangesNothingAndNamesItsSpeedNumber) {
    SpeedTable before{};
    before[0] = 11;
    struct Case {
        std::string csv;
        std::string message;
    };
    // A bad value is named by its speed number, a bad line by its line number. 128 is refused here
    // as a number, although the grid has a cell for it.
    const std::vector<Case> cases{
        {"speed_no,speed\n0,5\n37,20001\n",
         "Speed data out of range. (range:0 ~20000) Wrong speed data is 37"},
        {"speed_no,speed\n1,-1\n", "Speed data out of range. (range:0 ~20000) Wrong speed data is 1"},
        {"speed_no,speed\n128,5\n", "Line 2 does not begin with a speed number from 0 to 127"},
        {"speed_no,speed\n3,5\n3,6\n", "Line 3 repeats the number of an earlier line"},
        {"speed_no,speed,extra\n", "The first line is not the header \"speed_no,speed\""},
    };
    for (const Case& c : cases) {
        SpeedTable table = before;
        MessageRecorder messages;
        EXPECT_FALSE(importSpeedCsv(c.csv, table, messages)) << c.csv;
        EXPECT_EQ(table, before) << c.csv;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.csv;
    }
    SpeedTable table = before;
    MessageRecorder messages;
    // Order and gaps are no fault: 127 comes before 5, and the other speeds have no line at all.
    ASSERT_TRUE(importSpeedCsv("speed_no,speed\n127,20000\n5,\n", table, messages));
    EXPECT_EQ(table[127], 20000);
    EXPECT_EQ(table[0], 0) << "a speed without a line is cleared";
    EXPECT_EQ(table[5], 0) << "an empty cell counts as 0";
}

}  // namespace
}  // namespace axiora::test
