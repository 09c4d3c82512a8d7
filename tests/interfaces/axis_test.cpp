// An axis and its letter: each axis is written as its own letter and read back from it, and a letter
// that names neither axis (a garbled frame, a mistyped argument) is never taken for one.
#include "interfaces/axis.h"

#include <gtest/gtest.h>

#include <optional>

namespace axiora {
namespace {

TEST(AxisLetter, EachAxisIsWrittenAsItsLetterAndReadBack) {
    EXPECT_EQ(axisLetter(Axis::X), 'X');
    EXPECT_EQ(axisLetter(Axis::Y), 'Y');
    for (const Axis axis : kAxes) {
        EXPECT_EQ(axisOfLetter(axisLetter(axis)), axis) << axisLetter(axis);
        EXPECT_NE(otherAxis(axis), axis) << axisLetter(axis);
        EXPECT_EQ(otherAxis(otherAxis(axis)), axis) << axisLetter(axis);
    }
    EXPECT_EQ(axisIndex(Axis::X), 0U);
    EXPECT_EQ(axisIndex(Axis::Y), 1U);
}

TEST(AxisLetter, ALetterOfNeitherAxisNamesNone) {
    // Lower case, the next letter, a digit, control bytes and a byte with the high bit set.
    for (const char letter : {'x', 'y', 'Z', 'W', '0', '1', ' ', '\0', '\x05', '\xD8'}) {
        EXPECT_EQ(axisOfLetter(letter), std::nullopt) << static_cast<int>(letter);
    }
}

}  // namespace
}  // namespace axiora
