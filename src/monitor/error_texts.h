// The explanation of a module error code: the code is mapped onto one of 64 error texts. An M90-PX2
// module reports its codes 16 below the others, so for it the code is moved up first.
#pragma once

#include <cstdint>

#include "resources/strings.h"

namespace axiora {

inline constexpr int kErrorTextCount = 64;
inline constexpr int kUndefinedErrorIndex = 62;  // "Undefined Error!", for every code not listed

// The text index of a code (already moved up for an M90-PX2 module).
int errorTextIndexOfCode(std::uint8_t code);

// The M90-PX2 adjustment and the index: for an M90-PX2 (`m90Px2`) and a code other than 0, 16 is added
// to `lastErrorCode` in 8-bit arithmetic (240 becomes 0) and the sum is kept there; the index of the
// resulting code is returned.
int errorTextIndex(std::uint8_t& lastErrorCode, bool m90Px2);

// The string-table text of an index 0..63 (indexes outside give "Undefined Error!").
TextId errorText(int index);

}  // namespace axiora
