// Values the editors would not accept: a data set read from a file (or a module) may hold numbers
// outside the ranges the editors enforce, or a mode or choice with no name. They are kept as they
// are; the program says where they are, so that a refusal by O K or Write later comes as no surprise.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/axis_data_set.h"

namespace axiora {

// A number field of the parameter form outside its range, or a method, mode or direction outside its
// radio group.
bool parametersOutOfRange(const AxisParameters& parameters);
// The steps whose row the position grid shows with a mode that has no name, or whose numbers O K
// refuses (an address beyond 16744447, a speed number above 127, a dwell above 999).
std::vector<int> stepsOutOfRange(const PositionTable& table);
// The speed numbers whose speed is above 20000.
std::vector<int> speedsOutOfRange(const SpeedTable& table);

// The message that names every item with such values, in the batch dialog's words, with the first
// steps or speed numbers of the tables; none when every value is within its range.
std::optional<std::string> outOfRangeReport(const AxisDataSet& data);

// Numbers for a message: "7, 8, 9", and past the first `shown` of them "0, 1, 2 and 297 more".
std::string numberList(std::span<const int> numbers, std::size_t shown = 10);

}  // namespace axiora
