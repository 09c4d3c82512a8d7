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

// Runs the export and import functions over fixed tables and checks three things together: the
// result returned, the table afterwards and the exact messages recorded. sampleSteps stands for
// the file's side and documentSteps and documentSpeeds for the table already open, so a stored row
// can be told from a kept one. withStepLine and cutAfter make bad files out of a real export,
// which leaves a single fault in each. An import asks for a line for every row unless
// CsvRows::Partial is passed, so short files appear either as refusals or with that argument.
PositionTable sampleSteps() {
    PositionTable table{};
    table[0] = PositionStep{kStepValid, 0, {0, 0}, encodeSignMagnitude24(-5000), 0, 3, 10};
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
    // Text that ends in a line end yields no extra empty line: "a\nb\n" gives two lines. On a last
    // line without '\n', find returns npos and substr cuts the oversized count down to what is
    // left.
    while (start < text.size()) {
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
    // The header is element 0, so step 12 is element 13. The new line replaces a whole row, its
    // step number included, so the caller has to repeat that number in the text.
    lines[static_cast<std::size_t>(step) + 1] = line;
    std::string csv;
    for (const std::string& l : lines) {
        csv += l + "\n";
    }
    return csv;
}

bool sameSteps(const PositionTable& a, const PositionTable& b) {
    // The sizeof of a reference is that of the whole table, so the reserved bytes take part in the
    // comparison too. A test whose tables may differ there has to level them first.
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

TEST(TableCsvTest, ExportWritesTheHeaderAndOneLinePerStepInTheGridsWords) {
    MessageRecorder messages;
    const std::vector<std::string> lines = linesOf(positionTableCsv(sampleSteps(), messages));
    // The header and 300 steps make 301 lines, so step n is found at lines[n + 1].
    ASSERT_EQ(lines.size(), 301U);
    EXPECT_EQ(lines[0], "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell");
    EXPECT_EQ(lines[1], "0,abs,dis,cont,valid,single,-5000,0,3,10");
    EXPECT_EQ(lines[2], "1,abs,dis,cont,invalid,single,0,0,0,0");
    // Step 12 sets all four status flags and holds the lowest address with the highest M code,
    // speed number and dwell, so this row shows each flag's second word and the signed address
    // decoded to decimal.
    EXPECT_EQ(lines[13], "12,inc,en,end,valid,const(pos),-16744447,255,127,999");
    EXPECT_EQ(lines[300], "299,inc,dis,cont,invalid,cont,16744447,1,2,4");
    EXPECT_TRUE(messages.shown.empty());

    SpeedTable speeds{};
    speeds[0] = 20000;
    speeds[127] = 1;
    const std::vector<std::string> speedLines = linesOf(speedTableCsv(speeds));
    // The header and 128 speeds make 129 lines; speed number 127 is therefore at index 128.
    ASSERT_EQ(speedLines.size(), 129U);
    EXPECT_EQ(speedLines[0], "speed_no,speed");
    EXPECT_EQ(speedLines[1], "0,20000");
    EXPECT_EQ(speedLines[2], "1,0");
    EXPECT_EQ(speedLines[128], "127,1");
}

TEST(TableCsvTest, AModeWithoutANameIsReportedAsTheGridReportsIt) {
    PositionTable table{};
    table[4].mode = 9;
    MessageRecorder messages;
    const std::vector<std::string> lines = linesOf(positionTableCsv(table, messages));
    // The mode without a name leaves its field empty but keeps both commas, so the row still has
    // ten fields and the address stays in its column.
    EXPECT_EQ(lines[5], "4,abs,dis,cont,invalid,,0,0,0,0");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"exception error\nThe operation mode of these steps has no name: 4"});
}

TEST(TableCsvTest, AnImportOfAnExportGivesTheSameTablesBack) {
    MessageRecorder messages;
    const PositionTable original = sampleSteps();
    PositionTable table{};
    // Each step starts with a mode, address, M code, speed number and dwell that the original has
    // nowhere, so a field the import failed to write would show. The reserved bytes 7 and 9 serve
    // to tell whether the import touches them.
    for (PositionStep& step : table) {
        step = PositionStep{kStepValid, 2, {7, 9}, 77, 7, 7, 7};
    }
    // No CsvRows argument is given, so the file must hold every step, which an export does.
    ASSERT_TRUE(importPositionCsv(positionTableCsv(original, messages), table, messages));
    for (std::size_t s = 0; s < table.size(); ++s) {
        EXPECT_EQ(table[s].reserved, (std::array<std::uint8_t, 2>{7, 9})) << "reserved bytes never travel";
        // Once the reserved bytes are known to be unchanged, they are set to the original's,
        // because sameSteps compares them as well and would otherwise fail on 7 and 9 against 0.
        table[s].reserved = original[s].reserved;
    }
    EXPECT_TRUE(sameSteps(table, original));
    // The same recorder served the export, so this single text also shows that the export reported
    // nothing.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Position address setting is completed."});

    SpeedTable speeds{};
    for (std::size_t n = 0; n < speeds.size(); ++n) {
        // The values run from 0 to 127 * 157 = 19939, which stays below the limit of 20000, and no
        // two are alike, so a speed stored under the wrong number would show.
        speeds[n] = static_cast<std::uint16_t>(n * 157);
    }
    SpeedTable back{};
    // The recorder still holds the message of the position import, which would spoil the exact
    // comparison below.
    messages.clear();
    ASSERT_TRUE(importSpeedCsv(speedTableCsv(speeds), back, messages));
    EXPECT_EQ(back, speeds);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Speed data setup completed."});
}

TEST(TableCsvTest, AnImportTakesWhatSpreadsheetsWrite) {
    // A byte-order mark, CRLF line ends, quoted fields, blank and empty rows, lines out of order,
    // and (imported as partial) steps without a line, which keep their values.
    const std::string csv =
        "\xEF\xBB\xBF"
        "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell\r\n"
        "12,\"inc\",en,end,valid,\"const(pos)\",\" -16744447\",255,127,999\r\n"
        "\r\n"
        ",,,,,,,,,\r\n"
        "0,abs,dis,cont,valid,single,-5000,0,3,10\r\n"
        "299,inc,dis,cont,invalid,cont,+16744447,1,2,4";
    PositionTable table{};
    // The file has no line for step 100. Its value is not zero, so a reset of the rows left out
    // would show.
    table[100].address = 5;
    MessageRecorder messages;
    // Three of the 300 steps have a line, so a full import would refuse this file. The first
    // recorded message is added to a failure, with a check for an empty list before element 0 is
    // read.
    ASSERT_TRUE(importPositionCsv(csv, table, messages, CsvRows::Partial))
        << (messages.texts().empty() ? "" : messages.texts()[0]);
    // The steps without a line are zero in both tables apart from step 100, so the sample with
    // that one address added is the whole expected result.
    PositionTable expected = sampleSteps();
    expected[100].address = 5;
    EXPECT_TRUE(sameSteps(table, expected));
}

// One bad file and the one message it must cause. The name is also the suffix of the test's name,
// so it has to be unique and made of letters and digits.
struct BadPositionCase {
    const char* name;
    std::string csv;
    std::string message;
};

// GoogleTest finds this overload by the type of its argument and prints the short name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const BadPositionCase& c, std::ostream* out) {
    *out << c.name;
}

class BadPositionCsvTest : public ::testing::TestWithParam<BadPositionCase> {};

TEST_P(BadPositionCsvTest, ChangesNothingAndNamesTheLineOrStep) {
    const PositionTable before = sampleSteps();
    PositionTable table = before;
    MessageRecorder messages;
    // This is a full import, yet several cases hold just one or two rows and expect the message
    // about a bad line: such a fault is reported ahead of the steps that are missing.
    EXPECT_FALSE(importPositionCsv(GetParam().csv, table, messages));
    // In the ShortLine case the good line for step 0 carries address 0 while the table holds
    // -5000, so an import that stored line by line would be caught here.
    EXPECT_TRUE(sameSteps(table, before)) << "not even the steps before the bad line";
    EXPECT_EQ(messages.texts(), std::vector<std::string>{GetParam().message});
}

const std::string kHeader = "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell\n";

// Line numbers count the header and blank lines: in ShortLine the header is 1, step 0 is 2, the
// blank is 3 and the short row is 4. The numeric cases lie one past their limits, such as 300,
// 16744448, 256, 128 and 1000. They use withStepLine, so all steps are present and the value is
// the only fault. The words are matched by case, so ABS is refused, and 12a gets the same message
// as an address out of range.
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
    // The first case has a good line that gives speed 0 the value 5 before its bad line, so 11
    // must still be there afterwards.
    before[0] = 11;
    struct Case {
        std::string csv;
        std::string message;
    };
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
        // Partial keeps the many absent speeds from being a fault, so the one in the case is what
        // gets reported.
        EXPECT_FALSE(importSpeedCsv(c.csv, table, messages, CsvRows::Partial)) << c.csv;
        EXPECT_EQ(table, before) << c.csv;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.csv;
    }
    SpeedTable table = before;
    // With 9 here beforehand, an empty cell read as 0 can be told from a cell that was skipped.
    table[5] = 9;
    MessageRecorder messages;
    ASSERT_TRUE(importSpeedCsv("speed_no,speed\n127,20000\n5,\n", table, messages, CsvRows::Partial));
    EXPECT_EQ(table[127], 20000);
    EXPECT_EQ(table[0], 11) << "a speed without a line keeps its value";
    EXPECT_EQ(table[5], 0) << "an empty cell counts as 0";
}

// The document's tables, different from the file's in every row, so that a row reset or a row
// taken from the wrong place shows.
PositionTable documentSteps() {
    PositionTable table{};
    for (std::size_t s = 0; s < table.size(); ++s) {
        // The address runs from 7 at step 0 to 306 at step 299, so each row differs from its
        // neighbours as well as from the sample.
        table[s] = PositionStep{
            kStepValid, 1, {0, 0}, encodeSignMagnitude24(static_cast<std::int32_t>(s) + 7), 9, 4, 5};
    }
    return table;
}

SpeedTable documentSpeeds() {
    SpeedTable table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        // The values run from 3 to 3 + 127 * 11 = 1400. None is zero, so a zero row taken from a
        // file shows up.
        table[n] = static_cast<std::uint16_t>(3 + n * 11);
    }
    return table;
}

// The first `lines` lines of `csv` (the header counts as one), each with its line end, and then the
// first `bytes` bytes of the next.
std::string cutAfter(const std::string& csv, std::size_t lines, std::size_t bytes = 0) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines && end < csv.size(); ++i) {
        // The search goes on from the start of the current line and moves past its '\n', so each
        // line counted must have one. Asking for more lines than there are gives the whole text.
        end = csv.find('\n', end) + 1;
    }
    return csv.substr(0, end + bytes);
}

std::string missingStep(int step) {
    return "Step " + std::to_string(step) +
           " has no line: a table file holds every step from 0 to 299 (or, imported as partial, the steps to "
           "change)";
}

std::string missingSpeed(int number) {
    return "Speed number " + std::to_string(number) +
           " has no line: a table file holds every speed number from 0 to 127 (or, imported as partial, the "
           "speeds to change)";
}

// One cut is applied to both exports. Keeping n lines leaves rows 0 to n - 2, so the first missing
// row is n - 1 in either table, as long as the cut falls at a line end.
struct CutCase {
    const char* name;
    std::size_t lines;  // kept whole, the header included
    std::size_t bytes;  // of the next line
    std::string positionMessage;
    std::string speedMessage;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutShortCsvTest : public ::testing::TestWithParam<CutCase> {};

// A table file cut short is refused, naming the first row it lacks, and the table is as it was.
TEST_P(CutShortCsvTest, IsRefusedNamingTheFirstMissingRow) {
    const CutCase& cut = GetParam();
    MessageRecorder messages;
    const std::string positions = cutAfter(positionTableCsv(sampleSteps(), messages), cut.lines, cut.bytes);
    PositionTable steps = documentSteps();
    // Drops whatever the export may have recorded, so that the comparison below sees the import's
    // messages alone.
    messages.clear();
    EXPECT_FALSE(importPositionCsv(positions, steps, messages));
    EXPECT_TRUE(sameSteps(steps, documentSteps()));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{cut.positionMessage});

    SpeedTable speeds = documentSpeeds();
    messages.clear();
    // The exported speeds are all zero and the document's are at least 3, so even one row stored
    // before the refusal would show.
    EXPECT_FALSE(
        importSpeedCsv(cutAfter(speedTableCsv(SpeedTable{}), cut.lines, cut.bytes), speeds, messages));
    EXPECT_EQ(speeds, documentSpeeds());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{cut.speedMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutShortCsvTest,
    ::testing::Values(CutCase{"HeaderOnly", 1, 0, missingStep(0), missingSpeed(0)},
                      CutCase{"FirstTenSteps", 11, 0, missingStep(10), missingSpeed(10)},
                      CutCase{"CutInsideALine", 51, 2, "Line 52 does not hold the fields of the header",
                              "Line 52 does not hold the fields of the header"},
                      CutCase{"AllButTheLastOfEach", 128, 0, missingStep(127), missingSpeed(127)}),
    [](const auto& row) { return std::string(row.param.name); });

// Imported as partial, the rows of the file are taken and every other row keeps the document's
// value: nothing is reset.
TEST(TableCsvTest, APartialImportKeepsTheRowsTheFileLeavesOut) {
    MessageRecorder messages;
    const PositionTable file = sampleSteps();
    PositionTable steps = documentSteps();
    ASSERT_TRUE(
        importPositionCsv(cutAfter(positionTableCsv(file, messages), 14), steps, messages, CsvRows::Partial));
    const PositionTable before = documentSteps();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        // The 14 lines kept are the header and steps 0 to 12, so the file's values end at step 12
        // and the document's begin at 13.
        const PositionStep& wanted = s < 13 ? file[s] : before[s];
        EXPECT_EQ(std::memcmp(&steps[s], &wanted, sizeof wanted), 0) << "step " << s;
    }

    SpeedTable speeds = documentSpeeds();
    SpeedTable fileSpeeds{};
    fileSpeeds[2] = 777;
    messages.clear();
    // The 4 lines kept are the header and speeds 0 to 2. The zeros for 0 and 1 are values like any
    // other and replace the document's 3 and 14.
    ASSERT_TRUE(importSpeedCsv(cutAfter(speedTableCsv(fileSpeeds), 4), speeds, messages, CsvRows::Partial));
    SpeedTable expected = documentSpeeds();
    expected[0] = 0;
    expected[1] = 0;
    expected[2] = 777;
    EXPECT_EQ(speeds, expected);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Speed data setup completed."});
}

}  // namespace
}  // namespace axiora::test
