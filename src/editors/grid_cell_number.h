// The number a grid cell's text holds, as the position and speed editors read their text cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/field_number.h"

namespace axiora {

// The whole text must be a decimal number: leading blanks (spaces or tabs), then at most one sign
// ("+" or "-"), then digits, and nothing after them. An empty text, or one of blanks only, counts as
// 0. Anything else gives no number. A magnitude too large for any cell saturates at
// kCellNumberLimit, so a range check still refuses it; "-0" is 0.
std::optional<std::int64_t> cellNumber(std::string_view text);

inline constexpr std::int64_t kCellNumberLimit = kFieldNumberLimit;

}  // namespace axiora
