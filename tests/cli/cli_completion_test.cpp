// The bash completion of axiora-cli as bash runs it: a line typed so far, and the words offered
// for the word under the cursor (commands, options of the command, items, values, files).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"

#ifndef AXIORA_CLI_COMPLETION
#define AXIORA_CLI_COMPLETION ""
#endif

namespace axiora::test {
namespace {

namespace fs = std::filesystem;

struct CompletionCase {
    std::vector<std::string> typed;  // the words after axiora-cli; the last is the one completed
    std::vector<std::string> offered;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
    *out << "axiora-cli";
    for (const std::string& word : c.typed) {
        *out << ' ' << (word.empty() ? "<TAB>" : word);
    }
}

// The offered words, sorted, for the words typed, with `folder` as the working folder.
std::vector<std::string> complete(const std::vector<std::string>& typed, const fs::path& folder) {
    std::vector<std::string> args{
        "-c",
        "cd \"$1\" && source \"$2\" && shift 2 && COMP_WORDS=(axiora-cli \"$@\") && "
        "COMP_CWORD=$# && _axiora_cli; ((${#COMPREPLY[@]})) && printf '%s\\n' "
        "\"${COMPREPLY[@]}\"; true",
        "bash", folder.string(), AXIORA_CLI_COMPLETION};
    args.insert(args.end(), typed.begin(), typed.end());
    const RunResult run = runProgram("/bin/bash", args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> words;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        words.push_back(line);
    }
    std::sort(words.begin(), words.end());
    return words;
}

class CliCompletionTest : public ::testing::TestWithParam<CompletionCase> {
  protected:
    void SetUp() override {
        if (std::string(AXIORA_CLI_COMPLETION).empty() || !fs::exists("/bin/bash")) {
            GTEST_SKIP() << "the completion is written for POSIX systems with bash";
        }
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("axiora-completion-" + std::to_string(random()));
        fs::create_directories(folder_ / "sub");
        for (const char* name : {"a.pls", "b.csv", "c.pdf", "notes.txt"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
};

TEST_P(CliCompletionTest, OffersWhatTheCommandLineTakesThere) {
    EXPECT_EQ(complete(GetParam().typed, folder_), GetParam().offered);
}

using Words = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Lines, CliCompletionTest,
    ::testing::Values(
        CompletionCase{{""},
                       {"command", "detect", "export", "import", "monitor", "new", "print", "read", "scan",
                        "show", "write"}},
        CompletionCase{{"--"},
                       {"--device", "--help", "--path", "--port", "--simulate", "--slot", "--trace",
                        "--trace-file", "--version"}},
        CompletionCase{{"--device", "/dev/null", "re"}, {"read"}},
        CompletionCase{{"--path", ""}, {"cpu", "direct"}}, CompletionCase{{"--slot", "1"}, {"1", "10", "11"}},
        CompletionCase{{"detect", "--"},
                       {"--device", "--format", "--help", "--json", "--path", "--port", "--simulate",
                        "--slot", "--trace", "--trace-file"}},
        CompletionCase{{"print", "a.pls", "-"}, {"--help", "--x-steps", "--y-steps", "-o"}},
        CompletionCase{{"read", "x"}, {"xparam", "xpos"}},
        CompletionCase{{"--port", "2", "read", "all", "-o", ""}, {"a.pls", "sub"}},
        CompletionCase{{"write", ""}, {"a.pls", "sub"}}, CompletionCase{{"write", "a.pls", "s"}, {"speed"}},
        CompletionCase{{"write", "a.pls", "xpos", "y"}, {"yparam", "ypos"}},
        CompletionCase{{"monitor", ""}, {"X", "XY", "Y"}}, CompletionCase{{"monitor", "X", ""}, {}},
        CompletionCase{{"command", "I"}, {"INC+", "INC-", "INT"}},
        CompletionCase{{"command", "<"}, {"\\<", "\\<\\<"}},
        CompletionCase{{"command", "PRE", "--axis", ""}, {"X", "Y"}},
        CompletionCase{{"show", "a.pls", "--format", ""}, {"json", "text"}},
        CompletionCase{{"export", "a.pls", ""}, {"speed", "xpos", "ypos"}},
        CompletionCase{{"export", "a.pls", "xpos", "-o", ""}, {"b.csv", "sub"}},
        CompletionCase{{"import", "a.pls", "xpos", ""}, {"b.csv", "sub"}},
        CompletionCase{{"print", "a.pls", "-o", ""}, {"c.pdf", "sub"}},
        CompletionCase{{"print", "a.pls", "--x-steps", ""}, {}}, CompletionCase{{"frobnicate", ""}, {}}));

}  // namespace
}  // namespace axiora::test
