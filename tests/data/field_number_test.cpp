// The whole-number reader of the command-line options and the print dialog's step fields: digits
// only, a minus sign where it is allowed, nothing before or after, and the bounds however many digits
// the number is written with.
#include "data/field_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace axiora {
namespace {

TEST(FieldNumberTest, AWholeNumberIsDigitsAndNothingElse) {
    struct Row {
        std::string text;
        Signs signs;
        std::optional<std::int64_t> value;
    };
    const Row rows[] = {
        {"0", Signs::None, 0},
        {"0042", Signs::None, 42},
        {"299", Signs::None, 299},
        {"300", Signs::None, std::nullopt},  // above the bound
        {"", Signs::None, std::nullopt},
        {" 5", Signs::None, std::nullopt},
        {"5 ", Signs::None, std::nullopt},
        {"\n5", Signs::MinusOnly, std::nullopt},
        {"+5", Signs::None, std::nullopt},
        {"+5", Signs::MinusOnly, std::nullopt},
        {"-5", Signs::None, std::nullopt},
        {"-5", Signs::MinusOnly, -5},
        {"-0", Signs::MinusOnly, 0},
        {"-", Signs::MinusOnly, std::nullopt},
        {"--5", Signs::MinusOnly, std::nullopt},
        {"5x", Signs::None, std::nullopt},
        {"99999999999999999999999", Signs::None, std::nullopt},  // saturates, then out of bounds
        {"-99999999999999999999999", Signs::MinusOnly, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(wholeDecimal(row.text, row.signs, -10, 299), row.value) << '"' << row.text << '"';
    }
}

}  // namespace
}  // namespace axiora
