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
#include <utility>
#include <vector>

#include "cli_process.h"

#ifndef AXIORA_CLI_COMPLETION
#define AXIORA_CLI_COMPLETION ""
#endif
#ifndef AXIORA_COMPLETION_DIR
#define AXIORA_COMPLETION_DIR ""
#endif

namespace axiora::test {
namespace {

namespace fs = std::filesystem;

struct CompletionCase {
    std::vector<std::string> typed;  // the words after axiora-cli; the last is the one completed
    // Must be in std::sort order, because complete() sorts what bash printed and the test compares
    // whole vectors; {} means that nothing is offered.
    std::vector<std::string> offered;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its command line;
// an empty word would be invisible there, so it shows as <TAB>.
void PrintTo(const CompletionCase& c, std::ostream* out) {
    *out << "axiora-cli";
    for (const std::string& word : c.typed) {
        *out << ' ' << (word.empty() ? "<TAB>" : word);
    }
}

// The offered words, sorted, for the words typed after `program`, whose completion `script` defines
// as `function`, with `folder` as the working folder; `settings` runs after the script is read.
std::vector<std::string> completeWith(const std::string& script, const std::string& program,
                                      const std::string& function, const std::vector<std::string>& typed,
                                      const fs::path& folder, const std::string& settings = "true") {
    std::vector<std::string> args{"-c",
                                  "cd \"$1\" && source \"$2\" && " + settings +
                                      " && shift 2 && COMP_WORDS=(" + program +
                                      " \"$@\") && COMP_CWORD=$# && " + function +
                                      "; ((${#COMPREPLY[@]})) && printf '%s\\n' \"${COMPREPLY[@]}\"; true",
                                  "bash", folder.string(), script};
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

std::vector<std::string> complete(const std::vector<std::string>& typed, const fs::path& folder) {
    return completeWith(AXIORA_CLI_COMPLETION, "axiora-cli", "_axiora_cli", typed, folder);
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
        // One file for each extension that some case expects, plus notes.txt, which no case
        // expects: offering it would show that the extension filter is gone.
        for (const char* name : {"a.pls", "b.csv", "c.pdf", "notes.txt"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a skip too, when folder_ is still empty; this overload of
        // remove_all reports a failure in ec instead of throwing.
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

// --device offers the serial devices there are, looked for in a made-up /dev and /sys: the USB
// and ACM adapters, the ttyS ports whose UART the kernel found (type not 0), a pseudo-terminal when
// its folder is typed; never the virtual consoles nor the ttyS nodes without a UART.
TEST_F(CliCompletionTest, TheDeviceIsOneOfTheSerialDevicesThereAre) {
    const fs::path dev = folder_ / "dev";
    const fs::path sys = folder_ / "sys" / "class" / "tty";
    fs::create_directories(dev / "pts");
    for (const char* node : {"ttyUSB0", "ttyACM1", "ttyS0", "ttyS1", "tty5", "pts/7", "pts/ptmx"}) {
        std::ofstream(dev / node) << "";
    }
    for (const auto& [port, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}}) {
        fs::create_directories(sys / port);
        std::ofstream(sys / port / "type") << type << "\n";
    }
    const std::string settings =
        "_axiora_dev='" + dev.string() + "' _axiora_sys='" + (folder_ / "sys").string() + "'";
    const auto devices = [&](const std::vector<std::string>& typed) {
        return completeWith(AXIORA_CLI_COMPLETION, "axiora-cli", "_axiora_cli", typed, folder_, settings);
    };
    const std::string d = dev.string() + "/";
    EXPECT_EQ(devices({"--device", ""}), (Words{d + "ttyACM1", d + "ttyS0", d + "ttyUSB0"}));
    EXPECT_EQ(devices({"--device", d + "ttyU"}), (Words{d + "ttyUSB0"}));
    EXPECT_EQ(devices({"--device", d + "pts/"}), (Words{d + "pts/7"}));
    EXPECT_EQ(devices({"scan", "--device", d + "ttyS"}), (Words{d + "ttyS0"}));
    // A path of another kind (a simulator's link, say) completes as a file.
    EXPECT_EQ(devices({"--device", "b."}), (Words{"b.csv"}));
}

// The program and the simulator complete their own options, the simulator's values, and for the
// program its document.
TEST_F(CliCompletionTest, TheProgramAndTheSimulatorCompleteTheirOptions) {
    const std::string folder = AXIORA_COMPLETION_DIR;
    const auto program = [&](const std::vector<std::string>& typed) {
        return completeWith(folder + "/axiora", "axiora", "_axiora", typed, folder_);
    };
    const auto simulator = [&](const std::vector<std::string>& typed) {
        return completeWith(folder + "/axiora-sim", "axiora-sim", "_axiora_sim", typed, folder_);
    };
    EXPECT_EQ(program({"--s"}), (Words{"--simulate", "--smoke"}));
    EXPECT_EQ(program({""}), (Words{"a.pls", "sub"}));
    EXPECT_EQ(program({"--simulate", "--mod"}), (Words{"--module", "--module-version"}));
    EXPECT_EQ(program({"--simulate", "--path", ""}), (Words{"both", "cpu", "direct"}));
    EXPECT_EQ(program({"--path", ""}), (Words{"a.pls", "sub"})) << "no simulator, no --path";
    EXPECT_EQ(simulator({"--cpu", "t"}), (Words{"ta60", "tc100"}));
    EXPECT_EQ(simulator({"--module", "m9"}), (Words{"m90-ax2", "m90-px1", "m90-px2"}));
    EXPECT_EQ(simulator({"--fault", ""}), Words{});
    EXPECT_EQ(simulator({"--tr"}), (Words{"--trace"}));
    const Words all = simulator({"-"});
    for (const char* option : {"-h", "-V", "--help", "--version", "--line-rate", "--sample-data"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), option), all.end()) << option;
    }
}

}  // namespace
}  // namespace axiora::test
