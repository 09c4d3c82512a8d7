// The names the communication log gives the operation commands by their codes.
#include "module/command_words.h"

#include <gtest/gtest.h>

namespace axiora {
namespace {

TEST(CommandWords, NamesEachCodeByItsButtons) {
    struct Case {
        const char* code;
        const char* names;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"B4", "AST"},
             {"B1", "MPG"},
             {"B7", "INC- INC+"},
             {"B6", "<< < >> > start"},
             {"A6", "<< < >> > stop"},
             {"ZZ", ""},
         }) {
        EXPECT_EQ(commandNamesOfCode(c.code), c.names) << c.code;
    }
}

}  // namespace
}  // namespace axiora
