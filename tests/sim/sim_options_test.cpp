// The simulator's options, as axiora-sim and the programs that run on the simulator read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/strings.h"
#include "sim/fault_injector.h"
#include "sim/sim_options.h"

namespace axiora::sim {
namespace {

// The tests hand argument lists to parseSimOptions and compare the returned configuration, flags,
// error text or leftover arguments with what is expected. Fault rules are checked by parsing their
// text and letting describeRule write it back, so parser and describer have to agree on one
// notation. With no arguments the parse still succeeds, and the configuration it gives is
// complete: one module in slot 0, both answer paths, the PLC stopped and no faults.
TEST(SimOptions, NoOptionsGiveTheDefaultPlc) {
    const SimOptionsResult result = parseSimOptions(std::vector<std::string>{});
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.help);
    EXPECT_EQ(result.config.module.first, '7');
    EXPECT_EQ(result.config.module.second, '2');
    EXPECT_EQ(result.config.cpuCode, kCpuTa60);
    EXPECT_EQ(result.config.moduleSlots, std::vector<int>{0});
    EXPECT_EQ(result.config.paths, AnswerPaths::Both);
    EXPECT_EQ(result.config.mode, PlcMode::Stop);
    EXPECT_TRUE(result.config.faults.empty());
}

TEST(SimOptions, EveryOptionSetsItsPartOfThePlc) {
    // Both spellings are mixed on purpose: a value may follow as the next argument ("--cpu",
    // "tc100") or after an equals sign ("--path=cpu"), while switches such as --run take none.
    // Two-character versions are stored as characters, so 31 becomes '3' and '1', not a number.
    const SimOptionsResult result = parseSimOptions(std::vector<std::string>{"--module",
                                                                             "ta40-px1",
                                                                             "--module-version=31",
                                                                             "--cpu",
                                                                             "tc100",
                                                                             "--cpu-version",
                                                                             "12",
                                                                             "--slots",
                                                                             "2,7,11",
                                                                             "--path=cpu",
                                                                             "--run",
                                                                             "--inhibit",
                                                                             "--origin-set",
                                                                             "--sample-data",
                                                                             "--line-rate",
                                                                             "--baud",
                                                                             "19200",
                                                                             "--turnaround=7",
                                                                             "--trace",
                                                                             "--fault",
                                                                             "status*2:slow:15",
                                                                             "--fault=4:nak:85"});
    ASSERT_TRUE(result.ok) << result.error;
    const SimConfig& c = result.config;
    EXPECT_EQ(c.module.name, "ta40-px1");
    EXPECT_EQ(c.module.axes, 1);
    EXPECT_EQ(c.moduleVersion, (std::array<char, 2>{'3', '1'}));
    EXPECT_EQ(c.cpuCode, kCpuTc100);
    EXPECT_EQ(c.cpuVersion, (std::array<char, 2>{'1', '2'}));
    EXPECT_EQ(c.moduleSlots, (std::vector<int>{2, 7, 11}));
    EXPECT_EQ(c.paths, AnswerPaths::ViaCpu);
    EXPECT_EQ(c.mode, PlcMode::Run);
    EXPECT_TRUE(c.outputsInhibited);
    EXPECT_TRUE(c.originSet);
    EXPECT_TRUE(c.sampleData);
    EXPECT_TRUE(c.lineRate);
    EXPECT_EQ(c.baud, 19200);
    EXPECT_EQ(c.turnaroundMs, 7);
    EXPECT_TRUE(c.trace);
    // A repeated --fault adds a rule instead of replacing the earlier one, and the rules keep the
    // order of the command line.
    ASSERT_EQ(c.faults.size(), 2U);
    EXPECT_EQ(describeRule(c.faults[0]), "status*2:slow:15");
    EXPECT_EQ(describeRule(c.faults[1]), "4:nak:85");
}

// A module can be given by name or by its two identification characters. A pair without a known
// name, such as 99, is still accepted: its name stays empty and it gets two axes. A listed pair
// such as 30 brings its own properties along. The CPU code accepts a bare pair in the same way.
TEST(SimOptions, AnyIdentificationPairIsAModuleKind) {
    const SimOptionsResult unknown = parseSimOptions(std::vector<std::string>{"--module", "99"});
    ASSERT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.config.module.first, '9');
    EXPECT_EQ(unknown.config.module.name, "");
    EXPECT_EQ(unknown.config.module.axes, 2);
    const SimOptionsResult listed = parseSimOptions(std::vector<std::string>{"--module", "30"});
    ASSERT_TRUE(listed.ok);
    EXPECT_TRUE(listed.config.module.m90Px2);
    const SimOptionsResult cpu = parseSimOptions(std::vector<std::string>{"--cpu", "1A"});
    ASSERT_TRUE(cpu.ok);
    EXPECT_EQ(cpu.config.cpuCode, (std::array<char, 2>{'1', 'A'}));
}

TEST(SimOptions, BadArgumentsAreNamedInTheMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The message quotes the argument as it was typed: option and value joined by a space when
    // they came apart, but "--run=yes" in one piece. Among the refused values, slot 12 lies just
    // past the 11 accepted above, "1," ends in an empty list entry, and a module version of one
    // character is too short. An option at the end of the list without its value gets a message of
    // its own.
    const std::vector<Case> cases{
        {{"--frobnicate"}, fillText(TextId::SimUnknownOption, "--frobnicate")},
        {{"--slots"}, fillText(TextId::SimMissingValue, "--slots")},
        {{"--slots", "12"}, fillText(TextId::SimBadValue, "--slots 12")},
        {{"--slots", "1,"}, fillText(TextId::SimBadValue, "--slots 1,")},
        {{"--slots", "a"}, fillText(TextId::SimBadValue, "--slots a")},
        {{"--module", "px9000"}, fillText(TextId::SimBadValue, "--module px9000")},
        {{"--module-version", "1"}, fillText(TextId::SimBadValue, "--module-version 1")},
        {{"--path", "serial"}, fillText(TextId::SimBadValue, "--path serial")},
        {{"--baud", "0"}, fillText(TextId::SimBadValue, "--baud 0")},
        {{"--run=yes"}, fillText(TextId::SimBadValue, "--run=yes")},
        {{"--fault", "status:explode"}, fillText(TextId::SimBadValue, "--fault status:explode")},
        {{"plain"}, fillText(TextId::SimUnknownOption, "plain")},
    };
    for (const Case& c : cases) {
        const SimOptionsResult result = parseSimOptions(c.args);
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_EQ(result.error, c.message);
    }
}

// With OtherArguments::Keep, arguments the parser does not know land in rest in their original
// order instead of failing the parse, as "plain" does above. Known options are still consumed, so
// --run sets the mode and is absent from rest.
TEST(SimOptions, OtherArgumentsCanBeHandedBack) {
    const SimOptionsResult result =
        parseSimOptions(std::vector<std::string>{"--simulate", "--run", "file.pls"}, OtherArguments::Keep);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.config.mode, PlcMode::Run);
    EXPECT_EQ(result.rest, (std::vector<std::string>{"--simulate", "file.pls"}));
}

TEST(SimOptions, HelpIsAskedForAndListsEveryOption) {
    // The argc/argv form has to skip the program name: read as an option, "axiora-sim" would be
    // unknown and the parse would fail.
    const char* argv[] = {"axiora-sim", "--help"};
    const SimOptionsResult result = parseSimOptions(2, argv);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.help);
    const std::string help(simOptionsHelp());
    // This list is kept by hand, so a new option is checked against the help text only once it is
    // added here.
    for (const char* option : {"--module", "--module-version", "--cpu", "--cpu-version", "--slots", "--path",
                               "--run", "--inhibit", "--origin-set", "--sample-data", "--fault",
                               "--line-rate", "--baud", "--turnaround", "--trace", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// Option names must match whole: --module-version sets the module's two characters and leaves the
// version flag false.
TEST(SimOptions, VersionIsAskedForApartFromTheModulesVersion) {
    const SimOptionsResult program = parseSimOptions(std::vector<std::string>{"--version"});
    ASSERT_TRUE(program.ok);
    EXPECT_TRUE(program.version);
    const SimOptionsResult module = parseSimOptions(std::vector<std::string>{"--module-version", "25"});
    ASSERT_TRUE(module.ok);
    EXPECT_FALSE(module.version);
    EXPECT_EQ(module.config.moduleVersion, (std::array<char, 2>{'2', '5'}));
}

TEST(SimFaultRuleText, ReadsWhenWhatAndValue) {
    struct Case {
        std::string text;
        bool ok;
        std::string described;  // how it reads back
    };
    // The form is when:what:value, where "when" is a request number from 1, a request kind or
    // "all", and a kind or "all" may carry *times. An omitted value reads back as its default, so
    // "status:nak" becomes "status:nak:33". NAK codes are hexadecimal, which makes 123 one digit
    // too long for a byte. Also refused are a value on no-reply, request number 0, zero times, an
    // unknown kind, a rule without its "when" and a tag of two characters.
    const std::vector<Case> cases{
        {"7:no-reply", true, "7:no-reply"},
        {"status:nak", true, "status:nak:33"},
        {"read*3:cut:12", true, "read*3:cut:12"},
        {"all:stray", true, "all:stray:3"},
        {"cpu-id:wrong-tag:x", true, "cpu-id:wrong-tag:x"},
        {"write-data:garbage:5", true, "write-data:garbage:5"},
        {"command:no-eot", true, "command:no-eot"},
        {"all*1:slow", true, "all*1:slow:20"},
        {"status:nak:123", false, ""},
        {"status:no-reply:4", false, ""},
        {"0:no-reply", false, ""},
        {"status*0:no-reply", false, ""},
        {"frames:no-reply", false, ""},
        {"no-reply", false, ""},
        {"status:wrong-tag:xy", false, ""},
    };
    for (const Case& c : cases) {
        const auto rule = parseFaultRule(c.text);
        EXPECT_EQ(rule.has_value(), c.ok) << c.text;
        // An empty optional must not be dereferenced, and a text accepted against expectation has
        // already failed the check above, so it is not described as well.
        if (rule && c.ok) {
            EXPECT_EQ(describeRule(*rule), c.described) << c.text;
        }
    }
}

}  // namespace
}  // namespace axiora::sim
