/*
 * Pins how texts from the string table are filled: values enter the directives from left to right,
 * and a directive without a value stays as written.
 */
#include <gtest/gtest.h>

#include "resources/strings.h"

namespace axiora {
namespace {

TEST(StringTable, FillTextReplacesTheDirectiveWithItsWidthAndKeepsTheRest) {
    EXPECT_EQ(fillText(TextId::NakReceived, "FF85"), "Received NAK from PLC.\n\tError Code : FF85");
}

TEST(StringTable, FillTextsReplacesDirectivesInOrderAndKeepsThoseWithoutAValue) {
    EXPECT_EQ(fillTexts(TextId::CliFileProblem, {"a.pls", "Can not open file"}), "a.pls: Can not open file");
    EXPECT_EQ(fillTexts(TextId::CliFileProblem, {"a.pls"}), "a.pls: %s");
    EXPECT_EQ(fillTexts(TextId::CliFileProblem, {}), "%s: %s");
}

TEST(StringTable, AValueIsNeverReadAsADirective) {
    // Scanning the filled text again would put "100%" into the inserted "%s" and give "100%: %s".
    EXPECT_EQ(fillTexts(TextId::CliFileProblem, {"%s", "100%"}), "%s: 100%");
}

TEST(StringTable, TextWithoutDirectiveIsUnchanged) {
    EXPECT_EQ(fillText(TextId::TimeoutError, "x"), "A time-out error occurred");
}

}  // namespace
}  // namespace axiora
