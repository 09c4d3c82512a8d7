// The JSON of every command that prints it, as a script reads it: each object it prints at the top
// level begins with the version of the layout, and every field name it prints is one that
// docs/cli-json.md describes, so that a field cannot come or change without its description.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"

#ifndef AXIORA_CLI_JSON_DOC
#define AXIORA_CLI_JSON_DOC ""
#endif

namespace axiora::test {
namespace {

std::set<std::string> fieldNames(const std::string& json) {
    static const std::regex name("\"([a-z_0-9]+)\" ?:");
    std::set<std::string> names;
    for (std::sregex_iterator match(json.begin(), json.end(), name), end; match != end; ++match) {
        names.insert((*match)[1]);
    }
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class CliJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        std::ifstream doc(AXIORA_CLI_JSON_DOC);
        ASSERT_TRUE(doc) << "docs/cli-json.md";
        described.assign(std::istreambuf_iterator<char>(doc), std::istreambuf_iterator<char>());
        ASSERT_EQ(cli({"new", "-o", folder.file("a.pls")}).exitCode, 0);
    }

    // Runs the command; every line it printed is a JSON object that begins with the version.
    std::string jsonOf(const std::vector<std::string>& args, bool everyLine) {
        const RunResult run = cli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        EXPECT_FALSE(lines.empty()) << args.back();
        for (const std::string& line : lines) {
            if (everyLine) {
                EXPECT_TRUE(line.starts_with("{\"version\":1,")) << line;
            }
        }
        if (!everyLine) {
            EXPECT_TRUE(run.out.starts_with("{\"version\":1,") || run.out.starts_with("{\n  \"version\": 1,"))
                << run.out.substr(0, 80);
        }
        return run.out;
    }

    std::string described;
    ScratchFolder folder;
};

TEST_F(CliJsonTest, EveryObjectCarriesTheVersionAndEveryFieldIsDescribed) {
    const std::vector<std::string> outputs{
        jsonOf({"--simulate", "detect", "--json"}, false),
        jsonOf({"--simulate", "--path", "cpu", "detect", "--format", "json"}, false),
        jsonOf({"--simulate", "monitor", "XY", "--count", "3", "--json"}, true),
        jsonOf({"--simulate", "scan", "--json"}, false),
        jsonOf({"show", folder.file("a.pls"), "--json"}, false),
    };
    std::set<std::string> names;
    for (const std::string& out : outputs) {
        const std::set<std::string> found = fieldNames(out);
        names.insert(found.begin(), found.end());
    }
    // The ones the commands are known to print are among them: the test reads what it means to.
    for (const char* name :
         {"version", "model", "module_version", "slots", "time", "lamps", "tries", "dwell"}) {
        EXPECT_EQ(names.count(name), 1U) << name;
    }
    // Described as `name`, or within its object as `ports[].name`.
    for (const std::string& name : names) {
        const bool found = described.find("`" + name + "`") != std::string::npos ||
                           described.find("." + name + "`") != std::string::npos;
        EXPECT_TRUE(found) << name << " is not described";
    }
}

// --format json is --json by another name: the same bytes.
TEST_F(CliJsonTest, TheTwoSpellingsPrintTheSame) {
    const std::string file = folder.file("a.pls");
    EXPECT_EQ(cli({"show", file, "xparam", "--json"}).out,
              cli({"show", file, "xparam", "--format", "json"}).out);
    EXPECT_EQ(cli({"--simulate", "detect", "--json"}).out,
              cli({"--simulate", "detect", "--format", "json"}).out);
    EXPECT_EQ(cli({"show", file, "speed", "--format", "text"}).out, cli({"show", file, "speed"}).out);
}

}  // namespace
}  // namespace axiora::test
