// One option read against a table: a flag, a value after "=" or as the next argument, a missing or
// unwanted value, and a name the table does not list.
#include "app/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace axiora {
namespace {

struct Row {
    std::string_view name;
    bool takesValue;
};
constexpr Row kTable[] = {{"--flag", false}, {"--count", true}};

TEST(OptionTableTest, ReadsEachFormOfAnOption) {
    using K = OptionArgument::Kind;
    struct Case {
        std::vector<std::string> args;
        K kind;
        std::size_t row;
        std::string name;
        std::string value;
        std::size_t next;  // where the reading left `at`
    };
    const Case cases[] = {
        {{"--flag", "x"}, K::Option, 0, "--flag", "", 0},
        {{"--flag=1"}, K::UnwantedValue, 0, "--flag", "", 0},
        {{"--count=5", "x"}, K::Option, 1, "--count", "5", 0},
        {{"--count=a=b"}, K::Option, 1, "--count", "a=b", 0},
        {{"--count="}, K::Option, 1, "--count", "", 0},
        {{"--count", "7", "x"}, K::Option, 1, "--count", "7", 1},
        {{"--count", "--flag"}, K::Option, 1, "--count", "--flag", 1},
        {{"--count"}, K::MissingValue, 1, "--count", "", 0},
        {{"--counts=3"}, K::Unknown, 0, "--counts", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::size_t at = 0;
        const OptionArgument read =
            readOption(std::span<const std::string>(c.args), at, std::span<const Row>(kTable));
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.text, c.args.front());
        EXPECT_EQ(at, c.next);
        if (c.kind != K::Unknown) {
            EXPECT_EQ(read.row, c.row);
        }
    }
}

}  // namespace
}  // namespace axiora
