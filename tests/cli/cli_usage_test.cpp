// axiora-cli as a script meets it: --help prints the syntax, and every line that does not fit the
// syntax ends with status 2 and the reason, before anything is opened.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/program_version.h"
#include "cli_process.h"
#include "resources/strings.h"

namespace axiora::test {
namespace {

// Runs axiora-cli with command lines that need no module and checks exit status, standard output
// and standard error as whole texts. Help and version requests end with 0 and write to standard
// output alone; lines that break the syntax end with 2 and write to standard error alone. The
// faulty lines form a table of UsageCase rows, each run as a test of its own by one parameterized
// body, so a new case is a new row. The hint below closes the error text of every row; it starts
// with a newline because the rows give their reason without one.
const std::string kHint = "\nRun \"axiora-cli --help\" for the syntax.\n";

TEST(CliUsageTest, HelpPrintsTheSyntaxForTheToolAndForEachCommand) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    // The first list is spelled with its type because the loop cannot deduce one from bare braces;
    // the others convert to it. "read --help" lacks its item and output file and "monitor --help"
    // its axis, yet help is printed: it goes ahead of the check for missing arguments.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"read", "--help"},
                                                 {"--device", "/dev/null", "monitor", "--help"}}) {
        const RunResult run = cli(args);
        EXPECT_EQ(run.exitCode, 0) << args.front();
        EXPECT_EQ(run.out, std::string(text(TextId::CliUsage)) + "\n");
        EXPECT_EQ(run.err, "");
    }
    const RunResult run = cli({"--help"});
    // The comparison above takes its text from the same resource table, so these fixed phrases
    // make sure that the text itself is the syntax.
    EXPECT_TRUE(run.out.starts_with("axiora-cli [CONNECTION] COMMAND [ARGS]\n"));
    EXPECT_NE(run.out.find("\nITEM: xparam yparam xpos ypos speed, or all\n"), std::string::npos);
}

TEST(CliUsageTest, VersionPrintsTheProgramAndItsVersionWhereverItStands) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    // The second line has --version after a complete command, which must then print the version
    // instead of detecting anything.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--device", "/dev/null", "detect", "--version"}}) {
        const RunResult run = cli(args);
        EXPECT_EQ(run.exitCode, 0);
        // The version comes from programVersion(), so a new release needs no change here.
        EXPECT_EQ(run.out, "axiora-cli " + std::string(programVersion()) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

// One faulty command line without the program name, and the reason expected for it without the
// closing hint.
struct UsageCase {
    std::vector<std::string> args;
    std::string error;
};

// googletest finds this by its name and argument type, so it must stay in the namespace of
// UsageCase. A failing row is then shown as its command line and not as a dump of bytes.
void PrintTo(const UsageCase& c, std::ostream* out) {
    for (const std::string& arg : c.args) {
        *out << arg << ' ';
    }
}

// Carries the parameter for TEST_P. It needs a name other than CliUsageTest, since googletest does
// not let plain tests and tests on another fixture class share a suite name.
class CliUsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageErrorTest, EndsWithStatusTwoAndTheReason) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    const RunResult run = cli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // Exact, so one reason is reported and nothing follows the hint. For "detect extra" this is
    // "Unexpected argument: extra", a newline and the hint.
    EXPECT_EQ(run.err, GetParam().error + kHint);
}

// An option with a value is reported with a space however it was typed, so "--slot=x" comes back
// as "--slot x", while the switch "--json=yes" is quoted as it stands. Where a row names a device
// it is /dev/null, and the expected reason is still the one about the syntax. Rows may be added
// anywhere, but the number in the test names of later rows then shifts.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliUsageErrorTest,
    ::testing::Values(
        UsageCase{{}, "No command given"}, UsageCase{{"frobnicate"}, "Unknown command: frobnicate"},
        UsageCase{{"--verbose", "detect"}, "Unknown option: --verbose"},
        UsageCase{{"detect", "extra"}, "Unexpected argument: extra"},
        UsageCase{{"detect", "--json=yes"}, "Invalid value: --json=yes"},
        UsageCase{{"--port", "5", "detect"}, "Invalid value: --port 5"},
        UsageCase{{"--port", "0", "detect"}, "Invalid value: --port 0"},
        UsageCase{{"--path", "serial", "detect"}, "Invalid value: --path serial"},
        UsageCase{{"--slot", "12", "detect"}, "Invalid value: --slot 12"},
        UsageCase{{"--slot=x", "detect"}, "Invalid value: --slot x"},
        UsageCase{{"--device", "/dev/null", "--simulate", "detect"},
                  "Use only one of --device, --port and --simulate"},
        UsageCase{{"--port", "2", "--device=/dev/null", "read", "all", "-o", "a.pls"},
                  "Use only one of --device, --port and --simulate"},
        UsageCase{{"read", "xparam"}, "Missing argument: -o OUT.pls"},
        UsageCase{{"read", "-o", "a.pls"}, "Missing argument: ITEM"},
        UsageCase{{"read", "xparam", "-o"}, "The option -o needs a value"},
        UsageCase{{"read", "zparam", "-o", "a.pls"},
                  "Unknown item: zparam (items: xparam yparam xpos ypos speed, or all)"},
        UsageCase{{"write", "a.pls"}, "Missing argument: ITEM"},
        UsageCase{{"write", "a.pls", "all", "-o", "b.pls"}, "The option -o does not belong to this command"},
        UsageCase{{"show", "a.pls", "--device", "/dev/null"},
                  "The option --device does not belong to this command"},
        UsageCase{{"show", "a.pls", "--format", "xml"}, "Invalid value: --format xml"},
        UsageCase{{"monitor", "Z"}, "Invalid value: Z"},
        UsageCase{{"monitor", "X", "--count", "0"}, "Invalid value: --count 0"},
        UsageCase{{"monitor", "X", "Y"}, "Unexpected argument: Y"},
        UsageCase{{"new"}, "Missing argument: -o OUT.pls"},
        UsageCase{{"export", "a.pls", "xparam", "-o", "x.csv"}, "Not a table: xparam (xpos, ypos or speed)"},
        UsageCase{{"import", "a.pls", "xpos", "-o", "b.pls"}, "Missing argument: FROM.csv"},
        UsageCase{{"print", "a.pls", "-o", "a.pdf", "--x-steps", "0-300"}, "Invalid value: --x-steps 0-300"},
        UsageCase{{"print", "a.pls", "-o", "a.pdf", "--y-steps", "7"}, "Invalid value: --y-steps 7"},
        // The operation commands are looked up before anything is opened.
        UsageCase{{"--device", "/dev/null", "command", "FOO"}, "Unknown operation command: FOO"},
        UsageCase{{"--device", "/dev/null", "command", "PRE"}, "Wrong number of values for PRE"},
        UsageCase{{"--device", "/dev/null", "command", "TEA", "12"}, "Wrong number of values for TEA"},
        UsageCase{{"--device", "/dev/null", "command", "AST", "5"}, "Wrong number of values for AST"},
        UsageCase{{"command", "AST", "--axis", "Z"}, "Invalid value: --axis Z"}),
    [](const auto& row) {
        // The case number and the words of the line, as far as a test name may hold them.
        std::string name = "n" + std::to_string(row.index);
        // googletest accepts letters, digits and underscores in these names and wants them unique,
        // which the row number ensures even when two lines reduce to the same words. Row 8,
        // "--slot 12 detect", becomes "n8___slot_12_detect".
        for (const std::string& arg : row.param.args) {
            name += '_';
            for (const char c : arg) {
                // The cast is needed because isalnum is undefined for a negative char value.
                name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace axiora::test
