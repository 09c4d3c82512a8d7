// axiora-cli as a script meets it: --help prints the syntax, and every line that does not fit the
// syntax ends with status 2 and the reason, before anything is opened.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/program_version.h"
#include "cli_process.h"
#include "resources/strings.h"

#ifndef AXIORA_PROGRAM
// The fallback keeps the file compiling where the build defines no path for this program; the test
// that runs every program then leaves it out of its list.
#define AXIORA_PROGRAM ""
#endif
#ifndef AXIORA_CLI_PRINT_PROGRAM
// This path goes into the program list without a check for emptiness, so a build in which
// programsBuilt() is true has to define it.
#define AXIORA_CLI_PRINT_PROGRAM ""
#endif

namespace axiora::test {
namespace {

// The leading newline closes the reason's own line, so the expected reasons in the table below are
// written without one. "No command given" plus this hint is the whole of standard error, two lines
// long.
const std::string kHint = "\nRun \"axiora-cli --help\" for the syntax.\n";

// A plain substring search, so a needle that must stand at the start of a line has to bring its
// own "\n".
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Compared with ends_with, spaces included: this block has to be the last text of the full help
// and of each command's help alike, and a line added after it fails both tests.
const std::string kExitStatuses =
    "Exit status:\n"
    "  0                    the operation completed\n"
    "  1                    it did not (the message says why)\n"
    "  2                    a usage error\n";

// The output of --help is checked in detail and then serves as the reference: the other spellings
// have to print exactly the same text, so their content needs no checks of its own.
TEST(CliUsageTest, HelpInEverySpellingPrintsTheWholeSyntaxWithTheExitStatuses) {
    // GTEST_SKIP returns from the function it stands in. There is no shared SetUp here, so each
    // test has to ask for itself before it starts a program.
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    const RunResult whole = cli({"--help"});
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_EQ(whole.err, "");
    EXPECT_TRUE(whole.out.starts_with("Usage: axiora-cli [CONNECTION] COMMAND [ARGS]\n"));
    // The leading newline and indent tie each needle to the start of a line, so a command merely
    // mentioned within another line's text does not count as listed.
    for (const char* line :
         {"\n  detect [--json]", "\n  read ITEM...", "\n  write IN.pls", "\n  monitor X|Y|XY",
          "\n  command NAME", "\n  new -o OUT.pls", "\n  show IN.pls", "\n  export IN.pls",
          "\n  import IN.pls", "\n  scan [--json]", "\n  print IN.pls",
          "\nITEM: xparam yparam xpos ypos speed, or all\n", "\n  --device PATH"}) {
        EXPECT_TRUE(has(whole.out, line)) << line;
    }
    EXPECT_TRUE(whole.out.ends_with(kExitStatuses));
    // The first element spells out its type because the loop's type is deduced from it; a bare
    // {"help"} alone gives the compiler nothing to deduce from.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, {"help"}}) {
        const RunResult run = cli(args);
        EXPECT_EQ(run.exitCode, 0) << args.front();
        EXPECT_EQ(run.out, whole.out) << args.front();
    }
}

// The rows fill this by position, and the two flags at the end are both bool: swapped, they still
// compile and only the test shows it. The rows cover all four combinations: read has both lists,
// monitor only the connection, show only the items, new neither.
struct CommandHelpCase {
    std::vector<std::string> args;
    std::string synopsis;
    std::string ownLine;    // the command's own line, which the help holds
    std::string otherLine;  // another command's, which it does not
    bool connection;        // lists the connection options
    bool items;             // lists the item names
};

class CliCommandHelpTest : public ::testing::TestWithParam<CommandHelpCase> {};

// Each row checks presence and absence, since a command's help that printed the whole syntax would
// still hold the command's own line.
TEST_P(CliCommandHelpTest, PrintsThatCommandsHelpOnly) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    const CommandHelpCase& c = GetParam();
    const RunResult run = cli(c.args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The added newline makes the synopsis the entire first line; without it, further words after
    // "[ARGS]" would go unnoticed.
    EXPECT_TRUE(run.out.starts_with(c.synopsis + "\n")) << run.out;
    EXPECT_TRUE(has(run.out, c.ownLine)) << run.out;
    EXPECT_FALSE(has(run.out, c.otherLine)) << run.out;
    // Comparing with the flag checks both directions: for "new" the flag is false, and a
    // connection option in its help is a failure.
    EXPECT_EQ(has(run.out, "\n  --device PATH"), c.connection) << run.out;
    EXPECT_EQ(has(run.out, "\nITEM: "), c.items) << run.out;
    EXPECT_TRUE(run.out.ends_with(kExitStatuses)) << run.out;
}

// The read rows give the three spellings, each with a different foreign line to be absent. The
// monitor row puts a connection option and an argument before --help: the request has to be
// honoured after other words too, and status 0 shows that the command itself was not tried on
// /dev/null.
INSTANTIATE_TEST_SUITE_P(Spellings, CliCommandHelpTest,
                         ::testing::Values(CommandHelpCase{{"read", "--help"},
                                                           "Usage: axiora-cli [CONNECTION] read [ARGS]",
                                                           "  read ITEM... -o OUT.pls",
                                                           "  write IN.pls",
                                                           true,
                                                           true},
                                           CommandHelpCase{{"read", "-h"},
                                                           "Usage: axiora-cli [CONNECTION] read [ARGS]",
                                                           "  read ITEM... -o OUT.pls",
                                                           "  detect [--json]",
                                                           true,
                                                           true},
                                           CommandHelpCase{{"help", "read"},
                                                           "Usage: axiora-cli [CONNECTION] read [ARGS]",
                                                           "  read ITEM... -o OUT.pls",
                                                           "  scan [--json]",
                                                           true,
                                                           true},
                                           CommandHelpCase{
                                               {"--device", "/dev/null", "monitor", "X", "--help"},
                                               "Usage: axiora-cli [CONNECTION] monitor [ARGS]",
                                               "  monitor X|Y|XY [--count N] [--json|--csv]",
                                               "  read ITEM...",
                                               true,
                                               false},
                                           CommandHelpCase{{"new", "--help"},
                                                           "Usage: axiora-cli new [ARGS]",
                                                           "  new -o OUT.pls",
                                                           "  show IN.pls",
                                                           false,
                                                           false},
                                           CommandHelpCase{{"help", "show"},
                                                           "Usage: axiora-cli show [ARGS]",
                                                           "  show IN.pls [ITEM...] [--json]",
                                                           "  new -o OUT.pls",
                                                           false,
                                                           true}));

// The last two lines would otherwise be a command to run, on /dev/null and on a file this test
// never creates. Status 0 with nothing on standard error shows that the version is answered
// instead of the command.
TEST(CliUsageTest, VersionInEverySpellingNamesTheProgramWhereverItStands) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"-V"},
                                                 {"--device", "/dev/null", "detect", "--version"},
                                                 {"show", "a.pls", "-V"}}) {
        const RunResult run = cli(args);
        EXPECT_EQ(run.exitCode, 0);
        // The number comes from programVersion(), so a new version needs no change here as long as
        // the programs are built from the same source.
        EXPECT_EQ(run.out, "axiora-cli " + std::string(programVersion()) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

// The printing helper and the other two programs answer the same options, each with its own name.
TEST(CliUsageTest, EveryProgramAnswersItsHelpAndVersionInBothSpellings) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    std::vector<std::pair<std::string, std::string>> programs{{AXIORA_CLI_PRINT_PROGRAM, "axiora-cli-print"},
                                                              {AXIORA_SIM_PROGRAM, "axiora-sim"}};
    // An empty path cannot be started, so the program joins the list only where the build names
    // it.
    if (!std::string(AXIORA_PROGRAM).empty()) {
        programs.emplace_back(AXIORA_PROGRAM, "axiora");
    }
    for (const auto& [path, name] : programs) {
        for (const char* version : {"--version", "-V"}) {
            const RunResult run = runProgram(path, {version});
            EXPECT_EQ(run.exitCode, 0) << name << ' ' << version;
            EXPECT_EQ(run.out, name + " " + std::string(programVersion()) + "\n") << name << ' ' << version;
        }
        const RunResult longHelp = runProgram(path, {"--help"});
        const RunResult shortHelp = runProgram(path, {"-h"});
        EXPECT_EQ(longHelp.exitCode, 0) << name;
        EXPECT_EQ(shortHelp.exitCode, 0) << name;
        // A floor on the length: without it, a help cut down to little more than the exit statuses
        // would pass the remaining checks.
        EXPECT_GT(longHelp.out.size(), 200U) << name;
        // The exit statuses, as the man page help2man writes from this text lists them.
        EXPECT_TRUE(has(longHelp.out, "\nExit status:\n  0 ")) << name;
        // Only the beginning of the 0 line and of the 2 line are compared, not kExitStatuses as a
        // whole, so each program may word its statuses in its own way. The column of the text
        // after the 2 is fixed all the same.
        EXPECT_TRUE(has(longHelp.out, "\n  2                    a usage error")) << name;
        EXPECT_EQ(shortHelp.out, longHelp.out) << name;
    }
}

// The error is the reason alone, without a newline or the hint, which the test appends.
struct UsageCase {
    std::vector<std::string> args;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageCase. Without it a failing row is shown as raw bytes instead of the command line that
// failed.
void PrintTo(const UsageCase& c, std::ostream* out) {
    for (const std::string& arg : c.args) {
        *out << arg << ' ';
    }
}

class CliUsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

// Standard error is compared whole, so a second message or a warning ahead of the reason fails the
// row. Standard output has to stay empty, so that a script reading it never takes an error for
// data.
TEST_P(CliUsageErrorTest, EndsWithStatusTwoAndTheReason) {
    if (!programsBuilt()) {
        GTEST_SKIP() << "axiora-cli is built with the Qt side only";
    }
    const RunResult run = cli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().error + kHint);
}

// No row creates the files it names: had a.pls been opened first, the message would be about the
// file and not about the syntax. Messages quote the option and its value apart even when typed
// together ("--slot=x" gives "--slot x"), but a flag given a value is quoted as typed
// ("--json=yes"). An empty value leaves the message ending in a space, as in the row for --axis
// "", which has to be kept.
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
        UsageCase{{"command", "AST", "--axis", "Z"}, "Invalid value: --axis Z"},
        UsageCase{{"command", "AST", "--axis", "x"}, "Invalid value: --axis x"},
        UsageCase{{"command", "AST", "--axis", "XY"}, "Invalid value: --axis XY"},
        UsageCase{{"command", "AST", "--axis", ""}, "Invalid value: --axis "},
        UsageCase{{"help", "frobnicate"}, "Unknown command: frobnicate"},
        // One output form at a time: two options asking for different ones are refused, in either
        // spelling; the same form asked twice is no contradiction.
        UsageCase{{"monitor", "X", "--json", "--csv"},
                  "The options --json and --csv ask for different outputs: use one"},
        UsageCase{{"monitor", "X", "--csv", "--format", "json"},
                  "The options --csv and --format json ask for different outputs: use one"},
        UsageCase{{"show", "a.pls", "--format", "text", "--json"},
                  "The options --format text and --json ask for different outputs: use one"},
        UsageCase{{"detect", "--format", "csv"}, "Invalid value: --format csv"},
        UsageCase{{"new", "-o", "a.pls", "--json"}, "The option --json does not belong to this command"}),
    [](const auto& row) {
        // The case number and the words of the line, as far as a test name may hold them.
        std::string name = "n" + std::to_string(row.index);
        // GoogleTest accepts only letters, digits and underscores here and wants each name unique.
        // Different lines can fold into the same words, so the index in front keeps them apart.
        // Row 4, "detect --json=yes", becomes n4_detect___json_yes: one underscore as separator,
        // two for the dashes, one for the equals sign. The row without arguments is just n0.
        for (const std::string& arg : row.param.args) {
            name += '_';
            for (const char c : arg) {
                // The cast matters where char is signed: isalnum is undefined for a negative value
                // other than EOF, which a byte outside ASCII would give.
                name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace axiora::test
