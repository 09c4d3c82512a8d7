// The data set as text and JSON: the parameters by name with signed values decoded, the steps in
// the grid's words, the speeds, each item in item order; and JSON that other programs can take
// (strings escaped, brackets balanced).
#include "editors/data_set_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/json_text.h"
#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora {
namespace {

// Each call builds a fresh set, so tests can't affect each other. The edits sit where a report is
// likely to go wrong: negative values, a flag byte, two neighbouring steps and both ends of the
// speed table.
AxisDataSet sampleData() {
    AxisDataSet data = makeDefaultDataSet();
    AxisParameters& x = data.params(Axis::X);
    // Stored as 0x01001388, bit 24 for the sign and 5000 as the magnitude. A report that skipped
    // the decoding would print 16782216.
    x.upperLimit = encodeSignMagnitude24(-5000);
    x.originCompensation = encodeSignMagnitude16(-12);
    // One byte feeds two report entries: with this value a_type must read 0 and backward_rotation
    // 1.
    x.outputFlags = 0x02;
    x.zone3End = encodeSignMagnitude24(kMaxAddress);
    // The values are positional: flags, mode, two zero bytes, address, M code, speed number,
    // dwell. The last three are all different, so swapped columns would show up in the text and
    // the JSON.
    data.steps(Axis::Y)[7] = PositionStep{static_cast<std::uint8_t>(kStepValid | kStepIncremental),
                                          4,
                                          {0, 0},
                                          encodeSignMagnitude24(-42),
                                          9,
                                          8,
                                          7};
    // Only the mode changes, so the step keeps its default flags and prints as "abs" and
    // "invalid". This mode has no name and appears as 14.
    data.steps(Axis::Y)[8].mode = 0x0E;
    data.speeds[0] = 20000;
    data.speeds[127] = 3;
    return data;
}

std::int64_t valueOf(const std::vector<ParameterEntry>& entries, std::string_view name) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    // A fatal assertion can't be used in a function that returns a value. The check therefore
    // records the failure, and the next line avoids dereferencing end() by returning -1.
    EXPECT_NE(it, entries.end()) << name;
    return it == entries.end() ? -1 : it->value;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Brackets and braces outside strings close in order, and no control character is left raw in a
// string: the text is well formed as far as a reader of JSON cares.
bool balanced(const std::string& json) {
    // Used as a stack of the brackets still open, with the innermost at the back.
    std::string open;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" doesn't end the string. A backslash at the
                // very end runs past the text, leaves inString set and makes the result false.
                ++i;
            } else if (c == '"') {
                inString = false;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // The cast matters where char is signed: the UTF-8 byte 0xEB would be -21 there
                // and be taken for a control character.
                return false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open += c;
        } else if (c == '}' || c == ']') {
            // The empty check must come first, since back() needs at least one element. For "{]"
            // the back is '{' where '[' is needed, so the text is refused.
            if (open.empty() || open.back() != (c == '}' ? '{' : '[')) {
                return false;
            }
            open.pop_back();
        }
    }
    // Catches what the loop can't: a bracket never closed, as in "{", or a string never ended.
    // Empty text counts as balanced.
    return open.empty() && !inString;
}

TEST(DataSetReportTest, ParametersAreNamedAndDecoded) {
    const std::vector<ParameterEntry> entries = parameterEntries(sampleData().params(Axis::X));
    EXPECT_EQ(entries.size(), 26U);
    EXPECT_EQ(entries.front().name, "acceleration_time");
    EXPECT_EQ(entries.back().name, "zone3_end");
    EXPECT_EQ(valueOf(entries, "upper_limit"), -5000);
    EXPECT_EQ(valueOf(entries, "origin_compensation"), -12);
    EXPECT_EQ(valueOf(entries, "zone3_end"), kMaxAddress);
    EXPECT_EQ(valueOf(entries, "a_type"), 0);
    EXPECT_EQ(valueOf(entries, "backward_rotation"), 1);
    // sampleData leaves this field alone, so it must still show the default.
    EXPECT_EQ(valueOf(entries, "acceleration_time"), defaultParameters().accelerationTime);
}

TEST(DataSetReportTest, TextShowsTheItemsInItemOrder) {
    const std::vector<TransferItem> items{TransferItem::XParameters, TransferItem::YPositions,
                                          TransferItem::Speeds};
    const std::string text = dataSetText(sampleData(), items);
    const std::size_t x = text.find("xparam\n");
    // The leading newline ties the match to the start of a line, so the word inside other text
    // doesn't count.
    const std::size_t y = text.find("\nypos\n");
    const std::size_t s = text.find("\nspeed\n");
    // These must be fatal and come before the order checks: npos is the largest size_t, so a
    // missing "speed" heading would otherwise pass as coming last.
    ASSERT_NE(x, std::string::npos);
    ASSERT_NE(y, std::string::npos);
    ASSERT_NE(s, std::string::npos);
    EXPECT_LT(x, y);
    EXPECT_LT(y, s);
    EXPECT_EQ(text.find("yparam"), std::string::npos);
    EXPECT_NE(text.find("  upper_limit               -5000\n"), std::string::npos);
    EXPECT_NE(
        text.find("     7 inc         dis      cont   valid   const            -42     9        8     7\n"),
        std::string::npos);
    EXPECT_NE(
        text.find("     8 abs         dis      cont   invalid 14                 0     0        0     0\n"),
        std::string::npos)
        << "a mode without a name shows its bits";
    EXPECT_NE(text.find("         0  20000      0"), std::string::npos);
    // A row holds eight speeds and starts with the number of its first, so speed 127 is the eighth
    // value of row 120.
    EXPECT_NE(text.find("       120      0      0      0      0      0      0      0      3\n"),
              std::string::npos);
}

TEST(DataSetReportTest, JsonHoldsEveryValueOfTheItems) {
    const std::vector<TransferItem> all{TransferItem::XParameters, TransferItem::YParameters,
                                        TransferItem::XPositions, TransferItem::YPositions,
                                        TransferItem::Speeds};
    const std::string json = dataSetJson(sampleData(), all);
    EXPECT_TRUE(balanced(json));
    // Two axes with 300 steps each.
    EXPECT_EQ(count(json, "\"step\": "), 600U);
    EXPECT_EQ(count(json, "\"acceleration_time\": "), 2U);
    EXPECT_NE(json.find("\"xparam\": {\"acceleration_time\": "), std::string::npos);
    EXPECT_NE(json.find("\"upper_limit\": -5000"), std::string::npos);
    EXPECT_NE(
        json.find("{\"step\": 7, \"coordinates\": \"inc\", \"override\": \"dis\", \"method\": \"cont\", "
                  "\"valid\": \"valid\", \"mode\": \"const\", \"address\": -42, \"mcode\": 9, "
                  "\"speed_no\": 8, \"dwell\": 7}"),
        std::string::npos);
    EXPECT_NE(json.find("\"speed\": [20000, 0, "), std::string::npos);
    EXPECT_NE(json.find(", 0, 3]"), std::string::npos);
    EXPECT_LT(json.find("\"ypos\""), json.find("\"speed\""));
    // With no items the result is still a complete object, not empty text.
    EXPECT_EQ(dataSetJson(sampleData(), {}), "{}\n");
}

TEST(DataSetReportTest, JsonStringsAreEscaped) {
    EXPECT_EQ(jsonQuoted("  Pulse 1"), "\"  Pulse 1\"");
    EXPECT_EQ(jsonQuoted("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(jsonQuoted("\xEB\xB2\x84\xEC\xA0\x84"), "\"\xEB\xB2\x84\xEC\xA0\x84\"")
        << "UTF-8 passes as it is";
}

}  // namespace
}  // namespace axiora
