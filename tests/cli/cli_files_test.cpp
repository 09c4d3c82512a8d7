// The file commands of axiora-cli as processes: new writes the defaults, show prints the data set,
// export and import carry a table to a spreadsheet and back, and a bad line or a bad file changes
// no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_process.h"
#include "data/sign_magnitude.h"

namespace axiora::test {
namespace {

// Each test writes its input files into a scratch folder, runs the program through `cli`, and
// checks the exit code, the text on the error stream and the bytes left on disk. Expected bytes
// come from `dataSetBytes` in the test process, so the program's output is compared with the
// library's own encoding of the same data set. Refused commands are also checked for what they
// leave behind, by listing the folder or reading an earlier output file.
class CliFilesTest : public ::testing::Test {
  protected:
    // A skip raised in `SetUp` keeps the test body from running, so no test tries to start a
    // program that was not built.
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
    }

    // Uses `EXPECT_EQ` because the `ASSERT_` macros return without a value and so do not compile
    // in a function that returns a string. After a failed save the path is still returned and the
    // test goes on.
    std::string saved(const AxisDataSet& data, const std::string& name) {
        const std::string path = folder.file(name);
        EXPECT_EQ(saveDataSet(path, data), FileResult::Done);
        return path;
    }

    // Built from the iterator pair, so zero bytes inside the data set are kept and the result
    // compares directly with what `fileBytes` returns.
    static std::string bytesOf(const AxisDataSet& data) {
        const auto bytes = dataSetBytes(data);
        return std::string(bytes.begin(), bytes.end());
    }

    // GoogleTest builds a new fixture object for each test, so the tests do not share this folder
    // and can reuse names such as in.pls.
    ScratchFolder folder;
};

TEST_F(CliFilesTest, NewWritesTheDefaultDataSet) {
    const std::string out = folder.file("new.pls");
    const RunResult run = cli({"new", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(fileBytes(out), bytesOf(makeDefaultDataSet()));
}

TEST_F(CliFilesTest, ShowPrintsTheChosenItemsDecoded) {
    AxisDataSet data = makeDefaultDataSet();
    data.params(Axis::Y).lowerLimit = encodeSignMagnitude24(-77);
    // With `kStepValid` as the only flag and mode 1, the row is printed as abs, dis, cont, valid,
    // repeat. The distinct values 4, 5 and 6 show up any swap of the last three columns.
    data.steps(Axis::X)[3] = PositionStep{kStepValid, 1, {0, 0}, encodeSignMagnitude24(-900), 4, 5, 6};
    const std::string in = saved(data, "in.pls");

    const RunResult text = cli({"show", in, "yparam", "xpos"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("yparam\n"));
    EXPECT_NE(text.out.find("  lower_limit                 -77\n"), std::string::npos);
    EXPECT_NE(text.out.find("\nxpos\n"), std::string::npos);
    EXPECT_NE(text.out.find(
                  "     3 abs         dis      cont   valid   repeat          -900     4        5     6\n"),
              std::string::npos);
    // The newlines on both sides match a heading standing alone on its line, so the word "speed"
    // inside a column title would not fail the check.
    EXPECT_EQ(text.out.find("\nspeed\n"), std::string::npos) << "only the items named";
    EXPECT_EQ(text.out.find("xparam"), std::string::npos);

    const RunResult json = cli({"show", in, "--format", "json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // The opening bracket is part of the match: parameters are JSON objects, while position and
    // speed tables are arrays.
    for (const char* item :
         {"\"xparam\": {", "\"yparam\": {", "\"xpos\": [", "\"ypos\": [", "\"speed\": ["}) {
        EXPECT_NE(json.out.find(item), std::string::npos) << item << " by default every item is shown";
    }
    EXPECT_NE(json.out.find("\"lower_limit\": -77"), std::string::npos);
}

TEST_F(CliFilesTest, AFileThatIsNoDocumentIsRefusedByName) {
    const std::string shortFile = folder.file("short.pls");
    writeFile(shortFile, std::string(100, 'x'));
    const RunResult run = cli({"show", shortFile});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, shortFile + ": Can not open file\nThe file is shorter than 7584 bytes.\n");
    EXPECT_EQ(run.out, "");

    const RunResult missing = cli({"export", folder.file("none.pls"), "speed", "-o", folder.file("s.csv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, folder.file("none.pls") + ": Can not open file\nThere is no such file.\n");
    // One check covers both refusals: the short file is still there, and the failed export did not
    // create s.csv.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"short.pls"});
}

TEST_F(CliFilesTest, ExportAndImportCarryTheTablesThroughASpreadsheet) {
    const AxisDataSet original = distinctDataSet(5);
    AxisDataSet data = original;
    // What the grids can show: the tables of the distinct data set with modes and ranges in bounds.
    for (const Axis axis : {Axis::X, Axis::Y}) {
        for (PositionStep& step : data.steps(axis)) {
            step.flags = static_cast<std::uint8_t>(step.flags & 0xF0);
            // The remainder brings the mode into 0 to 5; a value of 8, for example, becomes 2.
            step.mode = static_cast<std::uint8_t>(step.mode % 6);
            step.address = encodeSignMagnitude24(static_cast<std::int32_t>(step.address % 16744447) -
                                                 (step.flags & 1 ? 8000000 : 0));
            // Import accepts speed numbers 0 to 127, so 200 would become 72 here. Without this the
            // import would refuse the table instead of carrying it.
            step.speedNumber = static_cast<std::uint8_t>(step.speedNumber % 128);
            step.dwell = static_cast<std::uint16_t>(step.dwell % 1000);
        }
    }
    for (std::uint16_t& speed : data.speeds) {
        // Leaves speeds from 0 to 20000, the upper bound included.
        speed = static_cast<std::uint16_t>(speed % 20001);
    }
    const std::string in = saved(data, "in.pls");
    const std::string empty = saved(makeDefaultDataSet(), "empty.pls");

    // Each table of `in` goes out and comes back into the empty data set.
    std::string current = empty;
    int round = 0;
    // `item` is declared as `std::string` so that `item + ".csv"` concatenates and the later `==`
    // compares text rather than pointers.
    for (const std::string item : {"xpos", "ypos", "speed"}) {
        const std::string csv = folder.file(item + ".csv");
        const RunResult exported = cli({"export", in, item, "-o", csv});
        // An assertion rather than an expectation, because the import below needs this CSV and the
        // next round needs that import's output.
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const std::string next = folder.file("round" + std::to_string(++round) + ".pls");
        // Each import reads the result of the round before and writes a new file, so round3.pls
        // ends up holding all three tables. A table that disturbed an earlier one would show in
        // the final comparison.
        const RunResult imported = cli({"import", current, item, csv, "-o", next});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(imported.err, item == "speed" ? "Speed data setup completed.\n"
                                                : "Position address setting is completed.\n");
        current = next;
    }
    // Only positions and speeds are taken from `data`; the parameters stay at their defaults
    // because the chain began with empty.pls.
    AxisDataSet expected = makeDefaultDataSet();
    expected.positions = data.positions;
    expected.speeds = data.speeds;
    EXPECT_EQ(fileBytes(current), bytesOf(expected)) << "the parameters stay those of the file imported into";

    // 73 is the length of the header line including its newline, so a change to a column name must
    // change this number too.
    const std::string head = fileBytes(folder.file("xpos.csv")).substr(0, 73);
    EXPECT_EQ(head, "step,coordinates,override,method,valid,mode,address,mcode,speed_no,dwell\n");
}

TEST_F(CliFilesTest, ABadLineStopsTheImportAndWritesNothing) {
    const std::string in = saved(makeDefaultDataSet(), "in.pls");
    const std::string csv = folder.file("x.csv");
    ASSERT_EQ(cli({"export", in, "xpos", "-o", csv}).exitCode, 0);
    std::string text = fileBytes(csv);
    // The leading newline ties the match to the start of a line; without it the text would also
    // match the end of the line for step 142.
    const std::string line = "\n42,abs,dis,cont,invalid,single,0,0,0,0\n";
    const std::size_t at = text.find(line);
    // Must stop the test here, since `replace` with `npos` as its position would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), "\n42,abs,dis,cont,valid,single,100,0,200,0\n");
    writeFile(csv, text);

    const std::string out = folder.file("out.pls");
    const RunResult run = cli({"import", in, "xpos", csv, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Speed No. out of range. (range:0 ~ 127) Wrong set step number is 42.\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // An existing file is left as it was, and no temporary file stays behind.
    writeFile(out, "previous");
    // This is a speed table offered for xpos, so the import fails at the header, before any step
    // is read.
    writeFile(csv, "speed_no,speed\n0,1\n");
    const RunResult header = cli({"import", in, "xpos", csv, "-o", out});
    EXPECT_EQ(header.exitCode, 1);
    EXPECT_EQ(header.err,
              "The first line is not the header \"step,coordinates,override,method,valid,mode,address,"
              "mcode,speed_no,dwell\"\n");
    EXPECT_EQ(fileBytes(out), "previous");
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    // The names are sorted first so that the check does not depend on listing order. The extra
    // parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(names, (std::vector<std::string>{"in.pls", "out.pls", "x.csv"}));
}

// A table file cut short (the first lines of an export) is refused with the first step it lacks
// and writes nothing; with --partial its steps are taken and every other keeps the document's value.
TEST_F(CliFilesTest, ACutShortTableIsRefusedUnlessImportedAsPartial) {
    AxisDataSet document = makeDefaultDataSet();
    for (std::size_t s = 0; s < 300; ++s) {
        // Addresses run from 0 to 897 in steps of 3, so each step has its own value and a row
        // written to the wrong step is noticed.
        document.steps(Axis::X)[s] = PositionStep{
            kStepValid, 1, {0, 0}, encodeSignMagnitude24(static_cast<std::int32_t>(s) * 3), 2, 3, 4};
    }
    const std::string in = saved(document, "in.pls");
    AxisDataSet fromFile = document;
    // The first 20 steps get -1000 to -1019, values that the document does not hold, while steps
    // 20 to 299 stay equal in both data sets. That makes `fromFile` both the source of the export
    // and the expected result of the partial import.
    for (std::size_t s = 0; s < 20; ++s) {
        fromFile.steps(Axis::X)[s].address = encodeSignMagnitude24(-1000 - static_cast<std::int32_t>(s));
    }
    const std::string source = saved(fromFile, "source.pls");
    const std::string csv = folder.file("x.csv");
    ASSERT_EQ(cli({"export", source, "xpos", "-o", csv}).exitCode, 0);
    std::string text = fileBytes(csv);
    std::size_t end = 0;
    // Each pass moves `end` just past the next newline, so after 21 passes the kept text ends with
    // a complete line for step 19.
    for (int line = 0; line < 21; ++line) {  // the header and steps 0..19
        end = text.find('\n', end) + 1;
    }
    writeFile(csv, text.substr(0, end));

    const std::string out = folder.file("out.pls");
    const RunResult whole = cli({"import", in, "xpos", csv, "-o", out});
    EXPECT_EQ(whole.exitCode, 1);
    EXPECT_EQ(
        whole.err,
        "Step 20 has no line: a table file holds every step from 0 to 299 (or, imported as partial, the "
        "steps to change)\n");
    // Also makes sure that the partial import below starts without an output file, so its bytes
    // can only come from that run.
    EXPECT_FALSE(std::filesystem::exists(out));

    const RunResult partial = cli({"import", in, "xpos", csv, "-o", out, "--partial"});
    EXPECT_EQ(partial.exitCode, 0) << partial.err;
    EXPECT_EQ(partial.err, "Position address setting is completed.\n");
    EXPECT_EQ(fileBytes(out), bytesOf(fromFile)) << "steps 0..19 from the file, 20..299 as they were";
}

// "-" is the standard output for -o and the standard input for a file read; /dev/stdout and
// /dev/stdin through a pipe are the same. What goes through them is the bytes the file would hold.
TEST_F(CliFilesTest, DashAndTheStandardStreamsStandForFiles) {
    AxisDataSet data = makeDefaultDataSet();
    data.speeds[5] = 4321;
    const std::string in = saved(data, "in.pls");
    const std::string csvFile = folder.file("speed.csv");
    // The CSV and the printed table made from a real file are the reference for the stream cases,
    // which must give the same bytes.
    ASSERT_EQ(cli({"export", in, "speed", "-o", csvFile}).exitCode, 0);
    const std::string csv = fileBytes(csvFile);
    const std::string shown = cli({"show", in, "speed"}).out;

    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string input;
        std::string out;  // standard output expected; "%PDF" for a PDF
    };
    const std::vector<Case> cases{
        {"NewToDash", {"new", "-o", "-"}, "", bytesOf(makeDefaultDataSet())},
        {"NewToDevStdout", {"new", "-o", "/dev/stdout"}, "", bytesOf(makeDefaultDataSet())},
        {"ExportToDash", {"export", in, "speed", "-o", "-"}, "", csv},
        {"ShowFromDash", {"show", "-", "speed"}, bytesOf(data), shown},
        {"ShowFromDevStdin", {"show", "/dev/stdin", "speed"}, bytesOf(data), shown},
        {"ImportTableFromDash", {"import", in, "speed", "-", "-o", "-"}, csv, bytesOf(data)},
        {"ImportIntoDashDocument",
         {"import", "-", "speed", csvFile, "-o", "/dev/stdout"},
         bytesOf(data),
         bytesOf(data)},
        {"PrintFromDashToDash", {"print", "-", "-o", "-"}, bytesOf(data), "%PDF"},
    };
    for (const Case& c : cases) {
        const RunResult run = cliWithInput(c.args, c.input);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        // For a PDF the expected text is only a marker: the run is checked for the opening
        // signature and the end-of-file mark instead of an exact match.
        if (c.out == "%PDF") {
            EXPECT_TRUE(run.out.starts_with("%PDF-")) << c.name;
            EXPECT_TRUE(run.out.find("%%EOF") != std::string::npos) << c.name << ": the whole document";
        } else {
            EXPECT_EQ(run.out, c.out) << c.name;
        }
    }
    // The two files are in.pls and speed.csv, both made before the cases ran.
    EXPECT_EQ(folder.names().size(), 2U) << "nothing written beside the files";

    // A document on the standard input that is cut short is refused as a short file is.
    const RunResult shortInput = cliWithInput({"show", "-"}, bytesOf(data).substr(0, 100));
    EXPECT_EQ(shortInput.exitCode, 1);
    // The message names the input as it was given on the command line, here the dash.
    EXPECT_EQ(shortInput.err, "-: Can not open file\nThe file is shorter than 7584 bytes.\n");
    EXPECT_EQ(shortInput.out, "");
}

}  // namespace
}  // namespace axiora::test
